#include "frmMain.h"

#include "HistoryDialog.h"
#include "SystemFolders.h"

#include <QFileInfo>

void TfrmMain::History1Click() {
    if (document_.fileName().isEmpty()) {
        return;
    }
    // The versions are kept under the path the saves gave them: the absolute one.
    tpconf::HistoryDialog dialog(
        tpconf::systemfolders::UserStateFolder(),
        QFileInfo(document_.fileName()).absoluteFilePath(), document_.hosts(),
        [this](tpconf::HostList hosts) {
            // One step, undone like any edit; nothing is written until the user saves.
            document_.replaceAllHosts(std::move(hosts), QStringLiteral("履歴から戻す"));
        },
        this);
    dialog.exec();
}
