#include "SmallFile.h"

#include "InputStream.h"
#include "RegularFile.h"

#include <algorithm>

namespace tpconf {

namespace {

// Reads in pieces until `max` bytes are in or the input ends, so that a file that grows
// while it is read, or a stream of unknown length, stops at the limit.
template <typename Input>
SmallFile::Result ReadUpTo(Input& input, qint64 max, QByteArray* bytes, QString* reason) {
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray read;
    while (read.size() < max) {
        const qint64 want = std::min(kPiece, max - read.size());
        const qsizetype before = read.size();
        read.resize(before + want);
        const long long got = input.read(read.data() + before, static_cast<std::size_t>(want));
        if (got < 0) {
            *reason = input.errorString();
            return SmallFile::Result::NotRead;
        }
        read.resize(before + got);
        if (got == 0) {
            break;
        }
    }
    *bytes = read;
    return SmallFile::Result::Ok;
}

} // namespace

SmallFile::Result SmallFile::read(const QString& path, Source source, qint64 max, QByteArray* bytes,
                                  QString* reason) {
    if (source == Source::RegularFile) {
        RegularFile file;
        if (!file.open(path)) {
            *reason = file.errorString();
            return Result::NotOpened;
        }
        return ReadUpTo(file, max, bytes, reason);
    }
    InputStream stream;
    if (!stream.open(path)) {
        *reason = stream.errorString();
        return Result::NotOpened;
    }
    return ReadUpTo(stream, max, bytes, reason);
}

} // namespace tpconf
