#include "JsonImport.h"

#include "Cp932.h"
#include "HostDataCodec.h"
#include "JsonInput.h"
#include "JsonText.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tpconf {

namespace {

// As deep as Qt's own JSON reader goes; tpd's shape needs four levels.
constexpr int kMaxDepth = 1024;

// What a JSON value stands for in the shape tpd reads. Values tpd does not know are
// passed over as Skip.
enum class Kind : std::uint8_t {
    Document,
    Root,
    FilesRoot,
    ExtsRoot,
    Hosts,
    Host,
    Files,
    File,
    Exts,
    Ext,
    Skip
};

enum class Role : std::uint8_t { Text, Companion, Number, Hosts, Files, Exts };

// A member of an object tpd knows. Its place in the table is its bit among the members
// seen, and the table's order is the order in which missing members are reported.
struct Member {
    const char* name;
    Role role;
    // Text and Companion: the text's slot; Number: the number's slot.
    std::uint8_t slot;
    // Number: the largest value allowed.
    int max;
};

constexpr Member kRootMembers[] = {
    {"hosts", Role::Hosts, 0, 0},
};

// Entries alone, as {"files": [...]} or {"exts": [...]}.
constexpr Member kFilesRootMembers[] = {
    {"files", Role::Files, 0, 0},
};

constexpr Member kExtsRootMembers[] = {
    {"exts", Role::Exts, 0, 0},
};

constexpr Member kHostMembers[] = {
    {"name", Role::Text, 0, 0},
    {"host", Role::Text, 1, 0},
    {"user_id", Role::Text, 2, 0},
    {"password", Role::Text, 3, 0},
    {"init_directory", Role::Text, 4, 0},
    {"auto_open", Role::Number, 0, 255},
    {"local_directory", Role::Text, 5, 0},
    {"trans_mode", Role::Number, 1, 255},
    {"files", Role::Files, 0, 0},
    {"exts", Role::Exts, 0, 0},
    {"name_cp932", Role::Companion, 0, 0},
    {"host_cp932", Role::Companion, 1, 0},
    {"user_id_cp932", Role::Companion, 2, 0},
    {"password_cp932", Role::Companion, 3, 0},
    {"init_directory_cp932", Role::Companion, 4, 0},
    {"local_directory_cp932", Role::Companion, 5, 0},
};

constexpr Member kFileMembers[] = {
    {"file_name", Role::Text, 0, 0},
    {"follow_links", Role::Number, 0, 1},
    {"file_name_cp932", Role::Companion, 0, 0},
};

constexpr Member kExtMembers[] = {
    {"ext_name", Role::Text, 0, 0},
    {"binary", Role::Number, 0, 1},
    {"conv_off", Role::Number, 1, 1},
    {"ext_name_cp932", Role::Companion, 0, 0},
};

struct Schema {
    const Member* begin;
    const Member* end;
};

template <std::size_t N> constexpr Schema SchemaOf(const Member (&members)[N]) {
    return {members, members + N};
}

Schema SchemaFor(Kind kind) {
    switch (kind) {
    case Kind::Root:
        return SchemaOf(kRootMembers);
    case Kind::FilesRoot:
        return SchemaOf(kFilesRootMembers);
    case Kind::ExtsRoot:
        return SchemaOf(kExtsRootMembers);
    case Kind::Host:
        return SchemaOf(kHostMembers);
    case Kind::File:
        return SchemaOf(kFileMembers);
    case Kind::Ext:
        return SchemaOf(kExtMembers);
    default:
        return {nullptr, nullptr};
    }
}

const Member* Find(Schema schema, std::string_view key) {
    for (const Member* m = schema.begin; m != schema.end; ++m) {
        if (key == m->name) {
            return m;
        }
    }
    return nullptr;
}

// Where a value sits in its parent: a member name, or an index in an array.
struct Segment {
    std::string key;
    int index = -1;
};

struct Frame {
    Kind kind = Kind::Skip;
    bool isArray = false;
    Segment segment;
    // Arrays: the values seen so far.
    int items = 0;
    // Objects: the known members seen, as bits of their schema, and the member whose value
    // comes next (nullptr when tpd does not know it).
    std::uint32_t seen = 0;
    const Member* member = nullptr;
    std::string key;
    // Objects: the names of unknown members seen, so that a second one is refused too.
    std::unique_ptr<std::unordered_set<std::string>> otherKeys;
};

Frame MakeFrame(Kind kind, bool isArray, const Segment& segment) {
    Frame frame;
    frame.kind = kind;
    frame.isArray = isArray;
    frame.segment = segment;
    return frame;
}

// The texts of the host or entry being read, kept until its end, since a text's companion
// may come after it.
constexpr int kMaxTexts = 6;

// Stores a text into the field at `array`, a char[N] of the record being read.
using StoreFunction = FieldStore (*)(void* array, const QString& text);

struct TextSlots {
    std::string readable[kMaxTexts];
    std::string companion[kMaxTexts];
    char* field[kMaxTexts] = {};
    void* array[kMaxTexts] = {};
    StoreFunction store[kMaxTexts] = {};
    // At most the field's width less its NUL; a file name is held to the 255 bytes that
    // its length byte in the file can count.
    std::size_t capacity[kMaxTexts] = {};
    std::uint8_t* number[2] = {};

