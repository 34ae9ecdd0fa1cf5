#pragma once

#include "SourceSite.h"

#include <QByteArray>
#include <QString>

namespace tpconf {

// Reads the stored sessions of WinSCP.ini: every [Sessions\…] section in file order, its
// name split at "/" into folders and the site's name. A key a session leaves out comes
// from [Sessions\Default%20Settings], then from WinSCP's own defaults.
class WinScpReader {
public:
    // False, with the reason in `error`, when the bytes are not WinSCP's INI file.
    static bool read(const QByteArray& bytes, SiteList* out, QString* error);

    // Undoes WinSCP's %XX escaping; false when a "%" is not followed by two hex digits.
    static bool unescape(const QByteArray& escaped, QByteArray* out);
};

} // namespace tpconf
