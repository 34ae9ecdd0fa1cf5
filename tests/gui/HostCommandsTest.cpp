#include "AppFixture.h"
#include "HostEdit.h"
#include "ReportListView.h"
#include "TestHosts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

using Answer = tpconf::Platform::Answer;

struct Window {
    explicit Window(AppFixture& app)
        : app(app), hostList(app.control<ReportListView>("ListViewHost")),
          fileList(app.control<ReportListView>("ListViewFile")),
          extList(app.control<ReportListView>("ListViewEXT")),
          localDirectry(app.control<QLineEdit>("LocalDirectry")),
          checkBox1(app.control<QCheckBox>("CheckBox1")),
          transMode(app.control<QComboBox>("TransMode")) {}

    void click(const char* button) {
        QTest::mouseClick(app.control<QPushButton>(button), Qt::LeftButton);
    }

    // Hosts A, B, C ... on screen with the given one shown; nothing unsaved.
    void start(const QStringList& names, int shown = 0) {
        testhosts::fill(app.main->Hosts, names);
        app.main->ShowHostList();
        app.main->ShowHost(shown);
        app.main->Modified = false;
    }

    QString cell(int row, int column) const {
        const QTableWidgetItem* item = hostList->item(row, column);
        return item ? item->text() : QString();
    }

    AppFixture& app;
    ReportListView* hostList;
    ReportListView* fileList;
    ReportListView* extList;
    QLineEdit* localDirectry;
    QCheckBox* checkBox1;
    QComboBox* transMode;
};

QPushButton* dialogButton(const char* name) {
    return HostEdit->findChild<QPushButton*>(QString::fromLatin1(name));
}

void type(QLineEdit* edit, const QString& text) {
    edit->clear();
    QTest::keyClicks(edit, text);
}

QStringList editTexts() {
    return {HostEdit->Name()->text(), HostEdit->Host()->text(), HostEdit->UserID()->text(),
            HostEdit->Password()->text(), HostEdit->InitDirectry()->text()};
}

} // namespace

class HostCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void addRegistersANewLastHost() {
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A"), QStringLiteral("B")});
        app.main->Hosts[0].AutoOpen = 1;
        app.main->ShowHost(0);
        // Texts left over from an earlier showing must not carry into an add.
        HostEdit->Name()->setText(QStringLiteral("old"));

        QString caption;
        QStringList textsShown;
        QString folderShown;
        bool boxShown = true;
        OnNextModal([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            textsShown = editTexts();
            folderShown = w.localDirectry->text();
            boxShown = w.checkBox1->isChecked();
            type(HostEdit->Name(), QStringLiteral("Nu"));
            type(HostEdit->Host(), QStringLiteral("ftp.example.jp"));
            type(HostEdit->UserID(), QStringLiteral("anon"));
            type(HostEdit->Password(), QStringLiteral("pw"));
            QTest::mouseClick(dialogButton("Button1"), Qt::LeftButton);
        });
        w.click("Button1");

        QCOMPARE(caption, QStringLiteral("ホストの追加"));
        QCOMPARE(textsShown, QStringList(5, QString()));
        QCOMPARE(folderShown, app.programPath());
        QVERIFY(!boxShown);
        QVERIFY(!HostEdit->isVisible());

        QCOMPARE(testhosts::names(app.main->Hosts), QStringList({"A", "B", "Nu"}));
        const tpconf::HostRecord& added = app.main->Hosts[2];
        QCOMPARE(testhosts::text(added.Host), QStringLiteral("ftp.example.jp"));
        QCOMPARE(testhosts::text(added.UserID), QStringLiteral("anon"));
        QCOMPARE(testhosts::text(added.Password), QStringLiteral("pw"));
        QCOMPARE(testhosts::text(added.InitDirectry), QString());
        QCOMPARE(testhosts::text(added.LocalDirectry), app.programPath());
        QCOMPARE(added.AutoOpen, 0);
        QCOMPARE(added.TransMode, 0);
        QCOMPARE(added.Files.count(), 0);
        QCOMPARE(added.Exts.count(), 21);
        QCOMPARE(HostEdit->EditIndex, 2);

