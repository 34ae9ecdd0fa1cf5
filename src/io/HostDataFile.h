#pragma once

#include "HostDataError.h"
#include "HostDataReader.h"
#include "HostRecord.h"

#include <QString>

namespace tpconf {

class KeyDrawer;

// Host data files on disk. The byte layout itself is the core's; this is the edge that
// opens, reads and writes files. Files are read front to back through a small window, so
// reading never holds a second copy of the file beside the records.
class HostDataFile {
public:
    // A host data file is known by its name alone: the part from the last dot of the last
    // path element on, in any mix of cases, must be ".TPD". "x.tpd.bak" and "x" are not.
    static bool hasHostDataName(const QString& path);

    // Reads the whole file into `out`, which the caller passes empty. On failure `out`
    // stays empty and `error` gets the reason in the user's language: the OS reason when
    // the file cannot be read, or the byte offset and what was expected when it is damaged.
    static bool load(const QString& path, HostList& out, QString* error);
    // As above; `damage` (when given) gets the damage found, kind None when the file could
    // not be read at all.
    static bool load(const QString& path, HostList& out, QString* error, HostDataError* damage);

    // Checks the file as load() reads it, with the same messages, without building a
    // record; `counts` gets what it holds.
    static bool check(const QString& path, HostDataCounts* counts, QString* error,
                      HostDataError* damage);

    // Appends to `out` every host of a (damaged) file whose whole section is intact, and
    // fills `report` with what was left out and why. False, with `error`, only when the
    // file cannot be read at all. The file itself is only read.
    static bool salvage(const QString& path, HostList& out, SalvageReport* report, QString* error);

    // Writes all hosts with a freshly drawn key. The file is replaced only after every
    // byte is written, synced and closed, so a failure leaves the old file as it was. A
    // new file is created readable by its owner only, because it holds passwords; a file
    // replaced keeps its mode. Only a regular file (or a symbolic link to one) is replaced.
    static bool save(const QString& path, const HostList& hosts, QString* error);
    static bool save(const QString& path, const HostList& hosts, KeyDrawer& keys, QString* error);
};

} // namespace tpconf
