#include "JsonInput.h"

#include <QFile>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace tpconf {

namespace {

constexpr std::size_t kPieceSize = 1 << 18;

// The longest UTF-8 sequence; fewer bytes at the end of a piece may be a cut sequence.
constexpr std::size_t kMaxSequence = 4;

} // namespace

JsonInput::JsonInput() : buffer_(new char[kMaxSequence + kPieceSize + 1]) {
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
    char* const start = buffer_.get();
    taken_ += static_cast<std::size_t>(last_ - start);
    for (;;) {
        std::memcpy(start, tail_, tailSize_);
        ssize_t got = 0;
        do {
            got = ::read(fd_, start + tailSize_, kPieceSize);
        } while (got < 0 && errno == EINTR);
        if (got < 0) {
            errno_ = errno;
        }
        const bool last = got <= 0;
        const std::size_t size = tailSize_ + static_cast<std::size_t>(last ? 0 : got);
        const std::size_t whole = utf8Prefix(start, size);
        tailSize_ = size - whole;
        // A short rest may be a sequence that the next piece completes; anything else that
        // is not UTF-8 ends the stream.
        if (tailSize_ > 0 && (last || tailSize_ >= kMaxSequence)) {
            notUtf8_ = true;
        } else {
            std::memcpy(tail_, start + whole, tailSize_);
        }
        ended_ = last || notUtf8_;
        current_ = start;
        last_ = start + whole;
        *last_ = '\0';
        if (whole > 0 || ended_) {
            return;
        }
    }
}

std::size_t JsonInput::utf8Prefix(const char* data, std::size_t size) {
    const auto* s = reinterpret_cast<const unsigned char*>(data);
    std::size_t i = 0;
    while (i < size) {
        // Most of a document is ASCII: eight bytes at a time.
        std::uint64_t word;
        if (i + 8 <= size && (std::memcpy(&word, s + i, 8), (word & 0x8080808080808080u) == 0)) {
            i += 8;
            continue;
        }
        const unsigned c = s[i];
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The second byte's range depends on the first, so that no sequence is overlong,
        // a surrogate or beyond U+10FFFF.
        std::size_t length = 0;
        unsigned low = 0x80;
        unsigned high = 0xBF;
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            low = c == 0xE0 ? 0xA0 : 0x80;
            high = c == 0xED ? 0x9F : 0xBF;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            low = c == 0xF0 ? 0x90 : 0x80;
            high = c == 0xF4 ? 0x8F : 0xBF;
        } else {
            return i;
        }
        if (i + length > size || s[i + 1] < low || s[i + 1] > high) {
            return i;
        }
        for (std::size_t k = 2; k < length; ++k) {
            if ((s[i + k] & 0xC0) != 0x80) {
                return i;
            }
        }
        i += length;
    }
    return i;
}

} // namespace tpconf
