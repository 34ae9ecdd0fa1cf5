// The lists paint their cells from as much of each text as can show, unshaped where that
// makes no difference: they must look exactly as the style paints the whole texts.
#include "MainWindowDriver.h"
#include "ReportItemDelegate.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

QString Repeat(const QString& piece, int times) {
    QString text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Rows of texts that are cut off in every way: far past the cell, just past it, not at
// all, with line breaks and controls, in Japanese and half-width kana, with pairs of
// letters a face may kern, damaged bytes and a user-defined character.
const QStringList kTexts = {
    QStringLiteral("12.34.") + QString(249, QLatin1Char('f')),
    Repeat(QStringLiteral("ダウンロード対象ファイル"), 10),
    Repeat(QStringLiteral("ﾀﾞｳﾝﾛｰﾄﾞ"), 30),
    QStringLiteral("short.txt"),
    Repeat(QStringLiteral("a\nb"), 40),
    Repeat(QStringLiteral("\x01x"), 60),
    Repeat(QStringLiteral("W"), 60),
    Repeat(QStringLiteral("i"), 200),
    QStringLiteral("AVAWATo Ty Yo LT 'quoted' fi fl ffi"),
    QStringLiteral("ＦＴＰ倉庫 ﾃｽﾄ ｻｰﾊﾞｰ管理 ①②㈱ ～－ \uFFFD\uE000"),
    QStringLiteral("BINARY ASCII OFF ON .doc ﾌｧｲﾙ"),
};

QImage Cells(ReportListView* view, QAbstractItemDelegate* delegate) {
    view->setItemDelegate(delegate);
    return view->viewport()->grab().toImage();
}

} // namespace

class ReportListViewTest : public QObject {
    Q_OBJECT

private slots:
    // In the main window's place and columns of the file list and of the extension list,
    // the second of which runs far past the right edge, with a row selected.
    void cellsLookAsTheStylePaintsTheWholeTexts_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("file list") << QList<int>{373};
        QTest::newRow("extension list") << QList<int>{64, 120, 80, 112};
        QTest::newRow("narrow and wide") << QList<int>{30, 600};
    }
    void cellsLookAsTheStylePaintsTheWholeTexts() {
        QFETCH(QList<int>, widths);
        MainWindowDriver w;
        QStandardItemModel model(static_cast<int>(kTexts.size()), static_cast<int>(widths.size()));
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                model.setItem(r, c, new QStandardItem(kTexts[(r + c) % kTexts.size()]));
            }
        }
        ReportListView view;
        view.setFont(w.files->font());
        view.setModel(&model);
        view.setColumnWidths(widths);
        view.verticalHeader()->setDefaultSectionSize(
            w.files->verticalHeader()->defaultSectionSize());
        view.resize(249, 200);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        view.focusAndSelectRow(1);

        ReportItemDelegate ours;
        QStyledItemDelegate style;
        QCOMPARE(Cells(&view, &ours), Cells(&view, &style));
        // Scrolled to the right, cells that ran past the edge show their ends.
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        QCOMPARE(Cells(&view, &ours), Cells(&view, &style));
    }
};

QTEST_MAIN(ReportListViewTest)
#include "ReportListViewTest.moc"
