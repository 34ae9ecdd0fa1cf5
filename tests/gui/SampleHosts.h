#pragma once

#include "HostDataFile.h"
#include "TestHosts.h"

#include <QByteArray>
#include <QFile>

#include <string>

// Fully filled hosts and host data files for the command tests: every text set, a local
// folder "/tmp/<name>" and one target file "<name>.zip", so a test can tell what was kept.
namespace SampleHosts {

template <std::size_t N> void put(char (&field)[N], const QString& text) {
    std::string bytes;
    tpconf::Cp932::encode(text, &bytes);
    tpconf::StoreText(field, bytes);
}

inline std::unique_ptr<tpconf::HostRecord> make(const QString& name) {
    auto host = TestHosts::make(name, name + QStringLiteral(".example.jp"), QStringLiteral("user"));
    put(host->Password, QStringLiteral("secret"));
    put(host->InitDirectry, QStringLiteral("/pub"));
    put(host->LocalDirectry, QStringLiteral("/tmp/") + name);
    TestHosts::addFiles(*host, {name + QStringLiteral(".zip")});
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
        result << TestHosts::text(hosts[i].Name);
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

} // namespace SampleHosts
