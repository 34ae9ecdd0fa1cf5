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
    // compare with; its dialog asked already.
    if (path.isEmpty() || path != path_ || !stamp_.exists) {
        return true;
    }
    if (stamp_.compare(path) != FileStamp::Comparison::Changed) {
        return true;
    }
    const QString text =
        QStringLiteral("「%1」は開いた後でほかのプログラムに変更されています。上書きしますか？")
            .arg(QDir::toNativeSeparators(path));
    return Platform::instance().messageBox(owner, text, QStringLiteral("Tidepull!"),
                                           Platform::Buttons::YesNo) == Platform::Answer::Yes;
}

bool OpenedFile::changedElsewhere(const QString& path) {
    if (path.isEmpty() || path != path_ || !stamp_.exists) {
        return false;
    }
    if (!seenChanged_) {
        seenChanged_ = stamp_.compare(path) == FileStamp::Comparison::Changed;
    }
    return seenChanged_;
}

} // namespace tpconf
