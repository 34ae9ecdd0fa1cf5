// The Tools menu: checking hosts against their FTP servers.
#include "frmMain.h"

#include "Platform.h"
#include "ServerCheckDialog.h"

void TfrmMain::Verify1Click() {
    if (document_.hosts().count() == 0) {
        tpconf::ShowMessage(QStringLiteral("ホストデータがありません"));
        return;
    }
    // The dialog only reads the hosts; a check changes nothing in the document.
    TServerCheckDialog dialog(document_.hosts(), SelectedHostIndex(), ServerOptions, this);
    dialog.exec();
}
