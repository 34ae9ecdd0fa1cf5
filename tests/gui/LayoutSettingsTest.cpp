#include "EXTEdit.h"
#include "FakePlatform.h"
#include "FileEdit.h"
#include "Forms.h"
#include "HostEdit.h"
#include "LayoutSettingsFile.h"
#include "ProgramFolder.h"
#include "SystemFiles.h"
#include "VirtualDisplay.h"
#include "frmLogo.h"
#include "frmMain.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

using tpconf::LayoutSettings;
using Values = QList<int>;

namespace {

// Sixteen (or fewer) values as the file stores them: two bytes each, little-endian.
QByteArray fileBytes(const Values& values) {
    QByteArray bytes;
    for (int v : values) {
        const auto u = static_cast<quint16>(v & 0xFFFF);
        bytes.append(static_cast<char>(u & 0xFF));
        bytes.append(static_cast<char>(u >> 8));
    }
    return bytes;
}

const Values kDesignedWidths{80, 80, 128, 373, 64, 120, 80, 112};

// One run of the program: the layout file as the test left it in a fresh program folder,
// every window created, and at the end the main window closed, which writes the file.
class Run {
public:
    explicit Run(const std::optional<QByteArray>& file, const QString& folder, int splashMs = 0)
        : folder_(folder) {
        tpconf::ProgramFolder::setOverride(folder_);
        if (file) {
            QFile out(path());
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(*file);
        }
        TfrmLogo::DisplayMs = splashMs;
        CreateForms();
        TfrmLogo::DisplayMs = 0;
    }
    ~Run() {
        if (frmMain) {
            frmMain->document().clear();
        }
        DestroyForms();
        tpconf::ProgramFolder::setOverride(QString());
    }

    QString path() const { return QDir(folder_).filePath(QStringLiteral("TPConf.ini")); }
    const FakePlatform& platform() const { return platform_; }

    QByteArray closeMainWindow() {
        frmMain->show();
        frmMain->close();
        QFile in(path());
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    static QHeaderView* header(const char* list) {
        auto* view = frmMain->findChild<QTableView*>(QString::fromLatin1(list));
        return view ? view->horizontalHeader() : nullptr;
    }
    static Values widths() {
        Values w;
        for (const auto& [list, count] :
             {std::pair{"ListViewHost", 3}, std::pair{"ListViewFile", 1},
              std::pair{"ListViewEXT", 4}}) {
            QHeaderView* h = header(list);
            for (int c = 0; c < count; ++c) {
                w << (h ? h->sectionSize(c) : -1);
            }
        }
        return w;
    }
    static Values values() {
        Values v;
        for (auto x : frmMain->LayoutSettings.values) {
            v << x;
        }
        return v;
    }
    static bool onSomeScreen(const QWidget* w) {
        const QRect r(w->pos(), w->frameGeometry().size());
        for (const QScreen* s : QGuiApplication::screens()) {
            if (s->geometry().intersects(r)) {
                return true;
            }
        }
        return false;
    }

private:
    FakePlatform platform_;
    QString folder_;
};

} // namespace

class LayoutSettingsTest : public QObject {
    Q_OBJECT

private slots:
    void readsAndAppliesTheFile_data() {
        QTest::addColumn<std::optional<QByteArray>>("file");
        QTest::addColumn<Values>("values");
        QTest::addColumn<QPoint>("mainPos");
        QTest::addColumn<QList<QPoint>>("dialogPos"); // HostEdit, FileEdit, EXTEdit
        QTest::addColumn<Values>("widths");

        const Values zeros(16, 0);
        QTest::newRow("no file") << std::optional<QByteArray>() << zeros << QPoint(270, 198)
                                 << QList<QPoint>{{0, 0}, {0, 0}, {0, 0}} << kDesignedWidths;

        const Values full{300, 10, 20, 30, 100, 11, 21, 31, 90, 91, 92, 300, 60, 110, 70, 100};
        QTest::newRow("32 bytes") << std::optional(fileBytes(full)) << full << QPoint(300, 100)
                                  << QList<QPoint>{{10, 11}, {20, 21}, {30, 31}} << full.mid(8);

        // A short file fills what it covers; everything else is 0 and applied all the same.
        QTest::newRow("10 bytes") << std::optional(fileBytes({100, 10, 20, 30, 150}))
                                  << (Values{100, 10, 20, 30, 150} + Values(11, 0))
                                  << QPoint(100, 150) << QList<QPoint>{{10, 0}, {20, 0}, {30, 0}}
                                  << Values(8, 0);

        QTest::newRow("longer than 32 bytes")
            << std::optional(fileBytes(full) + QByteArray("trailing bytes")) << full
            << QPoint(300, 100) << QList<QPoint>{{10, 11}, {20, 21}, {30, 31}} << full.mid(8);

        // Partly off screen stays where it was put.
        const Values minus{-4, -4, -4, -4, -4, -4, -4, -4, 80, 80, 128, 373, 64, 120, 80, 112};
        QTest::newRow("-4") << std::optional(fileBytes(minus)) << minus << QPoint(-4, -4)
                            << QList<QPoint>{{-4, -4}, {-4, -4}, {-4, -4}} << kDesignedWidths;
    }

