#include "WinScpReader.h"

#include "IniFile.h"
#include "SiteReasons.h"
#include "WinScpPassword.h"

namespace tpconf {

namespace {

const QByteArray kSessionPrefix = QByteArrayLiteral("sessions\\");
const QByteArray kDefaultSettings = QByteArrayLiteral("Default Settings");
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// WinSCP's own defaults for what neither a session nor the default settings say. WinSCP
// leaves out a port that is the usual one of the session's protocol, so an FTP session
// without a port number is on 21, any other on 22.
constexpr int kDefaultProtocol = 2; // SFTP
constexpr int kDefaultFtpPort = 21;
constexpr int kDefaultOtherPort = 22;

// FSProtocol and Ftps numbers.
constexpr int kFtpProtocol = 5;
constexpr int kFtpsImplicit = 1;

QString ProtocolName(int protocol) {
    switch (protocol) {
    case 0:
        return QStringLiteral("SCP");
    case 1:
    case 2:
        return QStringLiteral("SFTP");
    case 6:
        return QStringLiteral("WebDAV");
    case 7:
        return QStringLiteral("S3");
    default:
        return QStringLiteral("プロトコル番号 %1").arg(protocol);
    }
}

// A text after unescaping: UTF-8 behind WinSCP's mark, the ANSI code page otherwise.
bool DecodeText(const QByteArray& escaped, SiteText* out) {
    QByteArray bytes;
    if (!WinScpReader::unescape(escaped, &bytes)) {
        return false;
    }
    if (bytes.startsWith(kUtf8Mark)) {
        QString text;
        if (!DecodeUtf8(bytes.mid(kUtf8Mark.size()), &text)) {
            return false;
        }
        *out = SiteText::unicode(text);
    } else {
        *out = SiteText::cp932Bytes(bytes);
    }
    return true;
}

// The tail of a text after its last "/" (and what stood before it).
void SplitPath(const SiteText& path, QStringList* folders, SiteText* name) {
    QStringList parts = path.text.split(QLatin1Char('/'));
    const QString last = parts.takeLast();
    *folders = parts;
    if (path.fromCp932) {
        // "/" is never the second byte of a Shift_JIS character, so the bytes split there too.
        *name = SiteText::cp932Bytes(path.cp932.mid(path.cp932.lastIndexOf('/') + 1));
    } else {
        *name = SiteText::unicode(last);
    }
}

class Session {
public:
    Session(const IniFile::Section& own, const IniFile::Section* defaults)
        : own_(own), defaults_(defaults) {}

    std::optional<QByteArray> raw(const QByteArray& key) const {
        if (auto value = own_.value(key)) {
            return value;
        }
        return defaults_ ? defaults_->value(key) : std::nullopt;
    }

    // A string value; empty when missing. A damaged value leaves the site out.
    SiteText text(const QByteArray& key, SourceSite& site) const {
        SiteText out;
        const auto value = raw(key);
        if (value && !DecodeText(*value, &out)) {
            leaveOut(site, SiteReasons::badValue(key));
        }
        return out;
    }

    int number(const QByteArray& key, int fallback, bool* ok) const {
        const auto value = raw(key);
        if (!value) {
            *ok = true;
            return fallback;
        }
        return value->trimmed().toInt(ok);
    }

