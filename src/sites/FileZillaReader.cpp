/*
 * Turns the bytes of a site manager file into SourceSite records in one forward pass over the XML.
 * Reader walks the folders, readServer gathers the raw element texts of one server, and MakeSite
 * converts and judges them. A server that cannot become a host stays in the list with its reason
 * in leftOut, while a wrong root, damaged XML or too deep nesting fails the whole read. The
 * walking methods share one stream position, so each must consume exactly the element it was
 * entered for.
 */
#include "FileZillaReader.h"

#include "FileZillaSafePath.h"
#include "SiteReasons.h"

#include <QXmlStreamReader>

namespace tpconf {

namespace {

// Real site managers nest a few folders; far deeper is a damaged or hostile file.
constexpr int kMaxFolderDepth = 100;

// FileZilla's protocol numbers (the ones an FTP host of ours can be).
constexpr int kFtp = 0; // FTP, with TLS when the server offers it
constexpr int kSftp = 1;
constexpr int kFtps = 3;  // implicit TLS
constexpr int kFtpes = 4; // explicit TLS, required
constexpr int kPlainFtp = 6;

// The numbers <Logontype> holds. MakeSite switches on a plain int, because the file may hold a
// number outside this list.
enum LogonType { Anonymous = 0, Normal = 1, Ask = 2, Interactive = 3, Account = 4, KeyFile = 5 };

// The child elements of one <Server> that a host takes over.
struct ServerElements {
    QString ownText; // the name in older files
    // Optional, so that an absent element can take a default while an empty one is judged as
    // written.
    std::optional<QString> name, host, port, protocol, logonType, user, pass, localDir, remoteDir;
    QString passEncoding;
};

// Keeps the first reason given, so the order of the checks in MakeSite decides which one the user
// sees.
void LeaveOut(SourceSite& site, const QString& reason) {
    if (site.leftOut.isEmpty()) {
        site.leftOut = reason;
    }
}

// Nothing for an absent element, so callers can add their default with value_or; -1 for text that
// is no int. An empty <Port> thus becomes -1 and is refused as a bad port, not taken for 21.
std::optional<int> Number(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::optional<int>(-1);
}

// An absent <Pass> is a missing password, but an empty one without an encoding is a stored empty
// password. Each failure gives a password state with its reason and does not leave the site out.
SitePassword ReadPass(const ServerElements& e) {
    if (!e.pass) {
        return SitePassword::missing(SiteReasons::noPassword());
    }
    if (e.passEncoding.isEmpty()) {
        return SitePassword::stored(SiteText::unicode(*e.pass));
    }
    // Decoding is strict: by default Qt skips characters outside the base64 alphabet, which would
    // turn damaged text into a wrong password. "YWJj" gives "abc"; "YW*j" is reported as
    // unreadable.
    if (e.passEncoding == QLatin1String("base64")) {
        const auto decoded = QByteArray::fromBase64Encoding(
            e.pass->trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        QString text;
        if (!decoded || !DecodeUtf8(*decoded, &text)) {
            return SitePassword::unreadable(SiteReasons::unreadablePassword());
        }
        return SitePassword::stored(SiteText::unicode(text));
    }
    if (e.passEncoding == QLatin1String("crypt")) {
        return SitePassword::unreadable(
            QStringLiteral("パスワードが FileZilla のマスターパスワードで暗号化されています"));
    }
    return SitePassword::unreadable(
        QStringLiteral("パスワードの形式「%1」を読めません").arg(e.passEncoding.left(20)));
}

// Never fails: a site that is left out still gets its name, host and user, so it can be shown with
// its reason. The caller checks for an empty host afterwards.
SourceSite MakeSite(const ServerElements& e, const QStringList& folders) {
    SourceSite site;
    site.folders = folders;
    site.host = SiteText::unicode(e.host.value_or(QString()));
    QString name = e.name.value_or(QString());
    if (name.isEmpty()) {
        name = e.ownText.trimmed();
    }
    // FileZilla itself shows a site without a name by its host.
    site.name = name.isEmpty() ? site.host : SiteText::unicode(name);
    site.localDir = SiteText::unicode(e.localDir.value_or(QString()));

    // An absent protocol counts as FTP. Text that is no number arrives as -1, reaches the last
    // branch and is quoted there as the file had it.
    const int protocol = Number(e.protocol).value_or(kFtp);
    if (protocol == kSftp) {
        LeaveOut(site, SiteReasons::notFtp(QStringLiteral("SFTP")));
    } else if (protocol == kFtps) {
        LeaveOut(site, SiteReasons::tlsRequired(QStringLiteral("FTPS")));
    } else if (protocol == kFtpes) {
        LeaveOut(site, SiteReasons::tlsRequired(QStringLiteral("FTPES")));
    } else if (protocol != kFtp && protocol != kPlainFtp) {
        LeaveOut(
            site,
            SiteReasons::notFtp(
                QStringLiteral("プロトコル番号 %1").arg(e.protocol.value_or(QString()).left(20))));
    }

    // Just port 21 passes. "2121" is valid but left out with the port named, while "0", "70000"
    // and "abc" (-1) are bad ports.
    const int port = Number(e.port).value_or(21);
    if (port < 1 || port > 65535) {
        LeaveOut(site, SiteReasons::badPort(e.port.value_or(QString())));
    } else if (port != 21) {
        LeaveOut(site, SiteReasons::port(port));
    }

    const QString user = e.user.value_or(QString());
    // Without a log-on type the user name decides: none means anonymous, otherwise a normal
    // log-on. A type that is no number becomes -1 and ends in the default case.
    const int logon = Number(e.logonType).value_or(user.isEmpty() ? Anonymous : Normal);
    switch (logon) {
    case Anonymous:
        site.user = SiteText::unicode(QStringLiteral("anonymous"));
        site.password = SitePassword::anonymous();
        break;
    case Normal:
    case Account:
        site.user = SiteText::unicode(user);
        site.password = ReadPass(e);
        if (logon == Account) {
            LeaveOut(site, SiteReasons::account());
        }
        break;
    case Ask:
        site.user = SiteText::unicode(user);
        site.password = SitePassword::missing(
            QStringLiteral("パスワードが保存されていません（接続のたびに尋ねる設定です）"));
        break;
    case Interactive:
        site.user = SiteText::unicode(user);
        site.password = SitePassword::missing(
            QStringLiteral("パスワードが保存されていません（対話型ログオンです）"));
        break;
    case KeyFile:
        site.user = SiteText::unicode(user);
        LeaveOut(site, QStringLiteral("鍵ファイルでログオンするサイトです"));
        break;
    default:
        site.user = SiteText::unicode(user);
        LeaveOut(site, QStringLiteral("ログオンの種類「%1」を読めません")
                           .arg(e.logonType.value_or(QString()).left(20)));
        break;
    }

    // An empty element gives the empty folder and the site stays importable; a damaged safe path
    // leaves it out, so that it does not silently open in another folder.
    if (e.remoteDir) {
        if (const auto path = FileZillaSafePath::toUnixPath(e.remoteDir->trimmed())) {
            site.remoteDir = SiteText::unicode(*path);
        } else {
            LeaveOut(
                site,
                QStringLiteral("初期ディレクトリー「%1」を読めません").arg(e.remoteDir->left(60)));
        }
    }
    return site;
}

// Good for one read: the stream moves forward only, and a successful read moves the collected
// sites out.
class Reader {
public:
    explicit Reader(const QByteArray& bytes) : xml_(bytes) {}

    bool read(SiteList* out, QString* error) {
        // Without a root element it is no XML at all, so no damaged FileZilla file either.
        if (!xml_.readNextStartElement() || xml_.name() != QLatin1String("FileZilla3")) {
            *error = QStringLiteral("FileZilla のサイトマネージャーのファイル（sitemanager.xml）"
                                    "ではありません");
            return false;
        }
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("Servers")) {
                readChildren(0);
            } else {
                // Without this the loop would descend into the unknown element and could take a
                // <Servers> nested in it for the real one.
                xml_.skipCurrentElement();
            }
        }
        // The depth limit raises a stream error too, so hasError() alone cannot tell it from
        // damaged XML; tooDeep_ keeps the two messages apart.
        if (!tooDeep_ && xml_.hasError()) {
            *error = damage();
            return false;
        }
        if (tooDeep_) {
            *error =
                QStringLiteral("フォルダーの入れ子が深すぎます（%1 段まで）").arg(kMaxFolderDepth);
            return false;
        }
        // Reached after the checks have passed, which is what keeps `out` untouched on failure.
        out->format = SiteListFormat::FileZilla;
        out->sites = std::move(sites_);
        return true;
    }

private:
    QString damage() const {
        return QStringLiteral("XML として読めません（%1 行 %2 桁）: %3")
            .arg(xml_.lineNumber())
            .arg(xml_.columnNumber())
            .arg(xml_.errorString());
    }

