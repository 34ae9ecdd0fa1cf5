#pragma once

#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace tpconf {

// The one place where texts cross between the records (CP932 bytes, as the download
// tool reads them) and the screen (Unicode). Conversion is ICU's, through Qt.
class Cp932 {
public:
    static QString decode(std::string_view bytes);
    static QString decode(const QByteArray& bytes) {
        return decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }

    // False when a character has no CP932 form; nothing is ever replaced by "?".
    static bool encode(const QString& text, QByteArray* out);
    static bool encode(const QString& text, std::string* out);

    static bool canEncode(const QString& text);

    // Bytes the text takes in CP932, or -1 when it cannot be encoded.
    static int byteLength(const QString& text);
};

} // namespace tpconf
