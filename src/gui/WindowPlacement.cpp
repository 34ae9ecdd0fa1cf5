/*
 * Moves a window to its saved position, then centres it on the primary screen if its frame touches
 * no screen; the move comes first because KeepReachable judges the window's current position.
 */
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tpconf {

void PlaceWindow(QWidget* window, const LayoutSettings& settings, int leftIndex, int topIndex) {
    window->move(settings.values[static_cast<std::size_t>(leftIndex)],
                 settings.values[static_cast<std::size_t>(topIndex)]);
    KeepReachable(window);
}

void KeepReachable(QWidget* window) {
    const QRect frame(window->pos(), window->frameGeometry().size());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(frame)) {
            return;
        }
    }
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary) {
        return;
    }
    const QRect area = primary->availableGeometry();
    QRect placed = frame;
    placed.moveCenter(area.center());
    // A frame larger than the area keeps its top left corner inside: 1200 pixels centred on 1000
    // would start at -100.
    window->move(qMax(placed.left(), area.left()), qMax(placed.top(), area.top()));
}

} // namespace tpconf
