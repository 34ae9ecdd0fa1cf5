// Rows on the clipboard and back, without a window: a round trip gives back every byte,
// passwords stay in the program's own format, and data made by hand is checked as tpd
// import checks a file.
#include "RowClipboard.h"
#include "TestHosts.h"

#include <QMimeData>
#include <QSysInfo>
#include <QTest>

#include <cstring>

using tpconf::ExtEntry;
using tpconf::FileEntry;
using tpconf::HostList;
using tpconf::HostRecord;
using tpconf::RowClipboard;

namespace {

// Bytes that are no CP932 text at all (a lone lead byte, an unassigned code) and a code
// that Windows reads as the same character as another: only the companion keeps them.
const char kOddBytes[] = "\x81\x7f\xeb\x40z\x87\x90";

// Mixes fields that hold ordinary Japanese text with three that hold kOddBytes: the start folder,
// the second file name and the first extension. A test that uses this host therefore covers both
// ways a text can travel, as characters alone and with its bytes beside it. The extensions need no
// adding, since the list that TestHosts::make gives already has entries at 0 and 20.
std::unique_ptr<HostRecord> OddHost() {
    auto host = TestHosts::make(QStringLiteral("社内サーバー"), QStringLiteral("ftp.example.jp"),
                                QStringLiteral("ユーザー"));
    TestHosts::store(host->Password, QStringLiteral("秘密pw"));
    // Copied as raw memory because these bytes could not come out of a QString unchanged. sizeof
    // counts the literal's closing NUL, so 8 bytes are written, 7 of text and the terminator, and
    // the field ends where it should.
    std::memcpy(host->InitDirectry, kOddBytes, sizeof kOddBytes);
    // The tab inside the folder name is there for the table test, which expects it to turn into a
    // space.
    TestHosts::store(host->LocalDirectry, QStringLiteral("C:\\受信\tフォルダ"));
    host->AutoOpen = 1;
    host->TransMode = 1;
    TestHosts::addFiles(*host, {QStringLiteral("a.zip"), QStringLiteral("表.txt")});
    std::memcpy(host->Files[1].FileName, kOddBytes, sizeof kOddBytes);
    host->Files[1].FollowLinks = 1;
    std::memcpy(host->Exts[0].ExtName, kOddBytes, sizeof kOddBytes);
    host->Exts[0].ConvOff = 0;
    return host;
}

// Compares memory and not texts, so bytes behind a field's NUL count as well, and two hosts that
// merely read the same are not equal here. The list counts are checked before the loops, because
// these index b's lists by a's count.
bool SameHost(const HostRecord& a, const HostRecord& b) {
    if (std::memcmp(&a.block(), &b.block(), sizeof(tpconf::HostBlock)) != 0 ||
        a.Files.count() != b.Files.count() || a.Exts.count() != b.Exts.count()) {
        return false;
    }
    for (int i = 0; i < a.Files.count(); ++i) {
        if (std::memcmp(&a.Files[i], &b.Files[i], sizeof(FileEntry)) != 0) {
            return false;
        }
    }
    for (int i = 0; i < a.Exts.count(); ++i) {
        if (std::memcmp(&a.Exts[i], &b.Exts[i], sizeof(ExtEntry)) != 0) {
            return false;
        }
    }
    return true;
}

// Puts the bytes under the type without going through RowClipboard's own writers, so a test can
// offer JSON that they would not produce. The caller owns the result.
QMimeData* Made(const QString& type, const QByteArray& json) {
    auto* data = new QMimeData;
    data->setData(type, json);
    return data;
}

} // namespace

