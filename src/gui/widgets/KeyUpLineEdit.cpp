#include "KeyUpLineEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>

bool KeyUpLineEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Left unaccepted, the key goes on to the window's shortcut.
        if ((key->matches(QKeySequence::Undo) && !isUndoAvailable()) ||
            (key->matches(QKeySequence::Redo) && !isRedoAvailable())) {
            return false;
        }
    }
    return QLineEdit::event(event);
}

void KeyUpLineEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // A menu opened and closed over the edit does not end the stay.
    if (event->reason() != Qt::PopupFocusReason) {
        emit entered();
    }
}

void KeyUpLineEdit::keyPressEvent(QKeyEvent* event) {
    skipping_ = false;
    QLineEdit::keyPressEvent(event);
}

void KeyUpLineEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat() && !skipping_) {
        emit keyUp(event->key());
    }
}
