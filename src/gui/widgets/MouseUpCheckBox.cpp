/*
 * Runs the base handler first, then drops releases that were dragged off the widget.
 */
#include "MouseUpCheckBox.h"

#include <QMouseEvent>

void MouseUpCheckBox::mouseReleaseEvent(QMouseEvent* event) {
    QCheckBox::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint())) {
        emit mouseUp(event->button());
    }
}