// The slots share no state: each builds its own hosts and mime data and hands the objects straight
// to RowClipboard's static functions, so the system clipboard plays no part and the order of the
// slots does not matter.
class RowClipboardTest : public QObject {
    Q_OBJECT

private slots:
    void hostsComeBackByteForByte() {
        auto first = OddHost();
        auto second = TestHosts::make(QStringLiteral("二台目"));
        // Only plain pointers are handed over; first and second keep their hosts, which the
        // comparison at the end still needs.
        auto data = RowClipboard::fromHosts({first.get(), second.get()});
        QCOMPARE(RowClipboard::kind(data.get()), RowClipboard::Kind::Hosts);
        // The texts that do not read back as themselves travel as their bytes too.
        QVERIFY(data->data(RowClipboard::kHostsType).contains("init_directory_cp932"));

        HostList pasted;
        // With a host in the list beforehand the test also shows that toHosts appends and does not
        // replace: 1 present plus 2 pasted makes 3, and the pasted ones stand at 1 and 2 in the
        // order they were copied.
        pasted.append(TestHosts::make(QStringLiteral("already")));
        QString error;
        QVERIFY2(RowClipboard::toHosts(*data, &pasted, &error), qPrintable(error));
        QCOMPARE(pasted.count(), 3);
        QVERIFY(SameHost(pasted[1], *first));
        QVERIFY(SameHost(pasted[2], *second));
    }

    void entriesComeBackByteForByte() {
        auto host = OddHost();
        // Passed in reverse, entry 1 before entry 0, so the checks below prove that the result
        // follows the order of the pointers and not that of the host's list.
        auto files = RowClipboard::fromFiles({&host->Files[1], &host->Files[0]});
        QCOMPARE(RowClipboard::kind(files.get()), RowClipboard::Kind::Files);
        std::vector<FileEntry> gotFiles;
        QString error;
        QVERIFY2(RowClipboard::toFiles(*files, &gotFiles, &error), qPrintable(error));
        QCOMPARE(gotFiles.size(), std::size_t(2));
        QCOMPARE(std::memcmp(&gotFiles[0], &host->Files[1], sizeof(FileEntry)), 0);
        QCOMPARE(std::memcmp(&gotFiles[1], &host->Files[0], sizeof(FileEntry)), 0);

        // One extension with the odd bytes and one left as TestHosts::make set it up, so both
        // forms pass through the same list.
        auto exts = RowClipboard::fromExts({&host->Exts[0], &host->Exts[20]});
        QCOMPARE(RowClipboard::kind(exts.get()), RowClipboard::Kind::Exts);
        std::vector<ExtEntry> gotExts;
        QVERIFY2(RowClipboard::toExts(*exts, &gotExts, &error), qPrintable(error));
        QCOMPARE(gotExts.size(), std::size_t(2));
        QCOMPARE(std::memcmp(&gotExts[0], &host->Exts[0], sizeof(ExtEntry)), 0);
        QCOMPARE(std::memcmp(&gotExts[1], &host->Exts[20], sizeof(ExtEntry)), 0);

        // One kind of rows never pastes as another.
        QCOMPARE(RowClipboard::kind(nullptr), RowClipboard::Kind::None);
        QMimeData text;
        text.setText(QStringLiteral("a.zip"));
        QCOMPARE(RowClipboard::kind(&text), RowClipboard::Kind::None);
        HostList hosts;
        // The data holds files, so both other readers must fail. gotExts still has its two entries
        // from the paste before, which shows that a refused read leaves the caller's vector alone.
        QVERIFY(!RowClipboard::toHosts(*files, &hosts, &error));
        QVERIFY(!RowClipboard::toExts(*files, &gotExts, &error));
        QCOMPARE(gotExts.size(), std::size_t(2));
    }

