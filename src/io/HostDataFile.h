#pragma once

#include "HostRecord.h"

#include <QString>

namespace tpconf {

class KeyDrawer;

// Host data files on disk. The byte layout itself is the core's; this is the edge that
// opens, reads and writes files.
class HostDataFile {
public:
    // Reads the whole file into `out`, which the caller passes empty. On failure `out`
    // stays empty and `error` gets the reason in the user's language: the OS reason when
    // the file cannot be read, or the byte offset and what was expected when it is damaged.
    static bool load(const QString& path, HostList& out, QString* error);
    // As above; `damaged` tells a damaged file (true) from one that cannot be read.
    static bool load(const QString& path, HostList& out, QString* error, bool* damaged);

    // Writes all hosts with a freshly drawn key. The file is replaced only after every
    // byte is written and flushed, so a failure leaves the old file as it was. A new file
    // is created readable by its owner only, because it holds passwords.
    static bool save(const QString& path, const HostList& hosts, QString* error);
    static bool save(const QString& path, const HostList& hosts, KeyDrawer& keys, QString* error);
};

} // namespace tpconf
