/*
 * Writes hosts, or file and extension entries alone, as compact JSON through one template that
 * serves both a checked stream and a string in memory. Rows are fetched one by one through a
 * callback, written into a buffer, and handed to the output whenever the buffer is large enough at
 * the end of an entry or host. Once the output reports a failure, the loops stop fetching rows.
 * The writing calls return no status, so a caller with a stream has to ask its CheckedOutput.
 */
#include "JsonExport.h"

#include "CheckedOutput.h"
#include "FixedText.h"
#include "JsonText.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <string>

namespace tpconf {

namespace {

// The JSON is handed on in pieces of about this size, whole entries at a time.
constexpr std::size_t kPieceSize = 1 << 16;

// Sizes the hex buffer in text(), which needs two digits for each stored byte. A text field added
// to a record must be listed here too, or a long value could overrun that buffer.
constexpr std::size_t kLongestField = std::max(
    {sizeof(HostBlock::Name), sizeof(HostBlock::Host), sizeof(HostBlock::UserID),
     sizeof(HostBlock::Password), sizeof(HostBlock::InitDirectry), sizeof(HostBlock::LocalDirectry),
     sizeof(FileEntry::FileName), sizeof(ExtEntry::ExtName)});

// Collects the whole document in memory.
class StringOutput {
public:
    explicit StringOutput(std::string& text) : text_(text) {}
    bool write(const char* data, std::size_t size) {
        text_.append(data, size);
        return true;
    }
    // Appending reports no failure, so the exporter's loops run through every row.
    bool failed() const { return false; }

private:
    std::string& text_;
};

// The document is {"<list>": [...]}: the hosts, or entries in the form they take inside a
// host. `count` and `at(i)` give the rows.
template <typename Output> class Exporter {
public:
    explicit Exporter(Output& out) : out_(out), writer_(buffer_) {}

    template <std::size_t N, typename At> void write(const char (&list)[N], int count, At at) {
        writer_.StartObject();
        key(list);
        writer_.StartArray();
        // Failure is checked before each row. The brackets below are still closed after an early
        // stop, which keeps the writer's nesting balanced.
        for (int i = 0; i < count && !out_.failed(); ++i) {
            row(at(i));
        }
        writer_.EndArray();
        writer_.EndObject();
        buffer_.Put('\n');
        // Hands on whatever is left, which for a short document is all of it.
        handOn();
    }

    // Has to be set before write(), which reads it for each host.
    bool revealPasswords = false;

private:
    // The row type that at(i) returns picks the overload, so entries alone and entries inside a
    // host go through the same ext() and file().
    void row(const HostRecord& entry) { host(entry, revealPasswords); }
    void row(const FileEntry& entry) { file(entry); }
    void row(const ExtEntry& entry) { ext(entry); }

    void ext(const ExtEntry& entry) {
        writer_.StartObject();
        number("binary", entry.Binary);
        number("conv_off", entry.ConvOff);
        text("ext_name", "ext_name_cp932", FieldText(entry.ExtName));
        writer_.EndObject();
        handOnEvery();
    }

    void file(const FileEntry& entry) {
        writer_.StartObject();
        text("file_name", "file_name_cp932", FieldText(entry.FileName));
        number("follow_links", entry.FollowLinks);
        writer_.EndObject();
        handOnEvery();
    }

    // Members in name order, each text's companion right after it.
    void host(const HostRecord& host, bool revealPasswords) {
        writer_.StartObject();
        number("auto_open", host.AutoOpen);
        key("exts");
        writer_.StartArray();
        for (int i = 0; i < host.Exts.count() && !out_.failed(); ++i) {
            ext(host.Exts[i]);
        }
        writer_.EndArray();
        key("files");
        writer_.StartArray();
        for (int i = 0; i < host.Files.count() && !out_.failed(); ++i) {
            file(host.Files[i]);
        }
        writer_.EndArray();
        text("host", "host_cp932", FieldText(host.Host));
        text("init_directory", "init_directory_cp932", FieldText(host.InitDirectry));
        text("local_directory", "local_directory_cp932", FieldText(host.LocalDirectry));
        text("name", "name_cp932", FieldText(host.Name));
        if (revealPasswords) {
            text("password", "password_cp932", FieldText(host.Password));
        }
        number("trans_mode", host.TransMode);
        text("user_id", "user_id_cp932", FieldText(host.UserID));
        writer_.EndObject();
        handOnEvery();
    }

    // N counts the literal's closing NUL, so "host" has N = 5 and a key length of 4.
    template <std::size_t N> void key(const char (&name)[N]) { writer_.Key(name, N - 1); }

    template <std::size_t N> void number(const char (&name)[N], unsigned value) {
        key(name);
        writer_.Uint(value);
    }

    template <std::size_t N, std::size_t M>
    void text(const char (&name)[N], const char (&companion)[M], std::string_view stored) {
        // decode() leaves the readable form in utf8_ and tells whether the stored bytes can be had
        // back from it. If not, the companion follows with the bytes in hex: 3 stored bytes become
        // 6 digits. The length is passed, so no closing NUL is relied on.
        const bool keepsBytes = texts_.decode(stored, &utf8_);
        key(name);
        writer_.String(utf8_.data(), static_cast<rapidjson::SizeType>(utf8_.size()));
        if (!keepsBytes) {
            char hex[2 * kLongestField];
            JsonText::toHex(stored, hex);
            key(companion);
            writer_.String(hex, static_cast<rapidjson::SizeType>(2 * stored.size()));
        }
    }

    void handOnEvery() {
        // Looked at only after a whole entry or host, so a piece can exceed 65536 bytes. A buffer
        // of 65000 bytes waits, and if the next entry brings it to 65600, all of that goes out
        // together.
        if (buffer_.GetSize() >= kPieceSize) {
            handOn();
        }
    }

    void handOn() {
        // The result is not looked at here, because the output remembers a failure and the loops
        // ask failed().
        out_.write(buffer_.GetString(), buffer_.GetSize());
        // Empties only the buffer. The writer keeps its own record of open brackets and commas, so
        // the next piece continues the same document.
        buffer_.Clear();
    }

    Output& out_;
    // Must stay declared before writer_, which is constructed on it and goes on writing to it.
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
    JsonText texts_;
    std::string utf8_;
};

// The pointers must not be null and their rows must live until this returns. The lambda's stated
// return type matters: without it each row would be returned as a copy.
template <typename Row, std::size_t N>
std::string RowsToJson(const char (&list)[N], const std::vector<const Row*>& rows,
                       bool revealPasswords) {
    std::string json;
    StringOutput out(json);
    Exporter<StringOutput> exporter(out);
    exporter.revealPasswords = revealPasswords;
    exporter.write(list, static_cast<int>(rows.size()),
                   [&rows](int i) -> const Row& { return *rows[static_cast<std::size_t>(i)]; });
    return json;
}

} // namespace

// Does not flush: the last piece may still sit in the stream's buffer, so a full disk may show
// only when the caller calls out.flush().
void JsonExport::write(const HostList& hosts, bool revealPasswords, CheckedOutput& out) {
    Exporter<CheckedOutput> exporter(out);
    exporter.revealPasswords = revealPasswords;
    exporter.write("hosts", hosts.count(),
                   [&hosts](int i) -> const HostRecord& { return hosts[i]; });
}

std::string JsonExport::hostsToJson(const std::vector<const HostRecord*>& hosts,
                                    bool revealPasswords) {
    return RowsToJson("hosts", hosts, revealPasswords);
}

std::string JsonExport::filesToJson(const std::vector<const FileEntry*>& files) {
    // The flag has no effect on entries, as only host() reads it.
    return RowsToJson("files", files, false);
}

std::string JsonExport::extsToJson(const std::vector<const ExtEntry*>& exts) {
    return RowsToJson("exts", exts, false);
}

} // namespace tpconf
