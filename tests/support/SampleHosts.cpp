/*
 * Builds host records whose texts derive from the host's name, and puts lists and data files
 * together from them. The same name therefore gives the same settings in memory and on disk.
 */
#include "SampleHosts.h"

#include "HostDataFile.h"

#include <QFile>

// For "a" the texts are "a.example.jp", "/tmp/a" and "a.zip"; user, password and remote folder are
// the same for each host.
std::unique_ptr<tpconf::HostRecord> SampleHosts::make(const QString& name) {
    auto host = TestHosts::make(name, name + QStringLiteral(".example.jp"), QStringLiteral("user"));
    put(host->Password, QStringLiteral("secret"));
    put(host->InitDirectry, QStringLiteral("/pub"));
    put(host->LocalDirectry, QStringLiteral("/tmp/") + name);
    TestHosts::addFiles(*host, {name + QStringLiteral(".zip")});
    return host;
}

void SampleHosts::fill(tpconf::HostList& hosts, const QStringList& names) {
    for (const QString& name : names) {
        hosts.append(make(name));
    }
}

QStringList SampleHosts::names(const tpconf::HostList& hosts) {
    QStringList result;
    for (int i = 0; i < hosts.count(); ++i) {
        result << TestHosts::text(hosts[i].Name);
    }
    return result;
}

bool SampleHosts::writeFile(const QString& path, const QStringList& hostNames) {
    tpconf::HostList hosts;
    fill(hosts, hostNames);
    return tpconf::HostDataFile::save(path, hosts, nullptr);
}

// A file that cannot be opened gives the same empty result as an empty one.
QByteArray SampleHosts::bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
