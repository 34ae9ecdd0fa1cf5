#pragma once

#include <QCheckBox>

// A check box that reports every mouse button released over it, after the box has
// taken the click (so for a left click it already shows its new state). The keyboard
// toggles it without a report.
class MouseUpCheckBox : public QCheckBox {
    Q_OBJECT

public:
    using QCheckBox::QCheckBox;

signals:
    void mouseUp(Qt::MouseButton button);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
