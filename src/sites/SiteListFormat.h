#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tpconf {

// The other FTP clients whose site lists can be read.
enum class SiteListFormat { FileZilla, WinScp, Ffftp };

// The name used on tpd's command line: "filezilla", "winscp", "ffftp".
QString SiteListFormatName(SiteListFormat format);
std::optional<SiteListFormat> SiteListFormatFromName(const QString& name);

// The program's name for the user: "FileZilla", "WinSCP", "FFFTP".
QString SiteListFormatTitle(SiteListFormat format);

// One filter of a file dialog for the format, such as "FileZilla (sitemanager.xml *.xml)".
QString SiteListFileFilter(SiteListFormat format);

// Recognises the format from the content: FileZilla's XML root, an INI file with FFFTP's
// sections, or one with WinSCP's. Nothing when it is none of them.
std::optional<SiteListFormat> DetectSiteListFormat(const QByteArray& bytes);

} // namespace tpconf
