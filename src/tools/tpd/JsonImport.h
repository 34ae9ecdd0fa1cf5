#pragma once

#include "HostRecord.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QString>

namespace tpconf {

// Reads hosts from JSON in the shape JsonExport writes. Everything is checked before a
// host data file is written: a refusal names the JSON path of the value, such as
// hosts[3].user_id, and says what is wrong with it.
class JsonImport {
public:
    // `out` is passed empty and stays empty on failure.
    static bool fromJson(const QByteArray& json, HostList& out, QString* error);

private:
    explicit JsonImport(QString* error) : error_(error) {}

    bool readHost(const QJsonValue& value, const QString& path, HostRecord& host);
    bool readFile(const QJsonValue& value, const QString& path, FileEntry& entry);
    bool readExt(const QJsonValue& value, const QString& path, ExtEntry& entry);

    bool object(const QJsonValue& value, const QString& path, QJsonObject* out);
    bool array(const QJsonObject& parent, const QString& parentPath, const char* key,
               QJsonArray* out);
    bool member(const QJsonObject& parent, const QString& parentPath, const char* key,
                QJsonValue* out);
    bool text(const QJsonObject& parent, const QString& parentPath, const char* key, char* field,
              std::size_t maxBytes);
    bool number(const QJsonObject& parent, const QString& parentPath, const char* key, int max,
                std::uint8_t* out);

    bool fail(const QString& path, const QString& what);

    QString* error_;
};

} // namespace tpconf
