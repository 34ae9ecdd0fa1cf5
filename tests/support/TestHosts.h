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
// Stores the text as CP932 into the field; the test stops when it does not fit.
template <std::size_t N> void store(char (&field)[N], const QString& text);

void addFiles(tpconf::HostRecord& host, const QStringList& fileNames);
QStringList fileNames(const tpconf::HostRecord& host);
QStringList extNames(const tpconf::HostRecord& host);

} // namespace TestHosts

#include "Cp932.h"
#include "FixedText.h"

#include <string>

template <std::size_t N> QString TestHosts::text(const char (&field)[N]) {
    return tpconf::Cp932::decode(tpconf::FieldText(field));
}

template <std::size_t N> void TestHosts::store(char (&field)[N], const QString& text) {
    std::string bytes;
    if (!tpconf::Cp932::encode(text, &bytes) || !tpconf::StoreText(field, bytes)) {
        qFatal("test text does not fit its field");
    }
}
