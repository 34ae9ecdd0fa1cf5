#include "frmMain.h"

#include "HostDataFile.h"
#include "Messages.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "RecoveryWriter.h"
#include "SiteImport.h"
#include "SiteImportDialog.h"
#include "SiteListReader.h"
#include "VersionKeeper.h"

#include <QDir>
#include <QFileInfo>

namespace {

// When Open is given a file that the import reads (another program's site list), its
// message says where it can be brought in; empty otherwise. A regular file only: the
// window would wait for good on a named pipe that nobody writes.
QString importHint(const QString& path) {
    const auto format =
        tpconf::SiteListReader::detectFile(path, tpconf::SmallFile::Source::RegularFile);
    return format && *format != tpconf::SiteListFormat::Tpd
               ? QStringLiteral("\n他のソフトから取り込み(I) で取り込めます")
               : QString();
}

bool refuseUnlessHostDataFileName(const QString& path, bool opening = false) {
    if (tpconf::HostDataFile::hasHostDataName(path)) {
        return false;
    }
    tpconf::ShowMessage(path + QStringLiteral("はタイドプルのファイルではありません") +
                        (opening ? importHint(path) : QString()));
    return true;
}

tpconf::Platform::FileDialogOptions hostDataFileDialog() {
    return {QStringLiteral("タイドプルホストデータ|*.TPD"),
            QStringLiteral("TPD"),
            tpconf::ProgramFolder::path(),
            {}};
}

// Site lists are found by their content; the filters only help to find them. The first
// one shows the usual names of all three.
tpconf::Platform::FileDialogOptions siteListFileDialog() {
    using tpconf::SiteListFormat;
    tpconf::Platform::FileDialogOptions options;
    options.filter =
        QStringLiteral("サイトリスト (sitemanager.xml WinSCP.ini ffftp.ini *.xml *.ini)");
    for (SiteListFormat format : {SiteListFormat::FileZilla, SiteListFormat::WinScp,
                                  SiteListFormat::Ffftp, SiteListFormat::Tpd}) {
        options.moreFilters << tpconf::SiteListFileFilter(format);
    }
    options.moreFilters << QStringLiteral("すべてのファイル (*)");
    options.initialFolder = QDir::homePath();
    return options;
}

} // namespace

void TfrmMain::New1Click() {
    // Called off when the user cancels, or when Yes was meant to save and nothing was
    // written.
    if (!FormCloseQuery()) {
        return;
    }
    // An empty document: no hosts, no file name, no host shown, nothing to undo.
    ClearAll();
    document_.clear();
}

void TfrmMain::Open1Click() {
    // Opening replaces the hosts being edited, so unsaved changes get the same question
    // as New and closing.
    if (!FormCloseQuery()) {
        return;
    }
    const QString path = tpconf::Platform::instance().openFileName(this, hostDataFileDialog());
    if (path.isEmpty()) {
        return;
    }
    OpenFile(path);
}

void TfrmMain::OpenFile(const QString& path) {
    if (refuseUnlessHostDataFileName(path, /*opening=*/true)) {
        return;
    }
    QString error;
    if (!LoadFromFile(path, &error)) {
        // Nothing on screen has changed; the hosts being edited are still there.
        tpconf::ShowMessage(path + QStringLiteral("を開けませんでした。\n") + error +
                            importHint(path));
        OfferSalvage(path);
        return;
    }
    if (!document_.hosts().isEmpty()) {
        ShowHostList();
        ShowHost(0);
    }
}

TfrmMain::SaveOutcome TfrmMain::Save1Click() {
    if (document_.hosts().isEmpty()) {
        tpconf::ShowMessage(QStringLiteral("ホストデータがありません"));
        return SaveOutcome::NothingToSave;
    }
    if (document_.fileName().isEmpty()) {
        return As1Click();
    }
    const QString path = document_.fileName();
    // Someone else's change since this window opened or saved the file is not written
    // over unasked; after No, the edits stay and 別名で保存 is the way out.
    if (!openedFile_.mayOverwrite(this, path)) {
        return SaveOutcome::NotWritten;
    }
    QString error;
    if (!SaveToFile(path, &error)) {
        tpconf::ShowMessage(path + QStringLiteral("に保存できませんでした。\n") + error);
        return SaveOutcome::NotWritten;
    }
    return SaveOutcome::Written;
}

