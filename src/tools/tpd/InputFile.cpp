/*
 * Loads a file or standard input into one string. InputFile::read picks the descriptor and words
 * the errors, while ReadAll collects the bytes and passes back an errno value.
 */
#include "InputFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tpconf {

namespace {

QString Reason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads until the end; 0, or the errno of the read that failed.
int ReadAll(int fd, std::string* out) {
    struct stat info {};
    std::size_t size = 0;
    std::size_t room = 1 << 16;
    // The size is only a first guess: a pipe, an empty file or a failed fstat starts at 65536
    // bytes, and the loop reads to the end in any case.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        room = static_cast<std::size_t>(info.st_size) + 1; // + 1 sees the end at once
    }
    try {
        out->resize(room);
        for (;;) {
            // A read of zero bytes would look like the end, so a full buffer grows first. A
            // 10-byte file gets 11 bytes, and its second read sees the end without growing.
            if (size == out->size()) {
                out->resize(2 * out->size());
            }
            const ssize_t got = ::read(fd, out->data() + size, out->size() - size);
            if (got < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            if (got == 0) {
                break;
            }
            size += static_cast<std::size_t>(got);
        }
        out->resize(size);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
    return 0;
}

} // namespace

bool InputFile::read(const QString& path, const QString& label, std::string* out, QString* error) {
    int fd = STDIN_FILENO;
    if (!path.isEmpty()) {
        fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            *error = QStringLiteral("ファイル「%1」を開けません: %2").arg(label, Reason(errno));
            return false;
        }
    }
    // The reason is kept in `failure` because close() may change errno.
    const int failure = ReadAll(fd, out);
    if (fd != STDIN_FILENO) {
        ::close(fd);
    }
    if (failure != 0) {
        *error = QStringLiteral("ファイル「%1」を読み込めません: %2").arg(label, Reason(failure));
        return false;
    }
    return true;
}

} // namespace tpconf
