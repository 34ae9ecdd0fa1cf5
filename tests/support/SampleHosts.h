#pragma once

#include "HostRecord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

// Fully filled hosts and host data files for the command tests: every text set, a local
// folder "/tmp/<name>" and one target file "<name>.zip", so a test can tell what was kept.
namespace SampleHosts {

// Stores the text as CP932 into the field; the test stops when it does not fit.
template <std::size_t N> void put(char (&field)[N], const QString& text);

std::unique_ptr<tpconf::HostRecord> make(const QString& name);
void fill(tpconf::HostList& hosts, const QStringList& names);
QStringList names(const tpconf::HostList& hosts);

// Writes a host data file holding hosts with these names.
bool writeFile(const QString& path, const QStringList& hostNames);
QByteArray bytes(const QString& path);

} // namespace SampleHosts

#include "TestHosts.h"

template <std::size_t N> void SampleHosts::put(char (&field)[N], const QString& text) {
    TestHosts::store(field, text);
}
