#pragma once

#include <QByteArray>
#include <QString>

namespace tpconf {

// Why a site is left out, in the user's language: the readers of all three formats say
// the same thing the same way.
namespace SiteReasons {

QString notFtp(const QString& protocol);
QString tlsRequired(const QString& protocol);
QString port(qint64 port);
QString badPort(const QString& value);
QString noHost();
QString noUser();
QString noPassword();
QString unreadablePassword();
QString account();
QString folder();
QString group();
QString badValue(const QByteArray& key);

} // namespace SiteReasons

} // namespace tpconf
