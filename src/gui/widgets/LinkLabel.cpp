/*
 * The colour lives in the widget's palette, where color() reads back what setColor() stored;
 * entering only emits hovered() and sets no colour, while leaving restores black.
 */
#include "LinkLabel.h"

#include <QEnterEvent>
#include <QMouseEvent>

LinkLabel::LinkLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setCursor(Qt::PointingHandCursor);
    setLinkFont(font());
    setColor(Qt::black);
}

void LinkLabel::setLinkFont(QFont font) {
    font.setUnderline(true);
    setFont(font);
}

QColor LinkLabel::color() const {
    return palette().color(QPalette::WindowText);
}

void LinkLabel::setColor(const QColor& color) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, color);
    setPalette(p);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    emit hovered(this);
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    setColor(Qt::black);
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A pressed label keeps the mouse until the button is let go, so the release can land outside
    // it; dragging off cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit clicked(this);
    }
}
