// The program lays its texts out unshaped where its face draws them glyph for glyph, and
// the lists paint their cells from as much of each text as can show: everything must
// look exactly as the whole texts look shaped, and what the face cannot draw as itself
// must still show.
#include "GlyphForGlyph.h"
#include "EXTEdit.h"
#include "FileEdit.h"
#include "Forms.h"
#include "HostEdit.h"
#include "HostFind.h"
#include "MainWindowDriver.h"
#include "ReportItemDelegate.h"
#include "frmAbout.h"
#include "frmCM.h"
#include "frmHelp.h"

#include <QAbstractButton>
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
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

QFont Shaped(QFont font) {
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

QImage Drawn(const QString& text, const QFont& font) {
    QImage image(1200, 2 * QFontMetrics(font).height(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.drawText(2, QFontMetrics(font).ascent() + 2, text);
    return image;
}

QImage Cells(ReportListView* view, QAbstractItemDelegate* delegate, const QFont& font) {
    view->setFont(font);
    view->setItemDelegate(delegate);
    return view->viewport()->grab().toImage();
}

// The texts the window shows of its own, with the font it shows each in.
QList<QPair<QString, QFont>> OwnTexts(QWidget* window) {
    QList<QPair<QString, QFont>> texts;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        texts << qMakePair(label->text(), label->font());
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        texts << qMakePair(button->text(), button->font());
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        texts << qMakePair(action->text(), window->font());
    }
    for (QHeaderView* header : window->findChildren<QHeaderView*>()) {
        for (int i = 0; header->model() && i < header->count(); ++i) {
            texts << qMakePair(header->model()->headerData(i, header->orientation()).toString(),
                               header->font());
        }
    }
    return texts;
}

} // namespace

class GlyphForGlyphTest : public QObject {
    Q_OBJECT

private slots:
    // In the main window's place and columns of the file list and of the extension list,
    // the second of which runs far past the right edge, with a row selected.
    void cellsLookAsTheStylePaintsTheWholeTextsShaped_data() {
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("file list") << QList<int>{373};
        QTest::newRow("extension list") << QList<int>{64, 120, 80, 112};
        QTest::newRow("narrow and wide") << QList<int>{30, 600};
    }
    void cellsLookAsTheStylePaintsTheWholeTextsShaped() {
        QFETCH(QList<int>, widths);
        MainWindowDriver w;
        QStandardItemModel model(static_cast<int>(kTexts.size()), static_cast<int>(widths.size()));
        for (int r = 0; r < model.rowCount(); ++r) {
            for (int c = 0; c < model.columnCount(); ++c) {
                model.setItem(r, c, new QStandardItem(kTexts[(r + c) % kTexts.size()]));
            }
        }
        ReportListView view;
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
        const QFont listFont = w.files->font();
        QCOMPARE(Cells(&view, &ours, listFont), Cells(&view, &style, Shaped(listFont)));
        // Scrolled to the right, cells that ran past the edge show their ends.
        view.horizontalScrollBar()->setValue(view.horizontalScrollBar()->maximum());
        QCOMPARE(Cells(&view, &ours, listFont), Cells(&view, &style, Shaped(listFont)));
    }

    // Every text of the main window, the find box, the entry dialogs and the information
    // windows, in the fonts they are shown in, and the test texts in the lists' face.
    void ownTextsLookTheSameUnshaped() {
        MainWindowDriver w;
        w.main->Find1Click();
        QList<QPair<QString, QFont>> texts;
        const QList<QWidget*> windows{w.main,  w.main->findBox(), HostEdit,   FileEdit,
                                      EXTEdit, AboutForm(),       HelpForm(), CMForm()};
        for (QWidget* window : windows) {
            texts << OwnTexts(window);
        }
        for (const QString& text : kTexts) {
            GlyphForGlyph glyphs;
            glyphs.setFont(w.files->font());
            if (glyphs.covers(text)) {
                texts << qMakePair(text, w.files->font());
            }
        }
        QVERIFY(texts.size() > 60);
        for (const auto& [text, font] : texts) {
            if (text.isEmpty()) {
                continue; // a picture
            }
            QVERIFY2(font.styleStrategy() & QFont::PreferNoShaping, qPrintable(text));
            QVERIFY2(Drawn(text, font) == Drawn(text, Shaped(font)), qPrintable(text));
        }
    }

    // What the face does not draw as itself is shown shaped: as a box, not as nothing.
    void anEditShowsWhatTheFaceLacks() {
        MainWindowDriver w;
        QCOMPARE(w.folder->font().styleStrategy(), QFont::PreferNoShaping);
        w.folder->setText(QStringLiteral("/srv/\uE000"));
        QCOMPARE(w.folder->font().styleStrategy(), QFont::PreferDefault);
        w.folder->setText(QStringLiteral("/srv/\x01"));
        QCOMPARE(w.folder->font().styleStrategy(), QFont::PreferDefault);
        w.folder->setText(QStringLiteral("/srv/受信"));
        QCOMPARE(w.folder->font().styleStrategy(), QFont::PreferNoShaping);

        GlyphForGlyph glyphs;
        const QFont font = w.folder->font();
        glyphs.setFont(font);
        for (const QString& lacking : {QStringLiteral("a\uE000"), QStringLiteral("a\x01")}) {
            QVERIFY(!glyphs.covers(lacking));
            QVERIFY(Drawn(lacking, Shaped(font)) != Drawn(QStringLiteral("a"), Shaped(font)));
        }
    }
};

QTEST_MAIN(GlyphForGlyphTest)
#include "GlyphForGlyphTest.moc"
