#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tpconf {

// The other FTP clients whose site lists can be read, and the program's own host data
// file, whose hosts are taken over whole.
enum class SiteListFormat { FileZilla, WinScp, Ffftp, Tpd };

// The name used on tpd's command line: "filezilla", "winscp", "ffftp", "tpd".
QString SiteListFormatName(SiteListFormat format);
std::optional<SiteListFormat> SiteListFormatFromName(const QString& name);

// The program's name for the user: "FileZilla", "WinSCP", "FFFTP", "タイドプル".
QString SiteListFormatTitle(SiteListFormat format);

// One filter of a file dialog for the format, such as "FileZilla (sitemanager.xml *.xml)".
QString SiteListFileFilter(SiteListFormat format);

// Recognises the format from the content: a whole host data file (which, unlike the text
// formats, holds NUL bytes), FileZilla's XML root, an INI file with FFFTP's sections, or
// one with WinSCP's. Nothing when it is none of them.
std::optional<SiteListFormat> DetectSiteListFormat(const QByteArray& bytes);

} // namespace tpconf
