/*
 * Streams the host list into site manager XML. Each host is decoded from its CP932 fields and
 * checked before its element is opened, since a stream writer cannot take back what it has
 * written. Problems with one host become a note and do not stop the rest.
 */
#include "FileZillaWriter.h"

#include "Cp932.h"
#include "FileZillaSafePath.h"

#include <QXmlStreamWriter>

namespace tpconf {

namespace {

// Characters XML 1.0 can hold and gives back unchanged: no control characters (a CR
// would come back as a LF), no unpaired surrogates, no U+FFFE and U+FFFF.
bool XmlKeeps(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Tab and line feed are refused along with the other control characters. A low surrogate
        // met here has no high one before it, since valid pairs are stepped over below.
        const char16_t c = text[i].unicode();
        if (c < 0x20 || c == 0xFFFE || c == 0xFFFF || QChar::isLowSurrogate(c)) {
            return false;
        }
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text[i + 1].isLowSurrogate()) {
                return false;
            }
            ++i;
        }
    }
    return true;
}

} // namespace

// `notes` must point to a list, as it is used unchecked. Lines are appended, so what it already
// holds stays.
QByteArray FileZillaWriter::write(const HostList& hosts, bool revealPasswords, QStringList* notes) {
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("FileZilla3"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("3"));
    // The download tool and the local folders are Windows ones.
    xml.writeAttribute(QStringLiteral("platform"), QStringLiteral("windows"));
    xml.writeStartElement(QStringLiteral("Servers"));
    for (int i = 0; i < hosts.count(); ++i) {
        const HostRecord& host = hosts[i];
        const QString name = Cp932::fromField(host.Name);
        const QString hostName = Cp932::fromField(host.Host);
        const QString user = Cp932::fromField(host.UserID);
        const QString password = Cp932::fromField(host.Password);
        const QString localDir = Cp932::fromField(host.LocalDirectry);
        const QString remoteDir = Cp932::fromField(host.InitDirectry);
        // The password is checked even when it will not be written, so a control character in it
        // leaves the host out either way.
        if (!XmlKeeps(name) || !XmlKeeps(hostName) || !XmlKeeps(user) || !XmlKeeps(password) ||
            !XmlKeeps(localDir) || !XmlKeeps(remoteDir)) {
            notes->append(QStringLiteral("「%1」: XML に書けない文字（制御文字など）があるため"
                                         "書き出しません")
                              .arg(name));
            continue;
        }
        std::optional<QString> safePath;
        // An empty folder is no fault: the host gets no <RemoteDir> and no note.
        if (!remoteDir.isEmpty()) {
            QString written;
            safePath = FileZillaSafePath::fromUnixPath(remoteDir, &written);
            // A relative folder such as "pub" drops just the folder; the host itself is still
            // written.
            if (!safePath) {
                notes->append(QStringLiteral("「%1」: 初期ディレクトリー「%2」は / で始まらないため"
                                             "書き出しません")
                                  .arg(name, remoteDir));
            } else if (written != remoteDir) {
                // The note tells of changed slashes: "/a//b/" is written as "/a/b".
                notes->append(QStringLiteral("「%1」: 初期ディレクトリー「%2」を「%3」として"
                                             "書き出しました")
                                  .arg(name, remoteDir, written));
            }
        }
        xml.writeStartElement(QStringLiteral("Server"));
        xml.writeTextElement(QStringLiteral("Host"), hostName);
        // Port 21, protocol 0 and log-on type 1 are fixed, and they are values FileZillaReader
        // accepts without leaving the site out.
        xml.writeTextElement(QStringLiteral("Port"), QStringLiteral("21"));
        xml.writeTextElement(QStringLiteral("Protocol"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("Type"), QStringLiteral("0"));
        xml.writeTextElement(QStringLiteral("User"), user);
        // Without <Pass> the log-on type below still says normal, so FileZillaReader reports the
        // password as missing, not as empty.
        if (revealPasswords) {
            xml.writeStartElement(QStringLiteral("Pass"));
            xml.writeAttribute(QStringLiteral("encoding"), QStringLiteral("base64"));
            // The base64 covers the UTF-8 bytes, which is how ReadPass decodes it.
            xml.writeCharacters(QString::fromLatin1(password.toUtf8().toBase64()));
            xml.writeEndElement();
        }
        xml.writeTextElement(QStringLiteral("Logontype"), QStringLiteral("1"));
        xml.writeTextElement(QStringLiteral("Name"), name);
        if (!localDir.isEmpty()) {
            xml.writeTextElement(QStringLiteral("LocalDir"), localDir);
        }
        if (safePath) {
            xml.writeTextElement(QStringLiteral("RemoteDir"), *safePath);
        }
        xml.writeEndElement();
    }
    // Closes <Servers>, then the root element.
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

} // namespace tpconf
