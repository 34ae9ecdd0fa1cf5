#include "VersionName.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

namespace tpconf {

namespace {

const QString kTimeFormat = QStringLiteral("yyyyMMdd'T'HHmmss'Z'");

} // namespace

QString VersionName::fileName() const {
    const QString time =
        QDateTime::fromSecsSinceEpoch(keptAt, QTimeZone::utc()).toString(kTimeFormat);
    return time + QLatin1Char('-') + hashPrefix + QStringLiteral(".TPD");
}

VersionName VersionName::of(long long keptAt, const QByteArray& bytes) {
    VersionName name;
    name.keptAt = keptAt;
    name.hashPrefix = QString::fromLatin1(
        QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(8));
    return name;
}

std::optional<VersionName> VersionName::parse(const QString& fileName) {
    static const QRegularExpression form(QStringLiteral("^(\\d{8}T\\d{6}Z)-([0-9a-f]{8})\\.TPD$"));
    const QRegularExpressionMatch match = form.match(fileName);
    if (!match.hasMatch()) {
        return std::nullopt;
    }
    // Date and time apart: read as one they would be taken as local time first, where a
    // time in a daylight-saving gap does not exist.
    const QString stamp = match.captured(1);
    const QDate date = QDate::fromString(stamp.left(8), QStringLiteral("yyyyMMdd"));
    const QTime clock = QTime::fromString(stamp.mid(9, 6), QStringLiteral("HHmmss"));
    if (!date.isValid() || !clock.isValid()) {
        return std::nullopt; // 20261340T250000Z and the like
    }
    const QDateTime time(date, clock, QTimeZone::utc());
    VersionName name;
    name.keptAt = time.toSecsSinceEpoch();
    name.hashPrefix = match.captured(2);
    return name;
}

} // namespace tpconf
