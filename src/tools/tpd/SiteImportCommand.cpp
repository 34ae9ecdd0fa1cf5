/*
 * Takes sites from another client's list and adds the usable ones to a host list, which it saves
 * once at the end. SiteListReader reads the source, SiteImport judges the sites against the hosts
 * already there, and run reports what is left out before it decides whether to write. Each refusal
 * or failure before the save returns at once, so up to that point the output file is at most read,
 * and that only with --append.
 */
#include "SiteImportCommand.h"

#include "HostDataFile.h"
#include "SiteImport.h"
#include "SiteListReader.h"
#include "TpdCommands.h"
#include "TpdOutput.h"

#include <QFile>
#include <QFileInfo>

namespace tpconf {

namespace {

struct Options {
    QString source;
    QString output;
    std::optional<SiteListFormat> format;
    QString masterPasswordFile;
    bool append = false;
};

// The master password is the file's first line, without its line end.
bool ReadMasterPassword(const QString& path, QString* password, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("ファイル「%1」を開けません: %2")
                     .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    QByteArray line = file.readLine(64 * 1024);
    // readLine returns an empty array for an empty file as well as for a failure, so the file's
    // error state has to tell them apart.
    if (file.error() != QFileDevice::NoError) {
        *error = QStringLiteral("ファイル「%1」を読み込めません: %2")
                     .arg(QFileInfo(path).fileName(), file.errorString());
        return false;
    }
    // Handles LF and CRLF alike: a line of pw, CR and LF becomes pw. Spaces stay, as they may
    // belong to the password.
    while (line.endsWith('\n') || line.endsWith('\r')) {
        line.chop(1);
    }
    if (!DecodeUtf8(line, password)) {
        *error = QStringLiteral("マスターパスワードのファイル「%1」が UTF-8 ではありません")
                     .arg(QFileInfo(path).fileName());
        return false;
    }
    return true;
}

// A name of a damaged or hostile file may be megabytes long; a line shows its start.
QString Shortened(const QString& text) {
    constexpr qsizetype kMaxShown = 200;
    // Counted in UTF-16 units: 200 are shown whole, 201 become the first 200 and an ellipsis.
    return text.size() <= kMaxShown ? text : text.left(kMaxShown) + QStringLiteral("…");
}

} // namespace

int SiteImportCommand::run(const QStringList& args) {
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // For the paths an empty string doubles as "not given", so a second -o or a second source
        // ends as a wrong argument.
        if (arg == QLatin1String("-o") && hasValue && o.output.isEmpty()) {
            o.output = args[++i];
        } else if (arg == QLatin1String("--format") && hasValue && !o.format) {
            o.format = SiteListFormatFromName(args[++i]);
            if (!o.format) {
                return usageError(QStringLiteral("知らない形式です: %1").arg(args[i]));
            }
        } else if (arg == QLatin1String("--master-password-file") && hasValue &&
                   o.masterPasswordFile.isEmpty()) {
            o.masterPasswordFile = args[++i];
        } else if (arg == QLatin1String("--append") && !o.append) {
            o.append = true;
        } else if (!arg.startsWith(QLatin1Char('-')) && o.source.isEmpty()) {
            o.source = arg;
        } else {
            return usageError(QStringLiteral("import-sites の引数が正しくありません: %1").arg(arg));
        }
    }
    if (o.source.isEmpty() || o.output.isEmpty()) {
        return usageError(QStringLiteral(
            "import-sites にはサイトリストのファイルと -o 出力ファイルを指定してください。"));
    }

    QString error;
    QString masterPassword;
    // Read before the site list, so a password file that can't be read stops the run even if no
    // site needs it.
    if (!o.masterPasswordFile.isEmpty() &&
        !ReadMasterPassword(o.masterPasswordFile, &masterPassword, &error)) {
        say(error);
        return TpdCommands::Failed;
    }
    SiteList list;
    switch (
        SiteListReader::readFile(o.source, SmallFile::Source::Stream, o.format, &list, &error)) {
    case SiteListReader::Result::Ok:
        break;
    case SiteListReader::Result::Refused:
        say(error);
        return TpdCommands::Refused;
    case SiteListReader::Result::Unreadable:
        say(error);
        return TpdCommands::Failed;
    }
    // Stays empty without --append, and the save then replaces whatever the output file held. With
    // --append the file must load first, or its hosts would be lost.
    HostList hosts;
    if (o.append) {
        HostDataError damage;
        if (!HostDataFile::load(o.output, hosts, &error, &damage)) {
            say(error);
            return damage.kind != HostDataError::Kind::None ? TpdCommands::Refused
                                                            : TpdCommands::Failed;
        }
    }

    // evaluate has to run before anything below: the notes, the candidates' states and the
    // password state are read after it.
    SiteImport import(std::move(list));
    import.evaluate(hosts, masterPassword);
    for (const QString& note : import.notes()) {
        say(note);
    }
    for (const SiteCandidate& candidate : import.candidates()) {
        if (candidate.state != SiteCandidate::State::Importable) {
            say(QStringLiteral("「%1」: %2").arg(Shortened(candidate.path), candidate.reason));
        }
    }
    // Only a message: the run goes on with the sites that can be imported.
    if (import.masterPassword() == SiteImport::MasterPassword::Needed) {
        say(QStringLiteral(
            "FFFTP のマスターパスワードを --master-password-file で指定してください"));
    }

    // Of 5 candidates with 3 importable, leftOut is 2. If none is importable nothing is written,
    // not even with --append.
    const int imported = import.count(SiteCandidate::State::Importable);
    const int leftOut = static_cast<int>(import.candidates().size()) - imported;
    const QString output = QFileInfo(o.output).fileName();
    if (imported == 0) {
        say(QStringLiteral(
                "取り込めるサイトがありません（取り込まず %1 件）。「%2」には書き込みません")
                .arg(leftOut)
                .arg(output));
        return TpdCommands::Refused;
    }
    // Tested before the lists are joined: 250 hosts in the file and 10 to import would make 260,
    // past the 255 named in the message. Then nothing is written, rather than a part.
    if (imported > SiteImport::room(hosts)) {
        say(QStringLiteral("ホストが合わせて %1 件になります（既存 %2 件、取り込み %3 件）。"
                           "255 件までのため「%4」には書き込みません")
                .arg(hosts.count() + imported)
                .arg(hosts.count())
                .arg(imported)
                .arg(output));
        return TpdCommands::Refused;
    }
    hosts.appendAll(import.importableRecords());
    if (!HostDataFile::save(o.output, hosts, &error)) {
        say(error);
        return TpdCommands::Failed;
    }
    // Said after the save, so these counts appear only once the file is written.
    say(QStringLiteral("取り込み %1 件、取り込まず %2 件").arg(imported).arg(leftOut));
    return TpdCommands::Ok;
}

int SiteImportCommand::usageError(const QString& what) {
    PrintText(err_, QStringLiteral("tpd: %1\n\n%2").arg(what, TpdCommands::usage()));
    return TpdCommands::Failed;
}

void SiteImportCommand::say(const QString& line) {
    PrintText(err_, QStringLiteral("tpd: %1\n").arg(line));
}

} // namespace tpconf
