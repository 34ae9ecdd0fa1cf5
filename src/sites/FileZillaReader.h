#pragma once

#include "SourceSite.h"

#include <QByteArray>
#include <QString>

namespace tpconf {

// Reads FileZilla's sitemanager.xml: every <Server>, in document order, with the names of
// the <Folder> elements it sits in.
class FileZillaReader {
public:
    // False, with the reason in `error`, when the bytes are not such a file or the XML is
    // damaged; `out` is then left as it was.
    static bool read(const QByteArray& bytes, SiteList* out, QString* error);
};

} // namespace tpconf
