#pragma once

#include "Cp932.h"
#include "FixedText.h"
#include "HostDataFile.h"
#include "HostRecord.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>

// Small builders for the hosts the GUI tests start from.
namespace testhosts {

template <std::size_t N> void put(char (&field)[N], const QString& text) {
    std::string bytes;
    tpconf::Cp932::encode(text, &bytes);
    tpconf::StoreText(field, bytes);
}

template <std::size_t N> QString text(const char (&field)[N]) {
    return tpconf::Cp932::decode(tpconf::FieldText(field));
}

// A host with the default extension table and one target file, named after its name.
inline std::unique_ptr<tpconf::HostRecord> make(const QString& name, std::uint8_t transMode = 0) {
    auto host = tpconf::NewHostRecord();
    put(host->Name, name);
    put(host->Host, name + QStringLiteral(".example.jp"));
    put(host->UserID, QStringLiteral("user"));
    put(host->Password, QStringLiteral("secret"));
    put(host->InitDirectry, QStringLiteral("/pub"));
    put(host->LocalDirectry, QStringLiteral("/tmp/") + name);
    host->TransMode = transMode;
    auto file = std::make_unique<tpconf::FileEntry>();
    put(file->FileName, name + QStringLiteral(".zip"));
    host->Files.append(std::move(file));
    return host;
}

inline void fill(tpconf::HostList& hosts, const QStringList& names) {
    for (const QString& name : names) {
        hosts.append(make(name));
    }
}

inline QStringList names(const tpconf::HostList& hosts) {
    QStringList result;
    for (int i = 0; i < hosts.count(); ++i) {
        result << text(hosts[i].Name);
    }
    return result;
}

// Writes a host data file holding hosts with these names.
inline bool writeFile(const QString& path, const QStringList& hostNames) {
    tpconf::HostList hosts;
    fill(hosts, hostNames);
    return tpconf::HostDataFile::save(path, hosts, nullptr);
}

inline QByteArray bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testhosts