    // Ready for the next object; the strings keep their room.
    void reset() {
        for (int i = 0; i < kMaxTexts; ++i) {
            readable[i].clear();
            companion[i].clear();
            field[i] = nullptr;
            array[i] = nullptr;
            store[i] = nullptr;
            capacity[i] = 0;
        }
        number[0] = number[1] = nullptr;
    }

    template <std::size_t N> void text(int slot, char (&f)[N], std::size_t maxBytes) {
        field[slot] = f;
        array[slot] = &f;
        store[slot] = [](void* a, const QString& t) {
            return Cp932::store(*static_cast<char(*)[N]>(a), t);
        };
        capacity[slot] = maxBytes;
    }
};

QString Utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString ExpectedNumber(int max) {
    return max == 1 ? QStringLiteral("は 0 か 1 でなければなりません。")
                    : QStringLiteral("は 0〜%1 の整数でなければなりません。").arg(max);
}

// The SAX handler: RapidJSON calls it for every value, key and bracket in document order.
// The first refusal is kept and the rest of the document is still parsed, so that a
// document that is not JSON at all is reported as such.
class Importer {
public:
    // `root` says which document is read: hosts, or entries alone, which are collected
    // in a host of their own.
    explicit Importer(Kind root) : root_(root) {
        frames_.push_back(MakeFrame(Kind::Document, false, Segment{}));
        if (root_ != Kind::Root) {
            host_ = std::make_unique<HostRecord>();
        }
    }

    bool failed() const { return !error_.isEmpty(); }
    const QString& error() const { return error_; }
    bool tooDeep() const { return tooDeep_; }
    HostList& hosts() { return hosts_; }
    HostRecord& entries() { return *host_; }

    // RapidJSON's handler interface.
    bool Null() { return other(); }
    bool Bool(bool) { return other(); }
    bool Int(int value) { return number(value); }
    bool Uint(unsigned value) { return number(value); }
    bool Int64(std::int64_t value) { return number(static_cast<double>(value)); }
    bool Uint64(std::uint64_t value) { return number(static_cast<double>(value)); }
    bool Double(double value) { return number(value); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return other(); }
    bool String(const char* text, rapidjson::SizeType size, bool) {
        return string(std::string_view(text, size));
    }
    bool Key(const char* text, rapidjson::SizeType size, bool) {
        return key(std::string_view(text, size));
    }
    bool StartObject() { return open(false); }
    bool EndObject(rapidjson::SizeType) { return close(); }
    bool StartArray() { return open(true); }
    bool EndArray(rapidjson::SizeType) { return close(); }

private:
    // What the next value is for, and where it sits.
    enum class Slot : std::uint8_t {
        Root,
        Hosts,
        Host,
        Files,
        File,
        Exts,
        Ext,
        Text,
        Companion,
        Number,
        Skip
    };
    struct Target {
        Slot slot = Slot::Skip;
        const Member* member = nullptr; // for Text, Companion and Number
        Segment segment;
    };

