#include "HostDataReader.h"

#include "HostDataLayout.h"

#include <cstdint>
#include <cstring>

namespace tpconf {

using namespace layout;

namespace {

using Kind = HostDataError::Kind;

bool CutShort(HostDataError* error, std::size_t offset, std::string what) {
    return Fail(error, Kind::CutShort, offset, std::move(what));
}

// Stores a name of `len` bytes followed by zeros to the end of the field. When the data
// holds a whole field's width from here, one copy of fixed size (which the compiler does in
// a few wide moves) and a short fill are much faster than a copy of variable length.
template <std::size_t N>
void CopyName(char (&field)[N], const char* src, std::size_t len, std::size_t available) {
    if (available >= N) {
        CopyFixed<N>(field, src);
    } else {
        std::memcpy(field, src, len);
    }
    std::memset(field + len, 0, N - len);
}

// Follows one host section at data[0..size), whose first byte stands at file offset
// `base`, and hands what it finds to the sink:
//   tolerate(fault)  a fault that leaves the layout readable; true reads on past it
//   block(p)         the 714-byte block, once its texts have been checked
//   fileCount(n), file(follow, name, len, available)
//   extCount(n), ext(binary, convOff, name, len, available)
// False, with `error` set, where reading has to stop; otherwise `used` is the section's
// length. Every reader of the file goes through here, so their messages and offsets agree.
template <typename Sink>
bool FollowSection(const char* data, std::size_t size, std::size_t base, int h, int hostCount,
                   Sink& sink, std::size_t* used, HostDataError* error) {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    auto readable = [&](Kind kind, std::size_t at, std::string what, std::size_t value) {
        HostDataError fault;
        Fail(&fault, kind, base + at, std::move(what), value);
        if (sink.tolerate(fault)) {
            return true;
        }
        if (error) {
            *error = std::move(fault);
        }
        return false;
    };

    if (size < sizeof(HostBlock)) {
        return CutShort(error, base,
                        "ホスト " + std::to_string(h + 1) + " 件目（全 " +
                            std::to_string(hostCount) + " 件）のホスト情報（714 バイト）");
    }
    for (const TextField& field : kBlockTexts) {
        if (!std::memchr(data + field.offset, '\0', field.width) &&
            !readable(Kind::TextWithoutNul, field.offset, HostLabel(h) + field.label,
                      field.width)) {
            return false;
        }
    }
    sink.block(data);
    std::size_t pos = sizeof(HostBlock);

    if (pos >= size) {
        return CutShort(error, base + pos, HostLabel(h) + "対象ファイル数（1 バイト）");
    }
    const int fileCount = bytes[pos++];
    sink.fileCount(fileCount);
    for (int f = 0; f < fileCount; ++f) {
        if (size - pos < 2) {
            return CutShort(error, base + pos,
                            EntryLabel(h, "対象ファイル", f, fileCount) +
                                "のリンク設定と名前の長さ（2 バイト）");
        }
        const std::uint8_t follow = ReadDigit(data[pos]);
        const std::size_t len = bytes[pos + 1];
        pos += 2;
        if (size - pos < len) {
            return CutShort(error, base + pos,
                            EntryLabel(h, "対象ファイル", f, fileCount) + "の名前（" +
                                std::to_string(len) + " バイト）");
        }
        sink.file(follow, data + pos, len, size - pos);
        pos += len;
    }

    if (pos >= size) {
        return CutShort(error, base + pos, HostLabel(h) + "拡張子数（1 バイト）");
    }
    const int extCount = bytes[pos++];
    sink.extCount(extCount);
    for (int e = 0; e < extCount; ++e) {
        if (size - pos < 3) {
            return CutShort(error, base + pos,
                            EntryLabel(h, "拡張子", e, extCount) +
                                "の転送モード、文字コード変換と名前の長さ（3 バイト）");
        }
        const std::uint8_t binary = ReadDigit(data[pos]);
        const std::uint8_t convOff = ReadDigit(data[pos + 1]);
        const std::size_t len = bytes[pos + 2];
        if (len > HostDataReader::kMaxExtNameBytes &&
            !readable(Kind::ExtNameTooLong, pos + 2,
                      EntryLabel(h, "拡張子", e, extCount) + "の名前の長さ", len)) {
            return false;
        }
        pos += 3;
        if (size - pos < len) {
            return CutShort(error, base + pos,
                            EntryLabel(h, "拡張子", e, extCount) + "の名前（" +
                                std::to_string(len) + " バイト）");
        }
        sink.ext(binary, convOff, data + pos, len, size - pos);
        pos += len;
    }
    *used = pos;
    return true;
}

// Builds the record of a section; any damage refuses it.
class BuildSink {
public:
    explicit BuildSink(const ScrambleKey& key) : key_(key) {}

    bool tolerate(const HostDataError&) { return false; }
    void block(const char* p) {
        record_ = std::make_unique<HostRecord>();
        std::memcpy(static_cast<HostBlock*>(record_.get()), p, sizeof(HostBlock));
        ScramblePassword(record_->Password, key_);
    }
    void fileCount(int n) { record_->Files.reserve(n); }
    void file(std::uint8_t follow, const char* name, std::size_t len, std::size_t available) {
        // Not value-initialised: the name and the zeros behind it are written here.
        std::unique_ptr<FileEntry> entry(new FileEntry);
        CopyName(entry->FileName, name, len, available);
        entry->FollowLinks = follow;
        record_->Files.append(std::move(entry));
    }
    void extCount(int n) { record_->Exts.reserve(n); }
    void ext(std::uint8_t binary, std::uint8_t convOff, const char* name, std::size_t len,
             std::size_t available) {
        std::unique_ptr<ExtEntry> entry(new ExtEntry);
        CopyName(entry->ExtName, name, len, available);
        entry->Binary = binary;
        entry->ConvOff = convOff;
        record_->Exts.append(std::move(entry));
    }

