#pragma once

#include "HostRecord.h"

#include <QString>
#include <QStringList>

#include <functional>

class TfrmMain;

namespace tpconf {
class HostDocument;
}

// Test data built straight into the model, as a file read would leave it.
namespace TestHosts {

// A new host (21 default extensions) with the given texts stored as CP932.
std::unique_ptr<tpconf::HostRecord> make(const QString& name, const QString& host = "h",
                                         const QString& user = "u");
// Appends one host per name to the window's hosts and shows the list.
void add(TfrmMain* main, const QStringList& names);
// Changes the hosts as a file read would have left them: `change` works on a copy, which
// the document then takes as unmodified, with no history. The host shown stays as it was.
void change(tpconf::HostDocument& document, const std::function<void(tpconf::HostList&)>& change);
void change(TfrmMain* main, const std::function<void(tpconf::HostList&)>& change);
// Gives the document unsaved changes with an edit that changes no byte, as the user does
// by releasing a key in the folder field.
void markModified(tpconf::HostDocument& document);
// Takes the document's current state as the saved one, as a save would.
void markSaved(tpconf::HostDocument& document);
// The hosts' names in list order.
QStringList names(const TfrmMain* main);
// Writes a host data file with one host per name; false with the reason.
bool saveFile(const QString& path, const QStringList& names, QString* error);
// The names of the hosts in a host data file, in order; the reason when it cannot be read.
QStringList namesInFile(const QString& path);
// A field's text as the screen shows it.
template <std::size_t N> QString text(const char (&field)[N]);
// Stores the text as CP932 into the field; the test stops when it does not fit.
template <std::size_t N> void store(char (&field)[N], const QString& text);

void addFiles(tpconf::HostRecord& host, const QStringList& fileNames);
QStringList fileNames(const tpconf::HostRecord& host);
QStringList extNames(const tpconf::HostRecord& host);

} // namespace TestHosts

#include "Cp932.h"
#include "FixedText.h"

template <std::size_t N> QString TestHosts::text(const char (&field)[N]) {
    return tpconf::Cp932::decode(tpconf::FieldText(field));
}

template <std::size_t N> void TestHosts::store(char (&field)[N], const QString& text) {
    if (tpconf::Cp932::store(field, text) != tpconf::FieldStore::Stored) {
        qFatal("test text does not fit its field");
    }
}
