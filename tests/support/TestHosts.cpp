/*
 * Builds host records straight in the model and reads them back as plain text for comparison.
 * Edits to an open document take one path: its hosts are copied into a list, a callback edits the
 * copy, and the document is reset from the result. Other helpers switch a document between its
 * saved and unsaved states, or write and read a host data file without any window.
 */
#include "TestHosts.h"

#include "HostDataFile.h"
#include "HostDocument.h"
#include "frmMain.h"

#include <QSignalBlocker>
#include <QUndoStack>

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
    change(main, [&names](tpconf::HostList& hosts) {
        for (const QString& name : names) {
            // For the name "a" this gives the address a.example.jp and the user a-u, so each field
            // can be traced back to its host.
            hosts.append(make(name, name + ".example.jp", name + "-u"));
        }
    });
    main->ShowHostList();
}

void TestHosts::change(tpconf::HostDocument& document,
                       const std::function<void(tpconf::HostList&)>& change) {
    tpconf::HostList hosts;
    for (int i = 0; i < document.hosts().count(); ++i) {
        // The callback works on copies, so the document's own records stay untouched until reset
        // takes the finished list.
        hosts.append(tpconf::CopyHostRecord(document.hosts()[i]));
    }
    change(hosts);
    document.reset(std::move(hosts));
}

void TestHosts::change(TfrmMain* main, const std::function<void(tpconf::HostList&)>& change) {
    // The parameter hides the functions of the same name, so the call must be qualified to reach
    // the document overload.
    TestHosts::change(main->document(), change);
}

void TestHosts::markModified(tpconf::HostDocument& document) {
    // The views are not told: they already show what the document holds.
    const QSignalBlocker quiet(&document);
    if (document.hosts().isEmpty()) {
        // Added and deleted again: nothing to show, but unsaved all the same.
        document.addHost(tpconf::NewHostRecord());
        // Index 0 is the record just added, as the list was empty.
        document.deleteHost(0);
        return;
    }
    document.setAutoOpen(0, document.hosts()[0].AutoOpen);
}

void TestHosts::markSaved(tpconf::HostDocument& document) {
    // A later edit, or an undo past this point, makes the stack unclean again.
    document.undoStack()->setClean();
}

QStringList TestHosts::names(const TfrmMain* main) {
    QStringList result;
    const tpconf::HostList& hosts = main->document().hosts();
    for (int i = 0; i < hosts.count(); ++i) {
        result << text(hosts[i].Name);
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

bool TestHosts::saveFile(const QString& path, const QStringList& names, QString* error) {
    tpconf::HostList hosts;
    for (const QString& name : names) {
        hosts.append(make(name));
    }
    return tpconf::HostDataFile::save(path, hosts, error);
}

QStringList TestHosts::namesInFile(const QString& path) {
    tpconf::HostList hosts;
    QString error;
    if (!tpconf::HostDataFile::load(path, hosts, &error)) {
        // The reason takes the place of the names, so a comparison with expected names fails and
        // prints it.
        return {error};
    }
    QStringList result;
    for (int i = 0; i < hosts.count(); ++i) {
        result << text(hosts[i].Name);
    }
    return result;
}