    std::unique_ptr<HostRecord> take() { return std::move(record_); }

private:
    const ScrambleKey& key_;
    std::unique_ptr<HostRecord> record_;
};

// Counts what a section holds, building nothing.
class CountSink {
public:
    explicit CountSink(HostDataCounts& counts) : counts_(counts) {}

    bool tolerate(const HostDataError&) { return false; }
    void block(const char*) {}
    void fileCount(int n) { counts_.files += n; }
    void file(std::uint8_t, const char*, std::size_t, std::size_t) {}
    void extCount(int n) { counts_.exts += n; }
    void ext(std::uint8_t, std::uint8_t, const char*, std::size_t, std::size_t) {}

private:
    HostDataCounts& counts_;
};

// Builds the record unless the section holds damage; reads on past damage that leaves the
// layout readable, keeping the first such fault.
class SalvageSink {
public:
    explicit SalvageSink(const ScrambleKey& key) : build_(key) {}

    bool tolerate(const HostDataError& fault) {
        if (!damaged_) {
            damaged_ = true;
            fault_ = fault;
        }
        return true;
    }
    void block(const char* p) {
        if (!damaged_) {
            build_.block(p);
        }
    }
    void fileCount(int n) {
        if (!damaged_) {
            build_.fileCount(n);
        }
    }
    void file(std::uint8_t follow, const char* name, std::size_t len, std::size_t available) {
        if (!damaged_) {
            build_.file(follow, name, len, available);
        }
    }
    void extCount(int n) {
        if (!damaged_) {
            build_.extCount(n);
        }
    }
    void ext(std::uint8_t binary, std::uint8_t convOff, const char* name, std::size_t len,
             std::size_t available) {
        if (!damaged_) {
            build_.ext(binary, convOff, name, len, available);
        }
    }

    bool damaged() const { return damaged_; }
    const HostDataError& fault() const { return fault_; }
    std::unique_ptr<HostRecord> take() { return build_.take(); }

private:
    BuildSink build_;
    bool damaged_ = false;
    HostDataError fault_;
};

} // namespace

bool HostDataReader::readNext(const char* data, std::size_t size) {
    if (!headerRead_) {
        return readHeader(data, size);
    }
    return mode_ == Mode::Salvage ? salvageHost(data, size) : readHost(data, size);
}

bool HostDataReader::stopAt(HostDataError damage) {
    done_ = true;
    report_.stop = damage;
    error_ = std::move(damage);
    hosts_.clear();
    return false;
}

bool HostDataReader::readHeader(const char* data, std::size_t size) {
    HostDataError damage;
    if (size < kKeySize) {
        CutShort(&damage, 0, "スクランブルキー（8 バイト）");
        return stopAt(std::move(damage));
    }
    std::memcpy(key_.chars.data(), data, kKeySize);
    if (size < kHeaderSize) {
        CutShort(&damage, kKeySize, "ホスト数（1 バイト）");
        return stopAt(std::move(damage));
    }
    hostCount_ = static_cast<std::uint8_t>(data[kKeySize]);
    headerRead_ = true;
    offset_ = kHeaderSize;
    done_ = hostCount_ == 0;
    if (mode_ != Mode::Validate) {
        hosts_.reserve(hostCount_);
    }
    report_.hostCount = hostCount_;
    report_.firstUnreached = hostCount_;
    return true;
}

bool HostDataReader::readHost(const char* data, std::size_t size) {
    std::size_t used = 0;
    HostDataError damage;
    if (mode_ == Mode::Validate) {
        CountSink sink(counts_);
        if (!FollowSection(data, size, offset_, nextHost_, hostCount_, sink, &used, &damage)) {
            return stopAt(std::move(damage));
        }
    } else {
        BuildSink sink(key_);
        if (!FollowSection(data, size, offset_, nextHost_, hostCount_, sink, &used, &damage)) {
            return stopAt(std::move(damage));
        }
        const HostRecord& record = hosts_[hosts_.append(sink.take())];
        counts_.files += record.Files.count();
        counts_.exts += record.Exts.count();
    }
    ++counts_.hosts;
    offset_ += used;
    done_ = ++nextHost_ == hostCount_;
    return true;
}

bool HostDataReader::salvageHost(const char* data, std::size_t size) {
    SalvageSink sink(key_);
    std::size_t used = 0;
    HostDataError damage;
    const bool followed =
        FollowSection(data, size, offset_, nextHost_, hostCount_, sink, &used, &damage);
    if (followed && !sink.damaged()) {
        hosts_.append(sink.take());
        ++report_.recovered;
    } else {
        LeftOutHost host;
        host.index = nextHost_;
        constexpr std::size_t kNameWidth = sizeof(HostBlock::Name);
        const void* nul = size >= kNameWidth ? std::memchr(data, '\0', kNameWidth) : nullptr;
        if (nul) {
            host.nameReadable = true;
            host.name.assign(data, static_cast<const char*>(nul));
        }
        // Where reading stops, that is what the user most needs to know.
        host.damage = followed ? sink.fault() : damage;
        report_.leftOut.push_back(std::move(host));
    }
    if (!followed) {
        done_ = true;
        report_.firstUnreached = nextHost_ + 1;
        report_.stop = std::move(damage);
        return false;
    }
    offset_ += used;
    done_ = ++nextHost_ == hostCount_;
    return true;
}

const SalvageReport& HostDataReader::report(std::size_t fileSize) {
    report_.stopOffset = offset_;
    report_.unreadBytes = fileSize > offset_ ? fileSize - offset_ : 0;
    return report_;
}

} // namespace tpconf