TfrmMain::SaveOutcome TfrmMain::As1Click() {
    if (document_.hosts().isEmpty()) {
        tpconf::ShowMessage(QStringLiteral("ホストデータがありません"));
        return SaveOutcome::NothingToSave;
    }
    const QString path = tpconf::Platform::instance().saveFileName(this, hostDataFileDialog());
    if (path.isEmpty() || refuseUnlessHostDataFileName(path)) {
        return SaveOutcome::NotWritten;
    }
    // The file name changes only once the file is written: after a failure, Save goes on
    // writing to the file the hosts came from.
    QString error;
    if (!SaveToFile(path, &error)) {
        tpconf::ShowMessage(path + QStringLiteral("に保存できませんでした。\n") + error);
        return SaveOutcome::NotWritten;
    }
    return SaveOutcome::Written;
}

void TfrmMain::OfferSalvage(const QString& path) {
    tpconf::HostList hosts;
    tpconf::SalvageReport report;
    QString error;
    // A file that cannot be read at all has nothing to give, and its message said why.
    if (!tpconf::HostDataFile::salvage(path, hosts, &report, &error) || hosts.isEmpty()) {
        return;
    }
    if (!tpconf::Messages::AskToOpenSalvaged(this, hosts.count())) {
        return;
    }
    // A new list, tied to no file: Save asks for a name, so the damaged file (which
    // still holds what could not be read) is never overwritten unasked. The hosts are
    // not what any file holds, so they count as unsaved.
    ShowNoHost();
    document_.clear();
    document_.reset(std::move(hosts), /*unsaved=*/true);
    ShowHostList();
    ShowHost(0);
}

void TfrmMain::Import1Click() {
    if (tpconf::SiteImport::room(document_.hosts()) == 0) {
        tpconf::Messages::Show(tpconf::Messages::kHostsFull);
        return;
    }
    const QString path = tpconf::Platform::instance().openFileName(this, siteListFileDialog());
    if (path.isEmpty()) {
        return;
    }
    tpconf::SiteList list;
    QString error;
    if (tpconf::SiteListReader::readFile(path, tpconf::SmallFile::Source::RegularFile, std::nullopt,
                                         &list, &error) != tpconf::SiteListReader::Result::Ok) {
        tpconf::ShowMessage(path + QStringLiteral("から取り込めませんでした。\n") + error);
        return;
    }
    const QString fileName = QFileInfo(path).fileName();
    if (list.sites.empty()) {
        tpconf::ShowMessage(QStringLiteral("「%1」にはサイトがありません").arg(fileName));
        return;
    }
    // The dialog makes the one step; the window shows it as it shows every added host.
    TSiteImportDialog dialog(document_, fileName, tpconf::SiteImport(std::move(list)), this);
    dialog.exec();
}

void TfrmMain::Exit1Click() {
    close();
}

bool TfrmMain::SaveToFile(const QString& path, QString* error) {
    // What the save writes over is kept first (once: most often it is the last version
    // kept), and then what it wrote, so that a saved mistake can be taken back.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    if (QFileInfo(path).isFile()) {
        versionKeeper_->keepBeforeOverwrite(absolute);
    }
    // On success the path is the document's file name and its state the saved one.
    if (!document_.save(path, error)) {
        return false;
    }
    versionKeeper_->keepWritten(absolute);
    openedFile_.remember(path);
    if (recoveryWriter_) {
        recoveryWriter_->discard();
    }
    updateChangedMark();
    return true;
}

bool TfrmMain::LoadFromFile(const QString& path, QString* error) {
    if (!document_.load(path, error)) {
        return false;
    }
    openedFile_.remember(path);
    updateChangedMark();
    // The hosts on screen are gone; whoever opened the file shows the new ones.
    ShowNoHost();
    return true;
}
