#include "AppFixture.h"

#include "Forms.h"
#include "ProgramFolder.h"
#include "frmLogo.h"
#include "frmMain.h"

#include <QFile>
#include <QTest>

AppFixture::AppFixture(bool showMainWindow) {
    tpconf::ProgramFolder::setOverride(programFolder.path());
    // Recovery files go to a folder of the test's own, unless the test chose one.
    if (!qEnvironmentVariableIsSet("XDG_STATE_HOME")) {
        qputenv("XDG_STATE_HOME", QFile::encodeName(stateFolder_.path()));
        ownStateFolder_ = true;
    }
    TfrmLogo::DisplayMs = 0;
    CreateForms();
    main = frmMain;
    if (showMainWindow) {
        main->show();
        (void)QTest::qWaitForWindowExposed(main);
    }
}

AppFixture::~AppFixture() {
    if (main) {
        // Leave without the unsaved-changes question.
        main->document().clear();
    }
    DestroyForms();
    tpconf::ProgramFolder::setOverride(QString());
    if (ownStateFolder_) {
        qunsetenv("XDG_STATE_HOME");
    }
}
