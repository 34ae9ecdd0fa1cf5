/*
 * Moves the anchored controls whenever the area is resized. Each control's designed rectangle is
 * kept, and place() computes from it afresh each time, so rounding never builds up over many
 * resizes.
 */
#include "ResizeAnchors.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace {

int Part(ResizeAnchors::Share share, int gained) {
    switch (share) {
    case ResizeAnchors::Share::None:
        return 0;
    case ResizeAnchors::Share::Half:
        // Integer division: 101 pixels gained give 50. A right edge designed at 109 goes to 159
        // and a neighbour's left edge at 120 to 170, so the gap stays 11.
        return gained / 2;
    case ResizeAnchors::Share::All:
        return gained;
    }
    return 0;
}

} // namespace

ResizeAnchors::ResizeAnchors(QWidget* area, QSize designed)
    : QObject(area), area_(area), designed_(designed) {
    area->installEventFilter(this);
}

void ResizeAnchors::anchor(QWidget* control, Edges edges) {
    controls_.push_back({control, control->geometry(), edges});
}

void ResizeAnchors::place() {
    // Never smaller than designed: a smaller area leaves the controls where they were made.
    const int dw = std::max(0, area_->width() - designed_.width());
    const int dh = std::max(0, area_->height() - designed_.height());
    for (const Anchored& a : controls_) {
        const int left = a.designed.left() + Part(a.edges.left, dw);
        const int top = a.designed.top() + Part(a.edges.top, dh);
        const int right = a.designed.right() + Part(a.edges.right, dw);
        const int bottom = a.designed.bottom() + Part(a.edges.bottom, dh);
        // QRect's right() and bottom() are inclusive, as is this constructor, so a control that
        // gains nothing keeps its exact size.
        a.control->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
    }
}

bool ResizeAnchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize) {
        place();
    }
    // False lets the area handle its own resize event as well.
    return false;
}
