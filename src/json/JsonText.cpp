#include "JsonText.h"

#include "Cp932.h"
#include "SiteText.h"

#include <QString>

#include <cstring>

namespace tpconf {

namespace {

// The first byte of a two-byte code in Shift_JIS's layout. Only speed depends on it: a
// code split differently from the converter never reads back as itself alone, so its
// text is converted as a whole.
bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// Copies the run of ASCII bytes at s[i] to `out`, eight at a time where it can; returns
// where the run ends.
std::size_t CopyAscii(const unsigned char* s, std::size_t i, std::size_t size, char*& out) {
    std::uint64_t word;
    while (i + 8 <= size && (std::memcpy(&word, s + i, 8), (word & 0x8080808080808080u) == 0)) {
        std::memcpy(out, &word, 8);
        out += 8;
        i += 8;
    }
    while (i < size && s[i] < 0x80) {
        *out++ = static_cast<char>(s[i++]);
    }
    return i;
}

} // namespace

JsonText::JsonText() = default;
JsonText::~JsonText() = default;

bool JsonText::decode(std::string_view cp932, std::string* utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(cp932.data());
    const std::size_t size = cp932.size();
    // A code takes at most three bytes in UTF-8 per byte it takes in CP932.
    utf8->resize(3 * size);
    char* out = utf8->data();
    for (std::size_t i = 0; i < size;) {
        const unsigned char b = bytes[i];
        if (b < 0x80) { // CP932 is ASCII below 0x80
            i = CopyAscii(bytes, i, size, out);
            continue;
        }
        const Code* code = nullptr;
        if (IsLeadByte(b) && i + 1 < size) {
            const Code* row = pairs_[b].get();
            code = &(row ? row : pairsOf(b))[bytes[i + 1]];
            i += 2;
        } else {
            code = &singles()[b];
            ++i;
        }
        if (code->size == 0) {
            const QString text = Cp932::decode(cp932);
            const QByteArray readable = text.toUtf8();
            utf8->assign(readable.constData(), static_cast<std::size_t>(readable.size()));
            return Cp932::encode(text, &scratch_) && scratch_ == cp932;
        }
        std::memcpy(out, code->utf8, sizeof code->utf8);
        out += code->size;
    }
    utf8->resize(static_cast<std::size_t>(out - utf8->data()));
    return true;
}

bool JsonText::encode(std::string_view utf8, std::string* cp932) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t size = utf8.size();
    // No character takes more bytes in CP932 than in UTF-8, so the two bytes of a code
    // can always be written, whatever its length.
    cp932->resize(size);
    char* out = cp932->data();
    Character* const characters = characterTable();
    for (std::size_t i = 0; i < size;) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            i = CopyAscii(s, i, size, out);
            continue;
        }
        // The string is valid UTF-8. CP932 holds no character beyond U+FFFF.
        char16_t unit = 0;
        if (b >= 0xE0) {
            if (b >= 0xF0 || i + 2 >= size) {
                return false;
            }
            unit = static_cast<char16_t>((b & 0x0F) << 12 | (s[i + 1] & 0x3F) << 6 |
                                         (s[i + 2] & 0x3F));
            i += 3;
        } else {
            if (i + 1 >= size) {
                return false;
            }
            unit = static_cast<char16_t>((b & 0x1F) << 6 | (s[i + 1] & 0x3F));
            i += 2;
        }
        Character& c = characters[unit];
        if (c.size == 0) {
            lookUp(unit, c);
        }
        if (c.size == kUnheld) {
            return false;
        }
        std::memcpy(out, c.bytes, sizeof c.bytes);
        out += c.size;
    }
    cp932->resize(static_cast<std::size_t>(out - cp932->data()));
    return true;
}

const JsonText::Code* JsonText::singles() {
    if (!singles_) {
        singles_ = std::make_unique<Code[]>(256);
        for (int b = 0x80; b < 0x100; ++b) {
            const std::string bytes(1, static_cast<char>(b));
            const QString text = Cp932::decode(bytes);
            if (text.size() == 1 && Cp932::encode(text, &scratch_) && scratch_ == bytes) {
                const QByteArray readable = text.toUtf8();
                singles_[b].size = static_cast<std::uint8_t>(readable.size());
                std::copy(readable.begin(), readable.end(), singles_[b].utf8);
            }
        }
    }
    return singles_.get();
}

const JsonText::Code* JsonText::pairsOf(unsigned char lead) {
    std::unique_ptr<Code[]>& row = pairs_[lead];
    if (!row) {
        row = std::make_unique<Code[]>(256);
        for (int trail = 0; trail < 0x100; ++trail) {
            const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string_view bytes(pair, 2);
            const QString text = Cp932::decode(bytes);
            // Every character of the code page lies in the Basic Multilingual Plane.
            if (text.size() == 1 && Cp932::encode(text, &scratch_) && scratch_ == bytes) {
                const QByteArray readable = text.toUtf8();
                row[trail].size = static_cast<std::uint8_t>(readable.size());
                std::copy(readable.begin(), readable.end(), row[trail].utf8);
            }
        }
    }
    return row.get();
}

JsonText::Character* JsonText::characterTable() {
    if (!characters_) {
        characters_ = std::make_unique<Character[]>(0x10000);
    }
    return characters_.get();
}

void JsonText::lookUp(char16_t unit, Character& c) {
    c.size = kUnheld;
    // A surrogate alone is no character; a character gives one code of one or two bytes.
    if (!QChar::isSurrogate(unit) && Cp932::encode(QString(QChar(unit)), &scratch_) &&
        !scratch_.empty() && scratch_.size() <= 2) {
        c.size = static_cast<std::uint8_t>(scratch_.size());
        std::copy(scratch_.begin(), scratch_.end(), c.bytes);
    }
}

void JsonText::toHex(std::string_view bytes, char* out) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        *out++ = kDigits[byte >> 4];
        *out++ = kDigits[byte & 0x0F];
    }
}

bool JsonText::fromHex(std::string_view hex, std::string* bytes) {
    if (hex.size() % 2 != 0) {
        return false;
    }
    bytes->resize(hex.size() / 2);
    for (std::size_t i = 0; i < bytes->size(); ++i) {
        const int high = HexDigitValue(hex[2 * i]);
        const int low = HexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        (*bytes)[i] = static_cast<char>(high << 4 | low);
    }
    return true;
}

} // namespace tpconf
