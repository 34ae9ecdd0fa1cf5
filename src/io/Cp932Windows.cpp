#include "Cp932System.h"

#include <windows.h>

namespace tpconf::cp932system {

namespace {

constexpr UINT kCodePage = 932;

// Single bytes that Shift_JIS's layout gives no character: neither ASCII, nor half-width
// katakana (A1-DF), nor the first byte of a pair. Windows reads 0x80 as U+0080 and some
// versions read the others as private-use characters, where Microsoft's published table
// and glibc leave all of them undefined. The table is what the files are checked against.
bool IsUndefinedSingleByte(unsigned char b) {
    return b == 0x80 || b == 0xA0 || b >= 0xFD;
}

// One character's worth of bytes at `at`, as its layout says: two for a lead byte with a
// second byte, else one.
std::size_t CharacterWidth(std::string_view bytes, std::size_t at) {
    return IsLeadByte(static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size() ? 2 : 1;
}

// The whole text in one call, when every byte is a character; false otherwise.
bool DecodeStrict(std::string_view bytes, wchar_t* out, int* written) {
    const int n =
        ::MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(),
                              static_cast<int>(bytes.size()), out, static_cast<int>(bytes.size()));
    *written = n;
    return n > 0;
}

bool HasUndefinedSingleByte(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size(); at += CharacterWidth(bytes, at)) {
        const auto b = static_cast<unsigned char>(bytes[at]);
        if (IsUndefinedSingleByte(b) || (IsLeadByte(b) && at + 1 == bytes.size())) {
            return true;
        }
    }
    return false;
}

} // namespace

QString Decode(std::string_view bytes) {
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    auto* const start = reinterpret_cast<wchar_t*>(text.data());
    int written = 0;
    if (!HasUndefinedSingleByte(bytes) && DecodeStrict(bytes, start, &written)) {
        text.resize(written);
        return text;
    }
    // Some bytes are no character: each character is read on its own, so that those
    // become U+FFFD and everything else is kept.
    wchar_t* out = start;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t width = CharacterWidth(bytes, at);
        const auto first = static_cast<unsigned char>(bytes[at]);
        const bool incomplete = IsLeadByte(first) && width == 1;
        int n = 0;
        if (!incomplete && !IsUndefinedSingleByte(first) &&
            DecodeStrict(bytes.substr(at, width), out, &n) && n == 1) {
            ++out;
            at += width;
            continue;
        }
        *out++ = 0xFFFD;
        at += UndefinedSpan(bytes, at);
    }
    text.resize(static_cast<qsizetype>(out - start));
    return text;
}

bool Encode(const char16_t* units, std::size_t count, char* out, std::size_t* written) {
    if (count == 0) {
        *written = 0;
        return true;
    }
    // No best fit: a character the code page lacks must fail, never turn into a look-alike.
    BOOL usedDefault = FALSE;
    const int n = ::WideCharToMultiByte(
        kCodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t*>(units),
        static_cast<int>(count), out, static_cast<int>(2 * count), nullptr, &usedDefault);
    if (n <= 0 || usedDefault) {
        return false;
    }
    *written = static_cast<std::size_t>(n);
    return true;
}

} // namespace tpconf::cp932system
