#include "SystemFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tpconf::systemfile {

namespace {

QString SystemReason(int error) {
    return qt_error_string(error);
}

void SetReason(QString* reason, int error) {
    if (reason) {
        *reason = SystemReason(error);
    }
}

Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return Kind::Regular;
    }
    if (S_ISDIR(mode)) {
        return Kind::Folder;
    }
    if (S_ISFIFO(mode)) {
        return Kind::Pipe;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return Kind::Device;
    }
    if (S_ISSOCK(mode)) {
        return Kind::Socket;
    }
    return Kind::Other;
}

int Fd(Handle handle) {
    return static_cast<int>(handle);
}

} // namespace

bool Inspect(const QString& path, Status* status, QString* reason) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        if (errno == ENOENT) {
            *status = Status{};
            return true;
        }
        SetReason(reason, errno);
        return false;
    }
    status->kind = KindOf(st.st_mode);
    status->mode = st.st_mode & 07777;
    status->readOnly = false;
    return true;
}

bool OpenForReading(const QString& path, Handle* handle, long long* size, Kind* kind,
                    QString* reason) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a named pipe must not wait for a writer.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        // A socket cannot be opened at all ("No such device or address"): name what it is.
        const int error = errno;
        *kind = ::stat(name.constData(), &st) == 0 ? KindOf(st.st_mode) : Kind::Missing;
        SetReason(reason, error);
        return false;
    }
    if (::fstat(fd, &st) != 0) {
        SetReason(reason, errno);
        ::close(fd);
        return false;
    }
    *kind = KindOf(st.st_mode);
    if (*kind != Kind::Regular) {
        ::close(fd);
        return false;
    }
    // Reads of a regular file never block anyway; plain blocking reads are what is meant.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *handle = fd;
    *size = static_cast<long long>(st.st_size);
    return true;
}

bool OpenStream(const QString& path, Handle* handle, QString* reason) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        SetReason(reason, errno);
        return false;
    }
    *handle = fd;
    return true;
}

Handle StandardInput() {
    return STDIN_FILENO;
}

long long ReadSome(Handle handle, char* into, std::size_t max, QString* reason) {
    for (;;) {
        const ssize_t n = ::read(Fd(handle), into, max);
        if (n >= 0) {
            return static_cast<long long>(n);
        }
        if (errno != EINTR) {
            SetReason(reason, errno);
            return -1;
        }
    }
}

void Close(Handle handle) {
    ::close(Fd(handle));
}

QString ReplacedFile(const QString& path) {
    // Links are followed a bounded number of times, as the system does; a link whose
    // file does not exist yet leads to where that file is to be.
    QString file = path;
    for (int hops = 0; hops < 40; ++hops) {
        const QFileInfo info(file);
        if (!info.isSymbolicLink()) {
            return file;
        }
        file = info.symLinkTarget();
    }
    return path;
}

bool CreateBeside(const QString& target, NewPermissions permissions, const Status& old,
                  Handle* handle, QString* tempPath, QString* reason) {
    // Created with the mode asked for, so that the umask applies to a usual new file as it
    // does to any other; a replacing file then takes the old file's bits exactly (a 0444
    // file stays 0444 even for the super-user, whose writes need no bit).
    const mode_t createMode = permissions == NewPermissions::Usual ? 0666 : 0600;
    const QFileInfo info(target);
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString name =
            QStringLiteral("%1.%2.tmp")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        const QString path = QDir(info.absolutePath()).filePath(name);
        const int fd = ::open(QFile::encodeName(path).constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, createMode);
        if (fd < 0) {
            error = errno;
            continue;
        }
        if (permissions == NewPermissions::Old && ::fchmod(fd, old.mode) != 0) {
            error = errno;
            ::close(fd);
            ::unlink(QFile::encodeName(path).constData());
            break;
        }
        *handle = fd;
        *tempPath = path;
        return true;
    }
    SetReason(reason, error);
    return false;
}

bool WriteAll(Handle handle, const char* data, std::size_t size, QString* reason) {
    // Goes on after a short write, so that a full disk is reported with the system's
    // reason (ENOSPC) rather than as a count that came up short.
    while (size > 0) {
        const ssize_t n = ::write(Fd(handle), data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            SetReason(reason, errno);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool Flush(Handle handle, QString* reason) {
    while (::fdatasync(Fd(handle)) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno == EINVAL || errno == ENOSYS) {
            return true; // a file system that offers no sync at all
        }
        SetReason(reason, errno);
        return false;
    }
    return true;
}

bool CloseChecked(Handle handle, QString* reason) {
    // A close reports errors that only show when the data leaves the cache (a network
    // file system writes back then). EINTR still closed the descriptor.
    if (::close(Fd(handle)) != 0 && errno != EINTR) {
        SetReason(reason, errno);
        return false;
    }
    return true;
}

bool Replace(const QString& tempPath, const QString& target, bool, QString* reason) {
    if (::rename(QFile::encodeName(tempPath).constData(), QFile::encodeName(target).constData()) !=
        0) {
        SetReason(reason, errno);
        return false;
    }
    return true;
}

void Remove(const QString& path) {
    ::unlink(QFile::encodeName(path).constData());
}

bool CreatePrivateFolder(const QString& path, QString* reason) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        SetReason(reason, EACCES);
        return false;
    }
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        SetReason(reason, errno);
        return false;
    }
    // A folder made earlier by hand, or under a looser umask, is narrowed; a link or a file
    // in its place is not taken for it.
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0) {
        SetReason(reason, errno);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        SetReason(reason, ENOTDIR);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        SetReason(reason, EPERM);
        return false;
    }
    if ((st.st_mode & 0777) != 0700 && ::chmod(name.constData(), 0700) != 0) {
        SetReason(reason, errno);
        return false;
    }
    return true;
}

