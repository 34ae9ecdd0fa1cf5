#include "VersionStore.h"

#include "PrivateFolder.h"
#include "RegularFile.h"
#include "SystemFolders.h"
#include "VersionName.h"
#include "VersionThinning.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <utility>

namespace tpconf {

namespace {

const QString kHistory = QStringLiteral("history");
const QString kFileJson = QStringLiteral("file.json");
// The largest host data file is about 23 MB; anything far larger in a history folder is
// no version of ours.
constexpr long long kLargestVersion = 64LL * 1024 * 1024;

void SetReason(QString* reason, const QString& text) {
    if (reason) {
        *reason = text;
    }
}

// Reads a regular file through a small window, handing each piece on. False with the
// reason; `pieces` sees nothing more after a failure.
template <typename Piece> bool ReadThrough(const QString& path, QString* reason, Piece&& piece) {
    RegularFile file;
    if (!file.open(path)) {
        SetReason(reason, file.errorString());
        return false;
    }
    std::vector<char> window(256 * 1024);
    for (;;) {
        const long long n = file.read(window.data(), window.size());
        if (n < 0) {
            SetReason(reason, file.errorString());
            return false;
        }
        if (n == 0) {
            return true;
        }
        piece(window.data(), static_cast<std::size_t>(n));
    }
}

QByteArray Sha256Of(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

VersionStore::VersionStore(QString stateFolder) : stateFolder_(std::move(stateFolder)) {}

VersionStore::~VersionStore() = default;

QString VersionStore::folderKey(const QString& absolutePath) {
    const QString path = systemfolders::PathsIgnoreCase()
                             ? QDir::fromNativeSeparators(absolutePath).toCaseFolded()
                             : absolutePath;
    return QString::fromLatin1(
        QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(16));
}

std::unique_ptr<PrivateFolder> VersionStore::folderOf(const QString& file, bool create,
                                                      QString* reason) const {
    const QString historyPath = stateFolder_ + QLatin1Char('/') + kHistory;
    const QString key = folderKey(file);
    const QString keyPath = historyPath + QLatin1Char('/') + key;
    if (!create && !QFileInfo(keyPath).exists() && !QFileInfo(keyPath).isSymLink()) {
        return nullptr; // nothing kept yet: no reason to give
    }
    // Each level is opened as a private folder of its own, so a link or a folder that
    // others may enter is refused wherever it was planted.
    PrivateFolder state;
    PrivateFolder history;
    if (!state.open(stateFolder_, reason) || !history.open(historyPath, reason)) {
        return nullptr;
    }
    auto folder = std::make_unique<PrivateFolder>();
    if (!folder->open(keyPath, reason)) {
        return nullptr;
    }
    if (create && !folder->exists(kFileJson)) {
        QJsonObject json;
        json.insert(QStringLiteral("file"), QDir::toNativeSeparators(file));
        if (!folder->replace(kFileJson, QJsonDocument(json).toJson(), reason)) {
            return nullptr;
        }
    }
    return folder;
}

bool VersionStore::versions(const QString& file, std::vector<Version>* out, QString* reason) const {
    out->clear();
    QString why;
    const std::unique_ptr<PrivateFolder> folder = folderOf(file, false, &why);
    if (!folder) {
        SetReason(reason, why);
        return why.isEmpty();
    }
    for (const PrivateFolder::Entry& entry : folder->entries()) {
        const std::optional<VersionName> name = VersionName::parse(entry.name);
        if (!name || !entry.isRegular() || entry.size > kLargestVersion) {
            continue;
        }
        out->push_back({entry.name, folder->filePath(entry.name), name->keptAt, entry.size});
    }
    std::sort(out->begin(), out->end(), [](const Version& a, const Version& b) {
        return a.keptAt != b.keptAt ? a.keptAt > b.keptAt : a.name > b.name;
    });
    return true;
}

bool VersionStore::read(const QString& file, const QString& name, QByteArray* bytes,
                        QString* reason) const {
    if (!VersionName::parse(name)) {
        SetReason(reason, QStringLiteral("履歴の版ではありません"));
        return false;
    }
    const std::unique_ptr<PrivateFolder> folder = folderOf(file, false, reason);
    if (!folder) {
        if (reason && reason->isEmpty()) {
            *reason = QStringLiteral("履歴がありません");
        }
        return false;
    }
    return folder->read(name, kLargestVersion, bytes, reason);
}

bool VersionStore::keepFile(const QString& file, const QString& source, long long keptAt,
                            QString* reason) {
    // First what the bytes are, to name them and to see whether they are kept already.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    long long size = 0;
    if (!ReadThrough(source, reason, [&](const char* data, std::size_t n) {
            hash.addData(QByteArrayView(data, static_cast<qsizetype>(n)));
            size += static_cast<long long>(n);
        })) {
        return false;
    }
    if (size > kLargestVersion) {
        SetReason(reason, QStringLiteral("ファイルが大きすぎます"));
        return false;
    }
    const QByteArray digest = hash.result();
    const std::unique_ptr<PrivateFolder> folder = folderOf(file, true, reason);
    if (!folder) {
        return false;
    }
    VersionName name;
    name.keptAt = keptAt;
    name.hashPrefix = QString::fromLatin1(digest.toHex().left(8));

    std::vector<Version> kept;
    if (!versions(file, &kept, reason)) {
        return false;
    }
    for (const Version& version : kept) {
        if (!version.name.contains(name.hashPrefix) || version.size != size) {
            continue;
        }
        QByteArray bytes;
        if (folder->read(version.name, kLargestVersion, &bytes, nullptr) &&
            Sha256Of(bytes) == digest) {
            return true; // the same bytes are kept already
        }
    }

    // Then the copy, checked against what was named: a file changed meanwhile is not kept
    // under another file's name.
    QCryptographicHash copied(QCryptographicHash::Sha256);
    QString readReason;
    bool readOk = true;
    if (!folder->replace(
            name.fileName(),
            [&](const PrivateFolder::Writer& write) {
                readOk = ReadThrough(source, &readReason, [&](const char* data, std::size_t n) {
                    copied.addData(QByteArrayView(data, static_cast<qsizetype>(n)));
                    write(data, n);
                });
            },
            reason)) {
        return false;
    }
    if (!readOk || copied.result() != digest) {
        folder->remove(name.fileName());
        SetReason(reason, readOk ? QStringLiteral("保存中にファイルが変更されました") : readReason);
        return false;
    }

    // Thinning goes by the names' times, so planted versions are thinned like real ones.
    if (versions(file, &kept, nullptr)) {
        std::vector<VersionThinning::Version> times;
        times.reserve(kept.size());
        for (const Version& version : kept) {
            times.push_back({version.keptAt, version.size});
        }
        for (int i : VersionThinning::toRemove(times, keptAt)) {
            folder->remove(kept[static_cast<std::size_t>(i)].name);
        }
    }
    return true;
}

} // namespace tpconf
