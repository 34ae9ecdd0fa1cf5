#include "frmMain.h"

#include "HostDataFile.h"
#include "Platform.h"
#include "ProgramFolder.h"

#include <algorithm>

namespace {

// A host data file is known by its name alone: the part from the last dot of the last
// path element on, in any mix of cases, must be ".TPD". "x.tpd.bak" and "x" are not.
bool isHostDataFileName(const QString& path) {
    const int elementStart = static_cast<int>(std::max({path.lastIndexOf(QLatin1Char('/')),
                                                        path.lastIndexOf(QLatin1Char('\\')),
                                                        path.lastIndexOf(QLatin1Char(':'))})) +
                             1;
    const int dot = static_cast<int>(path.lastIndexOf(QLatin1Char('.')));
    if (dot < elementStart) {
        return false;
    }
    return path.mid(dot).toUpper() == QLatin1String(".TPD");
}

bool refuseUnlessHostDataFileName(const QString& path) {
    if (isHostDataFileName(path)) {
        return false;
    }
    tpconf::ShowMessage(path + QStringLiteral("はタイドプルのファイルではありません"));
    return true;
}

tpconf::Platform::FileDialogOptions hostDataFileDialog() {
    return {QStringLiteral("タイドプルホストデータ|*.TPD"), QStringLiteral("TPD"),
            tpconf::ProgramFolder::path()};
}

} // namespace

void TfrmMain::New1Click() {
    // Called off when the user cancels, or when Yes was meant to save and nothing was
    // written.
    if (!FormCloseQuery()) {
        return;
    }
    ClearAll();
    Modified = false;
    DataFileName.clear();
    LastHostIndex = -1;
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
    if (refuseUnlessHostDataFileName(path)) {
        return;
    }
    const QString previous = DataFileName;
    DataFileName = path;
    QString error;
    if (!LoadFromFile(&error)) {
        // Nothing on screen has changed; the hosts being edited are still there.
        DataFileName = previous;
        tpconf::ShowMessage(path + QStringLiteral("を開けませんでした。\n") + error);
        return;
    }
    if (!Hosts.isEmpty()) {
        ShowHostList();
        ShowHost(0);
    }
    Modified = false;
}

TfrmMain::SaveOutcome TfrmMain::Save1Click() {
    if (Hosts.isEmpty()) {
        tpconf::ShowMessage(QStringLiteral("ホストデータがありません"));
        return SaveOutcome::NothingToSave;
    }
    if (DataFileName.isEmpty()) {
        return As1Click();
    }
    QString error;
    if (!SaveToFile(&error)) {
        tpconf::ShowMessage(DataFileName + QStringLiteral("に保存できませんでした。\n") + error);
        return SaveOutcome::NotWritten;
    }
    return SaveOutcome::Written;
}

TfrmMain::SaveOutcome TfrmMain::As1Click() {
    if (Hosts.isEmpty()) {
        tpconf::ShowMessage(QStringLiteral("ホストデータがありません"));
        return SaveOutcome::NothingToSave;
    }
    const QString path = tpconf::Platform::instance().saveFileName(this, hostDataFileDialog());
    if (path.isEmpty() || refuseUnlessHostDataFileName(path)) {
        return SaveOutcome::NotWritten;
    }
    // The file name changes only once the file is written: after a failure, Save goes on
    // writing to the file the hosts came from.
    const QString previous = DataFileName;
    DataFileName = path;
    QString error;
    if (!SaveToFile(&error)) {
        DataFileName = previous;
        tpconf::ShowMessage(path + QStringLiteral("に保存できませんでした。\n") + error);
        return SaveOutcome::NotWritten;
    }
    return SaveOutcome::Written;
}

void TfrmMain::Exit1Click() {
    close();
}

bool TfrmMain::SaveToFile(QString* error) {
    if (!tpconf::HostDataFile::save(DataFileName, Hosts, error)) {
        return false;
    }
    Modified = false;
    return true;
}

bool TfrmMain::LoadFromFile(QString* error) {
    tpconf::HostList loaded;
    if (!tpconf::HostDataFile::load(DataFileName, loaded, error)) {
        return false;
    }
    ClearAll();
    Hosts.swap(loaded);
    return true;
}
