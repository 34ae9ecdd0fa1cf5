#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// What RegularFile asks of the system, one call at a time: POSIX calls on Linux, the
// Windows API on Windows (each system's file implements these). RegularFile puts them
// together into reading and atomic replacing, the same way on both.
namespace tpconf::systemfile {

// A file descriptor or a Windows handle; -1 is neither (nor INVALID_HANDLE_VALUE's use).
using Handle = std::intptr_t;
constexpr Handle kNoHandle = -1;

enum class Kind {
    Missing, // nothing of that name
    Regular,
    Folder,
    Pipe,   // a named pipe
    Device, // a character or block device, Windows' CON, NUL, COM1 and \\.\ names
    Socket,
    Link, // a symbolic link (a reparse point on Windows), told only where links are not followed
    Other,
};

// What is at a path, links followed.
struct Status {
    Kind kind = Kind::Missing;
    std::uint32_t mode = 0;       // POSIX permission bits; 0 on Windows
    bool readOnly = false;        // Windows' read-only attribute
    std::uint32_t attributes = 0; // Windows' file attributes; 0 on Linux
};

// False with the system's reason when the path cannot be looked at (a missing file is
// not a failure: kind Missing).
bool Inspect(const QString& path, Status* status, QString* reason);

// Opens a regular file for reading without ever waiting on a pipe or a device, which are
// refused with their kind. On failure `kind` tells what was found there (Missing when
// nothing could be told) and `reason` says why.
bool OpenForReading(const QString& path, Handle* handle, long long* size, Kind* kind,
                    QString* reason);
// Opens whatever is at the path for reading, pipes included, as a stream is read.
bool OpenStream(const QString& path, Handle* handle, QString* reason);
// The process's standard input, in binary.
Handle StandardInput();
// Reads up to `max` bytes; the count (0 at the end) or -1 with the system's reason.
long long ReadSome(Handle handle, char* into, std::size_t max, QString* reason);
void Close(Handle handle);

// The file a save to `path` replaces: a symbolic link's final target, else the path.
QString ReplacedFile(const QString& path);

// Who may read and write a new file.
enum class NewPermissions {
    OwnerOnly, // only its owner (0600 on Linux; an owner-only access list on Windows)
    Usual,     // as any new file in that folder (0666 less the umask; the folder's list)
    Old,       // those of the file it replaces: its mode on Linux, its own access list (where
               // it has one rather than the folder's) and attributes on Windows
};

// A new, empty file in the folder of `target`, with a name of its own, open for writing.
// False with the system's reason.
bool CreateBeside(const QString& target, NewPermissions permissions, const Status& old,
                  Handle* handle, QString* tempPath, QString* reason);
// Writes everything, going on after a short write.
bool WriteAll(Handle handle, const char* data, std::size_t size, QString* reason);
// Pushes the data to the disk; a file system without the means to is no failure.
bool Flush(Handle handle, QString* reason);
// Closes, reporting what only shows when the data leaves the cache.
bool CloseChecked(Handle handle, QString* reason);
// Puts the new file in place of `target` in one step, or creates `target`.
bool Replace(const QString& tempPath, const QString& target, bool targetExists, QString* reason);
void Remove(const QString& path);
// Creates the folder (and the folders above it, as usual ones) so that only its owner may
// enter it: 0700 on Linux, an owner-only access list inherited by what is put in it on
// Windows. A folder that is already there is narrowed to that on Linux. False with the
// system's reason, also when something else than a folder is at the path.
bool CreatePrivateFolder(const QString& path, QString* reason);

// --- A folder opened once, every file in it reached through that one handle ---
// Nothing in it is followed: a link is told as Kind::Link and never opened, so a link
// planted in the folder cannot lead a write or a read elsewhere. On Linux the handle is
// the folder's descriptor and each call works relative to it (openat, renameat); on
// Windows the folder is held open so that it cannot be renamed, deleted or replaced by a
// link while it is used, and each call refuses a reparse point. `folderPath` is the
// folder's path as opened (Windows works by path under the held handle).

// Why a folder is not used.
enum class FolderRefusal {
    None,
    System,      // the system's reason says why
    Link,        // a link in the folder's own place
    NotFolder,   // something else than a folder
    OtherOwner,  // a folder of another user
    OpenToOthers // others may enter or change it
};
// Makes the folder owner-only when it is missing (the folders above it as usual ones),
// then opens it once. An existing folder is taken only as it is: the user's own, and
// entered by no one else.
bool OpenPrivateFolder(const QString& path, Handle* folder, FolderRefusal* refusal,
                       QString* reason);
void CloseFolder(Handle folder);

struct FolderEntry {
    QString name;
    Kind kind = Kind::Other;
    long long size = 0;
    long long modifiedMs = 0; // the last change, in ms since 1970 (UTC)
};
// Every entry but . and .., links told as links.
bool ListFolder(Handle folder, const QString& folderPath, std::vector<FolderEntry>* entries,
                QString* reason);
// What is at `name` in the folder, a link not followed (Missing when nothing is there).
bool InspectIn(Handle folder, const QString& folderPath, const QString& name, Status* status,
               QString* reason);
// Opens a regular file of the folder for reading, never waiting; a link, a pipe or
// anything else than a regular file is not opened and `kind` tells what it is.
bool OpenIn(Handle folder, const QString& folderPath, const QString& name, Handle* handle,
            long long* size, Kind* kind, QString* reason);
// A new file that did not exist, owner-only, named after `name` with a suffix of its own,
// open for writing.
bool CreateIn(Handle folder, const QString& folderPath, const QString& name, Handle* handle,
              QString* tempName, QString* reason);
// Renames `from` to `to` in one step, replacing whatever entry `to` is (never its target).
bool RenameIn(Handle folder, const QString& folderPath, const QString& from, const QString& to,
              QString* reason);
// Whether a running process holds the lock file at `name` (as QLockFile holds it: flock on
// Linux, an open handle that shares no writing on Windows). Nothing is written and the
// file is closed at once; a link or a special file counts as held (never probed), and so
// does a lock that cannot be told. A missing file is not held.
bool LockHeldIn(Handle folder, const QString& folderPath, const QString& name);
// Takes the entry away; a link goes itself, its target stays.
void RemoveIn(Handle folder, const QString& folderPath, const QString& name);

// Whether two paths lead to one file, through links of any kind.
bool SameFile(const QString& a, const QString& b);

// The system's own messages for a full disk, a failing disk and a refused replace, which
// the save-fault seam makes the steps of a save report.
QString DiskFullReason();
QString IoErrorReason();
QString AccessDeniedReason();

} // namespace tpconf::systemfile
