/*
 * Translates site list formats to and from their fixed names, supplies their titles and dialog
 * filters, and recognises a format from a file's bytes. The texts come from plain switches, and
 * the lookup by name goes through the same switch as the naming. Detection tries the whole host
 * data file first, then XML, then INI section names, and that order decides what a file is taken
 * for.
 */
#include "SiteListFormat.h"

#include "HostDataCodec.h"

#include <QXmlStreamReader>

namespace tpconf {

QString SiteListFormatName(SiteListFormat format) {
    switch (format) {
    case SiteListFormat::FileZilla:
        return QStringLiteral("filezilla");
    case SiteListFormat::WinScp:
        return QStringLiteral("winscp");
    case SiteListFormat::Ffftp:
        return QStringLiteral("ffftp");
    case SiteListFormat::Tpd:
        return QStringLiteral("tpd");
    }
    return {};
}

// Compares with the names SiteListFormatName gives, so both directions agree. The match is exact,
// including case, and a new format has to be added to this list to be found.
std::optional<SiteListFormat> SiteListFormatFromName(const QString& name) {
    for (SiteListFormat format : {SiteListFormat::FileZilla, SiteListFormat::WinScp,
                                  SiteListFormat::Ffftp, SiteListFormat::Tpd}) {
        if (name == SiteListFormatName(format)) {
            return format;
        }
    }
    return std::nullopt;
}

QString SiteListFormatTitle(SiteListFormat format) {
    switch (format) {
    case SiteListFormat::FileZilla:
        return QStringLiteral("FileZilla");
    case SiteListFormat::WinScp:
        return QStringLiteral("WinSCP");
    case SiteListFormat::Ffftp:
        return QStringLiteral("FFFTP");
    case SiteListFormat::Tpd:
        return QStringLiteral("タイドプル");
    }
    return {};
}

// Qt reads the patterns between the parentheses, separated by spaces; the exact file name comes
// before the wildcard.
QString SiteListFileFilter(SiteListFormat format) {
    switch (format) {
    case SiteListFormat::FileZilla:
        return QStringLiteral("FileZilla (sitemanager.xml *.xml)");
    case SiteListFormat::WinScp:
        return QStringLiteral("WinSCP (WinSCP.ini *.ini)");
    case SiteListFormat::Ffftp:
        return QStringLiteral("FFFTP (ffftp.ini *.ini)");
    case SiteListFormat::Tpd:
        return QStringLiteral("タイドプルホストデータ (*.TPD)");
    }
    return {};
}

namespace {

bool IsXmlWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name of the first element, reading no further than that.
QString FirstElementName(const QByteArray& bytes) {
    QXmlStreamReader xml(bytes);
    // A parse error also makes atEnd() true, so damaged XML ends the loop and gives an empty name.
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement) {
            return xml.name().toString();
        }
    }
    return {};
}

// Only the line is lowered, so the prefix must be passed in lower case: "[Sessions\x]" matches
// "sessions\". The closing bracket is not looked for, since the caller cuts long lines short.
bool IsSectionLine(const QByteArray& line, const char* prefix) {
    return line.startsWith('[') && line.mid(1).toLower().startsWith(prefix);
}

} // namespace

std::optional<SiteListFormat> DetectSiteListFormat(const QByteArray& bytes) {
    // Every host block holds NULs, which no text file has; a text file is never taken for
    // one, and a host data file is never searched for INI sections.
    if (HostDataCodec::validate(bytes.constData(), static_cast<std::size_t>(bytes.size()), nullptr,
                                nullptr)) {
        return SiteListFormat::Tpd;
    }
    qsizetype start = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (start < bytes.size() && IsXmlWhitespace(bytes[start])) {
        ++start;
    }
    // A leading '<' settles that this is XML: another root element means no known format, and the
    // INI search is not tried.
    if (start < bytes.size() && bytes[start] == '<') {
        if (FirstElementName(bytes) == QLatin1String("FileZilla3")) {
            return SiteListFormat::FileZilla;
        }
        return std::nullopt;
    }
    // INI files: the section names tell whose they are.
    bool winScp = false;
    qsizetype pos = start;
    while (pos < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', pos);
        // The last line may lack a newline; it then runs to the end of the data, and pos passes
        // the size and ends the loop.
        if (end < 0) {
            end = bytes.size();
        }
        // 32 bytes are enough to tell the sections apart, the longest prefix taking 15 with its
        // bracket, and long values are not copied. Trimming removes the '\r' of Windows line ends.
        const QByteArray line = bytes.mid(pos, std::min<qsizetype>(end - pos, 32)).trimmed();
        pos = end + 1;
        // An FFFTP section decides at once, while a WinSCP one is just noted until the end, so a
        // file holding both is FFFTP in whichever order they come.
        if (line.toLower() == "[ffftp]" || IsSectionLine(line, "ffftp\\")) {
            return SiteListFormat::Ffftp;
        }
        if (IsSectionLine(line, "sessions\\") || IsSectionLine(line, "configuration\\")) {
            winScp = true;
        }
    }
    if (winScp) {
        return SiteListFormat::WinScp;
    }
    return std::nullopt;
}

} // namespace tpconf
