/*
 * Builds a JSON document from a host list, with one object per host and the file and extension
 * entries as nested arrays in list order. The member names are the ones JsonImport looks up, so a
 * change here needs the same change there.
 */
#include "JsonExport.h"

#include "Cp932.h"

#include <QJsonArray>
#include <QJsonObject>

namespace tpconf {

namespace {

QJsonObject HostObject(const HostRecord& host, bool revealPasswords) {
    QJsonArray files;
    for (int i = 0; i < host.Files.count(); ++i) {
        const FileEntry& entry = host.Files[i];
        files.append(QJsonObject{
            {"file_name", Cp932::fromField(entry.FileName)},
            {"follow_links", entry.FollowLinks},
        });
    }
    QJsonArray exts;
    for (int i = 0; i < host.Exts.count(); ++i) {
        const ExtEntry& entry = host.Exts[i];
        exts.append(QJsonObject{
            {"ext_name", Cp932::fromField(entry.ExtName)},
            {"binary", entry.Binary},
            {"conv_off", entry.ConvOff},
        });
    }
    QJsonObject object{
        {"name", Cp932::fromField(host.Name)},
        {"host", Cp932::fromField(host.Host)},
        {"user_id", Cp932::fromField(host.UserID)},
        {"init_directory", Cp932::fromField(host.InitDirectry)},
        {"auto_open", host.AutoOpen},
        {"local_directory", Cp932::fromField(host.LocalDirectry)},
        {"trans_mode", host.TransMode},
        {"files", files},
        {"exts", exts},
    };
    // Without the flag the member is missing rather than empty. JsonImport refuses such a host, so
    // an export without passwords cannot silently be imported with blank ones.
    if (revealPasswords) {
        object.insert("password", Cp932::fromField(host.Password));
    }
    return object;
}

} // namespace

// An empty list still gives a "hosts" member, holding an empty array.
QJsonDocument JsonExport::toJson(const HostList& hosts, bool revealPasswords) {
    QJsonArray array;
    for (int i = 0; i < hosts.count(); ++i) {
        array.append(HostObject(hosts[i], revealPasswords));
    }
    return QJsonDocument(QJsonObject{{"hosts", array}});
}

} // namespace tpconf
