/*
 * Picks the command from the first argument, runs it and passes on its exit code. Some commands
 * are methods here; the others are objects made for one call and given only the streams they need.
 * The methods here write their results through out_ without checking each write: run flushes once
 * after dispatch and turns a failed write into the exit code. probe and history get the bare
 * stream instead. Messages go to err_, so they don't mix with results on standard output.
 */
#include "TpdCommands.h"

#include "DiffCommand.h"
#include "HistoryCommand.h"
#include "HostDataFile.h"
#include "JsonExport.h"
#include "JsonImport.h"
#include "MergeCommand.h"
#include "ProbeCommand.h"
#include "ShowCommand.h"
#include "SiteExportCommand.h"
#include "SiteImportCommand.h"
#include "SystemFolders.h"
#include "TpdOutput.h"

#include "JsonInput.h"

#include <QFileInfo>

#include <cstring>

namespace tpconf {

// Both --help and usage errors print this text. It ends with a newline, so callers add none.
QString TpdCommands::usage() {
    return QStringLiteral(
        "使い方:\n"
        "  tpd check FILE.TPD\n"
        "      ホストデータファイルを調べ、ホスト・対象ファイル・拡張子の件数を 1 行で示します。\n"
        "  tpd export FILE.TPD [--reveal-passwords]\n"
        "      ホストデータファイルを JSON (UTF-8) で標準出力に書き出します。\n"
        "      パスワードは --reveal-passwords を付けたときだけ含まれます。\n"
        "  tpd import FILE.json -o FILE.TPD\n"
        "      JSON からホストデータファイルを新しいキーで書き出します。\n"
        "      FILE.json に - を指定すると標準入力から読みます。\n"
        "  tpd import-sites SOURCE -o FILE.TPD [--format filezilla|winscp|ffftp|tpd]\n"
        "                  [--master-password-file FILE] [--append]\n"
        "      FileZilla・WinSCP・FFFTP のサイトリストからホストを取り込みます。\n"
        "      取り込まないサイトは理由とともに標準エラーに 1 行ずつ示します。\n"
        "  tpd export-sites FILE.TPD --format filezilla [--reveal-passwords]\n"
        "      ホストを FileZilla の sitemanager.xml として標準出力に書き出します。\n"
        "  tpd salvage BAD.TPD -o OUT.TPD\n"
        "      壊れたホストデータファイルから、欠けずに残っているホストを OUT.TPD "
        "に書き出します。\n"
        "      除いたホストとその理由は標準エラー出力に示します。BAD.TPD は変更しません。\n"
        "      復元できるホストがないときは OUT.TPD を書き出さず、終了コード 1 で終わります。\n"
        "  tpd probe FILE.TPD [--host N|--all] [--timeout S] [--port P]\n"
        "      ホストを FTP サーバーで確かめます: ログイン、初期ディレクトリー、対象ファイル。\n"
        "      ホストと対象ファイルごとに 1 行、最後に件数を示します。--host は 1 から数えます。\n"
        "      --timeout S はサーバーを待つ秒数（既定は接続 15 秒、応答 30 秒）、\n"
        "      --port P は接続先のポート（既定はダウンロードツールと同じ 21）です。\n"
        "      パスワードはダウンロードツールと同じく暗号化されずにサーバーへ送られます。\n"
        "      終了コード: 0 すべてあり、1 ないファイルかログインできないホストがある、\n"
        "      2 使い方の誤り・読めないファイル・このコンピューターでの失敗\n"
        "  tpd diff OLD.TPD NEW.TPD [--json] [--reveal-passwords]\n"
        "      2 つのホストデータファイルのホストを比べ、違いを 1 行ずつ示します。\n"
        "      --json は同じ違いを JSON で示します。パスワードは --reveal-passwords を\n"
        "      付けたときだけ、変更前 → 変更後 で示します。\n"
        "      終了コード: 0 同じホスト、1 違いがある、2 読めないか壊れたファイル・使い方の誤り\n"
        "  tpd show FILE.TPD [--reveal-passwords]\n"
        "      ホストを 1 行に 1 項目のテキストで示します（git の textconv 用）。\n"
        "      パスワードは --reveal-passwords を付けないかぎり伏せます。\n"
        "  tpd merge BASE.TPD OURS.TPD THEIRS.TPD -o OUT.TPD\n"
        "      ホストと項目ごとの 3 方向マージです（git のマージドライバー用）。\n"
        "      衝突はホストと項目の名前で標準エラー出力に示し、OURS の内容を残します。\n"
        "      終了コード: 0 衝突なし、1 衝突あり、2 読めないか壊れたファイル・使い方の誤り\n"
        "      （2 のときは OUT.TPD を変更しません）\n"
        "  tpd history FILE.TPD\n"
        "      TPConf が保存のたびに残した版を新しい順に、保存日時・ホスト数・版のパスで示します。\n"
        "  tpd --help | --version\n"
        "終了コード: 0 成功、1 壊れたファイル、受け付けられない JSON またはサイトリスト、\n"
        "            2 使い方の誤りまたは読み書きできないファイル\n");
}

// Even a command that returned 0 ends as 2 if the flush fails, so a script that redirects the
// output notices a full disk. The test stands here once, for whatever went through out_.
int TpdCommands::run(const QStringList& args) {
    const int code = dispatch(args);
    if (!out_.flush()) {
        print(err_, QStringLiteral("tpd: 標準出力に書き込めません: %1\n")
                        .arg(QString::fromLocal8Bit(std::strerror(out_.error()))));
        return Failed;
    }
    return code;
}

// The first argument must be the command, which then gets only what follows. Its exit code is
// returned as it is, so the meaning of 1 depends on the command: conflicts for merge, a missing
// file or a failed login for probe.
int TpdCommands::dispatch(const QStringList& args) {
    if (args.isEmpty()) {
        return usageError(QStringLiteral("コマンドがありません。"));
    }
    const QString command = args.first();
    const QStringList rest = args.mid(1);
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        print(out_, usage());
        return Ok;
    }
    if (command == QLatin1String("--version")) {
        // TPCONF_VERSION must be a string literal, since it is joined to its neighbours at compile
        // time.
        print(out_, QStringLiteral("tpd " TPCONF_VERSION "\n"));
        return Ok;
    }
    if (command == QLatin1String("check")) {
        return check(rest);
    }
    if (command == QLatin1String("export")) {
        return exportJson(rest);
    }
    if (command == QLatin1String("import")) {
        return importJson(rest);
    }
    if (command == QLatin1String("import-sites")) {
        return SiteImportCommand(err_).run(rest);
    }
    if (command == QLatin1String("export-sites")) {
        return SiteExportCommand(out_, err_).run(rest);
    }
    if (command == QLatin1String("salvage")) {
        return salvage(rest);
    }
    if (command == QLatin1String("diff")) {
        return DiffCommand(out_, err_).run(rest);
    }
    if (command == QLatin1String("show")) {
        return ShowCommand(out_, err_).run(rest);
    }
    if (command == QLatin1String("merge")) {
        return MergeCommand(err_).run(rest);
    }
    if (command == QLatin1String("probe")) {
        // probe flushes after each host and reports its own write errors, so it wraps the bare
        // stream itself rather than using out_.
        return ProbeCommand(outFile_, err_).run(rest);
    }
    if (command == QLatin1String("history")) {
        return HistoryCommand(systemfolders::UserStateFolder(), outFile_, err_).run(rest);
    }
    return usageError(QStringLiteral("知らないコマンドです: %1").arg(command));
}