bool OpenPrivateFolder(const QString& path, Handle* folder, FolderRefusal* refusal,
                       QString* reason) {
    *refusal = FolderRefusal::System;
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath())) {
        SetReason(reason, EACCES);
        return false;
    }
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        SetReason(reason, errno);
        return false;
    }
    // O_NOFOLLOW: a link in the folder's place is not taken for it (ELOOP); O_DIRECTORY:
    // nor is a file.
    const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        struct stat st {};
        if (::lstat(name.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            *refusal = FolderRefusal::Link;
        } else if (error == ENOTDIR) {
            *refusal = FolderRefusal::NotFolder;
        }
        SetReason(reason, error);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        SetReason(reason, errno);
        ::close(fd);
        return false;
    }
    if (st.st_uid != ::geteuid()) {
        *refusal = FolderRefusal::OtherOwner;
    } else if ((st.st_mode & 077) != 0) {
        *refusal = FolderRefusal::OpenToOthers;
    } else if ((st.st_mode & 0700) != 0700 && ::fchmod(fd, 0700) != 0) {
        // Made just now under a narrow umask: the user's own bits are what it needs.
        SetReason(reason, errno);
    } else {
        *refusal = FolderRefusal::None;
        *folder = fd;
        return true;
    }
    ::close(fd);
    return false;
}

void CloseFolder(Handle folder) {
    ::close(Fd(folder));
}

namespace {

FolderEntry EntryOf(const QString& name, const struct stat& st) {
    FolderEntry entry;
    entry.name = name;
    entry.kind = S_ISLNK(st.st_mode) ? Kind::Link : KindOf(st.st_mode);
    entry.size = static_cast<long long>(st.st_size);
    entry.modifiedMs =
        static_cast<long long>(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
    return entry;
}

} // namespace

bool ListFolder(Handle folder, const QString&, std::vector<FolderEntry>* entries, QString* reason) {
    // A reading of its own, so the folder's descriptor stays where it is.
    const int fd = ::openat(Fd(folder), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir) {
        SetReason(reason, errno);
        if (fd >= 0) {
            ::close(fd);
        }
        return false;
    }
    entries->clear();
    while (const dirent* found = ::readdir(dir)) {
        const char* raw = found->d_name;
        if (raw[0] == '.' && (raw[1] == 0 || (raw[1] == '.' && raw[2] == 0))) {
            continue;
        }
        struct stat st {};
        if (::fstatat(Fd(folder), raw, &st, AT_SYMLINK_NOFOLLOW) != 0) {
            continue; // gone meanwhile
        }
        entries->push_back(EntryOf(QFile::decodeName(raw), st));
    }
    ::closedir(dir);
    return true;
}

bool InspectIn(Handle folder, const QString&, const QString& name, Status* status,
               QString* reason) {
    struct stat st {};
    *status = Status{};
    if (::fstatat(Fd(folder), QFile::encodeName(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            return true;
        }
        SetReason(reason, errno);
        return false;
    }
    status->kind = S_ISLNK(st.st_mode) ? Kind::Link : KindOf(st.st_mode);
    status->mode = st.st_mode & 07777;
    return true;
}

bool OpenIn(Handle folder, const QString&, const QString& name, Handle* handle, long long* size,
            Kind* kind, QString* reason) {
    const QByteArray raw = QFile::encodeName(name);
    const int fd = ::openat(Fd(folder), raw.constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        const int error = errno;
        *kind = ::fstatat(Fd(folder), raw.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0
                    ? Kind::Missing
                : S_ISLNK(st.st_mode) ? Kind::Link
                                      : KindOf(st.st_mode);
        SetReason(reason, error);
        return false;
    }
    if (::fstat(fd, &st) != 0) {
        SetReason(reason, errno);
        ::close(fd);
        return false;
    }
    *kind = KindOf(st.st_mode);
    if (*kind != Kind::Regular) {
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    *handle = fd;
    *size = static_cast<long long>(st.st_size);
    return true;
}

bool CreateIn(Handle folder, const QString&, const QString& name, Handle* handle, QString* tempName,
              QString* reason) {
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString temp =
            QStringLiteral("%1.%2.tmp")
                .arg(name)
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
        // O_EXCL with O_CREAT never follows a link, not even a dangling one.
        const int fd = ::openat(Fd(folder), QFile::encodeName(temp).constData(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            error = errno;
            continue;
        }
        *handle = fd;
        *tempName = temp;
        return true;
    }
    SetReason(reason, error);
    return false;
}

bool RenameIn(Handle folder, const QString&, const QString& from, const QString& to,
              QString* reason) {
    if (::renameat(Fd(folder), QFile::encodeName(from).constData(), Fd(folder),
                   QFile::encodeName(to).constData()) != 0) {
        SetReason(reason, errno);
        return false;
    }
    return true;
}

bool LockHeldIn(Handle folder, const QString&, const QString& name) {
    const int fd = ::openat(Fd(folder), QFile::encodeName(name).constData(),
                            O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        return errno != ENOENT;
    }
    struct stat st {};
    bool held = true;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // Closing the descriptor lets go of the probe's own lock.
        held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    }
    ::close(fd);
    return held;
}

void RemoveIn(Handle folder, const QString&, const QString& name) {
    ::unlinkat(Fd(folder), QFile::encodeName(name).constData(), 0);
}

bool SameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

QString DiskFullReason() {
    return SystemReason(ENOSPC);
}

QString IoErrorReason() {
    return SystemReason(EIO);
}

QString AccessDeniedReason() {
    return SystemReason(EACCES);
}

} // namespace tpconf::systemfile
