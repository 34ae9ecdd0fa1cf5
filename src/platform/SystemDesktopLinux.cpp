/*
 * Answers the desktop questions on Linux from the MIME database and the environment; the functions
 * share no state.
 */
#include "SystemDesktop.h"

#include <QList>
#include <QMimeData>
#include <QMimeDatabase>
#include <QMimeType>

#include <cstdlib>

namespace tpconf::systemdesktop {

QString FileTypeName(const QString& extension) {
    static const QMimeDatabase database;
    // Matching goes by name alone, so "zip" asks about file.zip and no such file need exist.
    const QList<QMimeType> types =
        database.mimeTypesForFileName(QStringLiteral("file.") + extension);
    return types.isEmpty() ? QString() : types.constFirst().comment();
}

bool HasDisplay() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable set to an empty text counts as unset.
        return v && *v;
    };
    // QT_QPA_PLATFORM can name a Qt plugin that needs no display server, such as offscreen.
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

void PrintForCommandLine(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void KeepOutOfClipboardHistory(QMimeData& data) {
    // KDE's Klipper and the clipboard managers that follow it pass over data with this hint.
    data.setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
}

} // namespace tpconf::systemdesktop
