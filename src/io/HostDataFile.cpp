#include "HostDataFile.h"

#include "HostDataCodec.h"
#include "KeyDrawer.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SetError(error, QStringLiteral("ファイル「%1」を開けません: %2")
                            .arg(FileLabel(path), file.errorString()));
        return false;
    }
    // Bytes after the last host section are ignored, so nothing past the largest image
    // the layout allows is ever needed.
    const QByteArray bytes = file.read(static_cast<qint64>(HostDataCodec::kMaxEncodedSize));
    if (file.error() != QFileDevice::NoError) {
        SetError(error, QStringLiteral("ファイル「%1」を読み込めません: %2")
                            .arg(FileLabel(path), file.errorString()));
        return false;
    }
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

    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    // Unbuffered, so a failing write is seen by the write itself: a flush that fails
    // inside commit() would otherwise go unnoticed and a cut-short file would replace
    // the old one.
    bool ok = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    // The file holds passwords: a new one is for its owner only. QSaveFile itself carries
    // the mode of a file it replaces over to the new one.
    if (ok && isNew) {
        ok = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    if (ok) {
        ok = file.write(bytes) == bytes.size() && file.flush() &&
             file.error() == QFileDevice::NoError;
    }
    if (ok) {
        ok = file.commit();
    }
    if (!ok) {
        SetError(error, QStringLiteral("ファイル「%1」に保存できません: %2")
                            .arg(FileLabel(path), file.errorString()));
        file.cancelWriting();
        return false;
    }
    return true;
}

} // namespace tpconf
