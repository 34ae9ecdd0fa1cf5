#include "HostDataCodec.h"

#include "FixedText.h"
#include "HostDataLayout.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace tpconf {

using namespace layout;

namespace {

using Kind = HostDataError::Kind;
constexpr std::size_t kMaxFileNameBytes = HostDataCodec::kMaxFileNameBytes;
constexpr std::size_t kMaxExtNameBytes = HostDataCodec::kMaxExtNameBytes;

// Runs a reader over an image held whole in memory.
HostDataReader ReadWhole(HostDataReader::Mode mode, const char* data, std::size_t size) {
    HostDataReader reader(mode);
    while (!reader.done() && reader.readNext(data + reader.offset(), size - reader.offset())) {
    }
    return reader;
}

} // namespace

bool HostDataCodec::decode(const char* data, std::size_t size, HostList& out,
                           HostDataError* error) {
    HostDataReader reader = ReadWhole(HostDataReader::Mode::Decode, data, size);
    if (reader.error().kind != Kind::None) {
        if (error) {
            *error = reader.error();
        }
        return false;
    }
    out.appendAll(reader.takeHosts());
    return true;
}

bool HostDataCodec::validate(const char* data, std::size_t size, HostDataCounts* counts,
                             HostDataError* error) {
    HostDataReader reader = ReadWhole(HostDataReader::Mode::Validate, data, size);
    if (reader.error().kind != Kind::None) {
        if (error) {
            *error = reader.error();
        }
        return false;
    }
    if (counts) {
        *counts = reader.counts();
    }
    return true;
}

SalvageReport HostDataCodec::salvage(const char* data, std::size_t size, HostList& out) {
    HostDataReader reader = ReadWhole(HostDataReader::Mode::Salvage, data, size);
    out.appendAll(reader.takeHosts());
    return reader.report(size);
}

namespace {

// What encoding refuses in a host's block and list lengths, in the order it is looked for.
bool CheckBlock(const HostRecord& record, int h, char k, HostDataError* error) {
    const char* block = reinterpret_cast<const char*>(&record.block());
    for (const TextField& field : kBlockTexts) {
        if (!std::memchr(block + field.offset, '\0', field.width)) {
            return Fail(error, Kind::TextTooLong, 0, HostLabel(h) + field.label, field.width - 1);
        }
    }
    if (k != 0 && FieldText(record.Password).find(k) != std::string_view::npos) {
        return Fail(error, Kind::KeyClash, 0, HostLabel(h) + "パスワード");
    }
    if (record.Files.count() > kMaxListItems) {
        return Fail(error, Kind::TooManyItems, 0, HostLabel(h) + "対象ファイル",
                    static_cast<std::size_t>(record.Files.count()));
    }
    if (record.Exts.count() > kMaxListItems) {
        return Fail(error, Kind::TooManyItems, 0, HostLabel(h) + "拡張子",
                    static_cast<std::size_t>(record.Exts.count()));
    }
    return true;
}

// A name is copied with the whole piece that holds its NUL, which for a name of the
// greatest length is one byte past it: the room for a section ends with a byte to spare.
constexpr std::size_t kCopySpill = 1;

// Room for one host's section, from its counts alone.
std::size_t HostSizeBound(const HostRecord& record) {
    return sizeof(HostBlock) + 2 +
           static_cast<std::size_t>(record.Files.count()) * (2 + kMaxFileNameBytes) +
           static_cast<std::size_t>(record.Exts.count()) * (3 + kMaxExtNameBytes);
}

// Checks the names of a host whose block CheckBlock() let pass and, with kWrite, writes
// its section at `p`, which has HostSizeBound() + kCopySpill bytes of room, moving `p` to
// its end.
// When writing, each name is measured as it is copied, so it is read once.
template <bool kWrite>
bool HostSection(const HostRecord& record, int h, const ScrambleKey& key, char*& end,
                 HostDataError* error) {
    // A local pointer: stores of chars through `end` itself could change it, so it would
    // be read back after every byte.
    char* p = end;
    if constexpr (kWrite) {
        HostBlock scrambled = record.block();
        ScramblePassword(scrambled.Password, key);
        std::memcpy(p, &scrambled, sizeof scrambled);
        p += sizeof scrambled;
        *p++ = static_cast<char>(record.Files.count());
    }
    for (int f = 0; f < record.Files.count(); ++f) {
        const FileEntry& entry = record.Files[f];
        std::size_t len = 0;
        if constexpr (kWrite) {
            // The entry is read from its first byte on: its flag, which the section puts
            // before the name, stands after it in memory. Read first, that far byte would
            // take the entry's first cache miss and send the prefetcher backwards.
            char* head = p;
            p += 2;
            len = CopyText<kMaxFileNameBytes>(p, entry.FileName);
            head[0] = WriteDigit(entry.FollowLinks);
            head[1] = static_cast<char>(len);
        } else {
            len = FieldText(entry.FileName).size();
        }
        if (len > kMaxFileNameBytes) {
            return Fail(error, Kind::TextTooLong, 0,
                        EntryLabel(h, "対象ファイル", f, record.Files.count()) + "の名前",
                        kMaxFileNameBytes);
        }
        if constexpr (kWrite) {
            p += len; // the bytes copied past the text are overwritten by what follows
        }
    }

    if constexpr (kWrite) {
        *p++ = static_cast<char>(record.Exts.count());
    }
    for (int e = 0; e < record.Exts.count(); ++e) {
        const ExtEntry& entry = record.Exts[e];
        std::size_t len = 0;
        if constexpr (kWrite) {
            // As for a file: the name first, then the flags that follow it in memory.
            char* head = p;
            p += 3;
            len = CopyText<kMaxExtNameBytes>(p, entry.ExtName);
            head[0] = WriteDigit(entry.Binary);
            head[1] = WriteDigit(entry.ConvOff);
            head[2] = static_cast<char>(len);
        } else {
            len = FieldText(entry.ExtName).size();
        }
        if (len > kMaxExtNameBytes) {
            return Fail(error, Kind::TextTooLong, 0,
                        EntryLabel(h, "拡張子", e, record.Exts.count()) + "の名前",
                        kMaxExtNameBytes);
        }
        if constexpr (kWrite) {
            p += len;
        }
    }
    end = p;
    return true;
}

char* WriteHeader(const HostList& hosts, const ScrambleKey& key, char* p) {
    std::memcpy(p, key.chars.data(), HostDataCodec::kKeySize);
    p += HostDataCodec::kKeySize;
    *p++ = static_cast<char>(hosts.count());
    return p;
}

bool CheckCount(const HostList& hosts, HostDataError* error) {
    if (hosts.count() > kMaxListItems) {
        return Fail(error, Kind::TooManyItems, 0, "ホスト",
                    static_cast<std::size_t>(hosts.count()));
    }
    return true;
}

} // namespace

