/*
 * Tests how leftover recovery files become an offer to the user, from the inside out: the wording
 * of the question, the matching of paths, the candidates read from a store, the loop that acts on
 * choices, and the list dialog. The loop runs on scripted handlers and shows no window, while the
 * dialog is driven by key presses and clicks and only asked for its choice. Both are fed by
 * candidatesIn, which writes real host data files but replaces deletion with a note in a list.
 * Each test has its own temporary folder, so no test relies on another having run first.
 */
#include "RecoveryOffer.h"
#include "HostDataCodec.h"
#include "HostDataFile.h"
#include "PrivateFolder.h"
#include "RecoveryListDialog.h"
#include "RecoveryStore.h"
#include "SystemFiles.h"
#include "TestHosts.h"

#include <QAccessible>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <deque>
#include <memory>
#include <vector>

using tpconf::RecoveryOffer;

namespace {

using Candidates = std::vector<RecoveryOffer::Candidate>;

// Candidates whose hosts are real host data files, one per name; `count` hosts each, and
// each a minute newer than the one before. What the offer deletes is noted in `removed`.
Candidates candidatesIn(const QTemporaryDir& dir, const QStringList& names, QStringList* removed) {
    Candidates result;
    // Names, counts and times rise together: for a, b, c the candidates hold 1, 2 and 3 hosts and
    // were changed at 14:03, 14:04 and 14:05. A test can therefore tell from a host count or a
    // time which candidate it got.
    const QDateTime first(QDate(2026, 12, 18), QTime(14, 3));
    for (int i = 0; i < names.size(); ++i) {
        RecoveryOffer::Candidate candidate;
        candidate.hostsPath = dir.filePath(names[i] + QStringLiteral(".TPD"));
        tpconf::HostList hosts;
        for (int n = 0; n <= i; ++n) {
            hosts.append(TestHosts::make(names[i] + QString::number(n)));
        }
        QString error;
        // QVERIFY leaves the function with a bare return, which a function with a result cannot
        // use, so a failed save is only logged here.
        if (!tpconf::HostDataFile::save(candidate.hostsPath, hosts, &error)) {
            qWarning("%s", qPrintable(error));
        }
        // The header names a file other than the one the hosts are read from, so a check on /data/
        // shows that the name came from the header and not from hostsPath.
        candidate.header.fileName = QStringLiteral("/data/%1.TPD").arg(names[i]);
        candidate.header.hosts = i + 1;
        candidate.hosts = i + 1;
        candidate.changed = first.addSecs(60 * i);
        candidate.take = [] { return true; };
        // The name is copied because the callback outlives the loop, but the list is held by
        // pointer: `removed` must outlive the candidates.
        candidate.remove = [removed, name = names[i]] { removed->append(name); };
        result.push_back(std::move(candidate));
    }
    return result;
}

// The text must match exactly, with the & of its shortcut. The result is null when no button has
// it, so callers check before clicking.
QPushButton* button(QWidget* dialog, const QString& text) {
    for (QPushButton* found : dialog->findChildren<QPushButton*>()) {
        if (found->text() == text) {
            return found;
        }
    }
    return nullptr;
}

QStringList column(const QTreeWidget* list, int col) {
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        texts << list->topLevelItem(i)->text(col);
    }
    return texts;
}

} // namespace

class RecoveryOfferTest : public QObject {
    Q_OBJECT

private slots:
    // The question names the file, the host count and the local time of the last change.
    void questionSaysWhen() {
        // The 59 seconds show that the time is cut to the minute, not rounded: 14:03:59 reads
        // 14:03.
        const QDateTime when(QDate(2026, 12, 18), QTime(14, 3, 59));
        QCOMPARE(RecoveryOffer::question(QStringLiteral("/home/u/A.TPD"), 3, when),
                 QStringLiteral("前回、保存されていない変更が残っています（「%1」、3 件の"
                                "ホスト、2026/12/18 14:03）。復元しますか？")
                     .arg(QDir::toNativeSeparators(QStringLiteral("/home/u/A.TPD"))));
        // The same instant given in UTC must still read 14:03, so the question has to convert to
        // local time itself. The empty file name becomes 無題.
        QCOMPARE(RecoveryOffer::question(QString(), 1, when.toUTC()),
                 QStringLiteral("前回、保存されていない変更が残っています（「無題」、1 件の"
                                "ホスト、2026/12/18 14:03）。復元しますか？"));
    }

