/*
 * Converts text between CP932 and UTF-8, and bytes to and from hexadecimal digits. Pure ASCII is
 * copied directly; other text goes through Cp932 and QString. decode() checks its own result by
 * calling encode() on it and comparing with the input, which is what scratch_ is for.
 */
#include "JsonText.h"

#include "Cp932.h"

#include <QString>

#include <algorithm>

namespace tpconf {

namespace {

// CP932 and UTF-8 both carry the codes below 0x80 as themselves, so most texts (host
// names, paths, extensions) need no conversion at all.
bool IsAscii(std::string_view text) {
    // The cast matters where char is signed: byte 0x83 would be negative there and pass as below
    // 0x80.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

int HexValue(char c) {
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

} // namespace

// `utf8` is filled even when the result is false. scratch_ is overwritten, so one instance must
// not serve two threads at once.
bool JsonText::decode(std::string_view cp932, std::string* utf8) {
    if (IsAscii(cp932)) {
        utf8->assign(cp932);
        return true;
    }
    const QByteArray readable = Cp932::decode(cp932).toUtf8();
    utf8->assign(readable.constData(), static_cast<std::size_t>(readable.size()));
    // The same encode() that import uses, so that the two always agree.
    return encode(*utf8, &scratch_) && scratch_ == cp932;
}

bool JsonText::encode(std::string_view utf8, std::string* cp932) {
    if (IsAscii(utf8)) {
        cp932->assign(utf8);
        return true;
    }
    return Cp932::encode(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())),
                         cp932);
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
        // "8A" gives 8 and 10, and 8 << 4 | 10 is 0x8A. A bad digit stops the loop with `bytes`
        // already resized and perhaps partly filled.
        const int high = HexValue(hex[2 * i]);
        const int low = HexValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        (*bytes)[i] = static_cast<char>(high << 4 | low);
    }
    return true;
}

} // namespace tpconf
