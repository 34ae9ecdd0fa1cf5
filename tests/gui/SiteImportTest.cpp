// File > 他のソフトから取り込み: picking the sites of another FTP client's site list.
#include "HostDataFile.h"
#include "MainWindowDriver.h"
#include "Messages.h"
#include "ModalDialogs.h"
#include "QtPlatform.h"
#include "Screenshot.h"
#include "SiteImportDialog.h"
#include "TestHosts.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTest>
#include <QUndoStack>

#include <cstring>
#include <functional>
#include <memory>

namespace {

using W = MainWindowDriver;

// One site of each kind: importable, the same place as a host already in the list, a user
// name too long for its field, and an SFTP site.
const char kMixedSites[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<FileZilla3>
  <Servers>
    <Folder>仕事
      <Server><Host>ftp.example.jp</Host><Port>21</Port><Protocol>0</Protocol>
        <User>taro</User><Pass>pass1</Pass><Logontype>1</Logontype>
        <Name>社内サーバー</Name><RemoteDir>1 0 3 pub</RemoteDir></Server>
    </Folder>
    <Server><Host>mirror.example.jp</Host><User>hanako</User><Pass>pw</Pass>
      <Logontype>1</Logontype><Name>Mirror again</Name></Server>
    <Server><Host>web.example.jp</Host><User>sd0887606@example.jp</User><Pass>pw</Pass>
      <Logontype>1</Logontype><Name>Long user</Name></Server>
    <Server><Host>sftp.example.jp</Host><Port>22</Port><Protocol>1</Protocol>
      <User>taro</User><Pass>pw</Pass><Logontype>1</Logontype><Name>SFTP</Name></Server>
  </Servers>
</FileZilla3>
)";

// The state column's whole text for a site that can be taken. The other states give a reason
// instead.
const QString kImportable = QStringLiteral("取り込み可");

// The site list written into the program folder; its path.
QString writeSiteList(const AppFixture& app, const QString& name, const QByteArray& bytes) {
    // Opened without QIODevice::Text, so line ends such as \r\n reach the file unchanged.
    const QString path = app.programPath() + QLatin1Char('/') + name;
    QFile file(path);
    // A short write counts as a failure too. The function returns a value, so QVERIFY cannot be
    // used and qFatal ends the run instead of letting a test read half a file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write the site list");
    }
    // The QFile goes out of scope on return, which closes it, so the bytes are on disk before the
    // caller uses the path.
    return path;
}

// The hosts the user is editing: "Mirror" has the host, user and folder of the second site.
void editMirror(W& w) {
    // No folder is set here, and the second site of kMixedSites has no RemoteDir, so the two match
    // although their names differ. The tests also count on the document being unmodified after
    // this.
    TestHosts::change(w.main, [](tpconf::HostList& hosts) {
        hosts.append(TestHosts::make(QStringLiteral("Mirror"), QStringLiteral("mirror.example.jp"),
                                     QStringLiteral("hanako")));
    });
    w.main->ShowHostList();
    w.main->ShowHost(0);
}

// The widgets of the open import dialog, found by object name and owned by the dialog, so a view
// is good only inside `work`. The list's columns are the site's name with its check box, the host,
// the user and the state.
struct DialogView {
    QDialog* dialog;
    QTableWidget* list;
    QLineEdit* masterPassword;
    QWidget* masterPasswordRow;
    QLabel* room;
    QPushButton* importButton;
    QPushButton* cancelButton;

    // The children are looked up at once, so `d` must not be null.
    explicit DialogView(QDialog* d)
        : dialog(d), list(d->findChild<QTableWidget*>("SiteList")),
          masterPassword(d->findChild<QLineEdit*>("MasterPassword")),
          masterPasswordRow(d->findChild<QWidget*>("MasterPasswordRow")),
          room(d->findChild<QLabel*>("Room")),
          importButton(d->findChild<QPushButton*>("ImportButton")),
          cancelButton(d->findChild<QPushButton*>("CancelButton")) {}

