#include "JsonExport.h"

#include "Cp932.h"
#include "FixedText.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tpconf {

namespace {

template <std::size_t N> QString Text(const char (&field)[N]) {
    return Cp932::decode(FieldText(field));
}

QJsonObject HostObject(const HostRecord& host, bool revealPasswords) {
    QJsonArray files;
    for (int i = 0; i < host.Files.count(); ++i) {
        const FileEntry& entry = host.Files[i];
        files.append(QJsonObject{
            {"file_name", Text(entry.FileName)},
            {"follow_links", entry.FollowLinks},
        });
    }
    QJsonArray exts;
    for (int i = 0; i < host.Exts.count(); ++i) {
        const ExtEntry& entry = host.Exts[i];
        exts.append(QJsonObject{
            {"ext_name", Text(entry.ExtName)},
            {"binary", entry.Binary},
            {"conv_off", entry.ConvOff},
        });
    }
    QJsonObject object{
        {"name", Text(host.Name)},
        {"host", Text(host.Host)},
        {"user_id", Text(host.UserID)},
        {"init_directory", Text(host.InitDirectry)},
        {"auto_open", host.AutoOpen},
        {"local_directory", Text(host.LocalDirectry)},
        {"trans_mode", host.TransMode},
        {"files", files},
        {"exts", exts},
    };
    if (revealPasswords) {
        object.insert("password", Text(host.Password));
    }
    return object;
}

} // namespace

QJsonDocument JsonExport::toJson(const HostList& hosts, bool revealPasswords) {
    QJsonArray array;
    for (int i = 0; i < hosts.count(); ++i) {
        array.append(HostObject(hosts[i], revealPasswords));
    }
    return QJsonDocument(QJsonObject{{"hosts", array}});
}

} // namespace tpconf
