/*
 * Decodes the bytes of site lists into text and undoes hexadecimal forms. The functions returning
 * bool build their result in a local and assign *out on success alone, so a failure leaves the
 * caller's value unchanged.
 */
#include "SiteText.h"

#include "Cp932.h"

#include <QStringDecoder>

namespace tpconf {

SiteText SiteText::cp932Bytes(const QByteArray& bytes) {
    return SiteText{
        Cp932::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))),
        bytes, true};
}

SiteText SiteText::utf8OrCp932(const QByteArray& bytes) {
    QString text;
    // UTF-8 goes first because its strict check can fail, while the CP932 path accepts whatever is
    // left. Plain ASCII therefore counts as Unicode text.
    if (DecodeUtf8(bytes, &text)) {
        return unicode(text);
    }
    return cp932Bytes(bytes);
}

bool DecodeUtf8(const QByteArray& bytes, QString* out) {
    // Stateless makes a sequence cut off at the end an error instead of input held for a next
    // call.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    // Decoding happens on conversion to QString, so this must come before hasError().
    QString text = decoder.decode(bytes);
    if (decoder.hasError()) {
        return false;
    }
    *out = std::move(text);
    return true;
}

bool DecodeCp932(const QByteArray& bytes, QString* out) {
    // Bytes that are no CP932 character decode to U+FFFD, which no CP932 byte stands for.
    QString text =
        Cp932::decode(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    if (text.contains(QChar::ReplacementCharacter)) {
        return false;
    }
    *out = std::move(text);
    return true;
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

// With '%' as a doubling marker, "%41%%" gives "A%".
bool UnescapeHex(const QByteArray& escaped, char marker, bool markerDoubles, QByteArray* out) {
    QByteArray bytes;
    bytes.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        if (escaped[i] != marker) {
            bytes.append(escaped[i]);
            continue;
        }
        if (markerDoubles && i + 1 < escaped.size() && escaped[i + 1] == marker) {
            bytes.append(marker);
            ++i;
            continue;
        }
        // Both digits must exist: in "a%4" the marker is at 1, and 1 + 2 is not below 3, so the
        // escape is damaged.
        const int high = i + 2 < escaped.size() ? HexDigitValue(escaped[i + 1]) : -1;
        const int low = high >= 0 ? HexDigitValue(escaped[i + 2]) : -1;
        if (low < 0) {
            return false;
        }
        bytes.append(static_cast<char>(high * 16 + low));
        i += 2;
    }
    *out = std::move(bytes);
    return true;
}

bool DecodeHex(const QByteArray& hex, QByteArray* out) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    // Left uninitialized because the loop writes each byte before the array is handed out.
    QByteArray bytes(hex.size() / 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        // "4A" gives 4 * 16 + 10 = 74, the byte 'J'.
        bytes[i] = static_cast<char>(high * 16 + low);
    }
    *out = std::move(bytes);
    return true;
}

} // namespace tpconf
