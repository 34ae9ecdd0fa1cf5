#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tpconf {

// The name of one kept version of a host data file: the UTC time it was kept, to the
// second, and the first 8 hex digits of the SHA-256 of its bytes, as
// "20261218T140322Z-1a2b3c4d.TPD". The time lives in the name, not in the file's own
// time, so that copying or restoring the folder keeps the history's order and thinning
// can be tested with planted names.
struct VersionName {
    // Seconds since the epoch, UTC.
    long long keptAt = 0;
    // 8 lowercase hex digits.
    QString hashPrefix;

    QString fileName() const;

    // The name for `bytes` kept at `keptAt`.
    static VersionName of(long long keptAt, const QByteArray& bytes);
    // Nothing for a name that is not exactly of that form: anything else in a history
    // folder is passed over, never taken for a version.
    static std::optional<VersionName> parse(const QString& fileName);
};

} // namespace tpconf
