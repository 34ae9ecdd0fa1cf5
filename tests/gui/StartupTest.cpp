#include "AppFixture.h"
#include "EXTEdit.h"
#include "FileEdit.h"
#include "HostEdit.h"
#include "frmAbout.h"
#include "frmHelp.h"

#include <QTest>

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void createsEveryWindowWithAnEmptyState() {
        AppFixture app;
        QVERIFY(frmMain);
        QVERIFY(HostEdit && FileEdit && EXTEdit && frmAbout && frmHelp);
        QCOMPARE(app.main->windowTitle(), QStringLiteral("Tidepull！ [ダウンロードホストの設定]"));
        QCOMPARE(app.main->Hosts.count(), 0);
        QCOMPARE(app.main->LastHostIndex, -1);
        QVERIFY(app.main->DataFileName.isEmpty());
        QVERIFY(!app.main->Modified);
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
