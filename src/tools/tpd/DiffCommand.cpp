#include "DiffCommand.h"

#include "HostChangeText.h"
#include "HostChangesJson.h"
#include "HostDataFile.h"
#include "HostDataStream.h"
#include "HostListDiff.h"
#include "TpdCommands.h"
#include "TpdOutput.h"

#include <QThread>

#include <memory>

namespace tpconf {

namespace {

// Whether both files hold the same hosts, read a host of each at a time, so that the
// usual answer (the same hosts, saved again under another key) costs little more than
// checking both files. False as soon as they differ or a file cannot be read: the full
// comparison then says how, or why.
bool SameHostsStreamed(const QString& olderPath, const QString& newerPath) {
    HostDataStream older;
    HostDataStream newer;
    if (!older.open(olderPath, nullptr) || !newer.open(newerPath, nullptr)) {
        return false;
    }
    for (;;) {
        HostList a;
        HostList b;
        const bool more = older.next(a);
        if (more != newer.next(b)) {
            return false;
        }
        if (!more) {
            return !older.failed() && !newer.failed();
        }
        if (!HostListDiff::sameHost(a[0], b[0])) {
            return false;
        }
    }
}

} // namespace

int DiffCommand::run(const QStringList& args) {
    QStringList files;
    bool json = false;
    bool reveal = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--json") && !json) {
            json = true;
        } else if (arg == QLatin1String("--reveal-passwords") && !reveal) {
            reveal = true;
        } else if (!arg.startsWith(QLatin1Char('-')) && files.size() < 2) {
            files << arg;
        } else {
            return TpdCommands::usageError(
                err_, QStringLiteral("diff の引数が正しくありません: %1").arg(arg));
        }
    }
    if (files.size() != 2) {
        return TpdCommands::usageError(
            err_, QStringLiteral("diff には比べるホストデータファイルを 2 つ指定してください。"));
    }
    if (SameHostsStreamed(files[0], files[1])) {
        if (json) {
            const std::string text = HostChangesJson::write({}, HostList(), HostList(), false);
            out_.write(text.data(), text.size());
        }
        return Same;
    }
    // The two files are read side by side: reading is nearly all of the work, and each
    // thread builds its entries from a pool of its own.
    HostList older;
    HostList newer;
    QString olderError;
    bool olderRead = false;
    std::unique_ptr<QThread> reader(
        QThread::create([&] { olderRead = HostDataFile::load(files[0], older, &olderError); }));
    reader->start();
    QString newerError;
    const bool newerRead = HostDataFile::load(files[1], newer, &newerError);
    reader->wait();
    if (!olderRead || !newerRead) {
        PrintText(err_, QStringLiteral("tpd: %1\n").arg(olderRead ? newerError : olderError));
        return Trouble;
    }
    const std::vector<HostChange> changes = HostListDiff::compare(older, newer);
    if (json) {
        const std::string text = HostChangesJson::write(changes, older, newer, reveal);
        out_.write(text.data(), text.size());
    } else {
        QString text;
        for (const QString& line : HostChangeText::lines(changes, older, newer, reveal)) {
            text += line + QLatin1Char('\n');
        }
        const QByteArray bytes = text.toUtf8();
        out_.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    }
    return changes.empty() ? Same : Different;
}

} // namespace tpconf
