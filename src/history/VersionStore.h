#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace tpconf {

class PrivateFolder;

// Every saved state of the user's host data files, in the private state folder:
// `history/`, with one folder per host data file, named by the first 16 hex digits of the
// SHA-256 of the file's absolute path (case-folded where the system ignores case). Each
// folder holds `file.json`, naming the path, and the versions, each a plain host data file
// named by the UTC time it was kept and a hash of its bytes (VersionName), so `tpd check`
// and `tpd export` read them as they are. Equal bytes are kept once.
//
// Nothing in there is followed: a link, a file that is no version or a folder that is a
// link or open to others is passed over, never read or written through.
class VersionStore {
public:
    // `stateFolder` is the user's private state folder; `history/` is made under it.
    explicit VersionStore(QString stateFolder);
    ~VersionStore();
    VersionStore(const VersionStore&) = delete;
    VersionStore& operator=(const VersionStore&) = delete;

    // The history folder's name for a host data file.
    static QString folderKey(const QString& absolutePath);

    struct Version {
        QString name;     // as in the folder
        QString path;     // to show, and for `tpd` to read
        long long keptAt; // seconds since the epoch, UTC
        long long size;
    };

    // The versions kept of `file`, newest first; none when nothing was kept. False with
    // the reason when the history folder cannot be used.
    bool versions(const QString& file, std::vector<Version>* out, QString* reason) const;

    // Keeps the host data file at `source` as it is now as a version of `file` (the same
    // path, or a file just written for it), unless the same bytes are kept already; then
    // thins the versions. `keptAt` names the time. False with the reason when nothing
    // could be kept; the file itself is only read.
    bool keepFile(const QString& file, const QString& source, long long keptAt, QString* reason);

    // The bytes of one version of `file`.
    bool read(const QString& file, const QString& name, QByteArray* bytes, QString* reason) const;

private:
    // Opens history/KEY for `file`, making it (and file.json) when `create`.
    std::unique_ptr<PrivateFolder> folderOf(const QString& file, bool create,
                                            QString* reason) const;

    QString stateFolder_;
};

} // namespace tpconf
