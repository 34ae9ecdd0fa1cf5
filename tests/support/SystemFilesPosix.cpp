/*
 * Produces the file conditions the tests need with POSIX and Linux calls. The plain functions
 * report through their result, most of them with the system's error text in `why`. The scope
 * classes change a folder's mode or a process limit in the constructor and undo it in the
 * destructor. As a constructor returns nothing, they keep a failure as text, and a test has to ask
 * effective(), or problem() for the special files, before it relies on the condition.
 */
#include "SystemFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace tpconf::test {

namespace {

QByteArray Name(const QString& path) {
    return QFile::encodeName(path);
}

// Reads errno, so it has to come straight after the failed call. The result is false throughout,
// which lets it end an `||` chain.
bool Failed(std::string* why, const char* what) {
    *why = std::string(what) + ": " + std::strerror(errno);
    return false;
}

} // namespace

bool FileMode(const QString& path, unsigned* mode, std::string* why) {
    struct stat st {};
    // stat() follows symbolic links, so for a link this is the mode of its target.
    if (::stat(Name(path).constData(), &st) != 0) {
        return Failed(why, "stat");
    }
    *mode = st.st_mode & 07777;
    return true;
}

bool SetFileMode(const QString& path, unsigned mode, std::string* why) {
    return ::chmod(Name(path).constData(), mode) == 0 || Failed(why, "chmod");
}

// The mask 0077 covers group and others: 0600 leaves 0 and passes, 0640 leaves 0040 and does not.
// The owner's own bits play no part, so 0400 passes too.
bool IsOwnerOnly(const QString& path, bool* ownerOnly, std::string* why) {
    unsigned mode = 0;
    if (!FileMode(path, &mode, why)) {
        return false;
    }
    *ownerOnly = (mode & 0077) == 0;
    return true;
}

// The target is stored as text and need not exist; a relative one is resolved from the link's
// folder.
bool MakeSymbolicLink(const QString& target, const QString& link, std::string* why) {
    return ::symlink(Name(target).constData(), Name(link).constData()) == 0 ||
           Failed(why, "symlink");
}

bool MakeHardLink(const QString& target, const QString& link, std::string* why) {
    return ::link(Name(target).constData(), Name(link).constData()) == 0 || Failed(why, "link");
}

bool MakeNamedPipeFile(const QString& path, std::string* why) {
    return ::mkfifo(Name(path).constData(), 0600) == 0 || Failed(why, "mkfifo");
}

