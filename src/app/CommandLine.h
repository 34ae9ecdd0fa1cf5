#pragma once

#include <QString>
#include <QStringList>

// What the command line asks for: `TPConf [--help] [--version] [FILE.TPD]`.
class CommandLine {
public:
    enum class Action { Run, ShowHelp, ShowVersion, Error };

    // --help and --version are looked for before the application object exists, so they
    // work without a display; Qt's own options (-platform ...) are left for Qt.
    static Action earlyAction(int argc, char** argv);

    // Parses the arguments left after Qt took its own. On Error, `message` says why.
    static Action parse(const QStringList& arguments, QString* file, QString* message);

    static QString helpText(const QString& programName);
    static QString versionText();
};
