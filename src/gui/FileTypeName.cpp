#include "FileTypeName.h"

#include "Cp932.h"
#include "Platform.h"

#include <algorithm>

namespace tpconf {

namespace {

constexpr int kMaxExtensionBytes = 15;

// Characters that cannot stand in a file extension: the desktop is not asked for them.
bool notInExtension(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char('/') || c == QLatin1Char(':');
}

// The extension part stops at a backslash or a drive colon, as in the Windows paths the
// download tool works with.
bool endsPathPrefix(QChar c) {
    return c == QLatin1Char('\\') || c == QLatin1Char(':');
}

} // namespace

QString FileTypeName::of(const QString& extension) {
    const bool plain =
        !extension.isEmpty() && std::none_of(extension.begin(), extension.end(), notInExtension);
    if (plain) {
        const QString name = Platform::instance().fileTypeName(extension);
        if (!name.isEmpty()) {
            return name;
        }
    }
    return fallback(extension);
}

QString FileTypeName::fallback(const QString& extension) {
    const QString name = QLatin1Char('.') + extension;
    int start = name.size();
    for (int i = name.size() - 1; i >= 0; --i) {
        if (endsPathPrefix(name.at(i))) {
            break;
        }
        if (name.at(i) == QLatin1Char('.')) {
            start = i;
            break;
        }
    }
    // A character CP932 cannot hold (damaged bytes are shown as U+FFFD) counts one byte.
    // Every character takes at least one byte and two UTF-16 units at most, so no more of
    // the name than this can fit: the rest is not converted at all.
    const QStringView part = QStringView(name).mid(start, 2 * (kMaxExtensionBytes + 1));
    const QString ending = QStringLiteral(" ﾌｧｲﾙ");
    // ASCII is one byte a character, as most extensions are: no conversion needed.
    if (std::all_of(part.begin(), part.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        return part.left(kMaxExtensionBytes).toString() + ending;
    }
    return Cp932::fit(part.toString(), kMaxExtensionBytes, Cp932::Unheld::CountOneByte).text +
           ending;
}

} // namespace tpconf
