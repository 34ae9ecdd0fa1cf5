/*
 * Turns the outcome of a server check into Japanese text for the user. Host and file states both
 * hand their failures to one table of reasons, so a failure reads the same wherever it came up,
 * and file states also draw on the time formatter. The functions keep no state and can be called
 * in any order. The switches have no default: the values that break out, or match no case, reach
 * the return after the switch.
 */
#include "CheckWords.h"

#include <QDateTime>

namespace tpconf::CheckWords {

// Success gives an empty text, so callers look at the status first: hostState asks loggedIn() and
// ok(), and fileState comes here only for Unknown.
QString reason(const FtpResult& result) {
    switch (result.status) {
    case FtpStatus::Ok:
        return QString();
    case FtpStatus::Cancelled:
        return QStringLiteral("中止しました");
    case FtpStatus::BadHost:
        return QStringLiteral("ホスト名に使えない文字があります");
    case FtpStatus::BadLogin:
        return QStringLiteral("ユーザーIDかパスワードに使えない文字があります");
    case FtpStatus::BadName:
        return QStringLiteral("名前に使えない文字があります");
    case FtpStatus::HostNotFound:
        return QStringLiteral("ホスト名が見つかりません");
    case FtpStatus::ConnectFailed:
        return QStringLiteral("接続できません（サーバーが接続を受け付けません）");
    case FtpStatus::TimedOut:
        return QStringLiteral("サーバーが応答しません（時間切れ）");
    case FtpStatus::LoginDenied:
        return QStringLiteral("ログインできません（ユーザーIDかパスワードが違います）");
    case FtpStatus::NotFound:
        return QStringLiteral("ありません");
    case FtpStatus::Closed:
        return QStringLiteral("サーバーが途中で接続を切りました");
    case FtpStatus::NotFtp:
        return QStringLiteral("FTP サーバーの応答ではありません");
    case FtpStatus::NoDataConnection:
        return QStringLiteral("一覧を受け取る接続を開けません");
    case FtpStatus::ListUnsupported:
        return QStringLiteral("サーバーが一覧を出しません");
    case FtpStatus::ListUnreadable:
        return QStringLiteral("一覧の形式が読めません");
    case FtpStatus::TooLarge:
        return QStringLiteral("一覧が大きすぎます");
    case FtpStatus::LocalError:
        return QStringLiteral("このコンピューターで通信を始められません");
    case FtpStatus::NoProtocolLimit:
        return QStringLiteral("通信ライブラリー（libcurl）を FTP だけに限れないため、接続しません");
    case FtpStatus::Failed:
        break;
    }
    // The one text with numbers, since this status names no cause. The first arg fills %1 and the
    // second %2: code 21 with reply 550 reads "コード 21、応答 550".
    return QStringLiteral("サーバーとのやり取りに失敗しました（コード %1、応答 %2）")
        .arg(result.curlCode)
        .arg(result.reply);
}

// The login is judged first, because `failure` is worded as something that happened after a
// successful one.
QString hostState(const HostCheck& check) {
    if (!check.loggedIn()) {
        return reason(check.login);
    }
    if (!check.failure.ok()) {
        return QStringLiteral("ログインできました。その後、%1").arg(reason(check.failure));
    }
    return QStringLiteral("ログインできました");
}

QString directoryState(const HostCheck& check) {
    switch (check.directory) {
    case HostCheck::Directory::Found:
        return QStringLiteral("あります");
    case HostCheck::Directory::Missing:
        return QStringLiteral("ありません");
    case HostCheck::Directory::NotChecked:
        break;
    }
    return QStringLiteral("確かめていません");
}

QString time(const RemoteEntry& entry) {
    // Zero is a real time, the start of 1970; a negative value means the time is not known. The
    // seconds count in UTC and are turned into the computer's own zone for display.
    if (entry.modified >= 0) {
        return QDateTime::fromSecsSinceEpoch(entry.modified, Qt::UTC)
            .toLocalTime()
            .toString(QStringLiteral("yyyy/MM/dd HH:mm"));
    }
    // Latin-1 gives every byte a character, so this cannot fail on odd bytes. simplified() trims
    // the ends and makes each run of spaces one: "Jan  2 03:04" becomes "Jan 2 03:04". An empty
    // listedTime stays empty, and fileState then leaves the time out.
    return QString::fromLatin1(entry.listedTime.data(), static_cast<int>(entry.listedTime.size()))
        .simplified();
}

QString fileState(const FileCheck& file) {
    switch (file.state) {
    case FileCheck::State::Present: {
        // Only the details that are known are collected, in the order they are shown; with none,
        // the brackets are dropped as well.
        QStringList details;
        if (file.viaLink) {
            details << QStringLiteral("シンボリックリンク");
        }
        // An empty file is shown as 0 バイト; a negative size means the size is not known.
        if (file.entry.size >= 0) {
            details << QStringLiteral("%1 バイト").arg(file.entry.size);
        }
        const QString when = time(file.entry);
        if (!when.isEmpty()) {
            details << when;
        }
        return details.isEmpty()
                   ? QStringLiteral("あります")
                   : QStringLiteral("あります（%1）").arg(details.join(QStringLiteral("、")));
    }
    case FileCheck::State::Missing:
        return QStringLiteral("ありません");
    case FileCheck::State::Folder:
        return QStringLiteral("フォルダーです");
    case FileCheck::State::BadName:
        return QStringLiteral("名前に使えない文字があります");
    case FileCheck::State::Unknown:
        // The reason goes inside the brackets, so `failure` should hold a failed result; an Ok one
        // would leave them empty.
        return QStringLiteral("確かめられません（%1）").arg(reason(file.failure));
    case FileCheck::State::NotChecked:
        break;
    }
    return QStringLiteral("確かめていません");
}

QString summary(const std::vector<HostCheck>& checks) {
    int loggedIn = 0;
    int files = 0;
    int present = 0;
    int missing = 0;
    int folders = 0;
    for (const HostCheck& check : checks) {
        loggedIn += check.loggedIn() ? 1 : 0;
        // Files count whether or not their host's login succeeded, so the file total covers every
        // host in the list.
        for (const FileCheck& file : check.files) {
            ++files;
            present += file.state == FileCheck::State::Present ? 1 : 0;
            missing += file.state == FileCheck::State::Missing ? 1 : 0;
            folders += file.state == FileCheck::State::Folder ? 1 : 0;
        }
    }
    return QStringLiteral("ホスト %1 件（ログインできた %2 件）、対象ファイル %3 件（あり %4 件、"
                          "なし %5 件、フォルダー %6 件、確かめられなかった %7 件）")
        .arg(checks.size())
        .arg(loggedIn)
        .arg(files)
        .arg(present)
        .arg(missing)
        .arg(folders)
        .arg(files - present - missing - folders);
}

QString stage(ServerCheck::Stage stage, const QString& host) {
    switch (stage) {
    case ServerCheck::Stage::Connecting:
        return QStringLiteral("%1 に接続しています…").arg(host);
    case ServerCheck::Stage::Listing:
        return QStringLiteral("%1 でフォルダーの一覧を読んでいます…").arg(host);
    case ServerCheck::Stage::CheckingFiles:
        break;
    }
    return QStringLiteral("%1 でファイルを確かめています…").arg(host);
}

} // namespace tpconf::CheckWords