    // The children of <Servers> or of a <Folder>, up to its end tag. The folder's own text
    // is its name.
    void readChildren(int depth) {
        // Sites from this index on were read inside this element, those of its subfolders
        // included.
        const std::size_t firstSite = sites_.size();
        QString ownText;
        // atEnd() is also true after an error, so damaged XML ends the loops at every folder level
        // and read() reports it.
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            // This is the element's own end tag, because each branch below consumes its child up
            // to and including the child's end tag.
            if (token == QXmlStreamReader::EndElement) {
                break;
            }
            if (token == QXmlStreamReader::Characters) {
                // Text comes in pieces, split by child elements, so it is collected here and
                // trimmed at the end.
                ownText += xml_.text();
            } else if (token == QXmlStreamReader::StartElement) {
                if (xml_.name() == QLatin1String("Server")) {
                    readServer();
                } else if (xml_.name() == QLatin1String("Folder")) {
                    // Checked before recursing, which also bounds the call stack. <Servers> is
                    // depth 0, so 100 nested folders pass and the 101st is refused.
                    if (depth >= kMaxFolderDepth) {
                        tooDeep_ = true;
                        xml_.raiseError(QStringLiteral("too deep"));
                        return;
                    }
                    // A placeholder that gives each site below a slot for this folder, whose name
                    // is known for certain at its end tag.
                    folders_.append(QString());
                    readChildren(depth + 1);
                    folders_.removeLast();
                } else {
                    xml_.skipCurrentElement();
                }
            }
        }
        // FileZilla writes a folder's name before its sites; where it came later, the
        // sites read so far get it now.
        if (depth > 0) {
            const QString name = ownText.trimmed();
            for (std::size_t i = firstSite; i < sites_.size(); ++i) {
                // With a site in B inside A, the site starts with two empty names; the end of B
                // (depth 2) sets slot 1, then the end of A (depth 1) sets slot 0.
                sites_[i].folders[depth - 1] = name;
            }
        }
    }

