#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

// What the offscreen platform cannot show (the desktop's drag and drop, a window
// manager's frames) is tested on a virtual X display: such a test runs itself again under
// xvfb-run on the X11 platform.
bool OnRealDisplay();

// Runs this test function again under xvfb-run on the X11 platform and fails the test
// when that run fails; false with a reason to skip when it cannot be done here.
bool RerunOnVirtualDisplay(const char* function, QString* skipReason);

#define RUN_ON_REAL_DISPLAY()                                                                      \
    do {                                                                                           \
        if (!OnRealDisplay()) {                                                                    \
            QString reason;                                                                        \
            if (!RerunOnVirtualDisplay(QTest::currentTestFunction(), &reason)) {                   \
                QSKIP(qPrintable(reason));                                                         \
            }                                                                                      \
            return;                                                                                \
        }                                                                                          \
    } while (false)

// A window manager (openbox) on the display for as long as it lives, so that windows get
// frames as on a desktop.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    // True once the window manager has taken the screen; it waits a bounded time for that.
    bool waitUntilRunning();

private:
    QTemporaryDir dir_;
    QProcess process_;
};
