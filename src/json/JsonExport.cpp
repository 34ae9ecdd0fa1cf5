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

constexpr std::size_t kLongestField = std::max(
    {sizeof(HostBlock::Name), sizeof(HostBlock::Host), sizeof(HostBlock::UserID),
     sizeof(HostBlock::Password), sizeof(HostBlock::InitDirectry), sizeof(HostBlock::LocalDirectry),
     sizeof(FileEntry::FileName), sizeof(ExtEntry::ExtName)});

class Exporter {
public:
    explicit Exporter(CheckedOutput& out) : out_(out), writer_(buffer_) {}

    void write(const HostList& hosts, bool revealPasswords) {
        writer_.StartObject();
        key("hosts");
        writer_.StartArray();
        for (int i = 0; i < hosts.count() && !out_.failed(); ++i) {
            host(hosts[i], revealPasswords);
        }
        writer_.EndArray();
        writer_.EndObject();
        buffer_.Put('\n');
        handOn();
    }

private:
    // Members in name order, each text's companion right after it.
    void host(const HostRecord& host, bool revealPasswords) {
        writer_.StartObject();
        number("auto_open", host.AutoOpen);
        key("exts");
        writer_.StartArray();
        for (int i = 0; i < host.Exts.count() && !out_.failed(); ++i) {
            const ExtEntry& entry = host.Exts[i];
            writer_.StartObject();
            number("binary", entry.Binary);
            number("conv_off", entry.ConvOff);
            text("ext_name", "ext_name_cp932", FieldText(entry.ExtName));
            writer_.EndObject();
            handOnEvery();
        }
        writer_.EndArray();
        key("files");
        writer_.StartArray();
        for (int i = 0; i < host.Files.count() && !out_.failed(); ++i) {
            const FileEntry& entry = host.Files[i];
            writer_.StartObject();
            text("file_name", "file_name_cp932", FieldText(entry.FileName));
            number("follow_links", entry.FollowLinks);
            writer_.EndObject();
            handOnEvery();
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

    template <std::size_t N> void key(const char (&name)[N]) { writer_.Key(name, N - 1); }

    template <std::size_t N> void number(const char (&name)[N], unsigned value) {
        key(name);
        writer_.Uint(value);
    }

    template <std::size_t N, std::size_t M>
    void text(const char (&name)[N], const char (&companion)[M], std::string_view stored) {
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
        if (buffer_.GetSize() >= kPieceSize) {
            handOn();
        }
    }

    void handOn() {
        out_.write(buffer_.GetString(), buffer_.GetSize());
        buffer_.Clear();
    }

    CheckedOutput& out_;
    rapidjson::StringBuffer buffer_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
    JsonText texts_;
    std::string utf8_;
};

} // namespace

void JsonExport::write(const HostList& hosts, bool revealPasswords, CheckedOutput& out) {
    Exporter(out).write(hosts, revealPasswords);
}

} // namespace tpconf
