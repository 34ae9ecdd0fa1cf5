/*
 * Converts the sixteen layout values to and from their file bytes, using shifts so that the result
 * does not depend on the processor's byte order.
 */
#include "LayoutSettings.h"

namespace tpconf {

int LayoutSettings::decode(const std::uint8_t* data, std::size_t size) {
    const std::size_t usable = size < kFileSize ? size : kFileSize;
    // An odd last byte is dropped: 5 bytes fill 2 values.
    const int filled = static_cast<int>(usable / 2);
    for (int i = 0; i < filled; ++i) {
        const auto lo = static_cast<std::uint16_t>(data[2 * i]);
        const auto hi = static_cast<std::uint16_t>(data[2 * i + 1]);
        values[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(lo | (hi << 8));
    }
    return filled;
}

std::array<std::uint8_t, LayoutSettings::kFileSize> LayoutSettings::encode() const {
    std::array<std::uint8_t, kFileSize> bytes{};
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Unsigned, so the shift below brings in zeros: -2 becomes 0xFFFE and is stored as FE FF,
        // which decode() joins back to -2.
        const auto v = static_cast<std::uint16_t>(values[i]);
        bytes[2 * i] = static_cast<std::uint8_t>(v & 0xFF);
        bytes[2 * i + 1] = static_cast<std::uint8_t>(v >> 8);
    }
    return bytes;
}

std::int16_t LayoutSettings::fromInt(int value) {
    return static_cast<std::int16_t>(
        static_cast<std::uint16_t>(static_cast<unsigned>(value) & 0xFFFFu));
}

} // namespace tpconf
