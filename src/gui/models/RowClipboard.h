#pragma once

#include "HostRecord.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QMimeData;

namespace tpconf {

// Rows of one list as clipboard data and back. The program's own format holds the JSON
// that tpd export writes, with every text's stored bytes and the passwords, so that a
// paste in this or another TPConf gives back exactly the copied rows. Plain text holds a
// tab-separated table for a spreadsheet, without passwords. The data is marked so that
// clipboard histories do not keep it.
//
// What comes from the clipboard may have been made by anyone: it is checked as tpd import
// checks a file, and refused whole, with the reason, when anything is wrong.
class RowClipboard {
public:
    enum class Kind { None, Hosts, Files, Exts };

    static const QString kHostsType; // application/x-tpconf-hosts
    static const QString kFilesType; // application/x-tpconf-files
    static const QString kExtsType;  // application/x-tpconf-exts

    static std::unique_ptr<QMimeData> fromHosts(const std::vector<const HostRecord*>& hosts);
    static std::unique_ptr<QMimeData> fromFiles(const std::vector<const FileEntry*>& files);
    static std::unique_ptr<QMimeData> fromExts(const std::vector<const ExtEntry*>& exts);

    // Which rows the data holds in the program's own format; None for anything else.
    static Kind kind(const QMimeData* data);
    static Kind kind(const QStringList& formats);
    // The program's own type for rows of that kind.
    static const QString& typeOf(Kind kind);

    // The most bytes that rows of that kind can take in the program's own format. Data
    // larger than that is refused by its size, before it is read.
    static qsizetype maxBytes(Kind kind);

    // The rows, appended to `out` only when every one of them was accepted; otherwise
    // `error` says why, in a sentence for a message box. Data past maxBytes() is refused
    // unread.
    static bool toHosts(const QMimeData& data, HostList* out, QString* error);
    static bool toFiles(const QMimeData& data, std::vector<FileEntry>* out, QString* error);
    static bool toExts(const QMimeData& data, std::vector<ExtEntry>* out, QString* error);

    // Whether `adding` more rows fit into a list of `count` rows of that kind; when not,
    // `error` gets the message the list's other commands give at its limit.
    static bool fits(Kind kind, int count, int adding, QString* error);
};

} // namespace tpconf
