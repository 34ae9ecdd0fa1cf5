#include "AppFixture.h"
#include "EXTEdit.h"
#include "FileEdit.h"
#include "HostEdit.h"
#include "frmAbout.h"
#include "frmCM.h"
#include "frmHelp.h"

#include <QDialog>
#include <QMap>
#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void createsEveryWindowWithAnEmptyState() {
        AppFixture app;
        QVERIFY(frmMain);
        QVERIFY(HostEdit && FileEdit && EXTEdit);
        // The information windows and their pictures wait until they are first shown.
        QVERIFY(!frmAbout && !frmHelp && !frmCM);
        QCOMPARE(app.main->windowTitle(), QStringLiteral("Tidepull！ [ダウンロードホストの設定]"));
        QCOMPARE(app.main->document().hosts().count(), 0);
        QCOMPARE(app.main->document().lastHostIndex(), -1);
        QVERIFY(app.main->document().fileName().isEmpty());
        QVERIFY(!app.main->document().isModified());
    }

    // The three edit dialogs have the fixed dialog frame: a title and a close box, no
    // minimise or maximise box, and a size that cannot be changed.
    void editDialogsHaveTheFixedDialogFrame_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSize>("size");
        QTest::newRow("HostEdit") << "HostEdit" << QSize(254, 320);
        QTest::newRow("FileEdit") << "FileEdit" << QSize(347, 101);
        QTest::newRow("EXTEdit") << "EXTEdit" << QSize(284, 108);
    }
    void editDialogsHaveTheFixedDialogFrame() {
        QFETCH(QString, dialog);
        QFETCH(QSize, size);
        AppFixture app;
        const QMap<QString, QDialog*> dialogs{
            {"HostEdit", HostEdit}, {"FileEdit", FileEdit}, {"EXTEdit", EXTEdit}};
        QDialog* d = dialogs.value(dialog);
        const Qt::WindowFlags flags = d->windowFlags();
        QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
        // Without this hint the window manager draws its default frame, buttons and all.
        QVERIFY(flags & Qt::CustomizeWindowHint);
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QCOMPARE(d->minimumSize(), size);
        QCOMPARE(d->maximumSize(), size);
        QVERIFY(!d->isSizeGripEnabled());
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
