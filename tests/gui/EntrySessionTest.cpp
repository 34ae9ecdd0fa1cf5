#include "AppFixture.h"
#include "EXTEdit.h"
#include "EntryTestSupport.h"
#include "FileEdit.h"
#include "HostEdit.h"
#include "HostRecord.h"
#include "MainWindowDriver.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <memory>
#include <vector>

using tpconf::HostRecord;

// One sitting as a user has it: a host entered through the host dialog, target files
// and extensions through theirs, rows reordered by dropping, the file saved and opened
// again. What comes back must be what was entered, field for field.
class EntrySessionTest : public QObject {
    Q_OBJECT

    std::unique_ptr<AppFixture> app;

    template <typename T> T* control(const char* name) const { return app->control<T>(name); }
    void click(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }
    void menu(const char* action) { control<QAction>(action)->trigger(); }

    void addFile(const QString& name, bool followLinks) {
        QVERIFY(RunDialog([&] { click("Button5"); },
                          [&] {
                              TypeText(FileEdit->FileName(), name);
                              QTest::mouseClick(followLinks ? FileEdit->RadioButton2()
                                                            : FileEdit->RadioButton1(),
                                                Qt::LeftButton);
                              QTest::mouseClick(FileEdit->Button1(), Qt::LeftButton);
                          }));
    }
    void addExt(const QString& name, bool binary, bool convOff) {
        QVERIFY(RunDialog(
            [&] { click("Button10"); },
            [&] {
                TypeText(EXTEdit->EXTName(), name);
                QTest::mouseClick(binary ? EXTEdit->RadioButton2() : EXTEdit->RadioButton1(),
                                  Qt::LeftButton);
                QTest::mouseClick(convOff ? EXTEdit->RadioButton4() : EXTEdit->RadioButton3(),
                                  Qt::LeftButton);
                QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
            }));
    }
    // Drags the row `from` of the list onto the row `to`, as the list reports a finished
    // drag: the list that took it and the drop point in its viewport. The list scrolls
    // to the target as it does while a drag nears its edge.
    static void dragRow(ReportListView* view, int from, int to) {
        view->scrollTo(view->model()->index(from, 0));
        MainWindowDriver::clickRow(view, from);
        view->scrollTo(view->model()->index(to, 0));
        const QPoint drop = MainWindowDriver::rowCenter(view, to);
        QVERIFY(view->viewport()->rect().contains(drop));
        emit view->dragEnded(view, drop.x(), drop.y());
    }

private slots:
    void init() { app = std::make_unique<AppFixture>(); }
    void cleanup() { app.reset(); }

