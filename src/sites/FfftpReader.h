#pragma once

#include "SourceSite.h"

#include <QByteArray>
#include <QString>

namespace tpconf {

// Reads FFFTP's ffftp.ini: the host sections [FFFTP\Options\Host0], … in their order, with
// the groups they sit in. A key a host leaves out comes from [FFFTP\Options\DefaultHost],
// then from FFFTP's own defaults. The global text-file list becomes the extensions every
// imported host transfers as ASCII.
class FfftpReader {
public:
    // False, with the reason in `error`, when the bytes are not FFFTP's INI file or the
    // whole file is encrypted.
    static bool read(const QByteArray& bytes, SiteList* out, QString* error);

    // Undoes FFFTP's escaping (\XX for a byte, \\ for "\"); false for a damaged escape.
    static bool unescape(const QByteArray& escaped, QByteArray* out);
};

} // namespace tpconf
