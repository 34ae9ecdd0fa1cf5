#include "InfoWindowSupport.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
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

namespace {

constexpr int kIconSizes[] = {16, 22, 24, 32, 48, 64, 128, 256};

// The program's icon, whose pictures are read only when something asks to draw it. On X11
// that is when the main window appears, for every size at once; elsewhere the window
// system may never ask, and the start does not pay for it.
class ProgramIconEngine : public QIconEngine {
public:
    QIconEngine* clone() const override { return new ProgramIconEngine(); }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        QList<QSize> sizes;
        if (mode == QIcon::Normal && state == QIcon::Off) {
            for (int size : kIconSizes) {
                sizes << QSize(size, size);
            }
        }
        return sizes;
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

private:
    const QIcon& icon() {
        if (icon_.isNull()) {
            loadPictures();
            for (int size : kIconSizes) {
                icon_.addFile(QStringLiteral(":/pictures/tpconf-%1.png").arg(size),
                              QSize(size, size));
            }
        }
        return icon_;
    }

    QIcon icon_;
};

} // namespace

QIcon ApplicationIcon() {
    return QIcon(new ProgramIconEngine());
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
