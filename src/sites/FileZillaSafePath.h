#pragma once

#include <QString>

#include <optional>

namespace tpconf {

// FileZilla keeps a remote folder as a "safe path": the server type, a prefix and every
// segment with its length in front, so a segment may hold spaces. "1 0 4 home 8 ORKA GYM"
// is the Unix folder "/home/ORKA GYM"; "1 0" is "/".
class FileZillaSafePath {
public:
    // The Unix folder of a safe path; an empty safe path is the empty folder. Nothing when
    // it is damaged or not a Unix path (the only kind an FTP host of ours has).
    static std::optional<QString> toUnixPath(const QString& safePath);

    // The safe path of an absolute Unix folder, written as "/" and its non-empty segments;
    // `written` gets that folder, which differs from `unixPath` where it had doubled or
    // trailing slashes. Nothing for an empty or relative folder, which a safe path
    // cannot hold.
    static std::optional<QString> fromUnixPath(const QString& unixPath, QString* written);
};

} // namespace tpconf
