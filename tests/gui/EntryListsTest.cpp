/*
 * Checks the main window's lists of target files and extensions: the texts in their columns, what
 * a refill does to scrolling, selection and focus, and how a drop reorders the entries. Each test
 * that needs a window builds its own MainWindowDriver, so none depends on another. The lists are
 * filled either by clicking a host row or by calling ShowFileList or ShowExtList with entries that
 * belong to no host. Drops go directly to the end-drag handlers with a y position, and the results
 * are read from both the list and the document.
 */
#include "FileTypeName.h"
#include "MainWindowDriver.h"
#include "TestHosts.h"

#include <QScrollBar>
#include <QTest>

namespace {

using W = MainWindowDriver;

// Builds an entry with chosen flag bytes for the column tests. The name is encoded to CP932 first,
// because the record holds bytes and not a QString. The flags are ints for easy calling and are
// narrowed to one byte, so values above 255 would wrap.
std::unique_ptr<tpconf::ExtEntry> ext(const QString& name, int binary, int convOff) {
    auto entry = std::make_unique<tpconf::ExtEntry>();
    *entry = tpconf::ExtEntry{};
    std::string bytes;
    tpconf::Cp932::encode(name, &bytes);
    tpconf::StoreText(entry->ExtName, bytes);
    entry->Binary = static_cast<std::uint8_t>(binary);
    entry->ConvOff = static_cast<std::uint8_t>(convOff);
    return entry;
}

} // namespace

class EntryListsTest : public QObject {
    Q_OBJECT

private slots:
    void aNewHostShowsTheDefaultExtensions() {
        MainWindowDriver w;
        // Set before the click that fills the list, so the name is there to be found. Just "txt"
        // gets one; "doc" has to fall back to the text made from its extension.
        w.app.platform.typeNames.insert("txt", "プレーンテキスト文書");
        TestHosts::add(w.main, {"A"});
        W::clickRow(w.hosts, 0);
        QCOMPARE(W::column(w.exts, 0),
                 (QStringList{"txt", "doc", "htm",  "html", "pl",  "cgi",  "lzh",
                              "zip", "jpg", "jpeg", "gif",  "tif", "tiff", "bmp",
                              "png", "mpg", "mp3",  "mid",  "wav", "aif",  "aiff"}));
        const QStringList modes = W::column(w.exts, 2);
        // The defaults are 21 rows: the first six, "txt" to "cgi", are ASCII and the remaining 15
        // are BINARY.
        QCOMPARE(modes.mid(0, 6), QStringList(6, "ASCII"));
        QCOMPARE(modes.mid(6), QStringList(15, "BINARY"));
        QCOMPARE(W::column(w.exts, 3), QStringList(21, "OFF"));
        QCOMPARE(W::cell(w.exts, 0, 1), QStringLiteral("プレーンテキスト文書"));
        QCOMPARE(W::cell(w.exts, 1, 1), QStringLiteral(".doc ﾌｧｲﾙ"));
        QCOMPARE(w.main->SelectedExtIndex(), 0);
    }

    void extensionColumnsShowEveryByteValue() {
        MainWindowDriver w;
        auto host = tpconf::NewHostRecord();
        host->Exts.clear();
        host->Exts.append(ext("a", 1, 0));
        host->Exts.append(ext("b", 0, 1));
        host->Exts.append(ext("c", 7, 0)); // any non-zero byte is binary / off
        // The rows carry (1,0), (0,1) and (7,0). The last column reads the other way round from
        // its field: ConvOff 0 shows as "ON" and 1 as "OFF". The second argument is the row to
        // select, which also becomes the current row and brings the focus to the list.
        w.main->ShowExtList(host->Exts, 2);
        QCOMPARE(W::column(w.exts, 2), (QStringList{"BINARY", "ASCII", "BINARY"}));
        QCOMPARE(W::column(w.exts, 3), (QStringList{"ON", "OFF", "ON"}));
        QCOMPARE(w.main->SelectedExtIndex(), 2);
        QCOMPARE(w.exts->currentIndex().row(), 2);
        QVERIFY(w.exts->hasFocus());
    }

