#pragma once

#include "HostRecord.h"

#include <string>
#include <vector>

namespace tpconf {

class CheckedOutput;

// The hosts as JSON for scripts and backups: texts converted from CP932 to Unicode, flag
// bytes as the integers stored, members sorted by name. Passwords are left out unless
// asked for. A text whose stored bytes would not come back from its Unicode form gets a
// companion member holding those bytes in hex ("name_cp932" beside "name"), so that an
// import gives back every byte.
class JsonExport {
public:
    // Writes the document and a line end, streamed: the JSON is never held whole. Stops
    // early once `out` has failed.
    static void write(const HostList& hosts, bool revealPasswords, CheckedOutput& out);

    // The same document, held whole, for hosts picked one by one.
    static std::string hostsToJson(const std::vector<const HostRecord*>& hosts,
                                   bool revealPasswords);
    // {"files": [...]} and {"exts": [...]}: entries as they stand inside a host's object.
    static std::string filesToJson(const std::vector<const FileEntry*>& files);
    static std::string extsToJson(const std::vector<const ExtEntry*>& exts);
};

} // namespace tpconf
