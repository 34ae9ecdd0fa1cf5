/*
 * Lets a test that needs an X display run itself again in a child process under xvfb-run, and
 * gives that run a window manager. The parent only starts the child, waits for it and turns a bad
 * end into a test failure; the child finds itself on the xcb platform. Windows or a missing tool
 * gives a reason to skip instead. After WindowManager is built, waitUntilRunning must return true
 * before a test relies on window frames.
 */
#include "VirtualDisplay.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryFile>

bool OnRealDisplay() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

bool RerunOnVirtualDisplay(const char* function, QString* skipReason) {
    if (QSysInfo::kernelType() == QLatin1String("winnt")) {
        *skipReason = QStringLiteral("an X display with a window manager is Linux's; on Windows "
                                     "scripts/windows/check-window.sh shows the real window");
        return false;
    }
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    if (xvfb.isEmpty()) {
        *skipReason = QStringLiteral("xvfb-run is not installed");
        return false;
    }
    // The X11 platform brings in D-Bus, whose library keeps a buffer to the end; under
    // the leak checker that is not this program's leak.
    QTemporaryFile suppressions;
    if (!suppressions.open()) {
        *skipReason = QStringLiteral("no temporary file for the leak checker");
        return false;
    }
    suppressions.write("leak:libdbus-1.so\n");
    // The child opens this file by name, so the text must have left the write buffer before it
    // starts.
    suppressions.flush();
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               QStringLiteral("suppressions=") + suppressions.fileName());
    run.setProcessEnvironment(env);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    // With -a xvfb-run picks a free display number. The function name as the argument makes the
    // child run that one test.
    run.start(xvfb, {"-a", "-s", "-screen 0 1024x768x24", QCoreApplication::applicationFilePath(),
                     QString::fromLatin1(function)});
    if (!run.waitForFinished(120000)) {
        run.kill();
        run.waitForFinished();
        QTest::qFail("the run on the virtual display did not finish", __FILE__, __LINE__);
        // Still true: the failure is already recorded, so the caller must return and not skip.
        return true;
    }
    if (run.exitStatus() != QProcess::NormalExit || run.exitCode() != 0) {
        QTest::qFail("the run on the virtual display failed", __FILE__, __LINE__);
    }
    return true;
}

WindowManager::WindowManager() {
    // openbox runs its start-up command once it manages the screen: the command leaves
    // a file behind to say so.
    const QString ready = QDir(dir_.path()).filePath(QStringLiteral("ready"));
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("openbox"),
                   {QStringLiteral("--sm-disable"), QStringLiteral("--startup"),
                    QStringLiteral("touch ") + ready});
}

bool WindowManager::waitUntilRunning() {
    const QString ready = QDir(dir_.path()).filePath(QStringLiteral("ready"));
    if (!process_.waitForStarted(10000)) {
        return false;
    }
    // The ready file alone is not enough, since the process may have ended after leaving it.
    return QTest::qWaitFor([&] { return QFile::exists(ready); }, 10000) &&
           process_.state() == QProcess::Running;
}

WindowManager::~WindowManager() {
    // The process is ended here, before the members go and the temporary folder with them.
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate();
        if (!process_.waitForFinished(5000)) {
            process_.kill();
            process_.waitForFinished();
        }
    }
}
