#include "JsonInput.h"

#include <QFile>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace tpconf {

namespace {
constexpr std::size_t kPieceSize = 1 << 18;
}

JsonInput::JsonInput() : buffer_(new char[kPieceSize + 1]) {
    buffer_[0] = '\0';
    current_ = last_ = buffer_.get();
}

JsonInput::~JsonInput() {
    if (ownsFd_) {
        ::close(fd_);
    }
}

bool JsonInput::open(const QString& path) {
    if (path.isEmpty()) {
        fd_ = STDIN_FILENO;
    } else {
        fd_ = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            errno_ = errno;
            return false;
        }
        ownsFd_ = true;
    }
    ended_ = false;
    refill();
    return true;
}

void JsonInput::refill() {
    taken_ += static_cast<std::size_t>(last_ - buffer_.get());
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.get(), kPieceSize);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        if (got < 0) {
            errno_ = errno;
        }
        ended_ = true;
        got = 0;
    }
    current_ = buffer_.get();
    last_ = current_ + got;
    *last_ = '\0';
}

} // namespace tpconf