bool FeedNamedPipeFile(const QString& path, const QByteArray& bytes, int waitMs, std::string* why) {
    // A reader that went away makes the write fail with EPIPE rather than end the process.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    int fd = -1;
    for (int waited = 0; fd < 0; waited += 10) {
        // With O_NONBLOCK, opening for writing fails with ENXIO while nobody reads; a blocking
        // open would wait without end.
        fd = ::open(Name(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // Errors other than ENXIO end the wait at once. Time is counted in sleeps of 10 ms: with
        // waitMs 25 the tries come at 0, 10, 20 and 30, and the last one gives up.
        if (fd < 0 && (errno != ENXIO || waited >= waitMs)) {
            return Failed(why, "open for writing");
        }
        if (fd < 0) {
            ::usleep(10 * 1000);
        }
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    qsizetype done = 0;
    // The descriptor blocks again by now, so data larger than the pipe's buffer waits for the
    // reader instead of failing with EAGAIN. A short write continues where it stopped, and an
    // interrupted one is repeated.
    while (done < bytes.size()) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (n < 0 && errno != EINTR) {
            // Before close(), which may change errno.
            Failed(why, "write");
            ::close(fd);
            return false;
        }
        done += n > 0 ? n : 0;
    }
    ::close(fd);
    return true;
}

bool KnockOnNamedPipeFile(const QString& path) {
    // Without a reader this fails at once with ENXIO, which is how the caller learns that nobody
    // was waiting.
    const int fd = ::open(Name(path).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    ::close(fd);
    return true;
}

QString MissingFileReason() {
    return qt_error_string(ENOENT);
}

QString FolderAsFileReason() {
    // Linux lets a folder be opened for reading; it is read() that fails with EISDIR.
    return qt_error_string(EISDIR);
}

bool SetReadOnlyAttribute(const QString&, std::string* why) {
    *why = "Linux files have no read-only attribute (a 0444 file is replaced, keeping its mode)";
    return false;
}

struct SpecialFiles::Resources {
    int socket = -1;
};

// Each entry is added only once its file is there. A failure sets problem_ and returns, so files_
// then holds just the kinds made before it.
SpecialFiles::SpecialFiles(const QString& folder) : resources_(new Resources) {
    const QDir dir(folder);
    const QString fifo = dir.filePath("fifo");
    if (::mkfifo(Name(fifo).constData(), 0600) != 0) {
        problem_ = "mkfifo failed";
        return;
    }
    files_.push_back({"named pipe", fifo, QStringLiteral("名前付きパイプ")});

    const QString socket = dir.filePath("socket");
    resources_->socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and one byte is left over, so the path stays terminated. The field
    // holds 108 bytes on Linux, so the folder's path has to be short.
    std::strncpy(address.sun_path, Name(socket).constData(), sizeof address.sun_path - 1);
    // bind() is what creates the socket file; nothing needs to listen on it.
    if (::bind(resources_->socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        problem_ = "bind failed";
        return;
    }
    files_.push_back({"socket", socket, QStringLiteral("ソケット")});

    // The super-user would replace even /dev/null if the check failed, so the device is a
    // node of its own here when it can be made; others cannot replace /dev/null anyway.
    QString device = dir.filePath("null");
    if (::mknod(Name(device).constData(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        if (::geteuid() == 0) {
            problem_ = "the super-user could not make a device node";
            return;
        }
        device = QStringLiteral("/dev/null");
    }
    files_.push_back({"device", device, QStringLiteral("デバイス")});

    const QString subfolder = dir.filePath("folder");
    QDir().mkpath(subfolder);
    files_.push_back({"folder", subfolder, QStringLiteral("フォルダー")});

    // The expected kind is that of the pipe, not of the link: the program is to look through the
    // link.
    const QString linkToFifo = dir.filePath("link-to-fifo");
    if (::symlink(Name(fifo).constData(), Name(linkToFifo).constData()) != 0) {
        problem_ = "symlink failed";
        return;
    }
    files_.push_back({"link to a named pipe", linkToFifo, QStringLiteral("名前付きパイプ")});
}

SpecialFiles::~SpecialFiles() {
    if (resources_->socket >= 0) {
        ::close(resources_->socket);
    }
}

ReadOnlyFolder::ReadOnlyFolder(const QString& folder) : folder_(folder) {
    if (::chmod(Name(folder).constData(), 0555) != 0) {
        why_ = "chmod failed";
        return;
    }
    // Set before the check below, so the mode is put back even when it had no effect.
    done_ = true;
    // access() grants the super-user writing whatever the mode bits say.
    if (::access(Name(folder).constData(), W_OK) == 0) {
        why_ = "running with rights that ignore folder permissions";
    }
}

ReadOnlyFolder::~ReadOnlyFolder() {
    // The mode becomes a fixed 0755, not the earlier one; without write permission the folder's
    // files could not be deleted.
    if (done_) {
        ::chmod(Name(folder_).constData(), 0755);
    }
}

bool ReadOnlyFolder::effective(std::string* why) const {
    *why = why_;
    return why_.empty();
}

struct FileSizeLimit::Saved {
    rlimit limit{};
    void (*handler)(int) = SIG_DFL;
    bool set = false;
};

FileSizeLimit::FileSizeLimit(long long bytes) : saved_(new Saved) {
    // Past the limit a write fails with EFBIG instead of raising SIGXFSZ.
    saved_->handler = std::signal(SIGXFSZ, SIG_IGN);
    if (::getrlimit(RLIMIT_FSIZE, &saved_->limit) != 0) {
        why_ = "getrlimit failed";
        return;
    }
    rlimit small = saved_->limit;
    // Only the soft limit is lowered. The hard one stays, so the destructor may raise the soft
    // limit again without special rights.
    small.rlim_cur = static_cast<rlim_t>(bytes);
    if (::setrlimit(RLIMIT_FSIZE, &small) != 0) {
        why_ = "setrlimit failed";
        return;
    }
    saved_->set = true;
}

FileSizeLimit::~FileSizeLimit() {
    // The limit goes before the handler: in the other order, a write past the limit in between
    // could raise SIGXFSZ. The handler is restored even if the limit was not set, since the
    // constructor replaces it first.
    if (saved_->set) {
        ::setrlimit(RLIMIT_FSIZE, &saved_->limit);
    }
    std::signal(SIGXFSZ, saved_->handler);
}

bool FileSizeLimit::effective(std::string* why) const {
    *why = why_;
    return why_.empty();
}

struct OpenFilesLimit::Saved {
    rlimit limit{};
    bool set = false;
};

OpenFilesLimit::OpenFilesLimit(long long files) : saved_(new Saved) {
    if (::getrlimit(RLIMIT_NOFILE, &saved_->limit) != 0) {
        why_ = "getrlimit failed";
        return;
    }
    rlimit small = saved_->limit;
    // The limit bounds descriptor numbers: with 20, the highest new one is 19. Files already open
    // stay open and use up part of it.
    small.rlim_cur = static_cast<rlim_t>(files);
    if (::setrlimit(RLIMIT_NOFILE, &small) != 0) {
        why_ = "setrlimit failed";
        return;
    }
    saved_->set = true;
}

OpenFilesLimit::~OpenFilesLimit() {
    if (saved_->set) {
        ::setrlimit(RLIMIT_NOFILE, &saved_->limit);
    }
}

bool OpenFilesLimit::effective(std::string* why) const {
    *why = why_;
    return why_.empty();
}

} // namespace tpconf::test
