#pragma once

#include "FakePlatform.h"
#include "ModalDialogs.h"
#include "frmMain.h"

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// The whole program as a test sees it: the fake desktop installed, a fresh temporary
// program folder, the splash skipped, and every window created in the program's order,
// with the main window shown on the offscreen platform.
class AppFixture {
public:
    explicit AppFixture(bool showMainWindow = true);
    ~AppFixture();

    AppFixture(const AppFixture&) = delete;
    AppFixture& operator=(const AppFixture&) = delete;

    FakePlatform platform;
    QTemporaryDir programFolder;
    TfrmMain* main = nullptr;

    // A control of the main window by its designer name.
    template <typename T> T* control(const char* name) const {
        return main->findChild<T*>(QString::fromLatin1(name));
    }

    QString programPath() const { return programFolder.path(); }

private:
    QTemporaryDir stateFolder_;
    bool ownStateFolder_ = false;
};
