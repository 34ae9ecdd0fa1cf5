#pragma once

#include "HostRecord.h"
#include "SiteListFormat.h"
#include "SiteText.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace tpconf {

// How a site's password was found in its file.
struct SitePassword {
    enum class Kind {
        Stored,        // `text` is the password
        Anonymous,     // an anonymous log-on: the record gets "anonymous@"
        Missing,       // none stored; `reason` says why
        Unreadable,    // stored, but it cannot be read; `reason` says why
        FfftpEncrypted // FFFTP's AES form: read with the master password when evaluated
    };
    Kind kind = Kind::Missing;
    SiteText text;
    QString reason;
    QByteArray iv;     // FfftpEncrypted
    QByteArray cipher; // FfftpEncrypted

    static SitePassword stored(SiteText text) {
        SitePassword p;
        p.kind = Kind::Stored;
        p.text = std::move(text);
        return p;
    }
    static SitePassword anonymous() {
        SitePassword p;
        p.kind = Kind::Anonymous;
        return p;
    }
    static SitePassword missing(const QString& reason) {
        SitePassword p;
        p.reason = reason;
        return p;
    }
    static SitePassword unreadable(const QString& reason) {
        SitePassword p;
        p.kind = Kind::Unreadable;
        p.reason = reason;
        return p;
    }
};

// One site as a reader found it, before it is checked against the fields of a record.
struct SourceSite {
    QStringList folders; // the folders it sits in, outermost first
    SiteText name;
    SiteText host;
    SiteText user;
    SitePassword password;
    SiteText remoteDir;
    SiteText localDir;
    // Why it cannot become a host, when the reader already knows: a group or folder, not
    // FTP, a port other than 21, a value that cannot be read. Empty otherwise.
    QString leftOut;
};

// Everything read from one site list file.
struct SiteList {
    SiteListFormat format = SiteListFormat::FileZilla;
    std::vector<SourceSite> sites;
    // Extensions that every imported host transfers as ASCII (FFFTP's text-file list).
    QStringList asciiExtensions;
    // Things in the file that no host takes over, for the user to know (one line each).
    QStringList notes;
    // FFFTP: the encoding of the texts, which is also that of the encrypted passwords and
    // the master password.
    bool textIsUtf8 = true;
    // A host data file: its hosts, one per site in the same order, taken over whole and
    // byte for byte. The sites only show them.
    std::shared_ptr<const HostList> hosts;
};

} // namespace tpconf
