// tpd salvage BAD.TPD -o OUT.TPD: every host that a damaged file still holds whole goes to
// a new file; what was left out, and why, goes to standard error.
#include "TpdCommands.h"

#include "Cp932.h"
#include "HostDataFile.h"
#include "RegularFile.h"

namespace tpconf {

namespace {

// The CP932 bytes are decoded only when nameReadable is set; otherwise a fixed placeholder stands
// in, so damaged bytes are not shown as if they were a name.
QString HostName(const LeftOutHost& host) {
    return host.nameReadable ? QStringLiteral("「%1」").arg(Cp932::decode(host.name))
                             : QStringLiteral("（名前は読めません）");
}

// One line per host left out.
QStringList DescribeLeftOut(const SalvageReport& report) {
    QStringList lines;
    for (const LeftOutHost& host : report.leftOut) {
        lines << QStringLiteral("ホスト %1 件目%2を除きました: %3")
                     .arg(host.index + 1)
                     .arg(HostName(host), QString::fromStdString(host.damage.message()));
    }
    // firstUnreached counts from 0 and the text counts from 1. With hostCount 5 and firstUnreached
    // 3, two hosts were not reached and the line names hosts 4 to 5; with firstUnreached 4 it
    // names host 5 alone.
    const int unreached = report.hostCount - report.firstUnreached;
    if (unreached > 0) {
        const QString which = unreached == 1
                                  ? QStringLiteral("ホスト %1 件目").arg(report.hostCount)
                                  : QStringLiteral("ホスト %1〜%2 件目")
                                        .arg(report.firstUnreached + 1)
                                        .arg(report.hostCount);
        lines << QStringLiteral("%1を除きました: その前で読み取りを止めたため、読めません。")
                     .arg(which);
    }
    // With a host count of 0 there is no host number to attach the reason to, so the error that
    // stopped the reading becomes a line of its own.
    if (report.hostCount == 0 && report.stop.kind != HostDataError::Kind::None) {
        lines << QString::fromStdString(report.stop.message());
    }
    return lines;
}

// The counts, and the bytes after the damage that were never read.
QString Summary(const SalvageReport& report) {
    const QString counts = QStringLiteral("復元 %1 件、除外 %2 件（全 %3 件）。")
                               .arg(report.recovered)
                               .arg(report.leftOutCount())
                               .arg(report.hostCount);
    if (report.unreadBytes == 0) {
        return counts + QStringLiteral("読み取れなかったバイトはありません。");
    }
    // Without a stop error, the unread bytes are what follows the last host, so they are reported
    // as skipped and not as lost.
    if (report.stop.kind == HostDataError::Kind::None) {
        return counts + QStringLiteral("最後のホストの後にある %1 バイトは読み飛ばしました。")
                            .arg(report.unreadBytes);
    }
    return counts + QStringLiteral("%1 から後の %2 バイトは読み取れませんでした。")
                        .arg(QString::fromStdString(HostDataError::offsetText(report.stopOffset)))
                        .arg(report.unreadBytes);
}

} // namespace

int TpdCommands::salvage(const QStringList& args) {
    if (args.size() != 3 || args[1] != QLatin1String("-o")) {
        return usageError(
            QStringLiteral("salvage には壊れたファイルと -o 出力ファイルを指定してください。"));
    }
    const QString& damaged = args[0];
    const QString& output = args[2];
    // This comes before any reading or writing: saving over the damaged file would destroy the
    // source that the hosts are being recovered from.
    if (RegularFile::sameFile(damaged, output)) {
        return usageError(QStringLiteral(
            "出力ファイルが壊れたファイルと同じです。別のファイルを指定してください。"));
    }
    HostList hosts;
    SalvageReport report;
    QString error;
    if (!HostDataFile::salvage(damaged, hosts, &report, &error)) {
        print(err_, QStringLiteral("tpd: %1\n").arg(error));
        return Failed;
    }
    // The reasons are printed before the check for an empty list, so they appear even when no
    // output is written.
    for (const QString& line : DescribeLeftOut(report)) {
        print(err_, QStringLiteral("tpd: %1\n").arg(line));
    }
    if (hosts.isEmpty()) {
        print(
            err_,
            QStringLiteral("tpd: 復元できるホストがないため、%1 は書き出しません。\n").arg(output));
    }
    print(err_, QStringLiteral("tpd: %1\n").arg(Summary(report)));
    // Tested a second time so that the summary still follows the message above. Returning here
    // keeps save from being called with an empty list.
    if (hosts.isEmpty()) {
        return Refused;
    }
    if (!HostDataFile::save(output, hosts, &error)) {
        print(err_, QStringLiteral("tpd: %1\n").arg(error));
        return Failed;
    }
    return Ok;
}

} // namespace tpconf
