#pragma once

#include "HostDataReader.h"
#include "HostRecord.h"
#include "RegularFile.h"

#include <QString>

#include <vector>

namespace tpconf {

// A host data file read one host at a time, for a job that looks at each host once and
// lets it go (two files compared host by host): the entries of a host let go are reused
// for the next, so reading the largest file touches little more memory than one host.
// Messages are those of HostDataFile::load.
class HostDataStream {
public:
    HostDataStream() : reader_(HostDataReader::Mode::Decode) {}

    // False, with `error`, when the file cannot be opened.
    bool open(const QString& path, QString* error);

    // The next host into `host` (passed empty): true while there is one. At the end, or
    // when the file is damaged or cannot be read, false; failed() then says which.
    bool next(HostList& host);
    bool failed() const { return failed_; }
    // Why reading failed: the system's reason, or the damage with its byte offset.
    const QString& errorString() const { return error_; }

private:
    bool fill();

    QString path_;
    RegularFile file_;
    HostDataReader reader_;
    std::vector<char> window_;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    bool atEndOfFile_ = false;
    bool failed_ = false;
    QString error_;
};

} // namespace tpconf
