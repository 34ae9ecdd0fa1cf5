#include "HostDataCodec.h"

#include "FixedText.h"

#include <cstdint>
#include <cstring>

namespace tpconf {

namespace {

constexpr char kDigitZero = 0x30;
constexpr char kDigitOne = 0x31;

struct TextField {
    const char* label;
    std::size_t offset;
    std::size_t width;
};

constexpr TextField kBlockTexts[] = {
    {"名称", offsetof(HostBlock, Name), sizeof(HostBlock::Name)},
    {"ホスト名", offsetof(HostBlock, Host), sizeof(HostBlock::Host)},
    {"ユーザーID", offsetof(HostBlock, UserID), sizeof(HostBlock::UserID)},
    {"パスワード", offsetof(HostBlock, Password), sizeof(HostBlock::Password)},
    {"初期ディレクトリー", offsetof(HostBlock, InitDirectry), sizeof(HostBlock::InitDirectry)},
    {"ローカルフォルダー", offsetof(HostBlock, LocalDirectry), sizeof(HostBlock::LocalDirectry)},
};

std::string HostLabel(int host) {
    return "ホスト " + std::to_string(host + 1) + " の";
}

std::string EntryLabel(int host, const char* list, int index, int count) {
    return HostLabel(host) + list + " " + std::to_string(index + 1) + " 件目（全 " +
           std::to_string(count) + " 件）";
}

std::uint8_t ReadDigit(char c) {
    return c == kDigitZero ? 0 : 1;
}
char WriteDigit(std::uint8_t v) {
    return v ? kDigitOne : kDigitZero;
}

bool Fail(HostDataError* error, HostDataError::Kind kind, std::size_t offset, std::string what,
          std::size_t value = 0) {
    if (error) {
        error->kind = kind;
        error->offset = offset;
        error->what = std::move(what);
        error->value = value;
    }
    return false;
}

bool CutShort(HostDataError* error, std::size_t offset, std::string what) {
    return Fail(error, HostDataError::Kind::CutShort, offset, std::move(what));
}

std::size_t TextLength(const char* field, std::size_t width) {
    const void* nul = std::memchr(field, '\0', width);
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - field) : width;
}

// Stores a name of `len` bytes followed by zeros to the end of the field. When the data
// holds a whole field's width from here, one copy of fixed size (which the compiler does in
// a few wide moves) and a short fill are much faster than a copy of variable length.
// Copies N bytes in 16-byte pieces, which become plain vector moves; a single copy of a
// few hundred bytes is turned into a string instruction that starts slowly.
template <std::size_t N> void CopyFixed(char* dst, const char* src) {
    constexpr std::size_t kPiece = 16;
    for (std::size_t i = 0; i + kPiece <= N; i += kPiece) {
        std::memcpy(dst + i, src + i, kPiece);
    }
    if constexpr (N % kPiece != 0) {
        std::memcpy(dst + N - N % kPiece, src + N - N % kPiece, N % kPiece);
    }
}

template <std::size_t N>
void CopyName(char (&field)[N], const char* src, std::size_t len, std::size_t available) {
    if (available >= N) {
        CopyFixed<N>(field, src);
    } else {
        std::memcpy(field, src, len);
    }
    std::memset(field + len, 0, N - len);
}

} // namespace

