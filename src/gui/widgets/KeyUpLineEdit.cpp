#include "KeyUpLineEdit.h"

#include <QKeyEvent>

void KeyUpLineEdit::keyReleaseEvent(QKeyEvent* event) {
    QLineEdit::keyReleaseEvent(event);
    if (!event->isAutoRepeat()) {
        emit keyUp(event->key());
    }
}