    static void leaveOut(SourceSite& site, const QString& reason) {
        if (site.leftOut.isEmpty()) {
            site.leftOut = reason;
        }
    }

private:
    const IniFile::Section& own_;
    const IniFile::Section* defaults_;
};

SourceSite ReadSession(const IniFile::Section& section, const IniFile::Section* defaults,
                       bool masterPassword) {
    SourceSite site;
    const QByteArray escapedPath = section.name.mid(kSessionPrefix.size());
    SiteText path;
    if (!DecodeText(escapedPath, &path)) {
        site.name = SiteText::unicode(QString::fromLatin1(escapedPath));
        site.leftOut = QStringLiteral("サイト名を読めません（壊れています）");
        return site;
    }
    SplitPath(path, &site.folders, &site.name);
    if (site.name.isEmpty()) {
        // A folder kept for its own sake ("Folder/"), with no session in it.
        site.name = SiteText::unicode(site.folders.isEmpty() ? QString() : site.folders.takeLast());
        site.leftOut = SiteReasons::folder();
        return site;
    }

    const Session session(section, defaults);
    bool ok = true;
    const int protocol = session.number("FSProtocol", kDefaultProtocol, &ok);
    if (!ok) {
        Session::leaveOut(site, SiteReasons::badValue("FSProtocol"));
    } else if (protocol != kFtpProtocol) {
        Session::leaveOut(site, SiteReasons::notFtp(ProtocolName(protocol)));
    }
    const int ftps = session.number("Ftps", 0, &ok);
    if (!ok) {
        Session::leaveOut(site, SiteReasons::badValue("Ftps"));
    } else if (ftps != 0) {
        Session::leaveOut(site, SiteReasons::tlsRequired(ftps == kFtpsImplicit
                                                             ? QStringLiteral("FTPS")
                                                             : QStringLiteral("FTPES")));
    }
    const int port = session.number(
        "PortNumber", protocol == kFtpProtocol ? kDefaultFtpPort : kDefaultOtherPort, &ok);
    if (!ok || port < 1 || port > 65535) {
        Session::leaveOut(site, SiteReasons::badPort(QString::fromLatin1(
                                    session.raw("PortNumber").value_or(QByteArray()))));
    } else if (port != 21) {
        Session::leaveOut(site, SiteReasons::port(port));
    }

    site.host = session.text("HostName", site);
    site.user = session.text("UserName", site);
    site.localDir = session.text("LocalDirectory", site);
    site.remoteDir = session.text("RemoteDirectory", site);

    if (session.raw("PasswordPlain")) {
        site.password = SitePassword::stored(session.text("PasswordPlain", site));
        if (site.password.text.isEmpty()) {
            site.password = SitePassword::missing(SiteReasons::noPassword());
        }
    } else if (const auto hex = session.raw("Password")) {
        site.password = masterPassword
                            ? SitePassword::unreadable(QStringLiteral(
                                  "パスワードが WinSCP のマスターパスワードで暗号化されています"))
                            : WinScpPassword::read(*hex, site.user.text, site.host.text);
    } else {
        site.password = SitePassword::missing(SiteReasons::noPassword());
    }
    return site;
}

bool IsSession(const IniFile::Section& section) {
    return section.name.toLower().startsWith(kSessionPrefix);
}

} // namespace

bool WinScpReader::unescape(const QByteArray& escaped, QByteArray* out) {
    return UnescapeHex(escaped, '%', false, out);
}

bool WinScpReader::read(const QByteArray& bytes, SiteList* out, QString* error) {
    const IniFile ini = IniFile::parse(bytes);
    const IniFile::Section* defaults = nullptr;
    bool isWinScp = false;
    for (const IniFile::Section& section : ini.sections()) {
        const QByteArray lower = section.name.toLower();
        if (lower.startsWith(kSessionPrefix) || lower.startsWith("configuration\\")) {
            isWinScp = true;
        }
        QByteArray name;
        if (IsSession(section) && unescape(section.name.mid(kSessionPrefix.size()), &name) &&
            name == kDefaultSettings) {
            defaults = &section;
        }
    }
    if (!isWinScp) {
        *error = QStringLiteral("WinSCP の設定ファイル（WinSCP.ini）ではありません");
        return false;
    }
    const IniFile::Section* security = ini.section("Configuration\\Security");
    const bool masterPassword =
        security && security->value("UseMasterPassword").value_or("0").trimmed() == "1";

    SiteList list;
    list.format = SiteListFormat::WinScp;
    for (const IniFile::Section& section : ini.sections()) {
        if (IsSession(section) && &section != defaults) {
            list.sites.push_back(ReadSession(section, defaults, masterPassword));
        }
    }
    *out = std::move(list);
    return true;
}

} // namespace tpconf