    void readsAndAppliesTheFile() {
        QFETCH(std::optional<QByteArray>, file);
        QFETCH(Values, values);
        QFETCH(QPoint, mainPos);
        QFETCH(QList<QPoint>, dialogPos);
        QFETCH(Values, widths);

        QTemporaryDir folder;
        Run run(file, folder.path());
        QCOMPARE(Run::values(), values);
        QCOMPARE(frmMain->pos(), mainPos);
        QCOMPARE(HostEdit->pos(), dialogPos[0]);
        QCOMPARE(FileEdit->pos(), dialogPos[1]);
        QCOMPARE(EXTEdit->pos(), dialogPos[2]);
        QCOMPARE(Run::widths(), widths);

        // Every close writes exactly 32 bytes: what is in force now.
        const QByteArray written = run.closeMainWindow();
        QCOMPARE(written.size(), 32);
        const Values now =
            Values{mainPos.x(), dialogPos[0].x(), dialogPos[1].x(), dialogPos[2].x(),
                   mainPos.y(), dialogPos[0].y(), dialogPos[1].y(), dialogPos[2].y()} +
            widths;
        QCOMPARE(written, fileBytes(now));
    }

    void aMovedDialogAndColumnComeBackNextRun() {
        QTemporaryDir folder;
        {
            Run first(std::nullopt, folder.path());
            FileEdit->move(140, -4);
            Run::header("ListViewEXT")->resizeSection(1, 150);
            first.closeMainWindow();
        }
        Run second(std::nullopt, folder.path());
        QCOMPARE(FileEdit->pos(), QPoint(140, -4));
        QCOMPARE(HostEdit->pos(), QPoint(0, 0));
        QCOMPARE(Run::header("ListViewEXT")->sectionSize(1), 150);
    }

    // A wider window widens the columns: each list's columns share what the list gains, the
    // name column most of it. The file keeps the widths at the designed size, also of a
    // column dragged while the window was wide, so the next run opens as it was left there.
    void aWiderWindowWidensTheColumnsAndKeepsTheDesignedWidths() {
        QTemporaryDir folder;
        {
            Run run(std::nullopt, folder.path());
            frmMain->show();
            QVERIFY(QTest::qWaitForWindowExposed(frmMain));
            QCOMPARE(Run::widths(), kDesignedWidths);
            auto* hosts = frmMain->findChild<QTableView*>(QStringLiteral("ListViewHost"));
            auto* files = frmMain->findChild<QTableView*>(QStringLiteral("ListViewFile"));
            const int hostWidth = hosts->width();
            const int fileWidth = files->width();
            frmMain->resize(frmMain->size() + QSize(300, 100));
            QTRY_VERIFY(hosts->width() > hostWidth + 100);
            const int gained = hosts->width() - hostWidth;
            const Values wide = Run::widths();
            const int name = wide[0] - 80;
            const int host = wide[1] - 80;
            const int user = wide[2] - 128;
            QCOMPARE(name + host + user, gained);
            QVERIFY2(name > host && host > user && user > 0,
                     qPrintable(QStringLiteral("%1 %2 %3").arg(name).arg(host).arg(user)));
            QCOMPARE(wide[3], 373 + files->width() - fileWidth);
            // The extension and its type widen; the two short columns keep their width.
            QVERIFY(wide[4] > 64 && wide[5] > 120);
            QCOMPARE(wide[6], 80);
            QCOMPARE(wide[7], 112);

            Run::header("ListViewHost")->resizeSection(1, wide[1] + 20);
            const QByteArray stored = run.closeMainWindow();
            QCOMPARE(stored.size(), 32);
            QCOMPARE(stored.mid(16), fileBytes({80, 100, 128, 373, 64, 120, 80, 112}));
        }
        Run next(std::nullopt, folder.path());
        QCOMPARE(Run::widths(), (Values{80, 100, 128, 373, 64, 120, 80, 112}));
    }

