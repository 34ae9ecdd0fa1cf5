#pragma once

#include "HostRecord.h"

#include <QString>
#include <QStringList>

class TfrmMain;

// Test data built straight into the model, as a file read would leave it.
namespace TestHosts {

// A new host (21 default extensions) with the given texts stored as CP932.
std::unique_ptr<tpconf::HostRecord> make(const QString& name, const QString& host = "h",
                                         const QString& user = "u");
// Appends one host per name to main->Hosts and shows the list.
void add(TfrmMain* main, const QStringList& names);
// The hosts' names in list order.
QStringList names(const TfrmMain* main);
// A field's text as the screen shows it.
template <std::size_t N> QString text(const char (&field)[N]);

void addFiles(tpconf::HostRecord& host, const QStringList& fileNames);
QStringList fileNames(const tpconf::HostRecord& host);
QStringList extNames(const tpconf::HostRecord& host);

} // namespace TestHosts

#include "Cp932.h"
#include "FixedText.h"

template <std::size_t N> QString TestHosts::text(const char (&field)[N]) {
    return tpconf::Cp932::decode(tpconf::FieldText(field));
}
