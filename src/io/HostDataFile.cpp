#include "HostDataFile.h"

#include "HostDataCodec.h"
#include "KeyDrawer.h"
#include "RegularFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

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

// Runs the reader over the file through a window that always holds the reader's next
// section whole (or the rest of the file), refilled as the reader moves on. False, with
// `error`, when the file cannot be opened or read; damage is the reader's to report.
bool ReadThrough(const QString& path, HostDataReader& reader, std::size_t* fileSize,
                 QString* error) {
    RegularFile file;
    if (!file.open(path)) {
        SetError(error, QStringLiteral("ファイル「%1」を開けません: %2")
                            .arg(FileLabel(path), file.errorString()));
        return false;
    }
    std::vector<char> window(2 * HostDataReader::kMaxSectionSize);
    std::size_t begin = 0; // the reader's offset() in the window
    std::size_t end = 0;   // the bytes read into the window
    bool atEndOfFile = false;
    std::size_t total = 0;
    while (!reader.done()) {
        if (end - begin < HostDataReader::kMaxSectionSize && !atEndOfFile) {
            std::memmove(window.data(), window.data() + begin, end - begin);
            end -= begin;
            begin = 0;
            const long long got = file.read(window.data() + end, window.size() - end);
            if (got < 0) {
                SetError(error, QStringLiteral("ファイル「%1」を読み込めません: %2")
                                    .arg(FileLabel(path), file.errorString()));
                return false;
            }
            atEndOfFile = static_cast<std::size_t>(got) < window.size() - end;
            end += static_cast<std::size_t>(got);
            total += static_cast<std::size_t>(got);
        }
        const std::size_t before = reader.offset();
        if (!reader.readNext(window.data() + begin, end - begin)) {
            break;
        }
        begin += reader.offset() - before;
    }
    *fileSize = std::max<std::size_t>(total, static_cast<std::size_t>(file.size()));
    return true;
}

// The reader's damage as the user reads it.
bool ReportDamage(const QString& path, const HostDataReader& reader, QString* error,
                  HostDataError* damage) {
    if (reader.error().kind == HostDataError::Kind::None) {
        return true;
    }
    if (damage) {
        *damage = reader.error();
    }
    SetError(error, QStringLiteral("「%1」: %2")
                        .arg(FileLabel(path), QString::fromStdString(reader.error().message())));
    return false;
}

} // namespace

bool HostDataFile::hasHostDataName(const QString& path) {
    const qsizetype elementStart =
        std::max({path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')),
                  path.lastIndexOf(QLatin1Char(':'))}) +
        1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < elementStart) {
        return false;
    }
    return path.mid(dot).toUpper() == QLatin1String(".TPD");
}

bool HostDataFile::load(const QString& path, HostList& out, QString* error) {
    return load(path, out, error, nullptr);
}

bool HostDataFile::load(const QString& path, HostList& out, QString* error, HostDataError* damage) {
    if (damage) {
        *damage = HostDataError();
    }
    HostDataReader reader(HostDataReader::Mode::Decode);
    std::size_t size = 0;
    if (!ReadThrough(path, reader, &size, error) || !ReportDamage(path, reader, error, damage)) {
        return false;
    }
    out.appendAll(reader.takeHosts());
    return true;
}

bool HostDataFile::check(const QString& path, HostDataCounts* counts, QString* error,
                         HostDataError* damage) {
    if (damage) {
        *damage = HostDataError();
    }
    HostDataReader reader(HostDataReader::Mode::Validate);
    std::size_t size = 0;
    if (!ReadThrough(path, reader, &size, error) || !ReportDamage(path, reader, error, damage)) {
        return false;
    }
    if (counts) {
        *counts = reader.counts();
    }
    return true;
}

bool HostDataFile::salvage(const QString& path, HostList& out, SalvageReport* report,
                           QString* error) {
    HostDataReader reader(HostDataReader::Mode::Salvage);
    std::size_t size = 0;
    if (!ReadThrough(path, reader, &size, error)) {
        return false;
    }
    const SalvageReport& found = reader.report(size);
    if (report) {
        *report = found;
    }
    out.appendAll(reader.takeHosts());
    return true;
}

bool HostDataFile::save(const QString& path, const HostList& hosts, QString* error) {
    KeyDrawer keys;
    return save(path, hosts, keys, error);
}

bool HostDataFile::save(const QString& path, const HostList& hosts, KeyDrawer& keys,
                        QString* error) {
    const ScrambleKey key = keys.drawFor(hosts);
    // Checked before the file is touched, so a refusal leaves it as it is.
    HostDataError refusal;
    if (!HostDataCodec::check(hosts, key, &refusal)) {
        SetError(error, QStringLiteral("ファイル「%1」に保存できません: %2")
                            .arg(FileLabel(path), QString::fromStdString(refusal.message())));
        return false;
    }

    QString reason;
    // Written as it is encoded, piece by piece: a second image of a large file would cost
    // its size again in memory, and the time to fault that memory in.
    const auto produce = [&](const RegularFile::Writer& write) {
        HostDataCodec::encodePieces(hosts, key, write);
    };
    if (!RegularFile::replace(path, produce, RegularFile::NewFileMode::OwnerOnly, &reason)) {
        SetError(error,
                 QStringLiteral("ファイル「%1」に保存できません: %2").arg(FileLabel(path), reason));
        return false;
    }
    return true;
}

} // namespace tpconf