    // A refill keeps the rows it can, but shows what emptying and filling the list shows:
    // only the new texts, from the top, with only the asked row selected.
    void aRefillShowsOnlyTheNewRowsFromTheTop() {
        MainWindowDriver w;
        auto many = TestHosts::make("many");
        QStringList names;
        for (int i = 0; i < 40; ++i) {
            names << QStringLiteral("file%1").arg(i);
        }
        TestHosts::addFiles(*many, names);
        auto few = TestHosts::make("few");
        TestHosts::addFiles(*few, {"x", "file1", "z"});

        w.main->ShowFileList(many->Files, 39);
        // Makes sure the list really was scrolled; without this, the later check for position 0
        // would pass even if a refill never moved the view.
        QVERIFY(w.files->verticalScrollBar()->value() > 0);
        // "file1" stands at row 1 in both lists, so this refill covers a row whose text stays the
        // same between two whose texts change, and 40 rows shrinking to three.
        w.main->ShowFileList(few->Files, 1);
        QCOMPARE(W::column(w.files), (QStringList{"x", "file1", "z"}));
        QCOMPARE(w.files->verticalScrollBar()->value(), 0);
        // Row 39 was selected before the refill and must not linger beside the new row.
        QCOMPARE(w.files->selectionModel()->selectedRows().size(), 1);
        QCOMPARE(w.main->SelectedFileIndex(), 1);
        QCOMPARE(w.files->currentIndex().row(), 1);

        // Scrolled down by hand, the same list again starts from the top.
        w.main->ShowFileList(many->Files, 0);
        w.files->verticalScrollBar()->setValue(w.files->verticalScrollBar()->maximum());
        w.main->ShowFileList(many->Files, 2);
        QCOMPARE(W::column(w.files), names);
        QCOMPARE(w.files->verticalScrollBar()->value(), 0);
        QCOMPARE(w.main->SelectedFileIndex(), 2);
        QCOMPARE(w.files->selectionModel()->selectedRows().size(), 1);
    }

    // Row 0 is asked for but does not exist. Unlike a filled list, an empty one must leave the
    // focus where it was, here on the hosts.
    void anEmptyListChangesNeitherFocusNorSelection() {
        MainWindowDriver w;
        w.hosts->setFocus();
        tpconf::FileList empty;
        w.main->ShowFileList(empty, 0);
        QCOMPARE(w.files->rowCount(), 0);
        QVERIFY(w.hosts->hasFocus());
    }