    void passwordsOnlyInTheProgramsOwnFormat() {
        auto host = OddHost();
        auto data = RowClipboard::fromHosts({host.get()});
        // The literal is UTF-8 here, so finding it shows that the password stands in the JSON as
        // readable text and not as an escape.
        QVERIFY(data->data(RowClipboard::kHostsType).contains("秘密pw"));
        const QString table = data->text();
        QVERIFY(!table.contains(QStringLiteral("秘密pw")));
        // Looks for the word as well as the value, so a column heading for the password would fail
        // too.
        QVERIFY(!table.toUtf8().contains("password"));
        // Walks through whatever formats the data offers instead of a fixed list, so a format
        // added later is checked for the password without touching this test.
        for (const QString& format : data->formats()) {
            if (format != RowClipboard::kHostsType) {
                QVERIFY2(!data->data(format).contains("秘密pw"), qPrintable(format));
            }
        }
        // A spreadsheet gets one row per host, the tab in a folder name kept from
        // splitting it.
        const QStringList lines = table.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // One line of headings and one for the host. Equal numbers of tab-separated cells in both
        // prove that the tab in the folder name did not open an extra column.
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1].split('\t').size(), lines[0].split('\t').size());
        QVERIFY(lines[1].startsWith(QStringLiteral("社内サーバー\tftp.example.jp\tユーザー\t")));
        QVERIFY(lines[1].contains(QStringLiteral("C:\\受信 フォルダ")));

        // Clipboard histories are told to pass the data over.
        const bool windows = QSysInfo::kernelType() == QLatin1String("winnt");
        // Windows has two formats to check and other systems one. The checks in the loop use the
        // index, so on Windows the history format must stay second.
        const QStringList hints =
            windows ? QStringList{QStringLiteral("application/x-qt-windows-mime;value=\""
                                                 "ExcludeClipboardContentFromMonitorProcessing\""),
                                  QStringLiteral("application/x-qt-windows-mime;value=\""
                                                 "CanIncludeInClipboardHistory\"")}
                    : QStringList{QStringLiteral("x-kde-passwordManagerHint")};
        // The three kinds of rows must all carry the hints, not just hosts with their passwords.
        // data keeps its object, while release() gives up the other two, which is why the end of
        // the loop deletes those and leaves the first to its unique_ptr.
        for (auto* rows : {data.get(), RowClipboard::fromFiles({&host->Files[0]}).release(),
                           RowClipboard::fromExts({&host->Exts[0]}).release()}) {
            for (const QString& hint : hints) {
                QVERIFY2(rows->hasFormat(hint), qPrintable(hint));
            }
            if (windows) {
                // Four zero bytes are a DWORD of 0, the value by which Windows keeps the data out
                // of its clipboard history.
                QCOMPARE(rows->data(hints[1]), QByteArray(4, '\0'));
            } else {
                // KDE's clipboard manager looks for this value under the hint's format.
                QCOMPARE(rows->data(hints[0]), QByteArrayLiteral("secret"));
            }
            if (rows != data.get()) {
                delete rows;
            }
        }
    }

    // Runs a table of cases, each with a single thing wrong, through the reader for its type. The
    // reason is only a fragment of the expected message; it names the place in the data, such as
    // hosts[0].user_id, so a refusal for some other cause does not pass.
    void handMadeDataIsRefusedWithTheReason() {
        const QString hosts = RowClipboard::kHostsType;
        const QString files = RowClipboard::kFilesType;
        const QString exts = RowClipboard::kExtsType;
        // 256 entries, one above the limit of 255. Each is complete in itself, so the count is the
        // only ground for refusing them.
        const QString many = QStringLiteral("{\"exts\":[") +
                             QStringList(256, QStringLiteral("{\"ext_name\":\"a\",\"binary\":0,"
                                                             "\"conv_off\":0}"))
                                 .join(',') +
                             QStringLiteral("]}");
        const struct {
            QString type;
            QByteArray json;
            QString reason;
        } cases[] = {
            {hosts, "", QStringLiteral("JSON として読めません")},
            {hosts, "{\"hosts\":[{\"name\":\"x\"}]}",
             QStringLiteral("hosts[0].host がありません。")},
            {hosts,
             "{\"hosts\":[{\"name\":\"x\",\"host\":\"h\",\"user_id\":\"12345678901234567\","
             "\"password\":\"\",\"init_directory\":\"\",\"auto_open\":0,"
             "\"local_directory\":\"\",\"trans_mode\":0,\"files\":[],\"exts\":[]}]}",
             QStringLiteral("hosts[0].user_id が長すぎます")},
            {files, "{\"files\":[{\"file_name\":\"a\\u0000b\",\"follow_links\":0}]}",
             QStringLiteral("files[0].file_name に NUL 文字があります。")},
            {files, "{\"files\":[{\"file_name\":\"😀\",\"follow_links\":0}]}",
             QStringLiteral("files[0].file_name に Shift-JIS (CP932) で表せない文字があります。")},
            {files, "{\"files\":[{\"file_name\":\"a\",\"follow_links\":2}]}",
             QStringLiteral("files[0].follow_links は 0 か 1 でなければなりません。")},
            {exts,
             "{\"exts\":[{\"ext_name\":\"a\",\"ext_name_cp932\":\"62\",\"binary\":0,"
             "\"conv_off\":0}]}",
             QStringLiteral("exts[0].ext_name が exts[0].ext_name_cp932 のバイト列と合いません。")},
            {exts, many.toUtf8(), QStringLiteral("exts が 256 件あります。")},
            {exts, "{\"files\":[]}", QStringLiteral("exts がありません。")},
            {exts, "[1,2]", QStringLiteral("JSON の最上位 はオブジェクト")},
        };
        for (const auto& c : cases) {
            std::unique_ptr<QMimeData> data(Made(c.type, c.json));
            QString error;
            bool read = false;
            HostList gotHosts;
            // Both vectors start with one entry, so a reader that cleared its result on failure
            // and one that kept part of the data would both be noticed: the size must still be 1
            // afterwards.
            std::vector<FileEntry> gotFiles(1);
            std::vector<ExtEntry> gotExts(1);
            if (c.type == hosts) {
                read = RowClipboard::toHosts(*data, &gotHosts, &error);
            } else if (c.type == files) {
                read = RowClipboard::toFiles(*data, &gotFiles, &error);
            } else {
                read = RowClipboard::toExts(*data, &gotExts, &error);
            }
            // Names the failing case by the start of its JSON; the cut keeps the case with 256
            // entries from flooding the log.
            QVERIFY2(!read, c.json.left(80).constData());
            // Every refusal opens with the same sentence, and the reason comes on the lines after
            // it.
            QVERIFY2(
                error.startsWith(QStringLiteral("クリップボードの内容は貼り付けられません。\n")),
                qPrintable(error));
            QVERIFY2(error.contains(c.reason), qPrintable(error));
            // Nothing of a refused paste is kept.
            QCOMPARE(gotHosts.count(), 0);
            QCOMPARE(gotFiles.size(), std::size_t(1));
            QCOMPARE(gotExts.size(), std::size_t(1));
        }
    }

    void aPastePastTheLimitGetsTheListsMessage() {
        QString error;
        // The arguments are the rows already there and the rows to add: 250 + 5 = 255 just fits,
        // and error stays empty. One more makes 256 and is refused.
        QVERIFY(RowClipboard::fits(RowClipboard::Kind::Hosts, 250, 5, &error));
        QVERIFY(error.isEmpty());
        QVERIFY(!RowClipboard::fits(RowClipboard::Kind::Hosts, 250, 6, &error));
        QCOMPARE(error, QStringLiteral("登録できるホストは255件までです"));
        QVERIFY(!RowClipboard::fits(RowClipboard::Kind::Files, 0, 256, &error));
        QCOMPARE(error, QStringLiteral("登録できるファイルは255件までです"));
        // A full list takes not even one row: 255 + 1 = 256.
        QVERIFY(!RowClipboard::fits(RowClipboard::Kind::Exts, 255, 1, &error));
        QCOMPARE(error, QStringLiteral("登録できる拡張子は255件までです"));
    }

    // The size bound of each kind admits the largest list of that kind with every stored
    // byte in its longest JSON form, and refuses anything larger before reading it.
    void theSizeBoundTakesTheLargestListAndRefusesMore() {
        // Every text full of control characters, each written as a six-character escape.
        auto host = TestHosts::make(QStringLiteral("x"));
        // Each memset stops one byte short of the field's end, so the terminator there survives
        // and the text has the greatest length the field can hold.
        std::memset(host->Name, 1, sizeof host->Name - 1);
        std::memset(host->Host, 1, sizeof host->Host - 1);
        std::memset(host->InitDirectry, 1, sizeof host->InitDirectry - 1);
        std::memset(host->LocalDirectry, 1, sizeof host->LocalDirectry - 1);
        std::memset(host->UserID, 1, sizeof host->UserID - 1);
        std::memset(host->Password, 1, sizeof host->Password - 1);
        // The extensions that TestHosts::make put in are shorter than the longest possible and
        // would take up places, so the list is emptied and then filled to the limit with
        // full-length ones.
        host->Exts.clear();
        for (int i = 0; i < tpconf::kMaxListItems; ++i) {
            auto file = std::make_unique<FileEntry>();
            std::memset(file->FileName, 1, sizeof file->FileName - 1);
            // A new entry gets its terminator written out, so that the text ends inside the field
            // whatever the entry held before.
            file->FileName[sizeof file->FileName - 1] = 0;
            file->FollowLinks = 1;
            host->Files.append(std::move(file));
            auto ext = std::make_unique<ExtEntry>();
            std::memset(ext->ExtName, 1, sizeof ext->ExtName - 1);
            ext->ExtName[sizeof ext->ExtName - 1] = 0;
            ext->Binary = 1;
            ext->ConvOff = 1;
            host->Exts.append(std::move(ext));
        }
        // The pointers are gathered after the loop above because append takes over the entries;
        // from then on they are reached through the host, which must outlive both vectors.
        std::vector<const FileEntry*> files;
        std::vector<const ExtEntry*> exts;
        for (int i = 0; i < tpconf::kMaxListItems; ++i) {
            files.push_back(&host->Files[i]);
            exts.push_back(&host->Exts[i]);
        }
        // The mime data is a temporary that lives to the end of the statement, long enough for its
        // size to be read.
        const qsizetype fileBytes =
            RowClipboard::fromFiles(files)->data(RowClipboard::kFilesType).size();
        const qsizetype extBytes =
            RowClipboard::fromExts(exts)->data(RowClipboard::kExtsType).size();
        // Measures a list of one host with full file and extension lists. Multiplying this by 255
        // below counts the JSON around the list 255 times instead of once, so the product errs on
        // the large side.
        const qsizetype hostBytes =
            RowClipboard::fromHosts({host.get()})->data(RowClipboard::kHostsType).size();
        QVERIFY2(fileBytes <= RowClipboard::maxBytes(RowClipboard::Kind::Files),
                 qPrintable(QString::number(fileBytes)));
        QVERIFY2(extBytes <= RowClipboard::maxBytes(RowClipboard::Kind::Exts),
                 qPrintable(QString::number(extBytes)));
        // 255 such hosts, as one list.
        QVERIFY2(tpconf::kMaxListItems * hostBytes <=
                     RowClipboard::maxBytes(RowClipboard::Kind::Hosts),
                 qPrintable(QString::number(hostBytes)));
        // A 200 MB clipboard is far past it.
        QVERIFY(RowClipboard::maxBytes(RowClipboard::Kind::Hosts) < 200 * 1000 * 1000);

        for (const QString& type : {RowClipboard::kFilesType, RowClipboard::kExtsType}) {
            const RowClipboard::Kind kind = RowClipboard::kind(QStringList{type});
            // One byte over the bound, and nothing but spaces. This is no valid JSON either, so
            // the message about the size, and not the one about unreadable JSON, shows that the
            // size is checked first.
            std::unique_ptr<QMimeData> data(
                Made(type, QByteArray(RowClipboard::maxBytes(kind) + 1, ' ')));
            QString error;
            std::vector<FileEntry> gotFiles;
            std::vector<ExtEntry> gotExts;
            const bool read = kind == RowClipboard::Kind::Files
                                  ? RowClipboard::toFiles(*data, &gotFiles, &error)
                                  : RowClipboard::toExts(*data, &gotExts, &error);
            QVERIFY(!read);
            QCOMPARE(error, QStringLiteral("クリップボードの内容は貼り付けられません。\n"
                                           "データが大きすぎます (1 MB)。"));
        }
    }
};

// The guiless main creates a QCoreApplication only, which is enough because QMimeData needs no
// window or display.
QTEST_GUILESS_MAIN(RowClipboardTest)
#include "RowClipboardTest.moc"
