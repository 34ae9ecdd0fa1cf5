#include "HostDataFile.h"

#include "HostDataCodec.h"
#include "KeyDrawer.h"

#include "RegularFile.h"

#include <QFileInfo>

#include <algorithm>

namespace tpconf {

namespace {

void SetError(QString* error, const QString& text) {
    if (error) {
        *error = text;
    }
}

QString FileLabel(const QString& path) {
    return QFileInfo(path).fileName();
}

} // namespace

bool HostDataFile::load(const QString& path, HostList& out, QString* error) {
    return load(path, out, error, nullptr);
}

bool HostDataFile::load(const QString& path, HostList& out, QString* error, bool* damaged) {
    if (damaged) {
        *damaged = false;
    }
    RegularFile file;
    if (!file.open(path)) {
        SetError(error, QStringLiteral("ファイル「%1」を開けません: %2")
                            .arg(FileLabel(path), file.errorString()));
        return false;
    }
    // Bytes after the last host section are ignored, so nothing past the largest image
    // the layout allows is ever needed.
    QByteArray bytes(
        static_cast<qsizetype>(std::min<long long>(file.size(), HostDataCodec::kMaxEncodedSize)),
        Qt::Uninitialized);
    const long long got = file.read(bytes.data(), static_cast<std::size_t>(bytes.size()));
    if (got < 0) {
        SetError(error, QStringLiteral("ファイル「%1」を読み込めません: %2")
                            .arg(FileLabel(path), file.errorString()));
        return false;
    }
    bytes.truncate(static_cast<qsizetype>(got));
    HostList hosts;
    HostDataError damage;
    if (!HostDataCodec::decode(bytes.constData(), static_cast<std::size_t>(bytes.size()), hosts,
                               &damage)) {
        if (damaged) {
            *damaged = true;
        }
        SetError(error, QStringLiteral("「%1」: %2")
                            .arg(FileLabel(path), QString::fromStdString(damage.message())));
        return false;
    }
    out.appendAll(std::move(hosts));
    return true;
}

bool HostDataFile::save(const QString& path, const HostList& hosts, QString* error) {
    KeyDrawer keys;
    return save(path, hosts, keys, error);
}

bool HostDataFile::save(const QString& path, const HostList& hosts, KeyDrawer& keys,
                        QString* error) {
    const ScrambleKey key = keys.drawFor(hosts);
    // Encoded before the file is touched, so a refusal leaves it as it is.
    QByteArray bytes(static_cast<qsizetype>(HostDataCodec::encodedSizeBound(hosts)),
                     Qt::Uninitialized);
    std::size_t size = 0;
    HostDataError refusal;
    if (!HostDataCodec::encodeInto(hosts, key, bytes.data(), &size, &refusal)) {
        SetError(error, QStringLiteral("ファイル「%1」に保存できません: %2")
                            .arg(FileLabel(path), QString::fromStdString(refusal.message())));
        return false;
    }
    bytes.truncate(static_cast<qsizetype>(size));

    QString reason;
    if (!RegularFile::replace(path, bytes.constData(), size, RegularFile::NewFileMode::OwnerOnly,
                              &reason)) {
        SetError(error,
                 QStringLiteral("ファイル「%1」に保存できません: %2").arg(FileLabel(path), reason));
        return false;
    }
    return true;
}

} // namespace tpconf
