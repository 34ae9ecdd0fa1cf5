/*
 * Prints one line for each stored version of the single file named in `args`. VersionStore
 * supplies the list, and HostDataFile::check then goes over each version, so a damaged one costs
 * only its own line and not the listing.
 */
#include "HistoryCommand.h"

#include "HostDataFile.h"
#include "TpdCommands.h"
#include "TpdOutput.h"
#include "VersionStore.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace tpconf {

int HistoryCommand::run(const QStringList& args) {
    if (args.size() != 1 || args[0].startsWith(QLatin1Char('-'))) {
        return TpdCommands::usageError(
            err_, QStringLiteral("history にはファイルを 1 つ指定してください。"));
    }
    // The history is kept under the path the program saved to, which is absolute.
    const QString file = QFileInfo(args[0]).absoluteFilePath();
    VersionStore store(stateFolder_);
    std::vector<VersionStore::Version> versions;
    QString reason;
    // An empty list is no failure: the loop below prints nothing and the result is still Ok.
    if (!store.versions(file, &versions, &reason)) {
        PrintText(err_, QStringLiteral("tpd: 「%1」の履歴を読めません: %2\n").arg(args[0], reason));
        return TpdCommands::Failed;
    }
    for (const VersionStore::Version& version : versions) {
        const QString time = QDateTime::fromSecsSinceEpoch(version.keptAt)
                                 .toLocalTime()
                                 .toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
        HostDataCounts counts;
        QString error;
        const QString hosts = HostDataFile::check(version.path, &counts, &error, nullptr)
                                  ? QStringLiteral("ホスト %1 件").arg(counts.hosts)
                                  : QStringLiteral("読めません");
        // One arg() call fills the three places together, so a path holding "%1" is printed as it
        // stands.
        PrintText(out_, QStringLiteral("%1  %2  %3\n")
                            .arg(time, hosts, QDir::toNativeSeparators(version.path)));
    }
    return TpdCommands::Ok;
}

} // namespace tpconf