        QCOMPARE(w.hostList->rowCount(), 3);
        QCOMPARE(w.cell(2, 0), QStringLiteral("Nu"));
        QCOMPARE(app.main->SelectedHostIndex(), 2);
        QCOMPARE(app.main->LastHostIndex, 2);
        QCOMPARE(w.localDirectry->text(), app.programPath());
        QVERIFY(!w.checkBox1->isChecked());
        QCOMPARE(w.transMode->currentText(), QStringLiteral("BAINARY"));
        QCOMPARE(w.fileList->rowCount(), 0);
        QCOMPARE(w.extList->rowCount(), 21);
        QVERIFY(app.main->Modified);
        QVERIFY(app.platform.shown.isEmpty());
    }

    // Only the first empty text is reported, in the order of the edits; blanks count as
    // a text and are stored as typed.
    void registerChecksTheFourTextsInOrder() {
        AppFixture app;
        Window w(app);
        QStringList messages;
        QList<bool> openAfter;
        OnNextModal([&](QDialog* dialog) {
            const std::pair<QLineEdit*, QString> steps[] = {
                {HostEdit->Name(), QStringLiteral("  ")},
                {HostEdit->Host(), QStringLiteral("h")},
                {HostEdit->UserID(), QStringLiteral("u")},
                {HostEdit->Password(), QStringLiteral("p")},
            };
            for (const auto& [edit, text] : steps) {
                QTest::mouseClick(dialogButton("Button1"), Qt::LeftButton);
                messages << app.platform.lastMessage();
                openAfter << dialog->isVisible();
                QTest::keyClicks(edit, text);
            }
            QTest::mouseClick(dialogButton("Button1"), Qt::LeftButton);
        });
        w.click("Button1");

        QCOMPARE(messages,
                 QStringList({"名称が入力されていません", "ホスト名が入力されていません",
                              "ユーザーIDが入力されていません", "パスワードが入力されていません"}));
        QCOMPARE(openAfter, QList<bool>({true, true, true, true}));
        QCOMPARE(app.platform.messages().size(), 4);
        QCOMPARE(testhosts::names(app.main->Hosts), QStringList{"  "});
        QVERIFY(app.main->Modified);
    }

    void addCancelledChangesNothing_data() {
        QTest::addColumn<bool>("rowSelected");
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("row selected, キャンセル") << true << false;
        QTest::newRow("row selected, close box") << true << true;
        QTest::newRow("no row selected") << false << false;
    }
    void addCancelledChangesNothing() {
        QFETCH(bool, rowSelected);
        QFETCH(bool, byCloseBox);
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A"), QStringLiteral("B")}, 1);
        if (!rowSelected) {
            w.hostList->clearSelection();
        }
        OnNextModal([&](QDialog* dialog) {
            QTest::keyClicks(HostEdit->Name(), QStringLiteral("typed"));
            if (byCloseBox) {
                dialog->close();
            } else {
                QTest::mouseClick(dialogButton("Button2"), Qt::LeftButton);
            }
        });
        w.click("Button1");

        QCOMPARE(testhosts::names(app.main->Hosts), QStringList({"A", "B"}));
        QVERIFY(!app.main->Modified);
        QCOMPARE(app.main->SelectedHostIndex(), 1);
        // With a row selected the host is shown again; without one the details keep what
        // the add command put there.
        QCOMPARE(w.localDirectry->text(),
                 rowSelected ? QStringLiteral("/tmp/B") : app.programPath());
    }

    // The Part reset an edited host's transfer mode to binary on every registration, so
    // changing only a password silently dropped the ASCII setting.
    void editKeepsTheHostsModeListsAndPlace() {
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
        app.main->Hosts[1].TransMode = 1;
        app.main->Hosts[1].AutoOpen = 1;
        app.main->ShowHost(1);
        QCOMPARE(w.transMode->currentText(), QStringLiteral("ASCII"));

        QString caption;
        QStringList textsShown;
        QString stars;
        OnNextModal([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            textsShown = editTexts();
            stars = HostEdit->Password()->displayText();
            type(HostEdit->Password(), QStringLiteral("changed"));
            QTest::mouseClick(dialogButton("Button1"), Qt::LeftButton);
        });
        w.click("Button2");

        QCOMPARE(caption, QStringLiteral("ホストの編集"));
        QCOMPARE(textsShown, QStringList({"B", "B.example.jp", "user", "secret", "/pub"}));
        QCOMPARE(stars, QStringLiteral("******"));
        const tpconf::HostRecord& host = app.main->Hosts[1];
        QCOMPARE(testhosts::text(host.Password), QStringLiteral("changed"));
        QCOMPARE(host.TransMode, 1);
        QCOMPARE(host.AutoOpen, 1);
        QCOMPARE(testhosts::text(host.LocalDirectry), QStringLiteral("/tmp/B"));
        QCOMPARE(host.Files.count(), 1);
        QCOMPARE(host.Exts.count(), 21);
        QCOMPARE(testhosts::names(app.main->Hosts), QStringList({"A", "B", "C"}));
        QCOMPARE(app.main->SelectedHostIndex(), 1);
        QCOMPARE(w.transMode->currentText(), QStringLiteral("ASCII"));
        QCOMPARE(w.localDirectry->text(), QStringLiteral("/tmp/B"));
        QVERIFY(app.main->Modified);
    }

    void editCancelledChangesNothing() {
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A"), QStringLiteral("B")}, 1);
        OnNextModal([&](QDialog*) {
            type(HostEdit->Name(), QStringLiteral("renamed"));
            QTest::mouseClick(dialogButton("Button2"), Qt::LeftButton);
        });
        w.click("Button2");
        QCOMPARE(testhosts::names(app.main->Hosts), QStringList({"A", "B"}));
        QCOMPARE(w.localDirectry->text(), QStringLiteral("/tmp/B"));
        QVERIFY(!app.main->Modified);
    }

    void commandsWithoutASelectedHostSaySo_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit") << "Button2"
                              << "編集するホストを選択してください";
        QTest::newRow("duplicate") << "Button3"
                                   << "複製するホストを選択してください";
        QTest::newRow("delete") << "Button4"
                                << "削除するホストを選択してください";
    }
    void commandsWithoutASelectedHostSaySo() {
        QFETCH(QString, button);
        QFETCH(QString, message);
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A")});
        w.hostList->clearSelection();
        w.click(button.toLatin1().constData());
        QCOMPARE(app.platform.messages(), QStringList{message});
        QVERIFY(app.platform.questions().isEmpty());
        QCOMPARE(app.main->Hosts.count(), 1);
        QVERIFY(!app.main->Modified);
    }

    void duplicateMakesASeparateCopy() {
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A"), QStringLiteral("B")});
        w.click("Button3");
        QCOMPARE(testhosts::names(app.main->Hosts), QStringList({"A", "B", "A"}));
        QCOMPARE(app.main->SelectedHostIndex(), 2);
        QCOMPARE(w.hostList->rowCount(), 3);
        QVERIFY(app.main->Modified);
        tpconf::HostRecord& copy = app.main->Hosts[2];
        QCOMPARE(testhosts::text(copy.Files[0].FileName), QStringLiteral("A.zip"));
        testhosts::put(copy.Files[0].FileName, QStringLiteral("changed.zip"));
        copy.Exts[0].Binary ^= 1;
        QCOMPARE(testhosts::text(app.main->Hosts[0].Files[0].FileName), QStringLiteral("A.zip"));
        QVERIFY(app.main->Hosts[0].Exts[0].Binary != copy.Exts[0].Binary);
    }

    void deleteAsksThenShowsTheNextHost_data() {
        QTest::addColumn<QStringList>("hosts");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("shownAfter");
        QTest::newRow("middle") << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"} << 1;
        QTest::newRow("last") << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "B"} << 1;
        QTest::newRow("first") << QStringList{"A", "B", "C"} << 0 << QStringList{"B", "C"} << 0;
    }
    void deleteAsksThenShowsTheNextHost() {
        QFETCH(QStringList, hosts);
        QFETCH(int, selected);
        QFETCH(QStringList, left);
        QFETCH(int, shownAfter);
        AppFixture app;
        Window w(app);
        w.start(hosts, selected);
        app.platform.setNextAnswer(Answer::Ok);
        w.click("Button4");

        QCOMPARE(app.platform.shown.size(), 1);
        QCOMPARE(app.platform.shown[0].text,
                 hosts[selected] + QStringLiteral("を削除します\nよろしいですか？"));
        QCOMPARE(app.platform.shown[0].caption, QStringLiteral("Tidepull!"));
        QCOMPARE(app.platform.shown[0].buttons, tpconf::Platform::Buttons::OkCancel);
        QCOMPARE(testhosts::names(app.main->Hosts), left);
        QCOMPARE(w.hostList->rowCount(), left.size());
        QCOMPARE(app.main->SelectedHostIndex(), shownAfter);
        QCOMPARE(w.localDirectry->text(), QStringLiteral("/tmp/") + left[shownAfter]);
        QVERIFY(app.main->Modified);
    }

    void deleteDeclinedChangesNothing() {
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A"), QStringLiteral("B")}, 1);
        app.platform.setNextAnswer(Answer::Cancel);
        w.click("Button4");
        QCOMPARE(app.platform.questions().size(), 1);
        QCOMPARE(testhosts::names(app.main->Hosts), QStringList({"A", "B"}));
        QCOMPARE(app.main->SelectedHostIndex(), 1);
        QVERIFY(!app.main->Modified);
    }

    void deleteOfTheOnlyHostEmptiesTheWindow() {
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A")});
        app.main->Hosts[0].AutoOpen = 1;
        app.main->ShowHost(0);
        app.platform.setNextAnswer(Answer::Ok);
        w.click("Button4");

        QCOMPARE(app.main->Hosts.count(), 0);
        QCOMPARE(w.hostList->rowCount(), 0);
        QCOMPARE(w.fileList->rowCount(), 0);
        QCOMPARE(w.extList->rowCount(), 0);
        QVERIFY(w.localDirectry->text().isEmpty());
        QVERIFY(w.localDirectry->isEnabled());
        QVERIFY(!w.checkBox1->isChecked());
        QCOMPARE(w.transMode->currentIndex(), -1);
        QVERIFY(!app.main->Modified);
        QCOMPARE(app.main->LastHostIndex, 0);
    }

    // A double click on a row edits that host; beside the rows, where no row stays
    // selected, it adds one.
    void doubleClickEditsOrAdds_data() {
        QTest::addColumn<bool>("onRow");
        QTest::newRow("on a row") << true;
        QTest::newRow("beside the rows") << false;
    }
    void doubleClickEditsOrAdds() {
        QFETCH(bool, onRow);
        AppFixture app;
        Window w(app);
        w.start({QStringLiteral("A"), QStringLiteral("B")});
        const QPoint point = onRow
                                 ? w.hostList->visualRect(w.hostList->model()->index(1, 0)).center()
                                 : QPoint(10, w.hostList->viewport()->height() - 5);
        QString caption;
        QString name = QStringLiteral("unset");
        OnNextModal([&](QDialog* dialog) {
            caption = dialog->windowTitle();
            name = HostEdit->Name()->text();
            QTest::mouseClick(dialogButton("Button2"), Qt::LeftButton);
        });
        QTest::mouseDClick(w.hostList->viewport(), Qt::LeftButton, {}, point);

        QCOMPARE(caption, onRow ? QStringLiteral("ホストの編集") : QStringLiteral("ホストの追加"));
        QCOMPARE(name, onRow ? QStringLiteral("B") : QString());
        QCOMPARE(app.main->Hosts.count(), 2);
    }

    // A host data file counts hosts in one byte: a 256th host could be entered but never
    // saved. Add and Duplicate refuse it before any work goes into it.
    void aHostBeyond255IsRefused_data() {
        QTest::addColumn<QString>("button");
        QTest::newRow("add") << "Button1";
        QTest::newRow("duplicate") << "Button3";
    }
    void aHostBeyond255IsRefused() {
        QFETCH(QString, button);
        AppFixture app;
        Window w(app);
        QStringList names;
        for (int i = 0; i < 255; ++i) {
            names << QString::number(i);
        }
        w.start(names);
        bool dialogOpened = false;
        QTimer guard;
        QObject::connect(&guard, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                dialogOpened = true;
                modal->close();
            }
        });
        guard.start(10);
        w.click(button.toLatin1().constData());

        QVERIFY(!dialogOpened);
        QCOMPARE(app.platform.messages(), QStringList{"ホストは255件までしか登録できません"});
        QCOMPARE(app.main->Hosts.count(), 255);
        QVERIFY(!app.main->Modified);
    }
};

QTEST_MAIN(HostCommandsTest)
#include "HostCommandsTest.moc"
