/*
 * Reads the arguments, loads the hosts and lets a ServerCheck try them, printing each host's
 * result as it comes in. The arguments are read in full and the file is loaded before the check
 * starts, so a wrong option or an unreadable file ends the run before any server is contacted.
 * During the check a callback writes the lines of one host and notes local failures; afterwards
 * the collected results give the summary line and the exit code.
 */
#include "ProbeCommand.h"

#include "CheckWords.h"
#include "CheckedOutput.h"
#include "Cp932.h"
#include "FtpOptions.h"
#include "HostDataFile.h"
#include "ServerCheck.h"
#include "TpdCommands.h"
#include "TpdOutput.h"

#include <cerrno>
#include <cstring>
#include <optional>

namespace tpconf {

namespace {

QString text(const std::string& bytes) {
    return Cp932::decode(bytes);
}

// A whole number within [low, high] from the argument after an option.
std::optional<int> number(const QString& arg, int low, int high) {
    // toInt clears ok for text that is no number and for one too large for an int. Both end as
    // nullopt, as does 70000 against a port limit of 65535.
    bool ok = false;
    const int value = arg.toInt(&ok);
    if (!ok || value < low || value > high) {
        return std::nullopt;
    }
    return value;
}

// The lines of one host: its login and folder, then each target file.
QString hostLines(const ProbeHost& host, const HostCheck& check) {
    QString lines = QStringLiteral("ホスト %1「%2」(%3): %4")
                        .arg(host.index + 1)
                        .arg(text(host.name), text(host.server.host), CheckWords::hostState(check));
    // The folder is mentioned only if one is set and the login worked; without a login there is no
    // answer about it to show.
    if (!host.initDirectory.empty() && check.loggedIn()) {
        lines += QStringLiteral("。初期ディレクトリー「%1」: %2")
                     .arg(text(host.initDirectory), CheckWords::directoryState(check));
    }
    lines += QLatin1Char('\n');
    // check.files runs parallel to host.files: entry f of one is the result for entry f of the
    // other.
    for (std::size_t f = 0; f < host.files.size(); ++f) {
        lines += QStringLiteral("  %1: %2\n")
                     .arg(text(host.files[f]), CheckWords::fileState(check.files[f]));
    }
    return lines;
}

} // namespace

int ProbeCommand::run(const QStringList& args) {
    QString input;
    std::optional<int> host;
    bool all = false;
    FtpOptions options;
    bool timeoutGiven = false;
    bool portGiven = false;
    // The number after an option, within [low, high]; `what` names it for the message.
    const auto valueOf = [&](int* i, int low, int high, const char* what) -> std::optional<int> {
        // Moves the caller's index onto the value, so the loop goes on after it and args[*i - 1]
        // is the option itself. Callers test hasValue first, or this would read past the end.
        const QString& value = args[++*i];
        const std::optional<int> n = number(value, low, high);
        if (!n) {
            TpdCommands::usageError(err_,
                                    QStringLiteral("%1 には %2 から %3 の%4を指定してください: %5")
                                        .arg(args[*i - 1])
                                        .arg(low)
                                        .arg(high)
                                        .arg(QString::fromUtf8(what), value));
        }
        return n;
    };
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // An option that is repeated, lacks its value, or joins --host with --all fails its
        // condition here and falls through to the usage error at the end, since it starts with a
        // dash.
        if (arg == QLatin1String("--host") && hasValue && !host && !all) {
            host = valueOf(&i, 1, 255, "ホスト番号");
            if (!host) {
                return TpdCommands::Failed;
            }
        } else if (arg == QLatin1String("--all") && !host && !all) {
            all = true;
        } else if (arg == QLatin1String("--timeout") && hasValue && !timeoutGiven) {
            const std::optional<int> seconds = valueOf(&i, 1, 3600, "秒数");
            if (!seconds) {
                return TpdCommands::Failed;
            }
            // withTimeout builds a whole new set of options, so the port found so far is handed
            // in; otherwise --port 2121 --timeout 5 would lose 2121.
            options = FtpOptions::withTimeout(*seconds, options.port);
            timeoutGiven = true;
        } else if (arg == QLatin1String("--port") && hasValue && !portGiven) {
            const std::optional<int> port = valueOf(&i, 1, 65535, "ポート番号");
            if (!port) {
                return TpdCommands::Failed;
            }
            options.port = *port;
            portGiven = true;
        } else if (!arg.startsWith(QLatin1Char('-')) && input.isEmpty()) {
            input = arg;
        } else {
            return TpdCommands::usageError(
                err_, QStringLiteral("probe の引数が正しくありません: %1").arg(arg));
        }
    }
    if (input.isEmpty()) {
        return TpdCommands::usageError(
            err_, QStringLiteral("probe にはホストデータファイルを指定してください。"));
    }

    HostList hosts;
    QString error;
    if (!HostDataFile::load(input, hosts, &error)) {
        PrintText(err_, QStringLiteral("tpd: %1\n").arg(error));
        return TpdCommands::Failed;
    }
    // The range 1 to 255 was tested before the file was read. Only now is the real count known, so
    // --host 4 with three hosts stops here.
    if (host && *host > hosts.count()) {
        PrintText(err_, QStringLiteral("tpd: ホスト %1 はありません（ホストは %2 件です）\n")
                            .arg(*host)
                            .arg(hosts.count()));
        return TpdCommands::Failed;
    }
    std::vector<ProbeHost> targets;
    for (int i = 0; i < hosts.count(); ++i) {
        if (!host || *host == i + 1) {
            targets.push_back(ProbeHost::fromRecord(hosts[i], i));
        }
    }

    ServerCheck check(std::move(targets), options);
    CheckedOutput out(out_);
    bool localError = false;
    ServerCheck::Events events;
    // Each host's lines go out as soon as it is done, so a long run shows where it is.
    events.hostChecked = [&](std::size_t index, const HostCheck& result) {
        // targets was moved into check, so the host is looked up there. index counts the targets,
        // not the hosts of the file: with --host 3 the only target has index 0.
        const QByteArray lines = hostLines(check.hosts()[index], result).toUtf8();
        out.write(lines.constData(), static_cast<std::size_t>(lines.size()));
        out.flush();
        // Failures of this computer, not of the server: the run as a whole failed.
        const auto local = [](FtpStatus status) {
            return status == FtpStatus::LocalError || status == FtpStatus::NoProtocolLimit;
        };
        localError = localError || local(result.login.status) || local(result.failure.status);
    };
    const std::vector<HostCheck> results = check.run(events);
    const QByteArray last = (CheckWords::summary(results) + QLatin1Char('\n')).toUtf8();
    out.write(last.constData(), static_cast<std::size_t>(last.size()));
    if (!out.flush()) {
        PrintText(err_, QStringLiteral("tpd: 標準出力に書き込めません: %1\n")
                            .arg(QString::fromLocal8Bit(std::strerror(out.error()))));
        return TpdCommands::Failed;
    }
    // Tested before the results, so a local failure gives 2 even if files are missing as well.
    if (localError) {
        return TpdCommands::Failed;
    }
    // One host with something missing is enough for 1. Without targets, as for a file with no
    // hosts, the loop does nothing and the code is 0.
    for (const HostCheck& result : results) {
        if (!result.allPresent()) {
            return TpdCommands::Refused;
        }
    }
    return TpdCommands::Ok;
}

} // namespace tpconf
