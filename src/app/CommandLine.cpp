/*
 * Interprets the command line in two passes. earlyAction compares the raw argv strings and needs
 * no application object; parse then runs QCommandLineParser over the remaining arguments, reports
 * mistakes and extracts the file name. parse and helpText both set up their parser through
 * describe, so the help text lists the options that parse accepts.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {

const char* const kDescription =
    "Tidepull のダウンロードホストの設定 (TPConf)\n"
    "Edits the host list of the Tidepull download tool, kept in host data files (*.TPD).";

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(QString::fromUtf8(kDescription));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE.TPD"),
                                 QStringLiteral("A host data file to open at start."),
                                 QStringLiteral("[FILE.TPD]"));
}

} // namespace

// The first match wins, so "--version --help" gives ShowVersion. Unknown arguments are passed over
// here and left for parse to judge.
CommandLine::Action CommandLine::earlyAction(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        // Whatever follows "--" is a file name, even if it looks like an option: "-- --help" gives
        // Run.
        if (arg == QLatin1String("--")) {
            break;
        }
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h") ||
            arg == QLatin1String("-?") || arg == QLatin1String("--help-all")) {
            return Action::ShowHelp;
        }
        if (arg == QLatin1String("--version") || arg == QLatin1String("-v")) {
            return Action::ShowVersion;
        }
    }
    return Action::Run;
}

// Writes *file only when a file was given and *message only on Error; otherwise the caller's
// strings keep their values.
CommandLine::Action CommandLine::parse(const QStringList& arguments, QString* file,
                                       QString* message) {
    QCommandLineParser parser;
    describe(parser);
    // parse() returns false on a mistake, where process() would print its own message and end the
    // program.
    if (!parser.parse(arguments)) {
        // Qt words the detail (the option it did not know) in English.
        *message = QStringLiteral("コマンドラインが正しくありません（%1）").arg(parser.errorText());
        return Action::Error;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        return Action::ShowHelp;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        return Action::ShowVersion;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        *message = QStringLiteral("一度に開けるファイルは一つだけです");
        return Action::Error;
    }
    if (!files.isEmpty()) {
        *file = files.constFirst();
    }
    return Action::Run;
}

QString CommandLine::helpText(const QString& programName) {
    QCommandLineParser parser;
    describe(parser);
    // Qt names the program from the application object, which may not exist yet; the
    // usage line is ours.
    QString text = parser.helpText();
    // Drops the first line together with its newline. Without a newline indexOf gives -1, so 0
    // characters are removed and the text stays whole.
    text.remove(0, text.indexOf(QLatin1Char('\n')) + 1);
    return QStringLiteral("Usage: %1 [options] [FILE.TPD]\n").arg(programName) + text;
}

QString CommandLine::versionText() {
    // The literals are joined at compile time, so TPCONF_VERSION has to be a string literal macro.
    return QStringLiteral("TPConf " TPCONF_VERSION "\n");
}