    // Only the low 16 bits are stored: 32768 comes back as -32768, 65536 as 0. A window
    // that would then lie wholly off every screen is brought back onto the primary one.
    void keepsTheLow16BitsAndRescuesLostWindows() {
        QTemporaryDir folder;
        {
            Run first(std::nullopt, folder.path());
            EXTEdit->move(32768, 65536);
            const QByteArray written = first.closeMainWindow();
            QCOMPARE(written.mid(6, 2), QByteArray("\x00\x80", 2));
            QCOMPARE(written.mid(14, 2), QByteArray("\x00\x00", 2));
        }
        Run second(std::nullopt, folder.path());
        QCOMPARE(int(frmMain->LayoutSettings.values[LayoutSettings::ExtEditLeft]), -32768);
        QCOMPARE(int(frmMain->LayoutSettings.values[LayoutSettings::ExtEditTop]), 0);
        QVERIFY(Run::onSomeScreen(EXTEdit));
    }

    void aLostMainWindowComesBackOntoTheScreen() {
        QTemporaryDir folder;
        Values lost(16, 0);
        lost[LayoutSettings::MainLeft] = 30000;
        lost[LayoutSettings::MainTop] = -30000;
        Run run(fileBytes(lost), folder.path());
        QVERIFY(Run::onSomeScreen(frmMain));
    }

    // A named pipe of the file's name would hang the start for good. It is left aside
    // with a word, the designed layout stays, and the close leaves the pipe a pipe.
    void aNamedPipeInPlaceOfTheFileIsLeftAside() {
        QTemporaryDir folder;
        const QString ini = QDir(folder.path()).filePath(QStringLiteral("TPConf.ini"));
        std::string why;
        if (!tpconf::test::MakeNamedPipeFile(ini, &why)) {
            QSKIP(why.c_str());
        }
        Run run(std::nullopt, folder.path());
        QCOMPARE(frmMain->pos(), QPoint(270, 198));
        QCOMPARE(
            run.platform().messages(),
            QStringList{QStringLiteral(
                "TPConf.ini を読み込めません: 通常のファイルではありません（名前付きパイプ）")});
        frmMain->show();
        frmMain->close();
        QVERIFY(QFileInfo(ini).exists() && !QFileInfo(ini).isFile());
    }

    // Under a window manager the main window has a frame. The position saved and the
    // position restored are both the frame's corner, so a close without a change writes
    // the same bytes and the window stays where it was from one start to the next.
    void theMainWindowStaysPutUnderAWindowManager() {
        RUN_ON_REAL_DISPLAY();
        WindowManager windowManager;
        QVERIFY(windowManager.waitUntilRunning());
        // The splash, a child of the main window, creates the window's native window
        // before it is placed; without it the window is created as it is shown.
        const struct {
            int splashMs;
            QPoint frameAtStart;
            std::optional<QPoint> movedTo;
        } starts[] = {
            {100, {270, 198}, std::nullopt}, // no file yet: the designed place
            {0, {270, 198}, QPoint(300, 120)},
            {100, {300, 120}, std::nullopt},
            {0, {300, 120}, std::nullopt},
        };
        QTemporaryDir folder;
        QByteArray previous;
        for (const auto& start : starts) {
            Run run(std::nullopt, folder.path(), start.splashMs); // the last run's file
            frmMain->show();
            QVERIFY(QTest::qWaitForWindowExposed(frmMain));
            // Wait for the window manager's frame.
            QTRY_VERIFY(frmMain->frameGeometry() != frmMain->geometry() &&
                        frmMain->frameGeometry().contains(frmMain->geometry()));
            QCOMPARE(frmMain->frameGeometry().topLeft(), start.frameAtStart);
            if (start.movedTo) {
                frmMain->move(*start.movedTo);
                QTRY_COMPARE(frmMain->frameGeometry().topLeft(), *start.movedTo);
            }
            const QPoint saved = frmMain->frameGeometry().topLeft();
            const QByteArray written = run.closeMainWindow();
            QCOMPARE(written.left(2), fileBytes({saved.x()}));
            QCOMPARE(written.mid(8, 2), fileBytes({saved.y()}));
            if (!start.movedTo && !previous.isEmpty()) {
                QCOMPARE(written, previous);
            }
            previous = written;
        }
    }

