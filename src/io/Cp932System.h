#pragma once

#include <QString>

#include <cstddef>
#include <string_view>

// The system's own converter between code page 932 and UTF-16, behind Cp932: glibc's
// iconv on Linux, the Windows API on Windows. Each system's file implements these two;
// everything above them (fast paths, fields, fitting) is shared.
namespace tpconf::cp932system {

// The first byte of a two-byte character in Shift_JIS's layout.
inline bool IsLeadByte(unsigned char b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// How many bytes one U+FFFD stands for when the bytes at `at` are no character: a lead
// byte takes its second byte with it, unless that byte is ASCII, which is then read on
// its own. Browsers read Shift_JIS the same way.
inline std::size_t UndefinedSpan(std::string_view bytes, std::size_t at) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    if (IsLeadByte(b) && at + 1 < bytes.size() &&
        static_cast<unsigned char>(bytes[at + 1]) >= 0x80) {
        return 2;
    }
    return 1;
}

// The text of `bytes` (not all ASCII), every byte accounted for: bytes that are no
// character of Microsoft's table become U+FFFD as UndefinedSpan() says. A byte yields at
// most one UTF-16 unit.
QString Decode(std::string_view bytes);

// The CP932 bytes of `count` UTF-16 units into `out`, which has room for 2 * count; the
// number written, or false when some character has no CP932 form. Never a best-fit
// substitute and never a default character.
bool Encode(const char16_t* units, std::size_t count, char* out, std::size_t* written);

} // namespace tpconf::cp932system
