#include "FileStamp.h"
#include "HostDataCodec.h"
#include "HostDataFile.h"
#include "HostDocument.h"
#include "OpenedFile.h"
#include "RecoveryHeader.h"
#include "RecoveryStore.h"
#include "RecoveryWriter.h"
#include "SystemFiles.h"
#include "TestHosts.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

using tpconf::FileStamp;

namespace {

// What a lock file says when the window holding it was killed: this process's own lock,
// as QLockFile words it on this system (its host name, and machine ids where it adds
// them), with the number of a process that does not run.
QByteArray lockOfAGoneProcess(const QString& folder) {
    const QString path = folder + QStringLiteral("/probe.lock");
    QByteArray contents;
    {
        QLockFile probe(path);
        if (probe.tryLock()) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                contents = file.readAll();
            }
            probe.unlock();
        }
    }
    const int firstLineEnd = contents.indexOf('\n');
    return QByteArray("999999999") +
           (firstLineEnd < 0 ? QByteArray("\n") : contents.mid(firstLineEnd));
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray readFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setTime(const QString& path, const QDateTime& time) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class RecoveryFilesTest : public QObject {
    Q_OBJECT

private slots:
    // What a file was against what it is: only other bytes or a missing file count, a new
    // time with the same bytes does not, and other bytes under the old size and time do.
    void stampTellsAChangeByTheBytes_data() {
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("touch");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<int>("expected");
        using C = FileStamp::Comparison;
        QTest::newRow("untouched") << QByteArray("abcd") << false << false << int(C::Same);
        QTest::newRow("touched, same bytes") << QByteArray("abcd") << true << false << int(C::Same);
        QTest::newRow("same size, other bytes")
            << QByteArray("abXd") << true << false << int(C::Changed);
        QTest::newRow("same size and time, other bytes")
            << QByteArray("abXd") << false << false << int(C::Changed);
        QTest::newRow("other size") << QByteArray("abcde") << false << false << int(C::Changed);
        QTest::newRow("deleted") << QByteArray() << false << true << int(C::Gone);
    }
    void stampTellsAChangeByTheBytes() {
        QFETCH(QByteArray, after);
        QFETCH(bool, touch);
        QFETCH(bool, remove);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.TPD");
        writeFile(path, "abcd");
        const QDateTime then = QDateTime::currentDateTimeUtc().addSecs(-100);
        setTime(path, then);
        const FileStamp stamp = FileStamp::of(path);
        QVERIFY(stamp.exists);
        QCOMPARE(stamp.size, 4);
        QCOMPARE(stamp.hash.size(), 32);
        if (remove) {
            QVERIFY(QFile::remove(path));
        } else {
            writeFile(path, after);
            setTime(path, touch ? then.addSecs(50) : then);
        }
        QCOMPARE(int(stamp.compare(path)), expected);
    }

    // A path that became a link, stopped being one or leads elsewhere now leads a write to
    // another file, whatever the bytes there; so does a file where there was none, and
    // anything at the path that is no regular file.
    void stampTellsAChangeOfKind_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<QString>("now");
        QTest::addColumn<int>("expected");
        using C = FileStamp::Comparison;
        // "file": a.TPD itself; "link": a link to b.TPD; "link c": a link to c.TPD, with
        // the same bytes; "dangling": a link to a file that is not there; "pipe": a named
        // pipe; "nothing": no file.
        QTest::newRow("link, untouched") << "link"
                                         << "link" << int(C::Same);
        QTest::newRow("file to a link, same bytes") << "file"
                                                    << "link" << int(C::Changed);
        QTest::newRow("file to a dangling link") << "file"
                                                 << "dangling" << int(C::Changed);
        QTest::newRow("link to a file, same bytes") << "link"
                                                    << "file" << int(C::Changed);
        QTest::newRow("link turned to a copy") << "link"
                                               << "link c" << int(C::Changed);
        QTest::newRow("link, its file deleted") << "link"
                                                << "link gone" << int(C::Gone);
        QTest::newRow("file to a named pipe") << "file"
                                              << "pipe" << int(C::Changed);
        QTest::newRow("nothing, then a file") << "nothing"
                                              << "file" << int(C::Changed);
        QTest::newRow("nothing, then a dangling link") << "nothing"
                                                       << "dangling" << int(C::Changed);
        QTest::newRow("nothing, still nothing") << "nothing"
                                                << "nothing" << int(C::Gone);
    }
    void stampTellsAChangeOfKind() {
        QFETCH(QString, then);
        QFETCH(QString, now);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("a.TPD");
        writeFile(dir.filePath("b.TPD"), "abcd");
        writeFile(dir.filePath("c.TPD"), "abcd");
        std::string why;
        const auto make = [&](const QString& kind) {
            QFile::remove(path);
            if (kind == "file") {
                writeFile(path, "abcd");
                return true;
            }
            if (kind == "link" || kind == "link gone") {
                return tpconf::test::MakeSymbolicLink(dir.filePath("b.TPD"), path, &why) &&
                       (kind == "link" || QFile::remove(dir.filePath("b.TPD")));
            }
            if (kind == "link c") {
                return tpconf::test::MakeSymbolicLink(dir.filePath("c.TPD"), path, &why);
            }
            if (kind == "dangling") {
                return tpconf::test::MakeSymbolicLink(dir.filePath("none.TPD"), path, &why);
            }
            if (kind == "pipe") {
                return tpconf::test::MakeNamedPipeFile(path, &why);
            }
            return true;
        };
        if (!make(then)) {
            QSKIP(why.c_str());
        }
        const FileStamp stamp = FileStamp::of(path);
        QCOMPARE(stamp.exists, then != "nothing");
        QCOMPARE(stamp.link.isEmpty(), then != "link");
        if (!make(now)) {
            QSKIP(why.c_str());
        }
        QCOMPARE(int(stamp.compare(path)), expected);
    }

    void headerGoesThereAndBack() {
        tpconf::RecoveryHeader header;
        header.fileName = QStringLiteral("/home/ユーザー/ホスト \"一覧\".TPD");
        header.hosts = 3;
        header.changed = 1797602580000;
        header.opened.exists = true;
        header.opened.size = 1234567890123;
        header.opened.modified = 1700000000123;
        header.opened.hash = QByteArray(32, '\xab');
        header.opened.link = QStringLiteral("/home/ユーザー/共有/ホスト.TPD");
        tpconf::RecoveryHeader back;
        QVERIFY(tpconf::RecoveryHeader::fromJson(header.toJson(), &back));
        QCOMPARE(back.fileName, header.fileName);
        QCOMPARE(back.hosts, 3);
        QCOMPARE(back.changed, 1797602580000LL);
        QVERIFY(back.unsaved);
        // A header of an earlier version has no time of the last change.
        QByteArray earlier = header.toJson();
        earlier.replace("\"changed\":1797602580000,", "");
        QVERIFY(tpconf::RecoveryHeader::fromJson(earlier, &back));
        QCOMPARE(back.changed, 0LL);
        QCOMPARE(back.hosts, 3);
        QVERIFY(back.opened == header.opened);
        // Anything else is no header: the hosts are then offered as a list never saved.
        for (const QByteArray& bad :
             {QByteArray(), QByteArray("{"), QByteArray("[]"), QByteArray("{\"format\":2}"),
              header.toJson().replace("\"hosts\":3", "\"hosts\":\"3\""),
              header.toJson().replace("\"changed\":1797602580000", "\"changed\":true")}) {
            tpconf::RecoveryHeader untouched;
            QVERIFY2(!tpconf::RecoveryHeader::fromJson(bad, &untouched), bad.constData());
            QVERIFY(untouched.fileName.isEmpty());
        }
    }

    // The header is outside input: a file name that is not an absolute path of a host data
    // file is read as none, and the stamp with it, so the hosts come back as 無題 and a save
    // asks for a name instead of writing where the name leads.
    void headerNamesOnlyAnAbsoluteHostDataFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("kept");
        const QString absolute = QDir::temp().absoluteFilePath(QStringLiteral("hosts"));
        QTest::newRow("absolute .TPD") << absolute + ".TPD" << true;
        QTest::newRow("absolute .tpd") << absolute + ".tpd" << true;
        QTest::newRow("up and out") << "../data/victim.txt" << false;
        QTest::newRow("relative .TPD") << "victim.TPD" << false;
        QTest::newRow("relative, up and out, .TPD") << "../data/victim.TPD" << false;
        QTest::newRow("absolute, other kind") << absolute + ".txt" << false;
        QTest::newRow("absolute .TPD.bak") << absolute + ".TPD.bak" << false;
        QTest::newRow("drive-relative") << "C:victim.TPD" << false;
        QTest::newRow("none") << "" << false;
    }
    void headerNamesOnlyAnAbsoluteHostDataFile() {
        QFETCH(QString, name);
        QFETCH(bool, kept);
        tpconf::RecoveryHeader header;
        header.fileName = name;
        header.hosts = 2;
        header.opened.exists = true;
        header.opened.size = 10;
        header.opened.hash = QByteArray(32, '\x01');
        tpconf::RecoveryHeader back;
        QVERIFY(tpconf::RecoveryHeader::fromJson(header.toJson(), &back));
        QCOMPARE(back.hosts, 2);
        QCOMPARE(back.fileName, kept ? name : QString());
        QCOMPARE(back.opened == header.opened, kept);
        QCOMPARE(back.opened.exists, kept);
    }

    // The folder and each file in it are the user's alone; a slot is stale only when its
    // window's lock is free, and a claimed slot is never offered to its own window.
    void storeKeepsSlotsPrivateAndToldByTheirLocks() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("state/TPConf");
        tpconf::RecoveryStore running(folder);
        QString reason;
        QVERIFY2(running.claim(&reason), qPrintable(reason));
        unsigned mode = 0;
        std::string why;
        // Windows has no modes: there the folder's list is owner-only, and the files show it.
        if (tpconf::test::FileMode(folder, &mode, &why)) {
            QCOMPARE(mode & 0777, 0700u);
        }
        tpconf::HostList hosts;
        hosts.append(TestHosts::make("one"));
        tpconf::RecoveryHeader header;
        header.hosts = 1;
        std::string image;
        QVERIFY(tpconf::HostDataCodec::encode(hosts, tpconf::ScrambleKey::FromDraws(1, 2), &image,
                                              nullptr));
        QVERIFY(running.own().write(header, image.data(), image.size(), &reason));
        for (const QString& path : {running.own().hostsPath(), running.own().headerPath()}) {
            bool ownerOnly = false;
            QVERIFY2(tpconf::test::IsOwnerOnly(path, &ownerOnly, &why), why.c_str());
            QVERIFY2(ownerOnly, qPrintable(path));
        }

        // A second window sees the first one's slot as taken while it runs.
        tpconf::RecoveryStore second(folder);
        QVERIFY(second.claim(&reason));
        QVERIFY(second.own().id() != running.own().id());
        QVERIFY(second.stale().empty());

        // A window gone without unlocking: its lock names a process that is no more.
        const tpconf::RecoverySlot left = second.slot(QStringLiteral("recovery-left"));
        QVERIFY(left.write(header, image.data(), image.size(), &reason));
        writeFile(left.lockPath(), lockOfAGoneProcess(folder));
        std::vector<tpconf::RecoveryStore::Stale> stale = second.stale();
        QCOMPARE(stale.size(), std::size_t(1));
        QCOMPARE(stale[0].slot.id(), QStringLiteral("recovery-left"));
        QCOMPARE(stale[0].header.hosts, 1);
        QVERIFY(stale[0].changed.isValid());
        // Held once taken, while it is offered: a third window starting now neither offers
        // it nor takes it.
        std::unique_ptr<QLockFile> taken = second.take(stale[0].slot);
        QVERIFY(taken);
        tpconf::RecoveryStore third(folder);
        QVERIFY(third.claim(&reason));
        QVERIFY(third.stale().empty());
        QVERIFY(!third.take(third.slot(QStringLiteral("recovery-left"))));
        taken.reset();
        QCOMPARE(third.stale().size(), std::size_t(1));
        // Taken away meanwhile: nothing is left to take.
        left.remove();
        QVERIFY(!third.take(third.slot(QStringLiteral("recovery-left"))));
    }

    // A link planted at a window's own recovery files is refused and said, never written
    // through: nothing outside the folder is created or changed. A planted link among the
    // leftovers is skipped, never offered or followed.
    void plantedLinksAreNeverFollowed() {
        QTemporaryDir dir;
        tpconf::RecoveryStore store(dir.filePath("TPConf"));
        QString reason;
        QVERIFY2(store.claim(&reason), qPrintable(reason));
        const QString victim = dir.filePath("victim.TPD");
        const QString created = dir.filePath("created.json");
        writeFile(victim, "the user's own file");
        std::string why;
        if (!tpconf::test::MakeSymbolicLink(victim, store.own().hostsPath(), &why) ||
            !tpconf::test::MakeSymbolicLink(created, store.own().headerPath(), &why)) {
            QSKIP(why.c_str());
        }
        tpconf::HostDocument document;
        tpconf::OpenedFile opened;
        tpconf::RecoveryWriter writer(document, opened, store.own());
        QSignalSpy written(&writer, &tpconf::RecoveryWriter::written);
        document.addHost(TestHosts::make("edit"));
        writer.flush();
        QCOMPARE(written.count(), 1);
        QVERIFY(!written.at(0).at(0).toBool());
        QCOMPARE(written.at(0).at(1).toString(),
                 QStringLiteral("通常のファイルではありません（シンボリックリンク）"));
        // The header's link alone: the hosts go in, the header is refused.
        QFile::remove(store.own().hostsPath());
        writer.flush();
        QCOMPARE(written.count(), 2);
        QVERIFY(!written.at(1).at(0).toBool());
        QCOMPARE(readFileBytes(victim), QByteArray("the user's own file"));
        QVERIFY(!QFileInfo::exists(created));

        // Another window's leftover that is a link to a real host data file is not offered.
        QVERIFY(tpconf::HostDataFile::save(victim, tpconf::HostList(), &reason));
        QVERIFY(tpconf::test::MakeSymbolicLink(victim, dir.filePath("TPConf/recovery-planted.TPD"),
                                               &why));
        // Nor one whose lock is a link: a lock is read by path, so it is never probed.
        QVERIFY(QFile::copy(victim, dir.filePath("TPConf/recovery-locklink.TPD")));
        QVERIFY(tpconf::test::MakeSymbolicLink(
            victim, dir.filePath("TPConf/recovery-locklink.lock"), &why));
        tpconf::RecoveryStore next(dir.filePath("TPConf"));
        QVERIFY(next.claim(&reason));
        QStringList skipped;
        QVERIFY(next.stale(&skipped).empty());
        QCOMPARE(skipped, (QStringList{"recovery-locklink.lock", "recovery-planted.TPD"}));
        QCOMPARE(next.skipped(), skipped);
        QVERIFY(!next.take(next.slot(QStringLiteral("recovery-locklink"))));
        QVERIFY(!next.take(next.slot(QStringLiteral("recovery-planted"))));
    }

    // A state folder that is a link, or that others may enter, is not used.
    void unsafeStateFolderIsNotUsed() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        QVERIFY(QDir().mkpath(dir.filePath("shared")));
        std::string why;
        struct Case {
            QString folder;
            QString reason;
        };
        std::vector<Case> cases;
        if (tpconf::test::MakeSymbolicLink(dir.filePath("elsewhere"), dir.filePath("linked"),
                                           &why)) {
            cases.push_back({dir.filePath("linked"), "フォルダーがシンボリックリンクです"});
        }
        if (tpconf::test::SetFileMode(dir.filePath("shared"), 0777, &why)) {
            cases.push_back({dir.filePath("shared"), "ほかのユーザーも使えるフォルダーです"});
        }
        if (cases.empty()) {
            QSKIP(why.c_str());
        }
        for (const Case& c : cases) {
            tpconf::RecoveryStore store(c.folder);
            QString reason;
            QVERIFY(!store.claim(&reason));
            QCOMPARE(reason, c.reason);
            QVERIFY(store.own().isNull());
            QVERIFY(store.stale().empty());
        }
        QVERIFY(QDir(dir.filePath("elsewhere")).isEmpty());
        QVERIFY(QDir(dir.filePath("shared")).isEmpty());
    }

    // 1,100 windows gone with something unsaved, and 50 with nothing unsaved: looking at
    // them holds no file open, even under a limit of 256 open files, and the locks (and
    // headers) of those with nothing unsaved go.
    void manyLeftoversHoldNoFileOpen() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("TPConf");
        tpconf::RecoveryStore store(folder);
        QString reason;
        QVERIFY(store.claim(&reason));
        const QByteArray lock = lockOfAGoneProcess(folder);
        tpconf::HostList hosts;
        hosts.append(TestHosts::make("one"));
        std::string image;
        QVERIFY(tpconf::HostDataCodec::encode(hosts, tpconf::ScrambleKey::FromDraws(1, 2), &image,
                                              nullptr));
        tpconf::RecoveryHeader header;
        header.hosts = 1;
        const QByteArray json = header.toJson();
        constexpr int kLeftovers = 1100;
        constexpr int kNothingUnsaved = 50;
        for (int i = 0; i < kLeftovers + kNothingUnsaved; ++i) {
            const QString base =
                folder + QStringLiteral("/recovery-left%1").arg(i, 4, 10, QLatin1Char('0'));
            writeFile(base + ".lock", lock);
            writeFile(base + ".json", json);
            if (i < kLeftovers) {
                writeFile(base + ".TPD", QByteArray(image.data(), qsizetype(image.size())));
            }
        }
        std::vector<tpconf::RecoveryStore::Stale> stale;
        {
            const tpconf::test::OpenFilesLimit limit(256);
            std::string why;
            if (!limit.effective(&why)) {
                qInfo("no lower limit here (%s): no file stays open is still checked", why.c_str());
            }
            stale = store.stale();
        }
        QCOMPARE(int(stale.size()), kLeftovers);
        const QStringList locks =
            QDir(folder).entryList({QStringLiteral("recovery-*.lock")}, QDir::Files);
        QCOMPARE(locks.size(), kLeftovers + 1);
        QVERIFY(locks.contains(store.own().lockName()));
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/recovery-left1100.json")));
        QVERIFY(QFileInfo::exists(folder + QStringLiteral("/recovery-left1099.json")));
        QCOMPARE(stale.front().header.hosts, 1);
        // Each can still be taken, one at a time.
        QVERIFY(store.take(stale.back().slot));
    }

    // Changes are written once the user pauses, and at the longest wait while they go on;
    // a save, or undoing back to the saved state, takes the file away.
    void writerFollowsTheUnsavedHosts() {
        QTemporaryDir dir;
        tpconf::RecoveryStore store(dir.filePath("TPConf"));
        QString reason;
        QVERIFY(store.claim(&reason));
        tpconf::HostDocument document;
        tpconf::OpenedFile opened;
        tpconf::RecoveryWriter writer(document, opened, store.own());
        writer.setDelays(300, 5000);
        QSignalSpy written(&writer, &tpconf::RecoveryWriter::written);
        const QString hostsPath = store.own().hostsPath();

        document.addHost(TestHosts::make("first"));
        QTRY_COMPARE_WITH_TIMEOUT(written.count(), 1, 5000);
        QVERIFY(written.at(0).at(0).toBool());
        tpconf::HostList back;
        QVERIFY(tpconf::HostDataFile::load(hostsPath, back, &reason));
        QCOMPARE(back.count(), 1);
        const tpconf::RecoveryHeader header = store.own().readHeader();
        QCOMPARE(header.hosts, 1);
        QVERIFY(header.fileName.isEmpty());

        // Edits every 50 ms never leave the quiet time of 2 s, yet the longest wait writes
        // them.
        writer.setDelays(2000, 500);
        written.clear();
        QElapsedTimer clock;
        clock.start();
        while (written.isEmpty() && clock.elapsed() < 1900) {
            document.addHost(TestHosts::make("more"));
            QTest::qWait(50);
        }
        QCOMPARE(written.count(), 1);
        QVERIFY(clock.elapsed() >= 450);

        document.undoStack()->setIndex(0);
        QVERIFY(!document.isModified());
        QVERIFY(!QFileInfo::exists(hostsPath));
        QVERIFY(!QFileInfo::exists(store.own().headerPath()));

        document.addHost(TestHosts::make("again"));
        writer.flush();
        QVERIFY(QFileInfo::exists(hostsPath));
        QVERIFY(document.save(dir.filePath("saved.TPD"), &reason));
        QTRY_VERIFY(!QFileInfo::exists(hostsPath));
    }
};

QTEST_MAIN(RecoveryFilesTest)
#include "RecoveryFilesTest.moc"
