/*
 * Converts between FileZilla's counted folder format and a plain Unix path. Cursor steps through
 * the text, and toUnixPath chains its steps so that the first mismatch rejects the whole path.
 * fromUnixPath writes the same form back with normalised slashes.
 */
#include "FileZillaSafePath.h"

#include <QStringList>

namespace tpconf {

namespace {

// FileZilla's number for a Unix server, as written.
constexpr int kUnixType = 1;

// Refers to the caller's string, which must outlive it. A failed number() may already have moved
// past some digits, so callers give up after a failure.
class Cursor {
public:
    explicit Cursor(const QString& text) : text_(text) {}

    bool atEnd() const { return pos_ >= text_.size(); }

    bool space() {
        if (atEnd() || text_[pos_] != QLatin1Char(' ')) {
            return false;
        }
        ++pos_;
        return true;
    }

    // A decimal number no larger than the rest of the text (so never an overflow).
    bool number(qsizetype* out) {
        const qsizetype start = pos_;
        qsizetype value = 0;
        // isDigit() accepts the digits of other scripts too; the second test keeps to ASCII, as
        // the subtraction of '0' needs.
        while (!atEnd() && text_[pos_].isDigit() && text_[pos_].unicode() < 0x80) {
            value = value * 10 + (text_[pos_].unicode() - '0');
            if (value > text_.size()) {
                return false;
            }
            ++pos_;
        }
        *out = value;
        return pos_ > start;
    }

    bool take(qsizetype length, QString* out) {
        // Compared with what is left, so a huge length cannot overflow a sum with pos_.
        if (length > text_.size() - pos_) {
            return false;
        }
        *out = text_.mid(pos_, length);
        pos_ += length;
        return true;
    }

private:
    const QString& text_;
    qsizetype pos_ = 0;
};

} // namespace

std::optional<QString> FileZillaSafePath::toUnixPath(const QString& safePath) {
    if (safePath.isEmpty()) {
        return QString();
    }
    Cursor in(safePath);
    qsizetype type = 0;
    qsizetype prefixLength = 0;
    if (!in.number(&type) || type != kUnixType || !in.space() || !in.number(&prefixLength) ||
        prefixLength != 0) {
        return std::nullopt;
    }
    QString path;
    while (!in.atEnd()) {
        qsizetype length = 0;
        QString segment;
        // In "1 0 4 home 8 ORKA GYM" the count 8 takes "ORKA GYM" whole, space included. A slash
        // inside a segment is refused, because the joined path would then show two folders where
        // the file has one.
        if (!in.space() || !in.number(&length) || length == 0 || !in.space() ||
            !in.take(length, &segment) || segment.contains(QLatin1Char('/'))) {
            return std::nullopt;
        }
        path += QLatin1Char('/') + segment;
    }
    return path.isEmpty() ? QStringLiteral("/") : path;
}

std::optional<QString> FileZillaSafePath::fromUnixPath(const QString& unixPath, QString* written) {
    if (!unixPath.startsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    const QStringList segments = unixPath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString safePath = QString::number(kUnixType) + QStringLiteral(" 0");
    QString path;
    for (const QString& segment : segments) {
        // size() counts UTF-16 units, the same units take() reads back. "/a//b/" becomes "1 0 1 a
        // 1 b", with "/a/b" as the written folder.
        safePath += QLatin1Char(' ') + QString::number(segment.size()) + QLatin1Char(' ') + segment;
        path += QLatin1Char('/') + segment;
    }
    if (written) {
        *written = path.isEmpty() ? QStringLiteral("/") : path;
    }
    return safePath;
}

} // namespace tpconf
