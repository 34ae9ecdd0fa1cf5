#pragma once

#include <QColor>
#include <QLabel>

class QEnterEvent;

// An underlined label whose caption is a web or mail address. It reports the cursor
// entering it and clicks on it, and turns black again by itself when the cursor leaves.
// Clicks on it are its own: they never reach the window below (which would close it).
class LinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit LinkLabel(QWidget* parent = nullptr);

    // Sets the face and size; a link is always underlined.
    void setLinkFont(QFont font);

    QColor color() const;
    void setColor(const QColor& color);

signals:
    void clicked(LinkLabel* label);
    void hovered(LinkLabel* label);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
