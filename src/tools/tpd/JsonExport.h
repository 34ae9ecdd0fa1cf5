#pragma once

#include "HostRecord.h"

#include <QJsonDocument>

namespace tpconf {

// The hosts as JSON for scripts and backups: texts converted from CP932 to Unicode, flag
// bytes as the integers stored. Passwords are left out unless asked for.
class JsonExport {
public:
    static QJsonDocument toJson(const HostList& hosts, bool revealPasswords);
};

} // namespace tpconf
