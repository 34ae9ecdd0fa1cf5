#pragma once

#include "HostRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace tpconf {

// What one change made to many hosts at once sets: each field that is given replaces that
// field of every host, byte for byte as HostBlock stores it; the rest stay as they are.
// The name and the host name are never part of it, since they tell the hosts apart.
struct HostBulkChange {
    std::optional<std::array<char, sizeof(HostBlock::UserID)>> userId;
    std::optional<std::array<char, sizeof(HostBlock::Password)>> password;
    std::optional<std::array<char, sizeof(HostBlock::InitDirectry)>> initialDirectory;
    std::optional<std::array<char, sizeof(HostBlock::LocalDirectry)>> localFolder;
    std::optional<std::uint8_t> autoOpen;
    std::optional<std::uint8_t> transferMode;
    // The whole extension table of one host, in its order.
    std::optional<std::vector<ExtEntry>> exts;

    // Nothing is set: applying it would change no host.
    bool empty() const;

    // Sets the given fields of `host`. The host's extension entries are overwritten in
    // place where it has them, so a table of the same length costs no allocation.
    void applyTo(HostRecord& host) const;

    // The extension table of `host`, to give to every host.
    static std::vector<ExtEntry> extsOf(const HostRecord& host);
};

// The bytes of a fixed-width field, all of them, as a change holds them.
template <std::size_t N> std::array<char, N> FieldBytes(const char (&field)[N]) {
    std::array<char, N> bytes;
    std::memcpy(bytes.data(), field, N);
    return bytes;
}

} // namespace tpconf
