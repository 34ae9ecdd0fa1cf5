#pragma once

#include "FixedText.h"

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

    // The text of a record field, for the screen.
    template <std::size_t N> static QString fromField(const char (&field)[N]) {
        return decode(FieldText(field));
    }

    // Stores the text into a record field: the text, its NUL and zeros to the end. False,
    // with the field left as it was, when CP932 cannot hold a character or the text does
    // not fit with its NUL.
    template <std::size_t N> static bool toField(char (&field)[N], const QString& text) {
        std::string bytes;
        return encode(text, &bytes) && StoreText(field, bytes);
    }
};

} // namespace tpconf
