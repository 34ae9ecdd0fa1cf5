/*
 * Tests two ways of reading the arguments: parse(), which takes the full list and yields an
 * action, a file and a message, and earlyAction(), which works on the raw argv. The first is
 * driven by a table of argument lists, the second by arrays built by hand.
 */
#include "CommandLine.h"

#include <QTest>

class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void parsesTheArguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("file");

        using A = CommandLine::Action;
        QTest::newRow("nothing") << QStringList{"TPConf"} << int(A::Run) << "";
        QTest::newRow("a file") << QStringList{"TPConf", "hosts.TPD"} << int(A::Run) << "hosts.TPD";
        // After -- a leading dash no longer marks an option, so -odd.TPD is taken as the file.
        QTest::newRow("after --") << QStringList{"TPConf", "--", "-odd.TPD"} << int(A::Run)
                                  << "-odd.TPD";
        QTest::newRow("help") << QStringList{"TPConf", "--help"} << int(A::ShowHelp) << "";
        QTest::newRow("version") << QStringList{"TPConf", "-v"} << int(A::ShowVersion) << "";
        // An error hands back no file, not even a.TPD, which came first.
        QTest::newRow("two files")
            << QStringList{"TPConf", "a.TPD", "b.TPD"} << int(A::Error) << "";
        QTest::newRow("unknown option")
            << QStringList{"TPConf", "--frobnicate"} << int(A::Error) << "";
    }

    void parsesTheArguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, action);
        QFETCH(QString, file);
        QString parsedFile;
        QString message;
        QCOMPARE(int(CommandLine::parse(arguments, &parsedFile, &message)), action);
        QCOMPARE(parsedFile, file);
        // A message is expected for an error and for nothing else; help and version leave it empty
        // too.
        QCOMPARE(message.isEmpty(), action != int(CommandLine::Action::Error));
    }

    // --help and --version are answered before any display is needed.
    void findsHelpAndVersionEarly() {
        char prog[] = "TPConf", help[] = "--help", version[] = "--version", file[] = "x.TPD",
             dashes[] = "--";
        char* helpArgs[] = {prog, file, help};
        char* versionArgs[] = {prog, version};
        // Behind -- the text --help is a file name, so this has to start a normal run.
        char* fileArgs[] = {prog, dashes, help};
        QCOMPARE(CommandLine::earlyAction(3, helpArgs), CommandLine::Action::ShowHelp);
        QCOMPARE(CommandLine::earlyAction(2, versionArgs), CommandLine::Action::ShowVersion);
        QCOMPARE(CommandLine::earlyAction(3, fileArgs), CommandLine::Action::Run);
        QVERIFY(CommandLine::helpText(QStringLiteral("TPConf")).startsWith("Usage: TPConf"));
        QVERIFY(CommandLine::versionText().startsWith("TPConf "));
    }
};

QTEST_MAIN(CommandLineTest)
#include "CommandLineTest.moc"
