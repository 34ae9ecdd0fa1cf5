#include "Cp932.h"

#include "Cp932System.h"

#include <cstring>

namespace tpconf {

namespace {

using cp932system::IsLeadByte;

// Code page 932 is ASCII below 0x80, so such texts need no converter.
bool isAscii(std::string_view bytes) {
    for (const char b : bytes) {
        if (static_cast<unsigned char>(b) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool isAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

// The CP932 bytes of `text` in `bytes`; false when some character has none.
template <typename Bytes> bool convert(const QString& text, Bytes& bytes) {
    const auto units = static_cast<std::size_t>(text.size());
    if (isAscii(text)) {
        bytes.resize(static_cast<decltype(bytes.size())>(units));
        for (std::size_t i = 0; i < units; ++i) {
            bytes[static_cast<decltype(bytes.size())>(i)] =
                static_cast<char>(text.at(static_cast<qsizetype>(i)).unicode());
        }
        return true;
    }
    // A UTF-16 unit never takes more than two bytes.
    bytes.resize(static_cast<decltype(bytes.size())>(2 * units));
    std::size_t written = 0;
    if (!cp932system::Encode(reinterpret_cast<const char16_t*>(text.constData()), units,
                             bytes.data(), &written)) {
        return false;
    }
    bytes.resize(static_cast<decltype(bytes.size())>(written));
    // A converter may map a few characters that Microsoft's table does not hold onto
    // codes that read back as other characters (glibc puts U+00A5 onto 0x5C, which is
    // "\"), or drop language tags. Stored, such a text would come back changed: it is
    // refused instead.
    return Cp932::decode(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size()))) ==
           text;
}

// The longest leading part of `bytes` (as the encoder wrote them) that fits in `limit`
// bytes without splitting a double-byte character: its length in bytes and in characters.
struct Boundary {
    std::size_t bytes = 0;
    qsizetype characters = 0;
};

Boundary boundaryWithin(std::string_view bytes, std::size_t limit) {
    Boundary end;
    while (end.bytes < bytes.size()) {
        const std::size_t width = IsLeadByte(static_cast<unsigned char>(bytes[end.bytes])) ? 2 : 1;
        if (end.bytes + width > limit) {
            break;
        }
        end.bytes += width;
        ++end.characters;
    }
    return end;
}

} // namespace

QString Cp932::decode(std::string_view bytes) {
    if (isAscii(bytes)) {
        return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }
    return cp932system::Decode(bytes);
}

bool Cp932::encode(const QString& text, QByteArray* out) {
    QByteArray bytes;
    if (!convert(text, bytes)) {
        return false;
    }
    if (out) {
        *out = std::move(bytes);
    }
    return true;
}

bool Cp932::encode(const QString& text, std::string* out) {
    std::string bytes;
    if (!convert(text, bytes)) {
        return false;
    }
    if (out) {
        *out = std::move(bytes);
    }
    return true;
}

FieldStore Cp932::storeInto(char* field, std::size_t size, const QString& text) {
    std::string bytes;
    if (!convert(text, bytes) || bytes.find('\0') != std::string::npos) {
        return FieldStore::NotCp932;
    }
    if (bytes.size() >= size) {
        return FieldStore::TooLong;
    }
    std::memcpy(field, bytes.data(), bytes.size());
    std::memset(field + bytes.size(), 0, size - bytes.size());
    return FieldStore::Stored;
}

Cp932::Fitted Cp932::fit(const QString& text, int maxBytes, Unheld unheld) {
    const auto limit = static_cast<std::size_t>(qMax(0, maxBytes));
    Fitted fitted;
    std::string bytes;
    if (convert(text, bytes)) {
        const Boundary end = boundaryWithin(bytes, limit);
        fitted.bytes = static_cast<int>(end.bytes);
        if (end.bytes == bytes.size()) {
            fitted.text = text;
        } else {
            // The bytes decode back to exactly the text, one character (a single UTF-16
            // unit: CP932 holds nothing beyond the BMP) for each character of the bytes,
            // so their head is the text's head.
            fitted.text = text.left(end.characters);
            fitted.leftOut = true;
        }
        return fitted;
    }
    // Some character has no CP932 form (a replacement shown for damaged bytes, a pasted
    // emoji): only then is the text taken a character at a time.
    for (qsizetype i = 0; i < text.size();) {
        const qsizetype step =
            text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()
                ? 2
                : 1;
        const QString character = text.mid(i, step);
        i += step;
        std::size_t width = 1;
        if (convert(character, bytes)) {
            width = bytes.size();
        } else if (unheld == Unheld::LeaveOut) {
            fitted.leftOut = true;
            continue;
        }
        if (static_cast<std::size_t>(fitted.bytes) + width > limit) {
            fitted.leftOut = true;
            break;
        }
        fitted.text += character;
        fitted.bytes += static_cast<int>(width);
    }
    return fitted;
}

} // namespace tpconf
