#pragma once

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QString>
#include <QStringList>

// Runs the tpd executable as a script would, for the tests of its commands.
namespace tpconf::test {

struct TpdRun {
    int exitCode;
    QString out;
    QString err;
};

// Runs `program` with `args` in `folder` and waits for it to end.
inline TpdRun RunTpd(const QString& program, const QString& folder, const QStringList& args) {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "tpd-test";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
    }
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(60000)) << args.join(' ').toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace tpconf::test