    Target next() {
        Frame& top = frames_.back();
        Target t;
        if (top.kind == Kind::Document) {
            t.slot = Slot::Root;
            return t;
        }
        if (top.isArray) {
            // Items past the limit are only counted; the list's length is refused at its end.
            t.segment.index = top.items++;
            if (t.segment.index < kMaxListItems) {
                t.slot = top.kind == Kind::Hosts   ? Slot::Host
                         : top.kind == Kind::Files ? Slot::File
                         : top.kind == Kind::Exts  ? Slot::Ext
                                                   : Slot::Skip;
            }
            return t;
        }
        t.segment.key = top.key;
        t.member = top.member;
        if (!t.member) {
            return t;
        }
        switch (t.member->role) {
        case Role::Text:
            t.slot = Slot::Text;
            break;
        case Role::Companion:
            t.slot = Slot::Companion;
            break;
        case Role::Number:
            t.slot = Slot::Number;
            break;
        case Role::Hosts:
            t.slot = Slot::Hosts;
            break;
        case Role::Files:
            t.slot = Slot::Files;
            break;
        case Role::Exts:
            t.slot = Slot::Exts;
            break;
        }
        return t;
    }

    bool other() {
        if (failed()) {
            return true;
        }
        const Target t = next();
        return t.slot == Slot::Skip || wrongType(t);
    }

    bool number(double value) {
        if (failed()) {
            return true;
        }
        const Target t = next();
        if (t.slot != Slot::Number) {
            return t.slot == Slot::Skip || wrongType(t);
        }
        if (value != std::floor(value) || value < 0 || value > t.member->max) {
            return fail(t.segment, ExpectedNumber(t.member->max));
        }
        *openTexts().number[t.member->slot] = static_cast<std::uint8_t>(value);
        return true;
    }

    bool string(std::string_view text) {
        if (failed()) {
            return true;
        }
        const Target t = next();
        switch (t.slot) {
        case Slot::Text:
            openTexts().readable[t.member->slot].assign(text);
            return true;
        case Slot::Companion:
            openTexts().companion[t.member->slot].assign(text);
            return true;
        case Slot::Skip:
            return true;
        default:
            return wrongType(t);
        }
    }

    bool key(std::string_view name) {
        if (failed()) {
            return true;
        }
        Frame& top = frames_.back();
        const Schema schema = SchemaFor(top.kind);
        top.key.assign(name);
        top.member = Find(schema, name);
        bool repeated = false;
        if (top.member) {
            const std::uint32_t bit = 1u << (top.member - schema.begin);
            repeated = (top.seen & bit) != 0;
            top.seen |= bit;
        } else {
            if (!top.otherKeys) {
                top.otherKeys = std::make_unique<std::unordered_set<std::string>>();
            }
            repeated = !top.otherKeys->emplace(name).second;
        }
        if (repeated) {
            return fail(Segment{std::string(name)},
                        QStringLiteral("が 2 回書かれています。同じメンバーは 1 回だけ書けます。"));
        }
        return true;
    }

    bool open(bool isArray) {
        if (++depth_ > kMaxDepth) {
            tooDeep_ = true;
            return false; // ends the parse; reported as unreadable JSON
        }
        if (failed()) {
            return true;
        }
        const Target t = next();
        Kind kind = Kind::Skip;
        switch (t.slot) {
        case Slot::Root:
            kind = root_;
            break;
        case Slot::Hosts:
            kind = Kind::Hosts;
            break;
        case Slot::Host:
            kind = Kind::Host;
            break;
        case Slot::Files:
            kind = Kind::Files;
            break;
        case Slot::File:
            kind = Kind::File;
            break;
        case Slot::Exts:
            kind = Kind::Exts;
            break;
        case Slot::Ext:
            kind = Kind::Ext;
            break;
        case Slot::Skip:
            break;
        default:
            return wrongType(t);
        }
        const bool listWanted = kind == Kind::Hosts || kind == Kind::Files || kind == Kind::Exts;
        if (kind != Kind::Skip && listWanted != isArray) {
            return wrongType(t);
        }
        frames_.push_back(MakeFrame(kind, isArray, t.segment));
        if (kind == Kind::Host) {
            startHost();
        } else if (kind == Kind::File) {
            startFile();
        } else if (kind == Kind::Ext) {
            startExt();
        }
        return true;
    }

