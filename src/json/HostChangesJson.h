#pragma once

#include "HostListDiff.h"

#include <string>
#include <vector>

namespace tpconf {

// The changes between two host lists as JSON for scripts (`tpd diff --json`), members
// sorted by name as the export writes them:
//   {"changes":[{"change":"changed","fields":["password"],"host":"Bravo","list":"hosts",
//                "new_position":2,"old_position":2}]}
// Positions count from 1. Fields have the export's member names. Passwords appear only
// when revealing is asked for, as "password":{"new":"…","old":"…"}.
class HostChangesJson {
public:
    static std::string write(const std::vector<HostChange>& changes, const HostList& older,
                             const HostList& newer, bool revealPasswords);
};

} // namespace tpconf
