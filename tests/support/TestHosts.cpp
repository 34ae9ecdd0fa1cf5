#include "TestHosts.h"

#include "frmMain.h"

#include <string>

using TestHosts::store;

std::unique_ptr<tpconf::HostRecord> TestHosts::make(const QString& name, const QString& host,
                                                    const QString& user) {
    auto record = tpconf::NewHostRecord();
    store(record->Name, name);
    store(record->Host, host);
    store(record->UserID, user);
    return record;
}

void TestHosts::add(TfrmMain* main, const QStringList& names) {
    for (const QString& name : names) {
        main->Hosts.append(make(name, name + ".example.jp", name + "-u"));
    }
    main->ShowHostList();
}

QStringList TestHosts::names(const TfrmMain* main) {
    QStringList result;
    for (int i = 0; i < main->Hosts.count(); ++i) {
        result << text(main->Hosts[i].Name);
    }
    return result;
}

void TestHosts::addFiles(tpconf::HostRecord& host, const QStringList& fileNames) {
    for (const QString& name : fileNames) {
        auto entry = std::make_unique<tpconf::FileEntry>();
        *entry = tpconf::FileEntry{};
        store(entry->FileName, name);
        host.Files.append(std::move(entry));
    }
}

QStringList TestHosts::fileNames(const tpconf::HostRecord& host) {
    QStringList result;
    for (int i = 0; i < host.Files.count(); ++i) {
        result << text(host.Files[i].FileName);
    }
    return result;
}

QStringList TestHosts::extNames(const tpconf::HostRecord& host) {
    QStringList result;
    for (int i = 0; i < host.Exts.count(); ++i) {
        result << text(host.Exts[i].ExtName);
    }
    return result;
}
