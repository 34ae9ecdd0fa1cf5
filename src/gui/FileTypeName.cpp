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

// The leading characters of `text` that fit in `maxBytes` of CP932. A character that
// CP932 cannot hold counts one byte, as the replacement it would be shown as.
QString cutToBytes(const QString& text, int maxBytes) {
    int used = 0;
    int end = 0;
    while (end < text.size()) {
        const int step = text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
        const int bytes = Cp932::byteLength(text.mid(end, step));
        const int width = bytes > 0 ? bytes : 1;
        if (used + width > maxBytes) {
            break;
        }
        used += width;
        end += step;
    }
    return text.left(end);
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
    return cutToBytes(name.mid(start), kMaxExtensionBytes) + QStringLiteral(" ﾌｧｲﾙ");
}

} // namespace tpconf
