/*
 * Hands out the hosts of one file one at a time. After open(), each next() tops up a sliding
 * window through fill(), lets the reader take one section from it and passes on the host that
 * section gave, if any. begin_ and end_ bound the bytes read but not yet consumed. A failure sets
 * failed_ and keeps its message, and later calls to next() then return false without reading.
 */
#include "HostDataStream.h"

#include <QFileInfo>

#include <cstring>

namespace tpconf {

bool HostDataStream::open(const QString& path, QString* error) {
    path_ = path;
    if (!file_.open(path)) {
        failed_ = true;
        error_ = QStringLiteral("ファイル「%1」を開けません: %2")
                     .arg(QFileInfo(path).fileName(), file_.errorString());
        if (error) {
            *error = error_;
        }
        return false;
    }
    window_.resize(2 * HostDataReader::kMaxSectionSize);
    return true;
}

// Keeps the reader's next section whole in the window (or the rest of the file).
bool HostDataStream::fill() {
    if (end_ - begin_ >= HostDataReader::kMaxSectionSize || atEndOfFile_) {
        return true;
    }
    // Less than one section is left in a window two sections long, so moving the rest to the front
    // frees room for more than one. The ranges can overlap, hence memmove.
    std::memmove(window_.data(), window_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    const long long got = file_.read(window_.data() + end_, window_.size() - end_);
    if (got < 0) {
        failed_ = true;
        error_ = QStringLiteral("ファイル「%1」を読み込めません: %2")
                     .arg(QFileInfo(path_).fileName(), file_.errorString());
        return false;
    }
    // A read shorter than the room asked for is taken as the end of the file.
    atEndOfFile_ = static_cast<std::size_t>(got) < window_.size() - end_;
    end_ += static_cast<std::size_t>(got);
    return true;
}

bool HostDataStream::next(HostList& host) {
    while (!failed_ && !reader_.done()) {
        if (!fill()) {
            return false;
        }
        const std::size_t before = reader_.offset();
        if (!reader_.readNext(window_.data() + begin_, end_ - begin_)) {
            failed_ = true;
            error_ = QStringLiteral("「%1」: %2")
                         .arg(QFileInfo(path_).fileName(),
                              QString::fromStdString(reader_.error().message()));
            return false;
        }
        begin_ += reader_.offset() - before;
        // The header gives no host; a host section gives one.
        HostList read = reader_.takeHosts();
        if (!read.isEmpty()) {
            host.appendAll(std::move(read));
            return true;
        }
    }
    return false;
}

} // namespace tpconf
