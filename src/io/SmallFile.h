#pragma once

#include <QByteArray>
#include <QString>

namespace tpconf {

// A small file read into memory from its start: a site list, or the start of one that
// tells its format. The caller says what may be read. The window reads regular files only,
// since opening a named pipe or a device would wait for good; `tpd` also reads a stream,
// as a shell passes data (`tpd import-sites <(…)`).
class SmallFile {
public:
    enum class Source {
        RegularFile, // anything else is refused at once, with its kind
        Stream,      // whatever can be read, pipes included; an empty path is standard input
    };

    enum class Result {
        Ok,
        NotOpened, // not there, not allowed, or (for a regular file only) of another kind
        NotRead,   // opened, but a read failed
    };

    // Up to `max` bytes from the start of the file at `path` into `bytes`. On failure
    // `reason` has the system's reason, or why it is no regular file.
    static Result read(const QString& path, Source source, qint64 max, QByteArray* bytes,
                       QString* reason);
};

} // namespace tpconf