    bool close() {
        --depth_;
        if (failed()) {
            return true;
        }
        const Frame& top = frames_.back();
        switch (top.kind) {
        case Kind::Hosts:
        case Kind::Files:
        case Kind::Exts:
            if (top.items > kMaxListItems) {
                return fail(QStringLiteral(
                                "が %1 件あります。ホストデータファイルに入るのは %2 件までです。")
                                .arg(top.items)
                                .arg(kMaxListItems));
            }
            break;
        case Kind::Root:
        case Kind::FilesRoot:
        case Kind::ExtsRoot:
        case Kind::Host:
        case Kind::File:
        case Kind::Ext:
            if (!finishObject(top)) {
                return true;
            }
            break;
        default:
            break;
        }
        frames_.pop_back();
        return true;
    }

    void startHost() {
        host_ = std::make_unique<HostRecord>();
        TextSlots& s = hostSlots_;
        s.reset();
        s.text(0, host_->Name, sizeof host_->Name - 1);
        s.text(1, host_->Host, sizeof host_->Host - 1);
        s.text(2, host_->UserID, sizeof host_->UserID - 1);
        s.text(3, host_->Password, sizeof host_->Password - 1);
        s.text(4, host_->InitDirectry, sizeof host_->InitDirectry - 1);
        s.text(5, host_->LocalDirectry, sizeof host_->LocalDirectry - 1);
        s.number[0] = &host_->AutoOpen;
        s.number[1] = &host_->TransMode;
    }

    void startFile() {
        file_ = std::make_unique<FileEntry>();
        TextSlots& s = entrySlots_;
        s.reset();
        s.text(0, file_->FileName, HostDataCodec::kMaxFileNameBytes);
        s.number[0] = &file_->FollowLinks;
    }

    void startExt() {
        ext_ = std::make_unique<ExtEntry>();
        TextSlots& s = entrySlots_;
        s.reset();
        s.text(0, ext_->ExtName, HostDataCodec::kMaxExtNameBytes);
        s.number[0] = &ext_->Binary;
        s.number[1] = &ext_->ConvOff;
    }

    // The slots of the object whose members are being read.
    TextSlots& openTexts() { return frames_.back().kind == Kind::Host ? hostSlots_ : entrySlots_; }

    // Reports missing members and stores the texts, in the schema's order, then hands the
    // finished object to its parent. False when something was refused.
    bool finishObject(const Frame& object) {
        const Schema schema = SchemaFor(object.kind);
        for (const Member* m = schema.begin; m != schema.end; ++m) {
            if (m->role == Role::Companion) {
                continue;
            }
            if ((object.seen & (1u << (m - schema.begin))) == 0) {
                QString what = QStringLiteral("がありません。");
                if (std::strcmp(m->name, "password") == 0) {
                    what += QStringLiteral("パスワードは tpd export --reveal-passwords "
                                           "で書き出したときだけ含まれます。");
                }
                fail(Segment{m->name}, what);
                return false;
            }
            if (m->role == Role::Text && (storeText(object, schema, *m), failed())) {
                return false;
            }
        }
        switch (object.kind) {
        case Kind::Host:
            hosts_.append(std::move(host_));
            break;
        case Kind::File:
            host_->Files.append(std::move(file_));
            break;
        case Kind::Ext:
            host_->Exts.append(std::move(ext_));
            break;
        default:
            break;
        }
        return true;
    }

