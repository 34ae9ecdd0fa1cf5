#pragma once

#include "HostRecord.h"

#include <QByteArray>
#include <QStringList>

namespace tpconf {

// Writes hosts as a FileZilla sitemanager.xml: one FTP server per host (port 21, normal
// log-on) with its name, user, remote folder and local folder. The extension tables and
// target files have no place there. Passwords go in (as base64) only when asked for.
class FileZillaWriter {
public:
    // `notes` gets one line for every host that could not be written exactly: a folder
    // written in another form or left out, a host left out because XML cannot hold a
    // character of it.
    static QByteArray write(const HostList& hosts, bool revealPasswords, QStringList* notes);
};

} // namespace tpconf
