/*
 * Takes one picture of the rectangle that encloses the windows, from the screen or, failing that,
 * by painting each window into a grey picture.
 */
#include "Screenshot.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

bool SaveScreenshot(const QString& path, const QList<QWidget*>& windows) {
    QRect area;
    for (const QWidget* window : windows) {
        area = area.united(window->frameGeometry());
    }
    QPixmap picture = QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(),
                                                                   area.width(), area.height());
    if (picture.isNull() || QGuiApplication::platformName() == QLatin1String("offscreen")) {
        picture = QPixmap(area.size());
        picture.fill(Qt::darkGray);
        QPainter painter(&picture);
        for (QWidget* window : windows) {
            // Screen positions become picture positions: a window at (300, 200) in an area
            // starting at (100, 150) is drawn at (200, 50).
            painter.drawPixmap(window->geometry().topLeft() - area.topLeft(), window->grab());
        }
    }
    return picture.save(path);
}
