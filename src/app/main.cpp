#include "Application.h"
#include "CommandLine.h"
#include "Forms.h"
#include "InfoWindowSupport.h"
#include "SystemDesktop.h"
#include "frmMain.h"

#include <QFileInfo>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace {

int answer(CommandLine::Action action, const char* argv0) {
    const QString text =
        action == CommandLine::Action::ShowHelp
            ? CommandLine::helpText(QFileInfo(QString::fromLocal8Bit(argv0)).fileName())
            : CommandLine::versionText();
    tpconf::systemdesktop::PrintForCommandLine(stdout, text);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine::Action early = CommandLine::earlyAction(argc, argv);
    if (early != CommandLine::Action::Run) {
        return answer(early, argv[0]);
    }
    // Without a display Qt would abort with a message about platform plugins; say plainly
    // what is missing and how to start anyway.
    if (!tpconf::systemdesktop::HasDisplay()) {
        tpconf::systemdesktop::PrintForCommandLine(
            stderr, QStringLiteral("TPConf: 画面を表示するディスプレイがありません。Xvfb の下で"
                                   "起動してください: xvfb-run -a TPConf\n"));
        return 1;
    }
    Application app(argc, argv);
    QString file;
    QString error;
    const CommandLine::Action action = CommandLine::parse(app.arguments(), &file, &error);
    if (action == CommandLine::Action::Error) {
        tpconf::systemdesktop::PrintForCommandLine(
            stderr, QStringLiteral("TPConf: %1\n%2")
                        .arg(error, CommandLine::helpText(QStringLiteral("TPConf"))));
        return 2;
    }
    if (action != CommandLine::Action::Run) {
        return answer(action, argv[0]);
    }
    app.setWindowIcon(tpconf::ApplicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("tpconf"));
    // For the benchmark scripts only, hence no option: bench/rss.sh and bench/startup.sh
    // end the program once the main window is up with its file, if one was given, shown.
    const bool benchQuit = qEnvironmentVariableIsSet("TPCONF_BENCH_QUIT_AFTER_OPEN");
    try {
        CreateForms();
        frmMain->show();
        // Once the main window is up, as if the user had chosen the file in File > Open.
        const QString path = file.isEmpty() ? QString() : QFileInfo(file).absoluteFilePath();
        QTimer::singleShot(0, frmMain, [path, benchQuit]() {
            // What a window gone without saving left behind comes first. The benchmark
            // scripts measure starting, with nobody to answer.
            if (!benchQuit) {
                frmMain->StartWith(path);
            } else if (!path.isEmpty()) {
                frmMain->OpenFile(path);
            }
            if (benchQuit) {
                // Not quit(): that closes the window, which writes the layout file, and
                // closing is no part of starting.
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
        });
        const int rc = app.exec();
        DestroyForms();
        return rc;
    } catch (const std::exception& e) {
        Application::showException(QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