    void enteredHostSurvivesSaveAndOpen() {
        // The host, through the host dialog.
        OnNextModal([](QDialog* dialog) {
            TypeText(HostEdit->Name(), QStringLiteral("社内サーバー"));
            TypeText(HostEdit->Host(), QStringLiteral("ftp.example.jp"));
            TypeText(HostEdit->UserID(), QStringLiteral("tanaka"));
            TypeText(HostEdit->Password(), QStringLiteral("s3cret"));
            TypeText(HostEdit->InitDirectry(), QStringLiteral("/pub/日本語"));
            QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("Button1")),
                              Qt::LeftButton);
        });
        click("Button1");
        QCOMPARE(app->main->document().hosts().count(), 1);
        const HostRecord* host = &app->main->document().hosts()[0];
        QTest::mouseClick(control<QCheckBox>("CheckBox1"), Qt::LeftButton);
        QCOMPARE(host->AutoOpen, 1);

        // Target files and extensions, through their dialogs.
        addFile(QStringLiteral("資料/一覧.txt"), false);
        addFile(QStringLiteral("release/*.tar.gz"), true);
        addFile(QStringLiteral("   "), false);
        addExt(QStringLiteral(".Md"), false, true);
        addExt(QStringLiteral("..iso"), true, false);
        QCOMPARE(host->Files.count(), 3);
        QCOMPARE(host->Exts.count(), 23);

        // Reordered by dropping: the first file to the end, the last extension to the top.
        auto* files = control<ReportListView>("ListViewFile");
        auto* exts = control<ReportListView>("ListViewEXT");
        dragRow(files, 0, 2);
        QCOMPARE(MainWindowDriver::column(files),
                 (QStringList{"release/*.tar.gz", "   ", QStringLiteral("資料/一覧.txt")}));
        dragRow(exts, 22, 0);
        dragRow(exts, 22, 1);
        QCOMPARE(MainWindowDriver::column(exts).mid(0, 2), (QStringList{".iso", "Md"}));
        QVERIFY(app->main->document().isModified());

        // What was entered, as the model holds it before saving.
        QCOMPARE(NameOf(host->Files[0]), QStringLiteral("release/*.tar.gz"));
        QCOMPARE(host->Files[0].FollowLinks, 1);
        QCOMPARE(NameOf(host->Files[2]), QStringLiteral("資料/一覧.txt"));
        QCOMPARE(host->Files[2].FollowLinks, 0);
        QCOMPARE(host->Exts[0].Binary, 1);
        QCOMPARE(host->Exts[0].ConvOff, 0);
        QCOMPARE(host->Exts[1].Binary, 0);
        QCOMPARE(host->Exts[1].ConvOff, 1);
        const std::unique_ptr<HostRecord> entered = tpconf::CopyHostRecord(*host);

        // Saved through File > Save (which asks for a name the first time) and opened again.
        const QString path = app->programPath() + QStringLiteral("/session.TPD");
        app->platform.setNextFileName(path);
        menu("Save1");
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!app->main->document().isModified());
        app->main->ClearAll();
        app->platform.setNextFileName(path);
        menu("Open1");
        QVERIFY(app->platform.messages().isEmpty());
        QCOMPARE(app->main->document().hosts().count(), 1);

        const HostRecord& loaded = app->main->document().hosts()[0];
        QCOMPARE(tpconf::Cp932::decode(tpconf::FieldText(loaded.Name)),
                 QStringLiteral("社内サーバー"));
        QCOMPARE(tpconf::Cp932::decode(tpconf::FieldText(loaded.Password)),
                 QStringLiteral("s3cret"));
        QCOMPARE(loaded.AutoOpen, 1);
        QVERIFY(&loaded != entered.get());
        QCOMPARE(
            QByteArray(reinterpret_cast<const char*>(&loaded.block()), sizeof(tpconf::HostBlock)),
            QByteArray(reinterpret_cast<const char*>(&entered->block()),
                       sizeof(tpconf::HostBlock)));
        QCOMPARE(loaded.Files.count(), entered->Files.count());
        for (int i = 0; i < loaded.Files.count(); ++i) {
            QCOMPARE(NameOf(loaded.Files[i]), NameOf(entered->Files[i]));
            QCOMPARE(loaded.Files[i].FollowLinks, entered->Files[i].FollowLinks);
            QCOMPARE(std::memcmp(&loaded.Files[i], &entered->Files[i], sizeof(tpconf::FileEntry)),
                     0);
        }
        QCOMPARE(loaded.Exts.count(), entered->Exts.count());
        for (int i = 0; i < loaded.Exts.count(); ++i) {
            QCOMPARE(NameOf(loaded.Exts[i]), NameOf(entered->Exts[i]));
            QCOMPARE(loaded.Exts[i].Binary, entered->Exts[i].Binary);
            QCOMPARE(loaded.Exts[i].ConvOff, entered->Exts[i].ConvOff);
            QCOMPARE(std::memcmp(&loaded.Exts[i], &entered->Exts[i], sizeof(tpconf::ExtEntry)), 0);
        }
        QCOMPARE(MainWindowDriver::column(files),
                 (QStringList{"release/*.tar.gz", "   ", QStringLiteral("資料/一覧.txt")}));
        QCOMPARE(MainWindowDriver::column(exts).mid(0, 2), (QStringList{".iso", "Md"}));
        QVERIFY(!app->main->document().isModified());
    }
};

QTEST_MAIN(EntrySessionTest)
#include "EntrySessionTest.moc"
