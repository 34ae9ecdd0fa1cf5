#include "OpenedFile.h"

#include "Platform.h"

#include <QDir>

namespace tpconf {

void OpenedFile::remember(const QString& path) {
    adopt(path, FileStamp::of(path));
}

void OpenedFile::adopt(const QString& path, const FileStamp& stamp) {
    path_ = path;
    stamp_ = stamp;
    seenChanged_ = false;
}

bool OpenedFile::mayOverwrite(QWidget* owner, const QString& path) const {
    // A file this window never read or wrote (a name given in Save As) has nothing to
    // compare with; its dialog asked already. A file that was not there when it was
    // opened (hosts brought back from a recovery file) and is there now is someone
    // else's, and asked about.
    if (path.isEmpty() || path != path_) {
        return true;
    }
    if (stamp_.compare(path) != FileStamp::Comparison::Changed) {
        return true;
    }
    const QString text =
        QStringLiteral("「%1」は開いた後でほかのプログラムに変更されています。上書きしますか？")
            .arg(QDir::toNativeSeparators(path));
    // Enter answers いいえ: writing over someone else's change is what cannot be undone.
    return Platform::instance().messageBox(owner, text, QStringLiteral("Tidepull!"),
                                           Platform::Buttons::YesNo,
                                           Platform::Answer::No) == Platform::Answer::Yes;
}

bool OpenedFile::changedElsewhere(const QString& path) {
    if (path.isEmpty() || path != path_) {
        return false;
    }
    if (!seenChanged_) {
        seenChanged_ = stamp_.compare(path) == FileStamp::Comparison::Changed;
    }
    return seenChanged_;
}

} // namespace tpconf