    void typeNameFallback_data() {
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("known"); // what the desktop knows for it, if anything
        QTest::addColumn<QString>("shown");
        QTest::newRow("known") << "txt"
                               << "テキスト"
                               << "テキスト";
        QTest::newRow("unknown") << "xyz"
                                 << ""
                                 << ".xyz ﾌｧｲﾙ";
        QTest::newRow("not a file name") << "a*b"
                                         << ""
                                         << ".a*b ﾌｧｲﾙ";
        // The dot counts towards the limit of 15 bytes: 1 + 14 letters fill it, and the 15th
        // letter would be byte 16.
        QTest::newRow("15 letters keep 14") << "abcdefghijklmno"
                                            << ""
                                            << ".abcdefghijklmn ﾌｧｲﾙ";
        // "." + 6 double-byte characters = 13 bytes; the 7th would end at 15, the 8th not.
        QTest::newRow("double-byte not split") << "あいうえおかきく"
                                               << ""
                                               << ".あいうえおかき ﾌｧｲﾙ";
        // The dot, "a" and six double-byte characters make 14 bytes. The seventh would end at 16,
        // so it is dropped whole and one byte stays unused.
        QTest::newRow("no split at 15") << "aあいうえおかきく"
                                        << ""
                                        << ".aあいうえおか ﾌｧｲﾙ";
        // Damaged bytes are shown as U+FFFD, one byte each; so is an emoji.
        QTest::newRow("unheld characters count one byte")
            << QString(8, QChar(0xFFFD)) + QStringLiteral("😀あいうえ") << ""
            << QLatin1Char('.') + QString(8, QChar(0xFFFD)) + QStringLiteral("😀あい ﾌｧｲﾙ");
        // Only the head of a long name matters, whatever follows it.
        QTest::newRow("long name") << QStringLiteral("abcdefghijklmnopqrstuvwxyz😀") << ""
                                   << ".abcdefghijklmn ﾌｧｲﾙ";
        QTest::newRow("replacements up to the cut")
            << QString(20, QChar(0xFFFD)) + QStringLiteral("😀") << ""
            << QLatin1Char('.') + QString(14, QChar(0xFFFD)) + QStringLiteral(" ﾌｧｲﾙ");
        // An emoji takes two QChars but counts as one byte here, so 14 fit after the dot and none
        // is split between its two halves.
        QTest::newRow("emoji up to the cut")
            << QStringLiteral("😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀") << "" << QStringLiteral(".😀😀😀😀😀😀😀😀😀😀😀😀😀😀 ﾌｧｲﾙ");
        // The text is treated like the end of a file name: what counts runs from the last dot, so
        // "tar" is lost.
        QTest::newRow("last dot") << "tar.gz"
                                  << ""
                                  << ".gz ﾌｧｲﾙ";
        // The slash does not separate anything, so the text stays whole, yet the name "x" known
        // for it is not used.
        QTest::newRow("slash is never asked") << "a/b"
                                              << "x"
                                              << ".a/b ﾌｧｲﾙ";
        // A backslash does separate. The dot put in front stands before it and none follows, so no
        // extension is left and even the dot is missing.
        QTest::newRow("backslash") << "a\\b"
                                   << "x"
                                   << " ﾌｧｲﾙ";
        // The last dot comes after the colon, so ".e" remains.
        QTest::newRow("colon") << "c:d.e"
                               << "x"
                               << ".e ﾌｧｲﾙ";
        QTest::newRow("empty") << ""
                               << ""
                               << ". ﾌｧｲﾙ";
    }
    void typeNameFallback() {
        QFETCH(QString, extension);
        QFETCH(QString, known);
        QFETCH(QString, shown);
        // of() is static and is given no platform, so this object works by merely existing and has
        // to live until the call below.
        FakePlatform platform;
        // An empty text means that the desktop knows nothing, so no entry is made at all instead
        // of one with an empty name.
        if (!known.isEmpty()) {
            platform.typeNames.insert(extension, known);
        }
        QCOMPARE(tpconf::FileTypeName::of(extension), shown);
    }

