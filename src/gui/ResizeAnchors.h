#pragma once

#include <QObject>
#include <QRect>
#include <QSize>

#include <vector>

class QWidget;

// Lets a form laid out to the pixel grow: the area's designed size is its smallest, and as
// it grows, each control's edges move by none, half or all of the room gained, each axis
// on its own. A list whose right edge takes half grows by half; the buttons under it, whose
// top edges take what its bottom edge takes, stay at their place below it. Half is rounded
// down, the same for every control, so neighbours keep the designed gap between them.
class ResizeAnchors : public QObject {
public:
    enum class Share { None, Half, All };
    struct Edges {
        Share left = Share::None;
        Share right = Share::None;
        Share top = Share::None;
        Share bottom = Share::None;
    };

    // `area` holds the controls at their designed places now, and is `designed` large.
    ResizeAnchors(QWidget* area, QSize designed);

    // The control's edges from now on; its place now is its designed place.
    void anchor(QWidget* control, Edges edges);

    // Puts every control where the area's size gives.
    void place();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Anchored {
        QWidget* control;
        QRect designed;
        Edges edges;
    };

    QWidget* area_;
    QSize designed_;
    std::vector<Anchored> controls_;
};
