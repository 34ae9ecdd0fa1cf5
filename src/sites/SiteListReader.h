#pragma once

#include "SmallFile.h"
#include "SourceSite.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tpconf {

// Reads a site list of any of the three formats, recognising the format from the content
// unless the caller names it.
class SiteListReader {
public:
    enum class Result {
        Ok,
        Refused,   // not a site list of that format, damaged, or encrypted as a whole
        Unreadable // the file cannot be read; the reason is the system's
    };

    // Site lists are small; a file larger than this is no site list.
    static constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

    static Result read(const QByteArray& bytes, std::optional<SiteListFormat> format, SiteList* out,
                       QString* error);
    // The file at `path`, read as `source` allows: the window asks for a regular file, so
    // that a named pipe never makes it wait; `tpd` also reads a stream.
    static Result readFile(const QString& path, SmallFile::Source source,
                           std::optional<SiteListFormat> format, SiteList* out, QString* error);

    // The format of the file at `path` as far as its start tells, without reading it: what
    // a message about a file given to the wrong command can use. Nothing when it is none
    // of them or cannot be read (a regular file only, when `source` says so).
    static std::optional<SiteListFormat> detectFile(const QString& path, SmallFile::Source source);
};

} // namespace tpconf