    // The window may be maximised and resized; the next start opens it at the designed size
    // at the place saved, the file keeping its 32 bytes.
    void aGrownWindowOpensAtTheDesignedSizeNextRun() {
        RUN_ON_REAL_DISPLAY();
        WindowManager windowManager;
        QVERIFY(windowManager.waitUntilRunning());
        QTemporaryDir folder;
        QSize designed;
        {
            Run run(fileBytes({300, 0, 0, 0, 120}), folder.path());
            frmMain->show();
            QVERIFY(QTest::qWaitForWindowExposed(frmMain));
            designed = frmMain->size();
            QCOMPARE(frmMain->centralWidget()->size(), QSize(517, 392));
            frmMain->showMaximized();
            QTRY_VERIFY(frmMain->isMaximized());
            QTRY_VERIFY(frmMain->width() > designed.width() + 100 &&
                        frmMain->height() > designed.height() + 100);
            // The lists took the room; the buttons stayed under them.
            auto* hosts = frmMain->findChild<QWidget*>(QStringLiteral("ListViewHost"));
            auto* button8 = frmMain->findChild<QWidget*>(QStringLiteral("Button8"));
            QTRY_VERIFY(hosts->height() > 113 + 40);
            QCOMPARE(button8->geometry().bottom() + 1 + 4, frmMain->centralWidget()->height());
            frmMain->showNormal();
            QTRY_VERIFY(!frmMain->isMaximized());
            frmMain->resize(designed + QSize(120, 90));
            QTRY_COMPARE(frmMain->size(), designed + QSize(120, 90));
            frmMain->move(310, 130);
            QTRY_COMPARE(frmMain->frameGeometry().topLeft(), QPoint(310, 130));
            QCOMPARE(run.closeMainWindow().size(), 32);
        }
        Run next(std::nullopt, folder.path());
        frmMain->show();
        QVERIFY(QTest::qWaitForWindowExposed(frmMain));
        QTRY_VERIFY(frmMain->frameGeometry() != frmMain->geometry());
        QCOMPARE(frmMain->size(), designed);
        QCOMPARE(frmMain->centralWidget()->size(), QSize(517, 392));
        QCOMPARE(frmMain->frameGeometry().topLeft(), QPoint(310, 130));
    }

    // Installed where the program folder cannot be written to, the file lives in the
    // user's configuration folder; so it does in the system's program folder, which root
    // could write to but which belongs to the package manager.
    void fallsBackToTheConfigFolder_data() {
        QTest::addColumn<bool>("systemFolder");
        QTest::newRow("program folder cannot be written") << false;
        QTest::newRow("system program folder") << true;
    }
    void fallsBackToTheConfigFolder() {
        QFETCH(bool, systemFolder);
        QTemporaryDir parent;
        const QString folder = systemFolder ? tpconf::LayoutSettingsFile::systemProgramFolder()
                                            : parent.filePath(QStringLiteral("missing"));
        if (systemFolder && folder.isEmpty()) {
            QSKIP("this program was not installed, so there is no installer's folder");
        }
        if (systemFolder && !QFileInfo(folder).isWritable()) {
            QSKIP("only a user who can write to the system's program folder shows the fault");
        }
        QStandardPaths::setTestModeEnabled(true);
        const QString config = tpconf::LayoutSettingsFile::userFolder();
        QVERIFY2(config.contains(QStringLiteral("qttest")), "the tests' own folder");
        QDir(config).removeRecursively();
        const tpconf::LayoutSettingsFile file(folder);
        QCOMPARE(file.writePath(), QDir(config).filePath(QStringLiteral("TPConf.ini")));

        LayoutSettings settings;
        settings.values[0] = -4;
        settings.values[15] = 321;
        QVERIFY(file.write(settings));
        LayoutSettings back;
        QVERIFY(file.read(back));
        QCOMPARE(back.values, settings.values);
        QDir(config).removeRecursively();
        QStandardPaths::setTestModeEnabled(false);
    }
};

QTEST_MAIN(LayoutSettingsTest)
#include "LayoutSettingsTest.moc"