    QStringList row(int r) const {
        QStringList texts;
        for (int c = 0; c < list->columnCount(); ++c) {
            texts << list->item(r, c)->text();
        }
        return texts;
    }
    QStringList states() const {
        QStringList texts;
        for (int r = 0; r < list->rowCount(); ++r) {
            texts << list->item(r, 3)->text();
        }
        return texts;
    }
    // The rows ticked, by name.
    QStringList ticked() const {
        // The names are those of the list, with the site's folder in front, such as 仕事/社内サーバー, and
        // not the shorter ones the hosts get after the import.
        QStringList names;
        for (int r = 0; r < list->rowCount(); ++r) {
            if (list->item(r, 0)->checkState() == Qt::Checked) {
                names << list->item(r, 0)->text();
            }
        }
        return names;
    }
    // A click on the row's check box, where the list's own drawing puts it.
    void clickCheckBox(int r) const {
        QTableWidgetItem* item = list->item(r, 0);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.rect = list->visualItemRect(item);
        // Without HasCheckIndicator the style reserves no room for a box, and its rectangle would
        // have no use as a target. The text and font are set as well, because the style lays out
        // the whole cell to find the place of the box.
        option.features =
            QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        option.text = item->text();
        option.font = list->font();
        option.fontMetrics = list->fontMetrics();
        const QRect box =
            list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
        // The rectangle was worked out in viewport coordinates, so the click goes to the viewport.
        // A click elsewhere in the cell would select the row without ticking it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    }
};

// Chooses File > 他のソフトから取り込み with the file dialog answering `path`, and works the
// import dialog with `work`. False when no dialog showed.
bool importThroughMenu(W& w, const QString& path, const std::function<void(DialogView&)>& work) {
    // The answer has to be in place before the trigger, which asks for the file name and then
    // opens the import dialog in the same call.
    w.app.platform.setNextFileName(path);
    return RunDialog([&] { w.app.control<QAction>("Import1")->trigger(); },
                     [&] {
                         DialogView view(qobject_cast<QDialog*>(QApplication::activeModalWidget()));
                         work(view);
                     });
}

} // namespace

// Each test makes its own window with its own recording platform, so file requests and messages
// start empty and no test sees another's hosts.
class SiteImportTest : public QObject {
    Q_OBJECT

private slots:
    void theFileDialogOffersEachFormat() {
        W w;
        // No answer was set with setNextFileName, so the platform behaves as if the user had
        // cancelled. The request is recorded all the same and can be looked at.
        w.app.control<QAction>("Import1")->trigger(); // cancelled: no file chosen
        QCOMPARE(w.app.platform.fileRequests.size(), 1);
        const auto& options = w.app.platform.fileRequests[0].options;
        QVERIFY(!w.app.platform.fileRequests[0].save);
        // The first filter is the one that takes the site lists of all three programs at once. The
        // filters for one program, host data and every file follow it.
        QCOMPARE(options.filter,
                 QStringLiteral("サイトリスト (sitemanager.xml WinSCP.ini ffftp.ini *.xml *.ini)"));
        QCOMPARE(options.moreFilters,
                 QStringList({"FileZilla (sitemanager.xml *.xml)", "WinSCP (WinSCP.ini *.ini)",
                              "FFFTP (ffftp.ini *.ini)", "タイドプルホストデータ (*.TPD)",
                              "すべてのファイル (*)"}));
        // Cancelling is no error, so no message may come up.
        QVERIFY(w.app.platform.shown.isEmpty());
        QCOMPARE(w.app.control<QAction>("Import1")->text(),
                 QStringLiteral("他のソフトから取り込み(&I)..."));
    }