    // The bytes of a text: its companion's when there is one, which must then read as the
    // text, else the text's own CP932 form. Like every check, it returns fail()'s true.
    bool storeText(const Frame& object, Schema schema, const Member& text) {
        const TextSlots& s = object.kind == Kind::Host ? hostSlots_ : entrySlots_;
        const int slot = text.slot;
        const std::string_view readable = s.readable[slot];
        const Member* companion = schema.begin;
        while (companion->role != Role::Companion || companion->slot != slot) {
            ++companion;
        }
        const bool hasBytes = (object.seen & (1u << (companion - schema.begin))) != 0;
        const Segment at{text.name};
        const Segment bytesAt{hasBytes ? companion->name : text.name};
        const QString nul = QStringLiteral("に NUL 文字があります。NUL 文字は使えません。");
        const auto tooLong = [&](std::size_t bytes) {
            return fail(bytesAt,
                        QStringLiteral("が長すぎます（CP932 で %1 バイト、%2 バイトまで）。")
                            .arg(bytes)
                            .arg(s.capacity[slot]));
        };
        if (!hasBytes) {
            if (readable.find('\0') != std::string_view::npos) {
                return fail(at, nul);
            }
            if (texts_.encode(readable, &bytes_)) {
                if (bytes_.size() > s.capacity[slot]) {
                    return tooLong(bytes_.size());
                }
                std::memcpy(s.field[slot], bytes_.data(), bytes_.size());
                return true;
            }
            // Cp932 gives the verdict on a text that does not convert code by code.
            const QString string = Utf8(readable);
            switch (s.store[slot](s.array[slot], string)) {
            case FieldStore::Stored:
                if (std::strlen(s.field[slot]) <= s.capacity[slot]) {
                    return true;
                }
                return tooLong(std::strlen(s.field[slot]));
            case FieldStore::TooLong:
                Cp932::encode(string, &bytes_);
                return tooLong(bytes_.size());
            case FieldStore::NotCp932:
                break;
            }
            return fail(at, QStringLiteral("に Shift-JIS (CP932) で表せない文字があります。"));
        }
        if (!JsonText::fromHex(s.companion[slot], &bytes_)) {
            return fail(bytesAt, QStringLiteral("は 16 進数 2 桁ずつで書いたバイト列で"
                                                "なければなりません。"));
        }
        if (bytes_.find('\0') != std::string::npos) {
            return fail(bytesAt, nul);
        }
        if (bytes_.size() > s.capacity[slot]) {
            return tooLong(bytes_.size());
        }
        texts_.decode(bytes_, &decoded_);
        if (decoded_ != readable) {
            return fail(at, QStringLiteral("が %1 のバイト列と合いません。テキストを書き換えた"
                                           "ときは %1 を消してください。")
                                .arg(path(&bytesAt)));
        }
        // The record is fresh and zeroed, so the zeros after the text are already there.
        std::memcpy(s.field[slot], bytes_.data(), bytes_.size());
        return true;
    }

    bool wrongType(const Target& t) {
        switch (t.slot) {
        case Slot::Root:
            return refuse(
                QStringLiteral("JSON の最上位 はオブジェクト { … } でなければなりません。"));
        case Slot::Hosts:
        case Slot::Files:
        case Slot::Exts:
            return fail(t.segment, QStringLiteral("は配列 [ … ] でなければなりません。"));
        case Slot::Host:
        case Slot::File:
        case Slot::Ext:
            return fail(t.segment, QStringLiteral("はオブジェクト { … } でなければなりません。"));
        case Slot::Number:
            return fail(t.segment, ExpectedNumber(t.member->max));
        default:
            return fail(t.segment, QStringLiteral("は文字列でなければなりません。"));
        }
    }

    // The JSON path of the top value, or of a value in it.
    QString path(const Segment* inTop = nullptr) const {
        QString p;
        auto add = [&p](const Segment& s) {
            if (s.index >= 0) {
                p += '[' + QString::number(s.index) + ']';
            } else {
                if (!p.isEmpty()) {
                    p += '.';
                }
                p += Utf8(s.key);
            }
        };
        for (std::size_t i = 1; i < frames_.size(); ++i) {
            add(frames_[i].segment);
        }
        if (inTop) {
            add(*inTop);
        }
        return p;
    }

