#include "Application.h"
#include "EXTEdit.h"
#include "FileEdit.h"
#include "HostEdit.h"
#include "frmAbout.h"
#include "frmHelp.h"
#include "frmMain.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

// Without a display Qt would abort with a message about platform plugins; say plainly
// what is missing and how to start anyway.
bool displayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char** argv) {
    if (!displayAvailable()) {
        std::fputs("TPConf needs a display and none was found; start it under Xvfb with: "
                   "xvfb-run -a TPConf\n",
                   stderr);
        return 1;
    }
    Application app(argc, argv);
    try {
        // The windows are created in this order; the main window's creation shows the
        // splash and reads the layout before the dialogs place themselves from it.
        auto* mainWindow = new TfrmMain();
        HostEdit = new THostEdit(mainWindow);
        FileEdit = new TFileEdit(mainWindow);
        EXTEdit = new TEXTEdit(mainWindow);
        frmAbout = new TfrmAbout();
        frmHelp = new TfrmHelp();
        mainWindow->show();
        const int rc = app.exec();
        delete frmHelp;
        delete frmAbout;
        delete mainWindow;
        return rc;
    } catch (const std::exception& e) {
        Application::showException(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
