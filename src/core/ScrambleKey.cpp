/*
 * Turns two draws into the key's text, and folds that text into the one byte that masks a password
 * in place.
 */
#include "ScrambleKey.h"

#include <cassert>

namespace tpconf {

ScrambleKey ScrambleKey::FromDraws(int r1, int r2) {
    assert(r1 >= 0 && r1 <= 32767 && r2 >= 0 && r2 <= 32767);
    static const char kDigits[] = "0123456789ABCDEF";
    std::uint32_t v = static_cast<std::uint32_t>(r1) * 65536u + static_cast<std::uint32_t>(r2);
    ScrambleKey key;
    // Filled from the right, lowest four bits first: r1 = 1, r2 = 10 gives v = 0x1000A and
    // "0001000A".
    for (int i = 7; i >= 0; --i) {
        key.chars[static_cast<std::size_t>(i)] = kDigits[v & 0xF];
        v >>= 4;
    }
    return key;
}

std::uint8_t ScrambleKey::keyByte() const {
    std::uint8_t k = 0;
    for (char c : chars) {
        // Equal characters cancel in pairs: "0001000A" leaves '1' ^ 'A' = 0x70.
        k ^= static_cast<std::uint8_t>(c);
    }
    return k;
}

void ScramblePassword(char (&password)[16], const ScrambleKey& key) {
    const char k = static_cast<char>(key.keyByte());
    for (char& c : password) {
        if (c == '\0') {
            break;
        }
        c = static_cast<char>(c ^ k);
    }
}

} // namespace tpconf
