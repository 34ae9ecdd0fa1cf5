// The finder on its own: a document, the host shown and the find box, no main window.
#include "HostFinder.h"
#include "HostDocument.h"
#include "HostFind.h"
#include "TestHosts.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>
#include <QWidget>

using From = tpconf::HostFinder::From;

class HostFinderTest : public QObject {
    Q_OBJECT

private slots:
    // It says which host it found and what the box says of it, going round past the ends
    // from the host shown; it changes nothing.
    void findsFromTheHostShownAndSaysWhichItFound() {
        tpconf::HostDocument document;
        TestHosts::change(document, [](tpconf::HostList& hosts) {
            for (const char* name : {"ftp one", "other", "FTP two", "ｆｔｐ three"}) {
                hosts.append(TestHosts::make(QString::fromUtf8(name)));
            }
        });
        int shown = 2;
        QWidget owner;
        tpconf::HostFinder finder(
            document, [&shown] { return shown; }, &owner);
        QSignalSpy found(&finder, &tpconf::HostFinder::hostFound);

        QCOMPARE(finder.find(QStringLiteral("ftp"), From::First), QStringLiteral("3 件中 1 件目"));
        QCOMPARE(found.takeFirst().at(0).toInt(), 0);
        QCOMPARE(finder.find(QStringLiteral("ftp"), From::Next), QStringLiteral("3 件中 3 件目"));
        QCOMPARE(found.takeFirst().at(0).toInt(), 3);
        shown = 3;
        QCOMPARE(finder.find(QStringLiteral("ftp"), From::Next), QStringLiteral("3 件中 1 件目"));
        QCOMPARE(found.takeFirst().at(0).toInt(), 0);
        shown = 0;
        QCOMPARE(finder.find(QStringLiteral("ftp"), From::Previous),
                 QStringLiteral("3 件中 3 件目"));
        QCOMPARE(found.takeFirst().at(0).toInt(), 3);
        QCOMPARE(finder.find(QStringLiteral("nothing"), From::First),
                 QStringLiteral("見つかりません"));
        QCOMPARE(finder.find(QString(), From::First), QString());
        QVERIFY(found.isEmpty());
        QCOMPARE(document.undoStack()->count(), 0);
    }

    // Without a text, finding again does nothing; typed in the box, it finds at once, and
    // an edit of the hosts blanks what the box said.
    void theBoxAsksAndAnEditBlanksItsCount() {
        tpconf::HostDocument document;
        TestHosts::change(document, [](tpconf::HostList& hosts) {
            hosts.append(TestHosts::make(QStringLiteral("alpha")));
            hosts.append(TestHosts::make(QStringLiteral("beta")));
        });
        QWidget owner;
        tpconf::HostFinder finder(
            document, [] { return -1; }, &owner);
        QSignalSpy found(&finder, &tpconf::HostFinder::hostFound);
        QVERIFY(!finder.findAgain(From::Next));
        QVERIFY(!finder.box());

        finder.open(QPoint(10, 10));
        THostFind* box = finder.box();
        QVERIFY(box && box->isVisible());
        QTest::keyClicks(box->FindText(), "bet");
        QCOMPARE(found.size(), 3); // "b", "be" and "bet" each find beta
        QCOMPARE(box->Status()->text(), QStringLiteral("1 件中 1 件目"));
        QVERIFY(finder.findAgain(From::Next));

        document.setAutoOpen(0, 1);
        QCOMPARE(box->Status()->text(), QString());
    }
};

QTEST_MAIN(HostFinderTest)
#include "HostFinderTest.moc"
