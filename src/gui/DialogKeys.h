#pragma once

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>
#include <QWidget>

// Takes away a dialog's own meaning of Enter and Esc: the entry dialogs have no default
// and no cancel button, so Enter in an edit does not register and Esc does not close.
// Enter on a focused button still presses that button, as Space does. The close box is
// untouched and cancels as before.
class DialogKeys : public QObject {
public:
    explicit DialogKeys(QDialog* dialog) : QObject(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return QObject::eventFilter(watched, event);
        }
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Escape:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (auto* button =
                    qobject_cast<QPushButton*>(static_cast<QDialog*>(parent())->focusWidget())) {
                button->click();
            }
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};
