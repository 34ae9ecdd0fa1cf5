#pragma once

#include <QString>

namespace tpconf {

// The type name shown beside an extension in the extension list.
class FileTypeName {
public:
    // The desktop's name for the extension (no leading dot), or the fallback when the
    // desktop knows none or the text cannot be a file extension at all (it holds a path
    // separator or a drive colon).
    static QString of(const QString& extension);

    // The extension part of "." + extension (from its last dot after the last "\" or
    // ":"; empty when there is none), cut to 15 CP932 bytes without splitting a double-byte
    // character, then " ﾌｧｲﾙ".
    static QString fallback(const QString& extension);
};

} // namespace tpconf