    // The desktop's own dialog offers the filters in that order, and each lists its
    // files whatever the case of their names, as a copy from Windows may have them.
    void theRealDialogListsSiteListsInAnyCase() {
        W w;
        tpconf::QtPlatform desktop;
        // This one test needs the real file dialog, so the recording platform is swapped for the
        // desktop's. It has to be put back before `desktop` goes out of scope, or the instance
        // would point to a dead object.
        tpconf::Platform::setInstance(&desktop);
        const QString folder = w.app.programPath() + QStringLiteral("/lists");
        QVERIFY(QDir().mkpath(folder));
        // The files can be empty, since only their names are listed. The cases are mixed on
        // purpose: WINSCP.INI has to match WinSCP.ini and *.ini, and backup.tpd has to match
        // *.TPD.
        for (const char* name :
             {"sitemanager.xml", "WINSCP.INI", "FFFTP.ini", "old.XML", "notes.txt", "backup.tpd"}) {
            QFile file(folder + QLatin1Char('/') + QLatin1String(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // One list for each filter, in the order of the combo box, with every file last. WinSCP
        // and FFFTP show the same two names, because both also take *.ini.
        const QList<QStringList> expected{
            {"FFFTP.ini", "WINSCP.INI", "old.XML", "sitemanager.xml"},
            {"old.XML", "sitemanager.xml"},
            {"FFFTP.ini", "WINSCP.INI"},
            {"FFFTP.ini", "WINSCP.INI"},
            {"backup.tpd"},
            {"FFFTP.ini", "WINSCP.INI", "backup.tpd", "notes.txt", "old.XML", "sitemanager.xml"}};
        QStringList filters;
        bool allListed = false;
        // Set up before Import1Click, which does not return until the dialog has closed.
        OnNextModal([&](QDialog* dialog) {
            // Closed however the checks below end, so that a failure does not hang.
            const std::unique_ptr<QDialog, void (*)(QDialog*)> close(
                dialog, [](QDialog* d) { d->reject(); });
            auto* files = qobject_cast<QFileDialog*>(dialog);
            QVERIFY(files);
            files->setDirectory(folder);
            auto* types = files->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            QVERIFY(types);
            QCOMPARE(types->count(), expected.size());
            auto names = [dialog] { return FileDialogListing(dialog); };
            const QString all = files->nameFilters().constLast();
            for (int i = 0; i < types->count(); ++i) {
                filters << types->itemText(i);
                // Every file first, so that the list seen next is the filter's own.
                files->selectNameFilter(all);
                // The WinSCP and FFFTP filters give equal lists. Without going through the full
                // list in between, the second would pass on the names the first had left there.
                QTRY_COMPARE(names(), expected.constLast());
                files->selectNameFilter(files->nameFilters().value(i));
                QTRY_COMPARE(names(), expected.value(i));
            }
            // Reached only when every filter passed. A failure above returns from this function
            // alone, so the flag carries it to the test.
            allListed = true;
        });
        w.main->Import1Click();
        tpconf::Platform::setInstance(&w.app.platform);
        QVERIFY(allListed);
        // The combo box shows the filter's name without its patterns: "FileZilla (sitemanager.xml
        // *.xml)" becomes "FileZilla".
        QCOMPARE(filters, QStringList({"サイトリスト", "FileZilla", "WinSCP", "FFFTP",
                                       "タイドプルホストデータ", "すべてのファイル"}));
    }

    // What can be ticked and what starts ticked; the ticked sites come in after the hosts
    // being edited as one step, which one undo takes back whole.
    void ticksAndImportsAsOneStep() {
        W w;
        editMirror(w);
        const QString path = writeSiteList(w.app, "sitemanager.xml", kMixedSites);
        // Taken after the setup, so the difference at the end counts the import alone.
        const int stepsBefore = w.main->document().undoStack()->count();

        const bool closed = importThroughMenu(w, path, [&](DialogView& d) {
            // A FileZilla list needs no master password, so the row for it is hidden.
            QVERIFY(!d.masterPasswordRow->isVisible());
            QCOMPARE(d.list->rowCount(), 4);
            QCOMPARE(d.row(0),
                     QStringList({"仕事/社内サーバー", "ftp.example.jp", "taro", kImportable}));
            QCOMPARE(d.row(1).mid(0, 3),
                     QStringList({"Mirror again", "mirror.example.jp", "hanako"}));
            // The state names the host that is already there, so the user can decide whether to
            // take the site as well.
            QVERIFY2(d.row(1)[3].contains(QStringLiteral("「Mirror」")), qPrintable(d.row(1)[3]));
            QVERIFY(d.row(2)[3].startsWith(QStringLiteral("ユーザーIDが長すぎます")));
            QVERIFY(d.row(3)[3].contains(QStringLiteral("SFTP")));
            // Importable sites start ticked, duplicates not; the others cannot be ticked.
            QCOMPARE(d.ticked(), QStringList{"仕事/社内サーバー"});
            // 255 hosts fit and one is there, which leaves 254. The number in brackets follows the
            // ticks, but the room does not: with two ticked it still says 254.
            QCOMPARE(d.room->text(),
                     QStringLiteral("あと 254 件のホストを登録できます（1 件を選択）"));
            // The mouse and the space bar reach a check box by different ways, so both are tried
            // on the two rows that cannot be imported.
            for (int r : {2, 3}) {
                d.clickCheckBox(r);
                d.list->setCurrentCell(r, 0);
                QTest::keyClick(d.list, Qt::Key_Space);
            }
            QCOMPARE(d.ticked(), QStringList{"仕事/社内サーバー"});
            d.clickCheckBox(1); // the duplicate is the user's to take
            QCOMPARE(d.ticked(), QStringList({"仕事/社内サーバー", "Mirror again"}));
            QCOMPARE(d.room->text(),
                     QStringLiteral("あと 254 件のホストを登録できます（2 件を選択）"));
            QTest::mouseClick(d.importButton, Qt::LeftButton);
        });

        QVERIFY(closed);
        QVERIFY(w.app.platform.shown.isEmpty());
        // The host gets the site's own name without its folder, and the sites come in the order of
        // the list, after the host already there.
        QCOMPARE(TestHosts::names(w.main), QStringList({"Mirror", "社内サーバー", "Mirror again"}));
        const tpconf::HostRecord& imported = w.main->document().hosts()[1];
        // The site list gives the folder as "1 0 3 pub", where 3 is the length of "pub". It has to
        // arrive as an ordinary path.
        QCOMPARE(TestHosts::text(imported.InitDirectry), QStringLiteral("/pub"));
        QCOMPARE(TestHosts::text(imported.Password), QStringLiteral("pass1"));
        // The site list says nothing about extensions, yet the imported host has its 21 entries.
        QCOMPARE(imported.Exts.count(), 21);
        QCOMPARE(W::column(w.hosts), QStringList({"Mirror", "社内サーバー", "Mirror again"}));
        // The first of the imported hosts is selected, not the last.
        QCOMPARE(w.main->SelectedHostIndex(), 1);
        QVERIFY(w.main->document().isModified());
        // Two hosts came in but one step was added, so a single undo takes both back.
        QCOMPARE(w.main->document().undoStack()->count(), stepsBefore + 1);
        QCOMPARE(w.main->document().undoStack()->undoText(),
                 QStringLiteral("他のソフトから取り込み"));

        // A key shortcut works only in the active window, and the import dialog was active until
        // now.
        w.main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.main));
        QTest::keyClick(w.hosts, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(TestHosts::names(w.main), QStringList{"Mirror"});
        QCOMPARE(W::column(w.hosts), QStringList{"Mirror"});
        // The undo leads back to the state before the import, so the document counts as unmodified
        // again.
        QVERIFY(!w.main->document().isModified());
    }

    // Another host data file: its hosts come in whole, byte for byte, under the same rules.
    void hostsOfAHostDataFileComeInWhole() {
        W w;
        editMirror(w);
        tpconf::HostList source;
        // The host name differs from the one in the list only in its capitals, and the site must
        // still be found to be the same place.
        source.append(TestHosts::make(QStringLiteral("Mirror copy"),
                                      QStringLiteral("MIRROR.example.jp"),
                                      QStringLiteral("hanako")));
        source.append(TestHosts::make(QStringLiteral("社外"), QStringLiteral("ftp.example.com"),
                                      QStringLiteral("jiro")));
        // A reference to the record inside `source`, so the changes below go into the saved file
        // and `odd` can be compared with the import afterwards.
        tpconf::HostRecord& odd = source[1];
        // Six bytes: the slash, four raw bytes and the ending zero. They are copied directly and
        // not through store(), which takes text.
        std::memcpy(odd.InitDirectry, "/\x81\x7f\x87\x90", 6);
        TestHosts::store(odd.Password, QStringLiteral("pw"));
        // These settings are changed so that a host built anew from name, address and user would
        // differ from the one in the file. Files and extensions are changed too, since they are
        // kept outside the fixed block.
        odd.TransMode = 1;
        TestHosts::addFiles(odd, {QStringLiteral("a.zip"), QStringLiteral("b.lzh")});
        odd.Files[1].FollowLinks = 1;
        odd.Exts[2].Binary = 0;
        // Leaves 20 of the 21 entries and moves the others up, so the one changed on the line
        // before goes from index 2 to 1. An import that filled in its own list would give 21.
        odd.Exts.removeAt(0);
        const QString path = w.app.programPath() + QStringLiteral("/other.TPD");
        QString error;
        QVERIFY2(tpconf::HostDataFile::save(path, source, &error), qPrintable(error));

        const bool closed = importThroughMenu(w, path, [&](DialogView& d) {
            QCOMPARE(d.dialog->findChild<QLabel*>("Source")->text(),
                     QStringLiteral("ホストデータファイル「other.TPD」（ホスト 2 件）"));
            QCOMPARE(d.row(1), QStringList({"社外", "ftp.example.com", "jiro", kImportable}));
            // The host, user and folder of "Mirror": it starts unticked.
            QVERIFY2(d.row(0)[3].contains(QStringLiteral("「Mirror」")), qPrintable(d.row(0)[3]));
            QCOMPARE(d.ticked(), QStringList{"社外"});
            QTest::mouseClick(d.importButton, Qt::LeftButton);
        });
        QVERIFY(closed);
        QCOMPARE(TestHosts::names(w.main), QStringList({"Mirror", "社外"}));
        const tpconf::HostRecord& got = w.main->document().hosts()[1];
        // The fixed part of the record is compared as raw memory, so a difference in any byte
        // counts, even one after the end of a text. Files and extensions follow separately.
        QCOMPARE(std::memcmp(&got.block(), &odd.block(), sizeof(tpconf::HostBlock)), 0);
        QCOMPARE(TestHosts::fileNames(got), TestHosts::fileNames(odd));
        QCOMPARE(got.Files[1].FollowLinks, std::uint8_t(1));
        QCOMPARE(got.Exts.count(), 20);
        for (int i = 0; i < got.Exts.count(); ++i) {
            QCOMPARE(std::memcmp(&got.Exts[i], &odd.Exts[i], sizeof(tpconf::ExtEntry)), 0);
        }
    }

    // Open given another program's site list says where it can be brought in, whether the
    // name or the content tells it is no host data file.
    void openOfASiteListPointsToTheImport() {
        W w;
        // Begins with a line break, because it is added as a last line to a message that also
        // makes sense without it.
        const QString hint = QStringLiteral("\n他のソフトから取り込み(I) で取り込めます");
        const QString xml = writeSiteList(w.app, "sitemanager.xml", kMixedSites);
        const QString text = writeSiteList(w.app, "notes.txt", "just some text\n");
        // The name is that of a host data file but the content is a site list, so here only the
        // content can give it away.
        const QString named = writeSiteList(w.app, "sites.TPD", kMixedSites);
        w.main->OpenFile(xml);
        w.main->OpenFile(text);
        w.main->OpenFile(named);
        const QStringList messages = w.app.platform.messages();
        QCOMPARE(messages.size(), 3);
        QCOMPARE(messages[0], xml + QStringLiteral("はタイドプルのファイルではありません") + hint);
        // Plain text is refused like the site list before it, but gets no hint, as the import
        // could not read it either.
        QCOMPARE(messages[1], text + QStringLiteral("はタイドプルのファイルではありません"));
        // The start and the end are checked and the reason between them is left open. The hint
        // must come last here as well.
        QVERIFY2(messages[2].startsWith(named + QStringLiteral("を開けませんでした。\n")),
                 qPrintable(messages[2]));
        QVERIFY2(messages[2].endsWith(hint), qPrintable(messages[2]));
    }

    void cancelAddsNothing() {
        W w;
        editMirror(w);
        const QString path = writeSiteList(w.app, "sitemanager.xml", kMixedSites);
        // The first site was already ticked when the dialog opened, so this shows that a tick
        // alone brings nothing in.
        QVERIFY(importThroughMenu(
            w, path, [](DialogView& d) { QTest::mouseClick(d.cancelButton, Qt::LeftButton); }));
        QCOMPARE(TestHosts::names(w.main), QStringList{"Mirror"});
        QVERIFY(!w.main->document().isModified());
    }

    // FFFTP's passwords need the master password this file was saved with ("Himitsu!").
    void theMasterPasswordReadsTheSitesAgain() {
        W w;
        // The sample folder is a string literal from a macro, joined to the file name by the
        // compiler, so nothing but a literal may stand next to it.
        const bool closed =
            importThroughMenu(w, TPCONF_SITE_SAMPLES "/ffftp-utf8.ini", [&](DialogView& d) {
                QVERIFY(d.masterPasswordRow->isVisible());
                QCOMPARE(d.masterPassword->echoMode(), QLineEdit::Password); // never in the clear
                QCOMPARE(d.row(1).mid(0, 3),
                         QStringList({"仕事/社内サーバー", "ftp.example.jp", "taro"}));
                QCOMPARE(
                    d.row(1)[3],
                    QStringLiteral("パスワードを読むには FFFTP のマスターパスワードが要ります"));
                QVERIFY(!d.ticked().contains(QStringLiteral("仕事/社内サーバー")));
                // As long as the password cannot be read the row cannot be ticked, so the click
                // must change nothing.
                d.clickCheckBox(1);
                QVERIFY(!d.ticked().contains(QStringLiteral("仕事/社内サーバー")));

                // The sites are read again while the user types, without a button. All but the
                // last character counts as a wrong password, and the next key makes it right.
                QTest::keyClicks(d.masterPassword, QStringLiteral("Himitsu"));
                QCOMPARE(d.row(1)[3], QStringLiteral("FFFTP のマスターパスワードが違います"));
                QTest::keyClicks(d.masterPassword, QStringLiteral("!"));
                QCOMPARE(d.row(1)[3], kImportable);
                // The row became importable and was ticked by the dialog itself, without another
                // click.
                QVERIFY(d.ticked().contains(QStringLiteral("仕事/社内サーバー")));
                // The row for the password must not vanish once the password is right, or the user
                // could not correct it any more.
                QVERIFY(d.masterPasswordRow->isVisible());
                QTest::mouseClick(d.importButton, Qt::LeftButton);
            });
        QVERIFY(closed);
        const QStringList names = TestHosts::names(w.main);
        QVERIFY2(names.contains(QStringLiteral("社内サーバー")), qPrintable(names.join(',')));
        // Looked up by name, because the place in the list depends on which other sites of the
        // sample came in.
        const int i = static_cast<int>(names.indexOf(QStringLiteral("社内サーバー")));
        QCOMPARE(TestHosts::text(w.main->document().hosts()[i].Password), QStringLiteral("パス1"));
    }

    // A host data file holds 255 hosts: the dialog says how many more fit and refuses more.
    void keepsTheLimitOf255() {
        W w;
        // One below the limit, so exactly one more host fits.
        TestHosts::change(w.main, [](tpconf::HostList& hosts) {
            for (int i = 0; i < 254; ++i) {
                hosts.append(TestHosts::make(QStringLiteral("H%1").arg(i)));
            }
        });
        const QString path = writeSiteList(w.app, "sitemanager.xml", kMixedSites);
        const bool closed = importThroughMenu(w, path, [&](DialogView& d) {
            // Two are ticked from the start here: the "Mirror" host is not in this list, so
            // "Mirror again" is no duplicate.
            QCOMPARE(d.room->text(),
                     QStringLiteral("あと 1 件のホストを登録できます（2 件を選択）"));
            QTest::mouseClick(d.importButton, Qt::LeftButton);
            // The refusal leaves the dialog open with its ticks, so the user can take some away
            // and try again. Not even the one host that would fit has been added.
            QVERIFY(d.dialog->isVisible());
            QCOMPARE(w.app.platform.messages(),
                     QStringList{"登録できるホストは255件までです。\nあと 1 件しか取り込めません。"
                                 "選んだ 2 件から減らしてください"});
            QCOMPARE(w.main->document().hosts().count(), 254);
            // Takes the tick off the first site. "Mirror again" is left, and 254 and 1 make
            // exactly 255, which must be accepted.
            d.clickCheckBox(0);
            QTest::mouseClick(d.importButton, Qt::LeftButton);
        });
        QVERIFY(closed);
        QCOMPARE(w.main->document().hosts().count(), 255);
        QCOMPARE(TestHosts::names(w.main).constLast(), QStringLiteral("Mirror again"));

        // Full: no file dialog, only the message the add command gives.
        w.app.platform.clear();
        w.app.control<QAction>("Import1")->trigger();
        QVERIFY(w.app.platform.fileRequests.isEmpty());
        QCOMPARE(w.app.platform.messages(), QStringList{tpconf::Messages::kHostsFull});
    }

    // The rows for the test below, each with the file's bytes and a part of the message they must
    // give. The bytes are written under the same name, x.xml, so what differs between the rows is
    // the content.
    void filesThatCannotBeImportedGetAMessage_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a site list")
            << QByteArray("just some text\n")
            << "FileZilla・WinSCP・FFFTP のどのサイトリストでもありません";
        QTest::newRow("damaged XML")
            << QByteArray("<FileZilla3><Servers><Server>") << "XML として読めません";
        // Found out from the EncryptAll entry, before any site is looked for.
        QTest::newRow("FFFTP encrypted as a whole")
            << QByteArray("[FFFTP]\r\nVersion=1990\r\nEncryptAll=1\r\n")
            << "ファイル全体が暗号化されているため読めません";
        // This file is well formed and of a known kind but empty, so its message names the file
        // instead of calling it unreadable. The name has to match the one the test writes.
        QTest::newRow("no sites") << QByteArray("<FileZilla3><Servers/></FileZilla3>")
                                  << "「x.xml」にはサイトがありません";
    }
    void filesThatCannotBeImportedGetAMessage() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        W w;
        editMirror(w);
        const QString path = writeSiteList(w.app, "x.xml", bytes);
        w.app.platform.setNextFileName(path);
        // The file is read before the import dialog opens, so a file that gives no sites must lead
        // to a message and no dialog.
        QVERIFY(!ShowsDialog([&] { w.app.control<QAction>("Import1")->trigger(); }));
        const QStringList messages = w.app.platform.messages();
        QCOMPARE(messages.size(), 1);
        // Only the reason is compared, as the rest of the message may differ from row to row.
        QVERIFY2(messages[0].contains(reason), qPrintable(messages[0]));
        QCOMPARE(TestHosts::names(w.main), QStringList{"Mirror"});
        QVERIFY(!w.main->document().isModified());
    }

    // Not a check: with TPCONF_SCREENSHOT set to a file name, saves a picture of the dialog
    // with a mixed list, for a person to look at.
    void screenshotOfAMixedList() {
        TPCONF_SCREENSHOT_PATH_OR_SKIP(out);
        W w;
        editMirror(w);
        const QString path = writeSiteList(w.app, "sitemanager.xml", kMixedSites);
        // Stays false if the dialog does not show or a check inside it fails, so the one check at
        // the end covers both and the return value is not needed.
        bool saved = false;
        importThroughMenu(w, path, [&](DialogView& d) {
            d.dialog->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(d.dialog));
            saved = SaveScreenshot(out, {d.dialog});
            // Cancelled once the picture is taken, since the trigger returns only when the dialog
            // is closed.
            QTest::mouseClick(d.cancelButton, Qt::LeftButton);
        });
        QVERIFY(saved);
    }
};

QTEST_MAIN(SiteImportTest)
#include "SiteImportTest.moc"
