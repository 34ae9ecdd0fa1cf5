#pragma once

#include "FtpResult.h"
#include "ServerCheck.h"

#include <QString>

#include <vector>

namespace tpconf {

// The words in which the check tells its results, the same in the program's dialog and in
// tpd: "ログインできました", "あります（12 バイト、2024/01/02 03:04）", "ありません",
// "フォルダーです". No server reply text is ever shown: it could repeat what was sent.
namespace CheckWords {

// Why a request failed, in the user's words.
QString reason(const FtpResult& result);

// A host's state: "ログインできました", or why not, or what went wrong after the login.
QString hostState(const HostCheck& check);

// Whether the initial directory was found ("あります", "ありません").
QString directoryState(const HostCheck& check);

// A target file's state, with the size and time of a file that is there.
QString fileState(const FileCheck& file);

// A file's time as the user reads it (local time), or the listing's own text for it;
// empty when the server told none.
QString time(const RemoteEntry& entry);

// The counts of a whole check: "ホスト 2 件（ログインできた 1 件）、対象ファイル 6 件（あり 3 件、
// なし 1 件、フォルダー 1 件、確かめられなかった 1 件）".
QString summary(const std::vector<HostCheck>& checks);

// What the check is doing now, for a status line: "ftp.example.jp に接続しています…".
QString stage(ServerCheck::Stage stage, const QString& host);

} // namespace CheckWords

} // namespace tpconf
