#include "RegularFile.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tpconf {

namespace {

QString SystemReason(int error) {
    return qt_error_string(error);
}

QString NotRegular(mode_t mode) {
    const char* kind = "特殊なファイル";
    if (S_ISDIR(mode)) {
        kind = "フォルダー";
    } else if (S_ISFIFO(mode)) {
        kind = "名前付きパイプ";
    } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
        kind = "デバイス";
    } else if (S_ISSOCK(mode)) {
        kind = "ソケット";
    }
    return QStringLiteral("通常のファイルではありません（%1）").arg(QString::fromUtf8(kind));
}

void SetReason(QString* reason, const QString& text) {
    if (reason) {
        *reason = text;
    }
}

// Writes everything, going on after a short write, so that a full disk is reported with
// the system's reason (ENOSPC) rather than as a count that came up short.
int WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

// fdatasync() that tolerates a file system offering no sync at all.
int Sync(int fd) {
    while (::fdatasync(fd) != 0) {
        if (errno == EINTR) {
            continue;
        }
        return errno == EINVAL || errno == ENOSYS ? 0 : errno;
    }
    return 0;
}

// A close reports errors that only show when the data leaves the cache (a network file
// system writes back then). Closing a duplicate runs the same write-back and reports the
// same error, while the descriptor stays with QSaveFile, which closes it at the commit
// without looking at the result.
int CloseCopy(int fd) {
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        return errno;
    }
    return ::close(copy) == 0 || errno == EINTR ? 0 : errno;
}

} // namespace

RegularFile::~RegularFile() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

bool RegularFile::open(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    struct stat st {};
    if (fd < 0) {
        // A socket cannot be opened at all ("No such device or address"): name what it is.
        const int reason = errno;
        special_ = ::stat(name.constData(), &st) == 0 && !S_ISREG(st.st_mode);
        error_ = special_ ? NotRegular(st.st_mode) : SystemReason(reason);
        return false;
    }
    const bool known = ::fstat(fd, &st) == 0;
    if (!known || !S_ISREG(st.st_mode)) {
        special_ = known;
        error_ = known ? NotRegular(st.st_mode) : SystemReason(errno);
        ::close(fd);
        return false;
    }
    // Reads of a regular file never block anyway; plain blocking reads are what is meant.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = static_cast<long long>(st.st_size);
    return true;
}

long long RegularFile::read(char* into, std::size_t max) {
    std::size_t done = 0;
    while (done < max) {
        const ssize_t n = ::read(fd_, into + done, max - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            error_ = SystemReason(errno);
            return -1;
        }
        if (n == 0) {
            break;
        }
        done += static_cast<std::size_t>(n);
    }
    return static_cast<long long>(done);
}

bool RegularFile::replace(const QString& path, const char* data, std::size_t size,
                          NewFileMode newFileMode, QString* reason) {
    return replace(
        path, [&](const Writer& write) { write(data, size); }, newFileMode, reason);
}

bool RegularFile::replace(const QString& path, const std::function<void(const Writer&)>& produce,
                          NewFileMode newFileMode, QString* reason) {
    // stat() follows a symbolic link: the file it leads to is the one replaced (QSaveFile
    // follows it too), and its kind and mode are what count.
    struct stat old {};
    bool exists = false;
    if (::stat(QFile::encodeName(path).constData(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) {
            SetReason(reason, NotRegular(old.st_mode));
            return false;
        }
        exists = true;
    } else if (errno != ENOENT) {
        SetReason(reason, SystemReason(errno));
        return false;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        SetReason(reason, file.errorString());
        return false;
    }
    const int fd = file.handle();
    // QSaveFile copies the old mode through QFileInfo's view of the permissions, which for
    // the super-user includes writing: a 0444 file would come back as 0644. Hence the mode
    // is set here, from the old file's own bits.
    int failure = 0;
    if (exists || newFileMode == NewFileMode::OwnerOnly) {
        const mode_t mode = exists ? (old.st_mode & 07777) : (S_IRUSR | S_IWUSR);
        if (::fchmod(fd, mode) != 0) {
            failure = errno;
        }
    }
    // commit() syncs and closes the new file but ignores a failure of either, and then
    // replaces the old file all the same; so both are done and checked here first.
    if (!failure) {
        produce([&](const char* data, std::size_t size) {
            failure = WriteAll(fd, data, size);
            return failure == 0;
        });
    }
    if (!failure) {
        failure = Sync(fd);
    }
    if (!failure) {
        failure = CloseCopy(fd);
    }
    if (failure) {
        SetReason(reason, SystemReason(failure));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        SetReason(reason, file.errorString());
        return false;
    }
    return true;
}

} // namespace tpconf