std::size_t HostDataCodec::encodedSizeBound(const HostList& hosts) {
    std::size_t size = kHeaderSize + kCopySpill;
    for (int h = 0; h < hosts.count(); ++h) {
        size += HostSizeBound(hosts[h]);
    }
    return size;
}

bool HostDataCodec::check(const HostList& hosts, const ScrambleKey& key, HostDataError* error) {
    if (!CheckCount(hosts, error)) {
        return false;
    }
    const char k = static_cast<char>(key.keyByte());
    for (int h = 0; h < hosts.count(); ++h) {
        char* none = nullptr;
        if (!CheckBlock(hosts[h], h, k, error) ||
            !HostSection<false>(hosts[h], h, key, none, error)) {
            return false;
        }
    }
    return true;
}

bool HostDataCodec::encodeInto(const HostList& hosts, const ScrambleKey& key, char* out,
                               std::size_t* size, HostDataError* error) {
    // One pass over the records: every refusal is found while writing.
    if (!CheckCount(hosts, error)) {
        return false;
    }
    const char k = static_cast<char>(key.keyByte());
    char* p = WriteHeader(hosts, key, out);
    for (int h = 0; h < hosts.count(); ++h) {
        if (!CheckBlock(hosts[h], h, k, error) || !HostSection<true>(hosts[h], h, key, p, error)) {
            return false;
        }
    }
    *size = static_cast<std::size_t>(p - out);
    return true;
}

bool HostDataCodec::encodePieces(const HostList& hosts, const ScrambleKey& key,
                                 const PieceWriter& write) {
    // A piece holds the largest host section whole, and stays small enough to be in the
    // cache when it is handed on.
    constexpr std::size_t kPieceSize = 256 * 1024;
    static_assert(kPieceSize >= kHeaderSize + sizeof(HostBlock) + 2 +
                                    kMaxListItems * (2 + kMaxFileNameBytes) +
                                    kMaxListItems * (3 + kMaxExtNameBytes) + kCopySpill);
    std::vector<char> piece(kPieceSize);
    char* const begin = piece.data();
    char* p = WriteHeader(hosts, key, begin);
    for (int h = 0; h < hosts.count(); ++h) {
        const HostRecord& record = hosts[h];
        if (static_cast<std::size_t>(begin + kPieceSize - p) < HostSizeBound(record) + kCopySpill) {
            if (!write(begin, static_cast<std::size_t>(p - begin))) {
                return false;
            }
            p = begin;
        }
        // check() has found nothing to refuse.
        HostSection<true>(record, h, key, p, nullptr);
    }
    return write(begin, static_cast<std::size_t>(p - begin));
}

bool HostDataCodec::encode(const HostList& hosts, const ScrambleKey& key, std::string* out,
                           HostDataError* error) {
    std::string bytes(encodedSizeBound(hosts), '\0');
    std::size_t size = 0;
    if (!encodeInto(hosts, key, bytes.data(), &size, error)) {
        return false;
    }
    bytes.resize(size);
    *out = std::move(bytes);
    return true;
}

} // namespace tpconf
