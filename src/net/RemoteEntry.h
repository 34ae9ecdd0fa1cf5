#pragma once

#include <cstdint>
#include <string>

namespace tpconf {

// One name in a folder on an FTP server, as the server listed it.
struct RemoteEntry {
    enum class Kind { File, Folder, Link, Other };

    std::string name; // the server's bytes; CP932 where the server keeps the download tool's names
    Kind kind = Kind::Other;
    std::int64_t size = -1;     // in bytes; -1 when the server did not say
    std::int64_t modified = -1; // seconds since 1970-01-01 UTC; -1 when the server did not say
    // The time as a plain listing shows it ("Jan 02 12:34"), when no exact one is known.
    std::string listedTime;
};

} // namespace tpconf
