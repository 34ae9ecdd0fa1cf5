#pragma once

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>

// Takes away a dialog's own meaning of Enter and Esc: the entry dialogs have no default
// and no cancel button, so Enter in an edit does not register and Esc does not close.
// Enter on a focused button still presses that button, as Space does. The close box is
// untouched and cancels as before.
class DialogKeys : public QObject {
public:
    explicit DialogKeys(QDialog* dialog) : QObject(dialog) {
        dialog->installEventFilter(this);
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            button->installEventFilter(this);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                if (auto* button = qobject_cast<QPushButton*>(watched)) {
                    button->click();
                }
                return true;
            }
            if (key == Qt::Key_Escape && watched == parent()) {
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
