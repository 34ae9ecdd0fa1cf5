#pragma once

#include "FileStamp.h"

#include <QByteArray>
#include <QString>

namespace tpconf {

// What a recovery file says of the hosts it holds, kept in a small file beside them: the
// host data file they belong to, whether they were unsaved, and that file as it was when
// it was opened or last saved. The hosts themselves stay a plain host data file, so
// `tpd check` and `tpd salvage` read them as they are.
struct RecoveryHeader {
    // Empty for a list that was never saved. Read back only as an absolute path of a host
    // data file (*.TPD); any other name is read as none.
    QString fileName;
    bool unsaved = true;
    int hosts = 0;
    // When the hosts were last changed, in milliseconds since the epoch (UTC); 0 in a
    // header written before it was kept, which then goes by the recovery file's own time.
    long long changed = 0;
    FileStamp opened;

    QByteArray toJson() const;
    // False, with `header` left as it was, for text that is no header of ours.
    static bool fromJson(const QByteArray& text, RecoveryHeader* header);
};

} // namespace tpconf
