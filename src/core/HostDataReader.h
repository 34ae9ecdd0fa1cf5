#pragma once

#include "HostDataError.h"
#include "HostRecord.h"
#include "ScrambleKey.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tpconf {

// How much a host data file holds.
struct HostDataCounts {
    int hosts = 0;
    int files = 0;
    int exts = 0;
};

// A host that salvage had to leave out.
struct LeftOutHost {
    int index = 0;             // 0-based position in the file
    bool nameReadable = false; // its name field is in the file and ends within it
    std::string name;          // the name's CP932 bytes, when readable
    HostDataError damage;      // what was wrong and at which byte offset
};

// What salvage found in a damaged file.
struct SalvageReport {
    int hostCount = 0; // as the file's header says (0 when the header itself is cut)
    int recovered = 0;
    std::vector<LeftOutHost> leftOut; // hosts looked at but not taken, in file order
    int firstUnreached = 0;           // hosts from here to hostCount were never reached
    std::size_t stopOffset = 0;       // where reading ended: every byte before it was followed
    std::size_t unreadBytes = 0;      // bytes of the file from stopOffset on
    HostDataError stop;               // why reading ended early; kind None when it did not

    int leftOutCount() const { return hostCount - recovered; }
};

// Reads a host data file from front to back, one host section per call, so that a file
// can be read through a small window instead of being held whole. Each call gets the
// file's bytes from offset() on: at least kMaxSectionSize of them, or all that are left
// (in which case the file ends where they end).
//
// Decode builds the records and refuses a damaged file at the first damage. Validate
// checks the same layout with the same messages and offsets, building nothing. Salvage
// keeps every host whose whole section is intact: where the damage leaves the layout
// readable (a text without its NUL, an extension name over 95 bytes) it goes on with the
// next host; where it does not (the file is cut short, a count runs past the end) it stops.
class HostDataReader {
public:
    enum class Mode { Decode, Validate, Salvage };

    static constexpr std::size_t kKeySize = 8;
    static constexpr std::size_t kHeaderSize = kKeySize + 1;
    static constexpr std::size_t kMaxFileNameBytes = 255;
    static constexpr std::size_t kMaxExtNameBytes = sizeof(ExtEntry::ExtName) - 1;
    // The most bytes one host section can span, a damaged one with 255-byte extension
    // names included.
    static constexpr std::size_t kMaxSectionSize =
        sizeof(HostBlock) + 1 + kMaxListItems * (2 + 255) + 1 + kMaxListItems * (3 + 255);

    explicit HostDataReader(Mode mode) : mode_(mode) {}

    // Reads the header on the first call and one host section on each call after that.
    // False once reading has stopped at damage (error(), and for Salvage the report, say
    // where); true while it goes on. Call only while !done().
    bool readNext(const char* data, std::size_t size);
    bool done() const { return done_; }
    std::size_t offset() const { return offset_; }

    // Decode, Salvage: the hosts read whole, in file order.
    HostList takeHosts() { return std::move(hosts_); }
    // Validate: what the file holds (also filled by Decode).
    const HostDataCounts& counts() const { return counts_; }
    // Decode, Validate: why the file was refused.
    const HostDataError& error() const { return error_; }
    // Salvage: call once done(), with the file's size, to complete the report.
    const SalvageReport& report(std::size_t fileSize);

private:
    bool readHeader(const char* data, std::size_t size);
    bool readHost(const char* data, std::size_t size);
    bool salvageHost(const char* data, std::size_t size);
    bool stopAt(HostDataError damage);

    Mode mode_;
    bool headerRead_ = false;
    bool done_ = false;
    std::size_t offset_ = 0;
    int hostCount_ = 0;
    int nextHost_ = 0;
    ScrambleKey key_;
    HostList hosts_;
    HostDataCounts counts_;
    HostDataError error_;
    SalvageReport report_;
};

} // namespace tpconf