bool HostDataCodec::decode(const char* data, std::size_t size, HostList& out,
                           HostDataError* error) {
    using Kind = HostDataError::Kind;
    if (size < kKeySize) {
        return CutShort(error, 0, "スクランブルキー（8 バイト）");
    }
    ScrambleKey key;
    std::memcpy(key.chars.data(), data, kKeySize);
    if (size < kHeaderSize) {
        return CutShort(error, kKeySize, "ホスト数（1 バイト）");
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    const int hostCount = bytes[kKeySize];
    std::size_t pos = kHeaderSize;

    HostList hosts;
    hosts.reserve(hostCount);
    for (int h = 0; h < hostCount; ++h) {
        if (size - pos < sizeof(HostBlock)) {
            return CutShort(error, pos,
                            "ホスト " + std::to_string(h + 1) + " 件目（全 " +
                                std::to_string(hostCount) + " 件）のホスト情報（714 バイト）");
        }
        for (const TextField& field : kBlockTexts) {
            if (!std::memchr(data + pos + field.offset, '\0', field.width)) {
                return Fail(error, Kind::TextWithoutNul, pos + field.offset,
                            HostLabel(h) + field.label, field.width);
            }
        }
        auto record = std::make_unique<HostRecord>();
        std::memcpy(static_cast<HostBlock*>(record.get()), data + pos, sizeof(HostBlock));
        ScramblePassword(record->Password, key);
        pos += sizeof(HostBlock);

        if (pos >= size) {
            return CutShort(error, pos, HostLabel(h) + "対象ファイル数（1 バイト）");
        }
        const int fileCount = bytes[pos++];
        record->Files.reserve(fileCount);
        for (int f = 0; f < fileCount; ++f) {
            if (size - pos < 2) {
                return CutShort(error, pos,
                                EntryLabel(h, "対象ファイル", f, fileCount) +
                                    "のリンク設定と名前の長さ（2 バイト）");
            }
            const std::uint8_t follow = ReadDigit(data[pos]);
            const std::size_t len = bytes[pos + 1];
            pos += 2;
            if (size - pos < len) {
                return CutShort(error, pos,
                                EntryLabel(h, "対象ファイル", f, fileCount) + "の名前（" +
                                    std::to_string(len) + " バイト）");
            }
            // Not value-initialised: the name and the zeros behind it are written below.
            std::unique_ptr<FileEntry> entry(new FileEntry);
            CopyName(entry->FileName, data + pos, len, size - pos);
            entry->FollowLinks = follow;
            record->Files.append(std::move(entry));
            pos += len;
        }

        if (pos >= size) {
            return CutShort(error, pos, HostLabel(h) + "拡張子数（1 バイト）");
        }
        const int extCount = bytes[pos++];
        record->Exts.reserve(extCount);
        for (int e = 0; e < extCount; ++e) {
            if (size - pos < 3) {
                return CutShort(error, pos,
                                EntryLabel(h, "拡張子", e, extCount) +
                                    "の転送モード、文字コード変換と名前の長さ（3 バイト）");
            }
            const std::uint8_t binary = ReadDigit(data[pos]);
            const std::uint8_t convOff = ReadDigit(data[pos + 1]);
            const std::size_t len = bytes[pos + 2];
            if (len > kMaxExtNameBytes) {
                return Fail(error, Kind::ExtNameTooLong, pos + 2,
                            EntryLabel(h, "拡張子", e, extCount) + "の名前の長さ", len);
            }
            pos += 3;
            if (size - pos < len) {
                return CutShort(error, pos,
                                EntryLabel(h, "拡張子", e, extCount) + "の名前（" +
                                    std::to_string(len) + " バイト）");
            }
            std::unique_ptr<ExtEntry> entry(new ExtEntry);
            CopyName(entry->ExtName, data + pos, len, size - pos);
            entry->Binary = binary;
            entry->ConvOff = convOff;
            record->Exts.append(std::move(entry));
            pos += len;
        }
        hosts.append(std::move(record));
    }
    out.appendAll(std::move(hosts));
    return true;
}

std::size_t HostDataCodec::encodedSizeBound(const HostList& hosts) {
    std::size_t size = kHeaderSize;
    for (int h = 0; h < hosts.count(); ++h) {
        size += sizeof(HostBlock) + 2 +
                static_cast<std::size_t>(hosts[h].Files.count()) * (2 + kMaxFileNameBytes) +
                static_cast<std::size_t>(hosts[h].Exts.count()) * (3 + kMaxExtNameBytes);
    }
    return size;
}

bool HostDataCodec::encodeInto(const HostList& hosts, const ScrambleKey& key, char* out,
                               std::size_t* size, HostDataError* error) {
    // One pass over the records: every refusal is found while writing, so each name is
    // read once and copied while it is still in the cache.
    using Kind = HostDataError::Kind;
    if (hosts.count() > kMaxListItems) {
        return Fail(error, Kind::TooManyItems, 0, "ホスト",
                    static_cast<std::size_t>(hosts.count()));
    }
    const char k = static_cast<char>(key.keyByte());
    char* p = out;
    std::memcpy(p, key.chars.data(), kKeySize);
    p += kKeySize;
    *p++ = static_cast<char>(hosts.count());
    for (int h = 0; h < hosts.count(); ++h) {
        const HostRecord& record = hosts[h];
        const char* block = reinterpret_cast<const char*>(&record.block());
        for (const TextField& field : kBlockTexts) {
            if (!std::memchr(block + field.offset, '\0', field.width)) {
                return Fail(error, Kind::TextTooLong, 0, HostLabel(h) + field.label,
                            field.width - 1);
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
        HostBlock scrambled = record.block();
        ScramblePassword(scrambled.Password, key);
        std::memcpy(p, &scrambled, sizeof scrambled);
        p += sizeof scrambled;

        *p++ = static_cast<char>(record.Files.count());
        for (int f = 0; f < record.Files.count(); ++f) {
            const FileEntry& entry = record.Files[f];
            const std::size_t len = TextLength(entry.FileName, sizeof entry.FileName);
            if (len > kMaxFileNameBytes) {
                return Fail(error, Kind::TextTooLong, 0,
                            EntryLabel(h, "対象ファイル", f, record.Files.count()) + "の名前",
                            kMaxFileNameBytes);
            }
            *p++ = WriteDigit(entry.FollowLinks);
            *p++ = static_cast<char>(len);
            // The bound keeps room for a whole name per entry, so a copy of fixed size is
            // safe; the bytes past `len` are overwritten by what follows or cut off.
            CopyFixed<kMaxFileNameBytes>(p, entry.FileName);
            p += len;
        }

        *p++ = static_cast<char>(record.Exts.count());
        for (int e = 0; e < record.Exts.count(); ++e) {
            const ExtEntry& entry = record.Exts[e];
            const std::size_t len = TextLength(entry.ExtName, sizeof entry.ExtName);
            if (len > kMaxExtNameBytes) {
                return Fail(error, Kind::TextTooLong, 0,
                            EntryLabel(h, "拡張子", e, record.Exts.count()) + "の名前",
                            kMaxExtNameBytes);
            }
            *p++ = WriteDigit(entry.Binary);
            *p++ = WriteDigit(entry.ConvOff);
            *p++ = static_cast<char>(len);
            CopyFixed<kMaxExtNameBytes>(p, entry.ExtName);
            p += len;
        }
    }
    *size = static_cast<std::size_t>(p - out);
    return true;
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
