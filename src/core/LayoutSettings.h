#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tpconf {

// Window positions and column widths remembered between runs: sixteen signed 16-bit
// values, stored as 32 bytes little-endian with no header.
struct LayoutSettings {
    enum Index {
        MainLeft = 0,
        HostEditLeft = 1,
        FileEditLeft = 2,
        ExtEditLeft = 3,
        MainTop = 4,
        HostEditTop = 5,
        FileEditTop = 6,
        ExtEditTop = 7,
        HostColumn0 = 8, // 8..10: host list columns
        FileColumn0 = 11,
        ExtColumn0 = 12, // 12..15: extension list columns
        Count = 16
    };
    static constexpr std::size_t kFileSize = 32;

    std::array<std::int16_t, Count> values{};

    // Fills the values the bytes cover (two bytes each, up to 32 bytes); the rest stay as
    // they were. Returns how many values were filled.
    int decode(const std::uint8_t* data, std::size_t size);
    std::array<std::uint8_t, kFileSize> encode() const;

    // Keeps the low 16 bits, as the file does: 32768 becomes -32768, 65536 becomes 0.
    static std::int16_t fromInt(int value);
};

} // namespace tpconf