    // The moved entry ends up at the index of the row it was dropped on. From 0 onto 2, "a" is
    // taken out, leaving "b", "c", and then goes in at 2, after "c"; from 2 onto 0, "c" goes in
    // before "a".
    void droppingATargetFileMovesIt_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("onto");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("a onto c") << 0 << 2 << QStringList{"b", "c", "a"};
        QTest::newRow("c onto a") << 2 << 0 << QStringList{"c", "a", "b"};
        QTest::newRow("own row") << 1 << 1 << QStringList{"a", "b", "c"};
    }
    void droppingATargetFileMovesIt() {
        QFETCH(int, from);
        QFETCH(int, onto);
        QFETCH(QStringList, order);
        MainWindowDriver w;
        TestHosts::add(w.main, {"H"});
        TestHosts::change(w.main, [](tpconf::HostList& hosts) {
            TestHosts::addFiles(hosts[0], {"a", "b", "c"});
        });
        W::clickRow(w.hosts, 0);
        // The handler is not told which row is dragged; it takes the selected one, so this click
        // chooses it.
        W::clickRow(w.files, from);

        w.main->ListViewFileEndDrag(w.files, 300, W::rowCenter(w.files, onto).y());

        QCOMPARE(TestHosts::fileNames(w.main->document().hosts()[0]), order);
        QCOMPARE(W::column(w.files, 0), order);
        QCOMPARE(w.main->SelectedFileIndex(), onto);
        // This holds for the "own row" case too: the order stays the same, but the document still
        // counts as modified.
        QVERIFY(w.main->document().isModified());
    }

    void droppingAnExtensionMovesIt() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"H"});
        W::clickRow(w.hosts, 0);
        W::clickRow(w.exts, 0);
        // "txt" goes from row 0 to row 2, so "doc" and "htm" move up and "html" keeps its place.
        w.main->ListViewEXTEndDrag(w.exts, 4, W::rowCenter(w.exts, 2).y());
        QCOMPARE(TestHosts::extNames(w.main->document().hosts()[0]).mid(0, 4),
                 (QStringList{"doc", "htm", "txt", "html"}));
        QCOMPARE(W::column(w.exts, 0).mid(0, 4), (QStringList{"doc", "htm", "txt", "html"}));
        QCOMPARE(w.main->SelectedExtIndex(), 2);
        QVERIFY(w.main->document().isModified());
    }

    void entryDropsThatCannotApplyChangeNothing() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"H"});
        TestHosts::change(w.main, [](tpconf::HostList& hosts) {
            TestHosts::addFiles(hosts[0], {"a", "b", "c"});
        });
        W::clickRow(w.hosts, 0);
        W::clickRow(w.files, 0);
        // Measured once, on a row where a drop would normally work, so the refusals that use it
        // come from the list or the missing host and not from the position.
        const int y = W::rowCenter(w.files, 2).y();

        w.main->ListViewFileEndDrag(w.exts, 4, y);    // another list
        w.main->ListViewFileEndDrag(nullptr, 4, y);   // refused
        w.main->ListViewFileEndDrag(w.files, 4, 140); // below the rows
        w.main->ListViewEXTEndDrag(w.files, 4, y);
        QVERIFY(!w.main->ListViewFileDragOver(w.exts));
        QVERIFY(!w.main->ListViewEXTDragOver(w.files));
        QVERIFY(w.main->ListViewEXTDragOver(w.exts));

        // No host selected: the lists still show its entries, but there is no host to change.
        w.hosts->clearSelection();
        w.main->ListViewFileEndDrag(w.files, 4, y);

        // Rows that are not the host's: a longer list shown in place of the host's.
        W::clickRow(w.hosts, 0);
        auto other = TestHosts::make("other");
        TestHosts::addFiles(*other, {"w", "x", "y", "z"});
        // Row 3 is selected in the four rows shown, but the host has only files 0 to 2. Taking the
        // selected row as an index into the host would run past its end.
        w.main->ShowFileList(other->Files, 3);
        w.main->ListViewFileEndDrag(w.files, 4, W::rowCenter(w.files, 0).y());

        QCOMPARE(TestHosts::fileNames(w.main->document().hosts()[0]), (QStringList{"a", "b", "c"}));
        // One check at the end covers the whole series: a drop that worked would have set this
        // flag, even if a later one had put the order back.
        QVERIFY(!w.main->document().isModified());
    }

    void doubleClickWithoutAHostDoesNothing() {
        MainWindowDriver w;
        // Item views receive mouse events on their viewport, so the click is sent there and not to
        // the list widget itself.
        QTest::mouseDClick(w.exts->viewport(), Qt::LeftButton, {}, QPoint(4, 40));
        QTest::mouseDClick(w.files->viewport(), Qt::LeftButton, {}, QPoint(4, 40));
        QVERIFY(w.app.platform.shown.isEmpty());
        QVERIFY(!w.main->document().isModified());
    }
};

// Slots ending in _data are not run as tests. Qt Test calls them for the rows of the slot that has
// the same name without the ending, which then runs once per row.
QTEST_MAIN(EntryListsTest)
#include "EntryListsTest.moc"
