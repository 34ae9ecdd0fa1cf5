#pragma once

#include "HostDataError.h"
#include "HostDataReader.h"
#include "HostRecord.h"
#include "ScrambleKey.h"

#include <cstddef>
#include <functional>
#include <string>

namespace tpconf {

// The host data file as bytes: an eight-character key, a host count, then per host its
// 714-byte block with the password scrambled, its target files and its extensions. Every
// number is one byte. No I/O here; the file edge hands bytes in and takes bytes out.
class HostDataCodec {
public:
    static constexpr std::size_t kKeySize = HostDataReader::kKeySize;
    static constexpr std::size_t kHeaderSize = HostDataReader::kHeaderSize;
    static constexpr std::size_t kMaxFileNameBytes = HostDataReader::kMaxFileNameBytes;
    static constexpr std::size_t kMaxExtNameBytes = HostDataReader::kMaxExtNameBytes;
    // The largest file the layout allows; a reader never needs more bytes than this,
    // since anything after the last host section is ignored.
    static constexpr std::size_t kMaxEncodedSize =
        kHeaderSize +
        kMaxListItems * (sizeof(HostBlock) + 1 + kMaxListItems * (2 + kMaxFileNameBytes) + 1 +
                         kMaxListItems * (3 + kMaxExtNameBytes));

    // Reads a whole file image and appends its hosts, in file order, to `out`. A damaged
    // image (cut short, a count running past the end, an extension name over 95 bytes, a
    // text field without its NUL) is refused as a whole: `out` stays as it was and
    // `error` says where and what was expected. Bytes after the last host section are
    // ignored.
    static bool decode(const char* data, std::size_t size, HostList& out, HostDataError* error);
    static bool decode(const std::string& bytes, HostList& out, HostDataError* error) {
        return decode(bytes.data(), bytes.size(), out, error);
    }

    // Checks the image as decode() does, with the same refusals, offsets and messages,
    // in place and without building a record; `counts` gets what it holds.
    static bool validate(const char* data, std::size_t size, HostDataCounts* counts,
                         HostDataError* error);

    // Appends to `out` every host of a damaged image whose whole section is intact, and
    // says what was left out and why (see HostDataReader).
    static SalvageReport salvage(const char* data, std::size_t size, HostList& out);

    // Room enough for the image of these hosts, from their counts alone, with one byte
    // to spare that encodeInto() may write past the image's end.
    static std::size_t encodedSizeBound(const HostList& hosts);

    // Writes the image into `out`, which holds encodedSizeBound(hosts) bytes, and sets
    // `size` to its length. Refused, with nothing useful in `out`, unless every list holds
    // at most 255 items, every text fits the file and no password byte equals the key
    // byte. The records are not touched: passwords are scrambled in the copy only.
    static bool encodeInto(const HostList& hosts, const ScrambleKey& key, char* out,
                           std::size_t* size, HostDataError* error);

    // Looks for what encodeInto() refuses, with the same refusals in the same order,
    // without writing anything.
    static bool check(const HostList& hosts, const ScrambleKey& key, HostDataError* error);

    // Hands the image of hosts that check() accepted to `write` in pieces, in order, each
    // of them at most a few hundred kilobytes: no image of the whole file is built. Stops
    // when `write` returns false, and returns false then.
    using PieceWriter = std::function<bool(const char* data, std::size_t size)>;
    static bool encodePieces(const HostList& hosts, const ScrambleKey& key,
                             const PieceWriter& write);

    // encodeInto() a string that is then cut to the image's size.
    static bool encode(const HostList& hosts, const ScrambleKey& key, std::string* out,
                       HostDataError* error);
};

} // namespace tpconf