int TpdCommands::check(const QStringList& args) {
    if (args.size() != 1) {
        return usageError(QStringLiteral("check にはファイルを 1 つ指定してください。"));
    }
    // Checked in place, without building a record.
    HostDataCounts counts;
    QString error;
    HostDataError damage;
    if (!HostDataFile::check(args[0], &counts, &error, &damage)) {
        print(err_, QStringLiteral("tpd: %1\n").arg(error));
        return damage.kind != HostDataError::Kind::None ? Refused : Failed;
    }
    print(out_, QStringLiteral("%1: ホスト %2 件、対象ファイル %3 件、拡張子 %4 件\n")
                    .arg(args[0])
                    .arg(counts.hosts)
                    .arg(counts.files)
                    .arg(counts.exts));
    return Ok;
}

int TpdCommands::exportJson(const QStringList& args) {
    QStringList files = args;
    // removeAll takes the switch out wherever it stands, even if repeated; what is left must be
    // exactly one file name.
    const bool reveal = files.removeAll(QStringLiteral("--reveal-passwords")) > 0;
    if (files.size() != 1 || files[0].startsWith('-')) {
        return usageError(QStringLiteral(
            "export にはファイルを 1 つと、必要なら --reveal-passwords を指定してください。"));
    }
    HostList hosts;
    // Ok is 0, so the branch is taken just for 1 and 2, and load has then already printed the
    // reason.
    if (const int failed = load(files[0], hosts)) {
        return failed;
    }
    JsonExport::write(hosts, reveal, out_);
    return Ok;
}

