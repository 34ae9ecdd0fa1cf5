/*
 * Applies a set of optional field values to a host record, and copies a record's extension table
 * out for use as one of them. An absent value leaves the host's field alone, whereas a table that
 * is given but has no rows clears the host's list.
 */
#include "HostBulkChange.h"

#include <cstring>

namespace tpconf {

namespace {

template <std::size_t N>
void copyField(char (&field)[N], const std::optional<std::array<char, N>>& value) {
    if (value) {
        std::memcpy(field, value->data(), N);
    }
}

} // namespace

bool HostBulkChange::empty() const {
    return !userId && !password && !initialDirectory && !localFolder && !autoOpen &&
           !transferMode && !exts;
}

void HostBulkChange::applyTo(HostRecord& host) const {
    copyField(host.UserID, userId);
    copyField(host.Password, password);
    copyField(host.InitDirectry, initialDirectory);
    copyField(host.LocalDirectry, localFolder);
    if (autoOpen) {
        host.AutoOpen = *autoOpen;
    }
    if (transferMode) {
        host.TransMode = *transferMode;
    }
    if (!exts) {
        return;
    }
    const int wanted = static_cast<int>(exts->size());
    // Surplus entries go from the end first, so the loops below only overwrite and append. With 5
    // entries and 3 wanted, two are removed and three overwritten; with 2 and 3, two are
    // overwritten and one is appended.
    while (host.Exts.count() > wanted) {
        host.Exts.removeAt(host.Exts.count() - 1);
    }
    const int kept = host.Exts.count();
    for (int i = 0; i < kept; ++i) {
        host.Exts[i] = (*exts)[static_cast<std::size_t>(i)];
    }
    host.Exts.reserve(wanted);
    for (int i = kept; i < wanted; ++i) {
        host.Exts.append(std::make_unique<ExtEntry>((*exts)[static_cast<std::size_t>(i)]));
    }
}

std::vector<ExtEntry> HostBulkChange::extsOf(const HostRecord& host) {
    std::vector<ExtEntry> table;
    table.reserve(static_cast<std::size_t>(host.Exts.count()));
    for (int i = 0; i < host.Exts.count(); ++i) {
        table.push_back(host.Exts[i]);
    }
    return table;
}

} // namespace tpconf
