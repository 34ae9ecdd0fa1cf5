#include "InfoWindowSupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// The pictures live in a static library; nothing else would pull them into the program.
// (Qt's resource initialiser must be named outside any namespace.)
static void loadPictures() {
    static const bool loaded = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)loaded;
}

namespace tpconf {

QImage Picture(const QString& name) {
    loadPictures();
    return QImage(QStringLiteral(":/pictures/") + name);
}

QIcon ApplicationIcon() {
    loadPictures();
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        icon.addFile(QStringLiteral(":/pictures/tpconf-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

void MakeBorderlessCentred(QWidget* window) {
    window->setWindowFlags(window->windowFlags() | Qt::Window | Qt::FramelessWindowHint);
    // The program ends when the main window closes, even with an information window open.
    window->setAttribute(Qt::WA_QuitOnClose, false);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = window->frameGeometry();
        r.moveCenter(screen->geometry().center());
        window->move(r.topLeft());
    }
}

} // namespace tpconf
