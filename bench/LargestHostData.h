#pragma once

#include "HostRecord.h"
#include "ScrambleKey.h"

#include <string>

// The largest host data file the layout allows: 255 hosts, each with 255 target files of
// 255-byte names and 255 extensions of 95-byte names, about 23 MB. Built once per process.
namespace tpconf::bench {

const ScrambleKey& LargestKey();
const HostList& LargestHosts();
// The file image of LargestHosts() under LargestKey().
const std::string& LargestImage();

} // namespace tpconf::bench
