#include "AppFixture.h"

#include "Forms.h"
#include "ProgramFolder.h"
#include "frmLogo.h"
#include "frmMain.h"

#include <QTest>

AppFixture::AppFixture(bool showMainWindow) {
    tpconf::ProgramFolder::setOverride(programFolder.path());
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
}