    // Keeps the first refusal. Messages read as a sentence about the value:
    // "hosts[3].user_id がありません。" True, so that RapidJSON goes on checking the syntax.
    bool fail(const Segment& inTop, const QString& what) {
        return refuse(path(&inTop) + ' ' + what);
    }
    bool fail(const QString& what) { return refuse(path() + ' ' + what); }
    bool refuse(const QString& message) {
        if (error_.isEmpty()) {
            error_ = message;
        }
        return true;
    }

    Kind root_;
    std::vector<Frame> frames_;
    int depth_ = 0;
    bool tooDeep_ = false;
    QString error_;

    HostList hosts_;
    std::unique_ptr<HostRecord> host_;
    std::unique_ptr<FileEntry> file_;
    std::unique_ptr<ExtEntry> ext_;
    TextSlots hostSlots_;
    TextSlots entrySlots_;

    JsonText texts_;
    std::string bytes_;
    std::string decoded_;
};

QString Unreadable(std::size_t offset, const QString& why) {
    return QStringLiteral("JSON として読めません（%1 バイト目）: %2").arg(offset).arg(why);
}

QString Unreadable(std::size_t offset, rapidjson::ParseErrorCode code) {
    return Unreadable(offset, QString::fromUtf8(rapidjson::GetParseError_En(code)));
}

// Parses the whole stream, whose bytes are known to be UTF-8. `complete` tells afterwards
// whether the parse took the stream's last byte: a NUL byte in a document ends
// RapidJSON's view of it early.
template <typename Stream, typename Complete, typename Take>
bool Parse(Stream& stream, Complete complete, Kind root, Take take, QString* error) {
    Importer importer(root);
    rapidjson::Reader reader;
    const rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseIterativeFlag>(stream, importer);
    QString message;
    if (importer.tooDeep()) {
        message = Unreadable(result.Offset(),
                             QStringLiteral("入れ子が深すぎます（%1 段まで）").arg(kMaxDepth));
    } else if (result.IsError()) {
        message = Unreadable(result.Offset(), result.Code());
    } else if (!complete()) {
        message = Unreadable(stream.Tell(), rapidjson::kParseErrorDocumentRootNotSingular);
    } else if (importer.failed()) {
        message = importer.error();
    } else {
        take(importer);
        return true;
    }
    if (error) {
        *error = message;
    }
    return false;
}

template <typename Take>
bool ParseBytes(const QByteArray& json, Kind root, Take take, QString* error) {
    const auto size = static_cast<std::size_t>(json.size());
    const std::size_t utf8 = JsonInput::utf8Prefix(json.constData(), size);
    if (utf8 != size) {
        if (error) {
            *error = Unreadable(utf8, rapidjson::kParseErrorStringInvalidEncoding);
        }
        return false;
    }
    rapidjson::StringStream stream(json.constData());
    return Parse(
        stream, [&] { return stream.Tell() == size; }, root, take, error);
}

} // namespace

bool JsonImport::fromJson(const QByteArray& json, HostList& out, QString* error) {
    return ParseBytes(
        json, Kind::Root, [&out](Importer& i) { out.appendAll(std::move(i.hosts())); }, error);
}

bool JsonImport::filesFromJson(const QByteArray& json, FileList& out, QString* error) {
    return ParseBytes(
        json, Kind::FilesRoot, [&out](Importer& i) { out.appendAll(std::move(i.entries().Files)); },
        error);
}

bool JsonImport::extsFromJson(const QByteArray& json, ExtList& out, QString* error) {
    return ParseBytes(
        json, Kind::ExtsRoot, [&out](Importer& i) { out.appendAll(std::move(i.entries().Exts)); },
        error);
}

bool JsonImport::fromJson(JsonInput& input, HostList& out, QString* error) {
    const bool read = Parse(
        input, [&] { return input.atEnd(); }, Kind::Root,
        [&out](Importer& i) { out.appendAll(std::move(i.hosts())); }, error);
    if (input.notUtf8()) {
        // Wherever the parse stopped, the cause is the byte the stream ended at.
        if (error) {
            *error = Unreadable(input.notUtf8Offset(), rapidjson::kParseErrorStringInvalidEncoding);
        }
        return false; // and `out` is untouched: the parse cannot have succeeded
    }
    return read;
}

} // namespace tpconf
