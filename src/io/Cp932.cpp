#include "Cp932.h"

#include <QtGlobal>

#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace tpconf {

namespace {

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char* kUtf16 = "UTF-16LE";
#else
constexpr const char* kUtf16 = "UTF-16BE";
#endif

// An iconv conversion, opened once for the thread that uses it.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            // glibc's converter modules come with libc6; without them no text can be read.
            qFatal("TPConf: no %s to %s converter: %s", from, to, std::strerror(errno));
        }
    }
    ~Converter() { iconv_close(cd_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The converter, back in its initial state.
    iconv_t reset() {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        return cd_;
    }

private:
    iconv_t cd_;
};

iconv_t decoder() {
    thread_local Converter converter(kUtf16, "CP932");
    return converter.reset();
}

iconv_t encoder() {
    thread_local Converter converter("CP932", kUtf16);
    return converter.reset();
}

// The first byte of a two-byte character in Shift_JIS's layout.
bool isLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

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
    char* in = reinterpret_cast<char*>(const_cast<QChar*>(text.constData()));
    std::size_t inLeft = 2 * units;
    char* out = bytes.data();
    std::size_t outLeft = 2 * units;
    if (iconv(encoder(), &in, &inLeft, &out, &outLeft) == static_cast<std::size_t>(-1)) {
        return false;
    }
    bytes.resize(static_cast<decltype(bytes.size())>(out - bytes.data()));
    // glibc also maps a few characters that Microsoft's table does not hold onto codes
    // that read back as other characters (U+00A5 onto 0x5C, which is "\"), and drops
    // language tags. Stored, such a text would come back changed: it is refused instead.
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
        const std::size_t width = isLeadByte(static_cast<unsigned char>(bytes[end.bytes])) ? 2 : 1;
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
    // Every byte yields at most one UTF-16 unit: a character takes one or two bytes, and
    // a replacement stands for one or two.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    char* const start = reinterpret_cast<char*>(text.data());
    char* out = start;
    std::size_t outLeft = 2 * bytes.size();
    const iconv_t cd = decoder();
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
            break;
        }
        // EILSEQ (bytes that are no character) or EINVAL (a lead byte at the end); the
        // output cannot run short.
        Q_ASSERT(errno == EILSEQ || errno == EINVAL);
        std::size_t skip = 1;
        if (isLeadByte(static_cast<unsigned char>(in[0])) && inLeft > 1 &&
            static_cast<unsigned char>(in[1]) >= 0x80) {
            skip = 2;
        }
        const char16_t replacement = 0xFFFD;
        std::memcpy(out, &replacement, sizeof replacement);
        out += sizeof replacement;
        outLeft -= sizeof replacement;
        in += skip;
        inLeft -= skip;
    }
    text.resize(static_cast<qsizetype>((out - start) / 2));
    return text;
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
