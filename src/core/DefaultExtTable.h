#pragma once

#include <array>
#include <cstdint>

namespace tpconf {

struct DefaultExt {
    const char* name;
    std::uint8_t binary;
};

// The extension settings every new host receives, in this order; character-code
// conversion is off in every row.
extern const std::array<DefaultExt, 21> DefaultExtTable;

} // namespace tpconf
