#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tpconf {

// The key at the head of a host data file: eight characters that scramble the passwords.
// A drawn key holds upper-case hexadecimal digits; a key read from a file is taken as it
// stands, whatever its bytes.
struct ScrambleKey {
    std::array<char, 8> chars{{'0', '0', '0', '0', '0', '0', '0', '0'}};

    // v = r1 * 65536 + r2 as exactly eight upper-case hexadecimal digits, leading zeros
    // kept. Both draws lie in 0..32767.
    static ScrambleKey FromDraws(int r1, int r2);

    // The XOR of the eight character codes: the byte every password byte is XORed with.
    std::uint8_t keyByte() const;

    std::string text() const { return std::string(chars.data(), chars.size()); }

    bool operator==(const ScrambleKey& other) const { return chars == other.chars; }
    bool operator!=(const ScrambleKey& other) const { return !(*this == other); }
};

// XORs every byte before the password's first NUL with the key byte; the NUL and the
// bytes after it stay as they are. Applied twice with the same key it restores the field.
void ScramblePassword(char (&password)[16], const ScrambleKey& key);

} // namespace tpconf