    // Entered just after the start tag of <Server>. On damaged XML a half-read site may be added,
    // which does no harm because read() then fails and drops the list.
    void readServer() {
        ServerElements e;
        while (!xml_.atEnd()) {
            const auto token = xml_.readNext();
            if (token == QXmlStreamReader::EndElement) {
                break;
            }
            if (token == QXmlStreamReader::Characters) {
                e.ownText += xml_.text();
                continue;
            }
            if (token != QXmlStreamReader::StartElement) {
                continue;
            }
            // Name and attribute are copied first, because readElementText moves the stream on to
            // the end tag.
            const QString element = xml_.name().toString();
            const QString encoding = xml_.attributes().value(QLatin1String("encoding")).toString();
            // Runs for unknown elements as well, so a <Name> nested in one is not taken for the
            // server's own. Skipping children also avoids the error Qt would otherwise raise for
            // them.
            const QString text = xml_.readElementText(QXmlStreamReader::SkipChildElements);
            if (element == QLatin1String("Name")) {
                e.name = text;
            } else if (element == QLatin1String("Host")) {
                e.host = text;
            } else if (element == QLatin1String("Port")) {
                e.port = text;
            } else if (element == QLatin1String("Protocol")) {
                e.protocol = text;
            } else if (element == QLatin1String("Logontype")) {
                e.logonType = text;
            } else if (element == QLatin1String("User")) {
                e.user = text;
            } else if (element == QLatin1String("Pass")) {
                e.pass = text;
                e.passEncoding = encoding;
            } else if (element == QLatin1String("LocalDir")) {
                e.localDir = text;
            } else if (element == QLatin1String("RemoteDir")) {
                e.remoteDir = text;
            }
        }
        SourceSite site = MakeSite(e, folders_);
        if (site.host.isEmpty()) {
            LeaveOut(site, SiteReasons::noHost());
        }
        sites_.push_back(std::move(site));
    }

    QXmlStreamReader xml_;
    // One entry per open folder, so its size equals the depth readChildren is at.
    QStringList folders_;
    std::vector<SourceSite> sites_;
    bool tooDeep_ = false;
};

} // namespace

bool FileZillaReader::read(const QByteArray& bytes, SiteList* out, QString* error) {
    return Reader(bytes).read(out, error);
}

} // namespace tpconf