    // Only what was left of the file named on the command line is offered for it: the same
    // file under another spelling or through a link counts, another or an unnamed list not.
    void namedFileMatchesOnlyItself() {
        QTemporaryDir dir;
        const QString a = dir.filePath(QStringLiteral("A.TPD"));
        const QString b = dir.filePath(QStringLiteral("B.TPD"));
        // Both files exist and are empty, so equal contents alone must not make A and B count as
        // the same file.
        for (const QString& path : {a, b}) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(RecoveryOffer::isOf(a, a));
        // There is no folder x, so this matches only if "x/.." is taken out of the path as text
        // instead of being looked up on disk.
        QVERIFY(RecoveryOffer::isOf(a, dir.path() + QStringLiteral("/x/../A.TPD")));
        QVERIFY(!RecoveryOffer::isOf(a, b));
        QVERIFY(!RecoveryOffer::isOf(QString(), a));
        // A file gone since goes by its path.
        const QString gone = dir.filePath(QStringLiteral("gone.TPD"));
        QVERIFY(RecoveryOffer::isOf(gone, dir.path() + QStringLiteral("/./gone.TPD")));
        QVERIFY(!RecoveryOffer::isOf(gone, a));
        std::string why;
        const QString link = dir.filePath(QStringLiteral("link.TPD"));
        // Some systems or accounts cannot create links; the two link checks are then left out and
        // the others still count.
        if (tpconf::test::MakeSymbolicLink(a, link, &why)) {
            QVERIFY(RecoveryOffer::isOf(a, link));
            QVERIFY(!RecoveryOffer::isOf(b, link));
        }
    }

    // What the store holds, filtered by the named file; a header without the time of the
    // last change, as earlier versions wrote it, goes by the recovery file's own time.
    void waitingComesFromTheStore() {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("TPConf"));
        tpconf::RecoveryStore store(folder);
        QString reason;
        QVERIFY2(store.claim(&reason), qPrintable(reason));
        tpconf::HostList hosts;
        hosts.append(TestHosts::make(QStringLiteral("x")));
        hosts.append(TestHosts::make(QStringLiteral("y")));
        std::string image;
        QVERIFY(tpconf::HostDataCodec::encode(hosts, tpconf::ScrambleKey::FromDraws(1, 2), &image,
                                              nullptr));
        const QString named = dir.filePath(QStringLiteral("named.TPD"));
        tpconf::RecoveryHeader header;
        header.fileName = named;
        header.hosts = 2;
        header.changed = QDateTime(QDate(2026, 12, 18), QTime(14, 3)).toMSecsSinceEpoch();
        auto opened = std::make_shared<tpconf::PrivateFolder>();
        QVERIFY2(opened->open(folder, &reason), qPrintable(reason));
        const tpconf::RecoverySlot current(opened, QStringLiteral("recovery-current"));
        // Both slots get the same image of two hosts, so any difference found below comes from the
        // headers and file times alone.
        QVERIFY(current.write(header, image.data(), image.size(), &reason));
        const tpconf::RecoverySlot old(opened, QStringLiteral("recovery-old"));
        QVERIFY(old.write(header, image.data(), image.size(), &reason));
        // The second header is made into an older one by editing its JSON: the time is cut out and
        // the count set to 0. The replacements rely on the compact spelling, with no space after a
        // colon and a comma after the time, so they must follow any change in what toJson writes.
        QByteArray text = header.toJson();
        text.replace(QByteArray("\"changed\":") + QByteArray::number(header.changed) + ",", "");
        text.replace(QByteArray("\"hosts\":2"), QByteArray("\"hosts\":0"));
        QFile file(old.headerPath());
        // Truncate matters because the edited text is shorter; without it the end of the old
        // header would remain behind the new one.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
        file.close();
        const QDateTime then(QDate(2025, 1, 2), QTime(3, 4, 5));
        QFile hostsFile(old.hostsPath());
        // Setting a file time needs an open file. ReadWrite keeps the contents, whereas WriteOnly
        // alone would empty the file and lose the hosts that are counted later.
        QVERIFY(hostsFile.open(QIODevice::ReadWrite));
        QVERIFY(hostsFile.setFileTime(then, QFileDevice::FileModificationTime));
        hostsFile.close();

