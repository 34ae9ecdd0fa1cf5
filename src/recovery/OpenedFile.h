#pragma once

#include "FileStamp.h"

#include <QString>

class QWidget;

namespace tpconf {

// The host data file as this window last opened or saved it, so that a change made by
// someone else since (another window, `tpd import`, a copy from a colleague) is neither
// written over unasked nor passed over in silence. Nothing is ever reloaded here.
class OpenedFile {
public:
    // After an open or a save: the file as it is now.
    void remember(const QString& path);
    // Hosts brought back from a recovery file: the file as it was when they were opened.
    void adopt(const QString& path, const FileStamp& stamp);

    const QString& path() const { return path_; }
    const FileStamp& stamp() const { return stamp_; }

    // Before the hosts are written over `path` (上書き保存): true to go on. A file changed
    // since it was opened or saved gets the question, as does a path that became or stopped
    // being a link, or a file where there was none; a file that is gone is simply written.
    // Its default answer is いいえ.
    bool mayOverwrite(QWidget* owner, const QString& path) const;

    // Whether `path`, the file being edited, changed since; once seen, it stays so until the
    // next open or save.
    bool changedElsewhere(const QString& path);

private:
    QString path_;
    FileStamp stamp_;
    bool seenChanged_ = false;
};

} // namespace tpconf
