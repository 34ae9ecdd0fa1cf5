#include "AppFixture.h"
#include "FakePlatform.h"
#include "Forms.h"
#include "ProgramFolder.h"
#include "frmLogo.h"
#include "frmMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

class SplashTest : public QObject {
    Q_OBJECT

private slots:
    // Creating the main window shows the splash modally; it ignores clicks, closes itself
    // when its time is up and is gone before the layout settings are read.
    void splashClosesItselfBeforeTheLayoutIsRead() {
        FakePlatform platform;
        QTemporaryDir folder;
        tpconf::ProgramFolder::setOverride(folder.path());
        QFile file(QDir(folder.path()).filePath(QStringLiteral("TPConf.ini")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("\x41\x01", 2)); // main window Left 321
        file.close();

        struct Seen {
            bool shown = false;
            QSize size;
            bool frameless = false;
            bool visibleAfterClick = false;
            int mainLeftWhileShown = -1;
            bool controlsBuiltWhileShown = true;
            QPointer<QDialog> splash;
        };
        auto seen = std::make_shared<Seen>();
        OnNextModal([seen](QDialog* dialog) {
            seen->shown = qobject_cast<TfrmLogo*>(dialog) != nullptr;
            seen->size = dialog->size();
            seen->frameless = dialog->windowFlags().testFlag(Qt::FramelessWindowHint);
            seen->mainLeftWhileShown = frmMain->LayoutSettings.values[0];
            seen->controlsBuiltWhileShown =
                frmMain->findChild<QWidget*>(QStringLiteral("ListViewHost")) != nullptr;
            QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(240, 120));
            QTest::keyClick(dialog, Qt::Key_Escape);
            seen->visibleAfterClick = dialog->isVisible();
            seen->splash = dialog;
        });

        TfrmLogo::DisplayMs = 150;
        QElapsedTimer clock;
        clock.start();
        CreateForms();
        const qint64 elapsed = clock.elapsed();
        TfrmLogo::DisplayMs = 0;

        QVERIFY(seen->shown);
        QCOMPARE(seen->size, QSize(480, 240));
        QVERIFY(seen->frameless);
        QVERIFY(seen->visibleAfterClick);
        QCOMPARE(seen->mainLeftWhileShown, 0); // not read yet
        // The splash is up before the window's controls are built, which then happens
        // within its time instead of before it.
        QVERIFY(!seen->controlsBuiltWhileShown);
        QVERIFY(elapsed >= 150);
        QVERIFY(seen->splash.isNull());
        QVERIFY(frmMain->findChildren<TfrmLogo*>().isEmpty());
        QCOMPARE(int(frmMain->LayoutSettings.values[0]), 321);
        QCOMPARE(frmMain->x(), 321);

        DestroyForms();
        tpconf::ProgramFolder::setOverride(QString());
    }

    // A splash whose time runs out before the window waits for it (a slow machine) has
    // closed already; the start goes on instead of waiting for a timer that has fired.
    void aSplashGoneBeforeTheWaitDoesNotHoldUpTheStart() {
        FakePlatform platform;
        QTemporaryDir folder;
        tpconf::ProgramFolder::setOverride(folder.path());
        // Its time runs out as it is being drawn.
        OnNextModal([](QDialog* dialog) { qobject_cast<TfrmLogo*>(dialog)->Timer1Timer(); });

        TfrmLogo::DisplayMs = 2000;
        QElapsedTimer clock;
        clock.start();
        CreateForms();
        TfrmLogo::DisplayMs = 0;

        QVERIFY(clock.elapsed() < 2000);
        QVERIFY(frmMain->findChildren<TfrmLogo*>().isEmpty());
        DestroyForms();
        tpconf::ProgramFolder::setOverride(QString());
    }
};

QTEST_MAIN(SplashTest)
#include "SplashTest.moc"