        // An empty name means no filter. Exactly two candidates are expected, so what the store
        // claimed for itself must not be offered.
        Candidates all = RecoveryOffer::waiting(store, QString());
        QCOMPARE(all.size(), std::size_t(2));
        // The test does not depend on the order in which the store lists its files: sorting by
        // path puts recovery-current before recovery-old.
        std::sort(all.begin(), all.end(),
                  [](const auto& x, const auto& y) { return x.hostsPath < y.hostsPath; });
        QCOMPARE(all[0].hostsPath, current.hostsPath());
        QCOMPARE(all[0].changed, QDateTime(QDate(2026, 12, 18), QTime(14, 3)));
        QCOMPARE(all[0].hosts, 2);
        QCOMPARE(all[1].changed, then);
        // A header that gives no count: the hosts themselves tell.
        QCOMPARE(all[1].hosts, 2);
        // Taking a candidate must not delete it: once the candidates are dropped, the next call
        // has to find both slots again.
        QVERIFY(all[1].take());
        all.clear();

        QCOMPARE(RecoveryOffer::waiting(store, named).size(), std::size_t(2));
        QVERIFY(RecoveryOffer::waiting(store, dir.filePath(QStringLiteral("other.TPD"))).empty());
    }

    // More than one: the list, however many; ticked ones are deleted and the rest shown
    // again; the one picked is restored; Esc keeps the rest.
    void manyAreOfferedInOneList() {
        QTemporaryDir dir;
        QStringList removed;
        Candidates waiting = candidatesIn(dir, {"a", "b", "c", "d"}, &removed);
        std::deque<RecoveryOffer::Choice> choices;
        // The ticks are out of order and hold a duplicate on purpose. They count in the list as
        // shown, so 3 and 0 are d and a; the second 0 must not go on to delete b, which has moved
        // to the front by then.
        choices.push_back({RecoveryOffer::Choice::Action::Discard, -1, {3, 0, 0}});
        // This index counts in the shortened list b, c, so 1 is c.
        choices.push_back({RecoveryOffer::Choice::Action::Restore, 1, {}});
        QList<QStringList> shown;
        RecoveryOffer::Handlers handlers;
        QString restoredFile;
        int restoredHosts = 0;
        handlers.restore = [&](tpconf::HostList hosts, const tpconf::RecoveryHeader& header) {
            restoredFile = header.fileName;
            restoredHosts = hosts.count();
        };
        // Returning false says that nothing was salvaged, which sends the loop back to the list.
        handlers.openDamaged = [](const QString&) { return false; };
        handlers.pick = [&](QWidget*, const Candidates& list) {
            QStringList names;
            for (const auto& candidate : list) {
                names << QFileInfo(candidate.header.fileName).baseName();
            }
            shown << names;
            // Each showing uses up one scripted choice. The queue needs one entry for every time
            // the list is expected, since front() on an empty deque is undefined.
            RecoveryOffer::Choice choice = choices.front();
            choices.pop_front();
            return choice;
        };
        QVERIFY(RecoveryOffer::run(nullptr, std::move(waiting), handlers));
        QCOMPARE(shown, (QList<QStringList>{{"a", "b", "c", "d"}, {"b", "c"}}));
        // d and a were ticked; c follows because a restored candidate is removed too, once its
        // hosts are handed over.
        QCOMPARE(removed, (QStringList{"d", "a", "c"}));
        QCOMPARE(restoredFile, QStringLiteral("/data/c.TPD"));
        // The hosts come from the file itself: c is the third name, so it was saved with three.
        QCOMPARE(restoredHosts, 3);

        // Esc: nothing taken, nothing deleted.
        removed.clear();
        shown.clear();
        // A default choice stands for Esc. It must end the loop at once, so the list is shown a
        // single time.
        choices.push_back({});
        QVERIFY(!RecoveryOffer::run(nullptr, candidatesIn(dir, {"e", "f"}, &removed), handlers));
        QCOMPARE(shown.size(), 1);
        QVERIFY(removed.isEmpty());

        // A damaged one picked and not salvaged stays, and the list comes back without it.
        removed.clear();
        shown.clear();
        Candidates damaged = candidatesIn(dir, {"g", "h", "i"}, &removed);
        QFile cut(damaged[0].hostsPath);
        // Ten bytes are too few for the host data of g, so loading it fails and the loop turns to
        // openDamaged.
        QVERIFY(cut.resize(10));
        choices.push_back({RecoveryOffer::Choice::Action::Restore, 0, {}});
        // The second choice answers the list that comes back with h and i, and ends the loop
        // without a restore.
        choices.push_back({});
        QVERIFY(!RecoveryOffer::run(nullptr, std::move(damaged), handlers));
        QCOMPARE(shown, (QList<QStringList>{{"g", "h", "i"}, {"h", "i"}}));
        QVERIFY(removed.isEmpty());
    }

    // The list: newest first with its file, time and host count; Enter restores the one
    // picked, Esc keeps them all, the ticked ones can be deleted; every control is named.
    void listDialogIsWorkedByKeys() {
        QTemporaryDir dir;
        QStringList removed;
        const Candidates waiting = candidatesIn(dir, {"a", "b", "c"}, &removed);
        {
            tpconf::RecoveryListDialog dialog(waiting);
            dialog.show();
            // Focus and key presses are only dependable once the window is on screen.
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(dialog.windowTitle(), QStringLiteral("保存されていない変更"));
            QCOMPARE(dialog.findChild<QLabel*>()->text(),
                     QStringLiteral("前回、保存されていない変更が 3 件残っています。復元する"
                                    "ものを一つ選んでください。チェックしたものは削除できます。"));
            const auto* list = dialog.findChild<QTreeWidget*>();
            QCOMPARE(list->headerItem()->text(0), QStringLiteral("ファイル"));
            QCOMPARE(list->headerItem()->text(1), QStringLiteral("最終変更日時"));
            QCOMPARE(list->headerItem()->text(2), QStringLiteral("ホスト数"));
            QCOMPARE(column(list, 0), (QStringList{QDir::toNativeSeparators("/data/c.TPD"),
                                                   QDir::toNativeSeparators("/data/b.TPD"),
                                                   QDir::toNativeSeparators("/data/a.TPD")}));
            QCOMPARE(column(list, 1),
                     (QStringList{"2026/12/18 14:05", "2026/12/18 14:04", "2026/12/18 14:03"}));
            QCOMPARE(column(list, 2), (QStringList{"3", "2", "1"}));
            for (QWidget* control : dialog.findChildren<QWidget*>()) {
                if (qobject_cast<QPushButton*>(control) || qobject_cast<QTreeWidget*>(control)) {
                    // Screen readers speak the accessible name; on a failure the object name tells
                    // which control lacks one.
                    QVERIFY2(!control->accessibleName().isEmpty(),
                             qPrintable(control->objectName()));
                }
            }
            // The list has to hold the focus from the start, with its first row current, so that
            // one Down reaches b without a mouse.
            QVERIFY(list->hasFocus());
            QTest::keyClick(list->viewport(), Qt::Key_Down);
            QTest::keyClick(list->viewport(), Qt::Key_Return);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.choice().action, RecoveryOffer::Choice::Action::Restore);
            QCOMPARE(dialog.choice().picked, 1); // b, the second newest
        }
        {
            tpconf::RecoveryListDialog dialog(waiting);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        {
            tpconf::RecoveryListDialog dialog(waiting);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            auto* list = dialog.findChild<QTreeWidget*>();
            QPushButton* discard = button(&dialog, QStringLiteral("チェックしたものを削除(&D)"));
            QPushButton* all = button(&dialog, QStringLiteral("すべてチェック(&A)"));
            QVERIFY(discard && all);
            // With nothing ticked there is nothing to delete, so the button starts disabled and
            // follows the ticks from then on.
            QVERIFY(!discard->isEnabled());
            // Space ticks the current row (c), the mouse the last one (a).
            QTest::keyClick(list->viewport(), Qt::Key_Space);
            QCOMPARE(list->topLevelItem(0)->checkState(0), Qt::Checked);
            QVERIFY(discard->isEnabled());
            QTest::mouseClick(all, Qt::LeftButton);
            QTest::mouseClick(all, Qt::LeftButton);
            QVERIFY(!discard->isEnabled()); // all ticked, then none
            // The two clicks also cleared the tick that Space had set, so c and a are ticked
            // afresh and b between them is left out.
            list->topLevelItem(0)->setCheckState(0, Qt::Checked);
            list->topLevelItem(2)->setCheckState(0, Qt::Checked);
            QTest::mouseClick(discard, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
            QCOMPARE(dialog.choice().action, RecoveryOffer::Choice::Action::Discard);
            QCOMPARE(dialog.choice().ticked, (std::vector<int>{0, 2}));
        }
        // The dialog only reports what was chosen. Deleting is left to its caller, so even the
        // confirmed discard above has called no remove callback.
        QVERIFY(removed.isEmpty());
    }
};

QTEST_MAIN(RecoveryOfferTest)

#include "RecoveryOfferTest.moc"
