#pragma once

#include <QLineEdit>

// A one-line edit that reports every key released while it has the focus, whatever the
// key and whether or not the text changed. Auto-repeat releases are not reported: the
// key is still held.
//
// The undo and redo keys are the edit's own while it has typing of its own to undo or
// redo, as in any edit box; otherwise they go on to the window's shortcuts (its Edit
// menu).
class KeyUpLineEdit : public QLineEdit {
    Q_OBJECT

public:
    using QLineEdit::QLineEdit;

    // The releases of keys held now are not reported: they belong to a shortcut that
    // something else has handled. Reporting starts again with the next key pressed here.
    void skipHeldKeyReleases() { skipping_ = true; }

signals:
    void keyUp(int key);
    // The edit has received the keyboard focus: the user's stay in it begins.
    void entered();

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    bool skipping_ = false;
};