int TpdCommands::importJson(const QStringList& args) {
    // The order is fixed: -o must be the second argument, so "-o OUT.TPD FILE.json" is a usage
    // error.
    if (args.size() != 3 || args[1] != QLatin1String("-o")) {
        return usageError(
            QStringLiteral("import には JSON ファイルと -o 出力ファイルを指定してください。"));
    }
    const QString& input = args[0];
    const QString& output = args[2];
    // A lone dash means standard input, which JsonInput is given as an empty path; label takes the
    // place of the file name in messages.
    const bool standardInput = input == QLatin1String("-");
    const QString label = standardInput ? QStringLiteral("標準入力") : QFileInfo(input).fileName();
    JsonInput json;
    if (!json.open(standardInput ? QString() : input)) {
        print(
            err_,
            QStringLiteral("tpd: ファイル「%1」を開けません: %2\n").arg(label, json.errorString()));
        return Failed;
    }
    HostList hosts;
    QString error;
    const bool read = JsonImport::fromJson(json, hosts, &error);
    // Asked before the parse result: input that breaks off can also look like broken JSON, and it
    // must count as a read failure, 2, and not as refused JSON, 1.
    if (json.failed()) {
        print(err_, QStringLiteral("tpd: ファイル「%1」を読み込めません: %2\n")
                        .arg(label, json.errorString()));
        return Failed;
    }
    if (!read) {
        print(err_, QStringLiteral("tpd: %1: %2\n").arg(label, error));
        return Refused;
    }
    // Reached only after the whole input was read and accepted, so refused JSON leaves the output
    // file alone.
    if (!HostDataFile::save(output, hosts, &error)) {
        print(err_, QStringLiteral("tpd: %1\n").arg(error));
        return Failed;
    }
    return Ok;
}

int TpdCommands::load(const QString& path, HostList& hosts) {
    QString error;
    HostDataError damage;
    if (HostDataFile::load(path, hosts, &error, &damage)) {
        return Ok;
    }
    print(err_, QStringLiteral("tpd: %1\n").arg(error));
    // Tells the two failures apart for scripts: damaged content gives 1, anything else that stops
    // the load gives 2.
    return damage.kind != HostDataError::Kind::None ? Refused : Failed;
}

int TpdCommands::usageError(const QString& what) {
    return usageError(err_, what);
}

int TpdCommands::usageError(std::FILE* err, const QString& what) {
    // Both values go in with one arg call, so a %2 inside what, perhaps from an argument the user
    // typed, isn't taken for the place of the usage text.
    PrintText(err, QStringLiteral("tpd: %1\n\n%2").arg(what, usage()));
    return Failed;
}

// The outcome of the write is not looked at here, as the flush in run decides whether the output
// was complete.
void TpdCommands::print(CheckedOutput& stream, const QString& line) {
    const QByteArray bytes = line.toUtf8();
    stream.write(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

void TpdCommands::print(std::FILE* stream, const QString& line) {
    PrintText(stream, line);
}

} // namespace tpconf
