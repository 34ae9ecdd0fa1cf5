// A text shown in a dialog or the folder field and left alone keeps its stored bytes,
// whatever they are, when something else is edited: the file written afterwards differs
// from the one read only where the user made a change.
#include "EXTEdit.h"
#include "FileEdit.h"
#include "HostDataCodec.h"
#include "HostEdit.h"
#include "MainWindowDriver.h"
#include "SampleHosts.h"
#include "TestHosts.h"
#include "TypeText.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>

namespace {

using W = MainWindowDriver;

// Stored bytes that no text conversion gives back.
struct OddBytes {
    const char* kind;
    std::string bytes;
};
const OddBytes kOddBytes[] = {
    {"undefined byte", std::string("srv\x80", 4)},
    {"lead byte at the end", std::string("srv\x81", 4)},
    {"user-defined area", std::string("srv\xF0\x40", 5)},
    {"a character Windows also has at another code", std::string("srv\x87\x90", 5)},
};

// Where the odd bytes are shown, and what the user changes beside them, in the window and
// in a copy of the hosts that stands for what the file must then hold.
struct Place {
    const char* name;
    std::function<void(tpconf::HostRecord&, const std::string&)> store;
    std::function<void(W&)> editSomethingElse;
    std::function<void(tpconf::HostRecord&)> expectedChange;
};

void click(W& w, const char* button) {
    QTest::mouseClick(w.app.control<QPushButton>(button), Qt::LeftButton);
}

template <std::size_t N> void storeBytes(char (&field)[N], const std::string& bytes) {
    QVERIFY(tpconf::StoreText(field, bytes));
}

const Place kPlaces[] = {
    {"host dialog",
     [](tpconf::HostRecord& host, const std::string& bytes) { storeBytes(host.Name, bytes); },
     [](W& w) {
         QVERIFY(RunDialog([&] { click(w, "Button2"); },
                           [] {
                               HostEdit->Password()->clear();
                               QTest::keyClicks(HostEdit->Password(), QStringLiteral("new"));
                               QTest::mouseClick(HostEdit->findChild<QPushButton*>("Button1"),
                                                 Qt::LeftButton);
                           }));
     },
     [](tpconf::HostRecord& host) { TestHosts::store(host.Password, QStringLiteral("new")); }},
    {"folder field",
     [](tpconf::HostRecord& host, const std::string& bytes) {
         storeBytes(host.LocalDirectry, bytes);
     },
     [](W& w) {
         // A key that moves the cursor stores the text again, and it is left as it was.
         w.folder->setFocus();
         QTest::keyClick(w.folder, Qt::Key_Left);
         QVERIFY(w.main->document().isModified());
         QTest::mouseClick(w.autoOpen, Qt::LeftButton, {}, w.autoOpen->rect().center());
     },
     [](tpconf::HostRecord& host) { host.AutoOpen = 1; }},
    {"target-file dialog",
     [](tpconf::HostRecord& host, const std::string& bytes) {
         storeBytes(host.Files[0].FileName, bytes);
     },
     [](W& w) {
         W::clickRow(w.files, 0);
         QVERIFY(RunDialog([&] { click(w, "Button6"); },
                           [] {
                               QTest::mouseClick(FileEdit->RadioButton2(), Qt::LeftButton);
                               QTest::mouseClick(FileEdit->Button1(), Qt::LeftButton);
                           }));
     },
     [](tpconf::HostRecord& host) { host.Files[0].FollowLinks = 1; }},
    {"extension dialog",
     [](tpconf::HostRecord& host, const std::string& bytes) {
         storeBytes(host.Exts[0].ExtName, bytes);
     },
     [](W& w) {
         W::clickRow(w.exts, 0);
         QVERIFY(RunDialog([&] { click(w, "Button11"); },
                           [] {
                               QTest::mouseClick(EXTEdit->RadioButton2(), Qt::LeftButton);
                               QTest::mouseClick(EXTEdit->Button1(), Qt::LeftButton);
                           }));
     },
     [](tpconf::HostRecord& host) { host.Exts[0].Binary = 1; }},
};

} // namespace

class KeptBytesTest : public QObject {
    Q_OBJECT

private slots:
    void aTextLeftAloneKeepsItsBytes_data() {
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("odd");
        for (int p = 0; p < int(std::size(kPlaces)); ++p) {
            for (int o = 0; o < int(std::size(kOddBytes)); ++o) {
                QTest::addRow("%s, %s", kPlaces[p].name, kOddBytes[o].kind) << p << o;
            }
        }
    }
    void aTextLeftAloneKeepsItsBytes() {
        QFETCH(int, place);
        QFETCH(int, odd);
        const Place& where = kPlaces[place];
        W w;
        // As read from a file: the odd bytes in one field, and the extension "txt" (ASCII,
        // conversion off) first, so every edit above changes one byte.
        const auto build = [&](tpconf::HostList& hosts) {
            SampleHosts::fill(hosts, {QStringLiteral("H")});
            where.store(hosts[0], kOddBytes[odd].bytes);
        };
        TestHosts::change(w.main, build);
        w.main->ShowHostList();
        W::clickRow(w.hosts, 0);

        where.editSomethingElse(w);
        const QString path = w.app.programPath() + QStringLiteral("/kept.TPD");
        QVERIFY(w.main->SaveToFile(path, nullptr));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray written = file.readAll();
        tpconf::HostList expected;
        build(expected);
        where.expectedChange(expected[0]);
        tpconf::ScrambleKey key;
        std::memcpy(key.chars.data(), written.constData(), key.chars.size());
        std::string image;
        QVERIFY(tpconf::HostDataCodec::encode(expected, key, &image, nullptr));
        QCOMPARE(written, QByteArray::fromStdString(image));
        QVERIFY(w.app.platform.messages().isEmpty());
    }
};

QTEST_MAIN(KeptBytesTest)
#include "KeptBytesTest.moc"
