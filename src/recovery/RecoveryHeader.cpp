#include "RecoveryHeader.h"

#include "HostDataFile.h"

#include <QDir>

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace tpconf {

namespace {

constexpr int kFormat = 1;

// The header is outside input like any file in the folder: a name that is not an
// absolute path of a host data file would make 上書き保存 write wherever the working
// folder or the name leads. A drive letter without a separator after it (C:x.TPD) is
// relative to that drive's current folder.
bool IsRestorableFileName(const QString& path) {
    const bool driveRelative =
        path.size() >= 2 && path.at(1) == QLatin1Char(':') &&
        (path.size() == 2 || (path.at(2) != QLatin1Char('/') && path.at(2) != QLatin1Char('\\')));
    return QDir::isAbsolutePath(path) && !driveRelative && HostDataFile::hasHostDataName(path);
}

} // namespace

QByteArray RecoveryHeader::toJson() const {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> out(buffer);
    const QByteArray file = fileName.toUtf8();
    const QByteArray hash = opened.hash.toHex();
    const QByteArray link = opened.link.toUtf8();
    out.StartObject();
    out.Key("format");
    out.Int(kFormat);
    out.Key("file");
    out.String(file.constData(), static_cast<rapidjson::SizeType>(file.size()));
    out.Key("unsaved");
    out.Bool(unsaved);
    out.Key("hosts");
    out.Int(hosts);
    out.Key("changed");
    out.Int64(changed);
    out.Key("opened");
    out.StartObject();
    out.Key("exists");
    out.Bool(opened.exists);
    out.Key("size");
    out.Int64(opened.size);
    out.Key("modified");
    out.Int64(opened.modified);
    out.Key("sha256");
    out.String(hash.constData(), static_cast<rapidjson::SizeType>(hash.size()));
    out.Key("link");
    out.String(link.constData(), static_cast<rapidjson::SizeType>(link.size()));
    out.EndObject();
    out.EndObject();
    return QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

bool RecoveryHeader::fromJson(const QByteArray& text, RecoveryHeader* header) {
    rapidjson::Document json;
    json.Parse(text.constData(), static_cast<std::size_t>(text.size()));
    if (json.HasParseError() || !json.IsObject()) {
        return false;
    }
    const auto member = [](const rapidjson::Value& object, const char* name) {
        const auto it = object.FindMember(name);
        return it == object.MemberEnd() ? nullptr : &it->value;
    };
    const rapidjson::Value* format = member(json, "format");
    const rapidjson::Value* file = member(json, "file");
    const rapidjson::Value* unsaved = member(json, "unsaved");
    const rapidjson::Value* hosts = member(json, "hosts");
    const rapidjson::Value* opened = member(json, "opened");
    // Optional: headers of earlier versions have no such member.
    const rapidjson::Value* changed = member(json, "changed");
    if (!format || !format->IsInt() || format->GetInt() != kFormat || !file || !file->IsString() ||
        !unsaved || !unsaved->IsBool() || !hosts || !hosts->IsInt() || !opened ||
        !opened->IsObject() || (changed && !changed->IsInt64())) {
        return false;
    }
    const rapidjson::Value* exists = member(*opened, "exists");
    const rapidjson::Value* size = member(*opened, "size");
    const rapidjson::Value* modified = member(*opened, "modified");
    const rapidjson::Value* hash = member(*opened, "sha256");
    const rapidjson::Value* link = member(*opened, "link");
    if (!exists || !exists->IsBool() || !size || !size->IsInt64() || !modified ||
        !modified->IsInt64() || !hash || !hash->IsString() || (link && !link->IsString())) {
        return false;
    }
    RecoveryHeader read;
    read.fileName = QString::fromUtf8(file->GetString(), file->GetStringLength());
    read.unsaved = unsaved->GetBool();
    read.hosts = hosts->GetInt();
    read.changed = changed ? changed->GetInt64() : 0;
    read.opened.exists = exists->GetBool();
    read.opened.size = size->GetInt64();
    read.opened.modified = modified->GetInt64();
    read.opened.hash = QByteArray::fromHex(QByteArray(hash->GetString(), hash->GetStringLength()));
    if (link) {
        read.opened.link = QString::fromUtf8(link->GetString(), link->GetStringLength());
    }
    // The hosts come back all the same, as a list never saved, whose save asks for a name.
    if (!IsRestorableFileName(read.fileName)) {
        read.fileName.clear();
        read.opened = FileStamp();
    }
    *header = read;
    return true;
}

} // namespace tpconf
