#include "Application.h"
#include "Forms.h"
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
        CreateForms();
        frmMain->show();
        const int rc = app.exec();
        DestroyForms();
        return rc;
    } catch (const std::exception& e) {
        Application::showException(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
