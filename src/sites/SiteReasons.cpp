#include "SiteReasons.h"

namespace tpconf::SiteReasons {

QString notFtp(const QString& protocol) {
    return QStringLiteral("FTP のサイトではありません（%1）").arg(protocol);
}

// The host data has no protocol field: the download tool would log on without the
// encryption the site asks for and send the password in the clear.
QString tlsRequired(const QString& protocol) {
    return QStringLiteral("暗号化（%1）が必須のサイトです").arg(protocol);
}

QString port(qint64 port) {
    return QStringLiteral("ポートが %1 です（取り込めるのは 21 だけです）").arg(port);
}

QString badPort(const QString& value) {
    return QStringLiteral("ポート番号「%1」を読めません").arg(value.left(20));
}

QString noHost() {
    return QStringLiteral("ホスト名がありません");
}

QString noUser() {
    return QStringLiteral("ユーザーIDがありません");
}

QString noPassword() {
    return QStringLiteral("パスワードが保存されていません");
}

QString unreadablePassword() {
    return QStringLiteral("パスワードを読めません（壊れています）");
}

QString account() {
    return QStringLiteral("アカウント付きのログオンです（アカウントは取り込めません）");
}

QString folder() {
    return QStringLiteral("フォルダーです（ホストはありません）");
}

QString group() {
    return QStringLiteral("グループです（ホストはありません）");
}

QString badValue(const QByteArray& key) {
    return QStringLiteral("%1 の値を読めません（壊れています）").arg(QString::fromLatin1(key));
}

} // namespace tpconf::SiteReasons
