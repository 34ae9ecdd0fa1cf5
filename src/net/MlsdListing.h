#pragma once

#include "RemoteEntry.h"

#include <string_view>
#include <vector>

namespace tpconf {

// Reads the reply to MLSD, the machine listing of a folder: one entry a line, facts
// ("type=file;size=12;modify=20240102030405;") then a space and the name, the name's bytes
// as they stand. The folder itself and its parent ("cdir", "pdir") are left out, and so is
// a line without the space before its name. Types a server adds of its own are kept as
// Other, a symbolic link ("OS.unix=symlink", "OS.unix=slink:...") as Link.
namespace MlsdListing {

std::vector<RemoteEntry> parse(std::string_view listing);

// "YYYYMMDDHHMMSS", optionally with a fraction, in UTC: seconds since 1970; -1 when the
// text is no such time.
std::int64_t parseTime(std::string_view text);

} // namespace MlsdListing

} // namespace tpconf
