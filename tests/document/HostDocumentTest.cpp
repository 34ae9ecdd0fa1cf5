#include "HostDocument.h"
#include "FixedText.h"
#include "HostDataCodec.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QUndoStack>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace tpconf;

namespace {

using Area = HostDocument::Area;
using Change = HostDocument::Change;

const ScrambleKey kKey = ScrambleKey::FromDraws(0x1234, 0x5678); // key byte 0x08

// The file image of the document's hosts, as the encoder writes it: the proof that nothing
// was lost is that these bytes come back exactly.
std::string Image(const HostDocument& document) {
    std::string bytes;
    HostDataError error;
    EXPECT_TRUE(HostDataCodec::encode(document.hosts(), kKey, &bytes, &error)) << error.message();
    return bytes;
}

FileEntry File(const std::string& name, std::uint8_t followLinks = 0) {
    FileEntry entry{};
    EXPECT_TRUE(StoreText(entry.FileName, name));
    entry.FollowLinks = followLinks;
    return entry;
}

ExtEntry Ext(const std::string& name, std::uint8_t binary = 1, std::uint8_t convOff = 1) {
    ExtEntry entry{};
    EXPECT_TRUE(StoreText(entry.ExtName, name));
    entry.Binary = binary;
    entry.ConvOff = convOff;
    return entry;
}

// A host with every field set and bytes no text conversion would give back: a code that
// Windows maps to the same character as another (0x8790) and a lead byte at the end.
std::unique_ptr<HostRecord> Host(const std::string& name) {
    auto host = NewHostRecord();
    StoreText(host->Name, name + " \x87\x90");
    StoreText(host->Host, name + ".example.jp");
    StoreText(host->UserID, "user");
    StoreText(host->Password, "pa55");
    StoreText(host->InitDirectry, "/pub\x81");
    host->AutoOpen = 1;
    StoreText(host->LocalDirectry, "/srv/" + name);
    host->TransMode = 1;
    for (const char* file : {"a.lzh", "b.zip", "c.txt"}) {
        host->Files.append(std::make_unique<FileEntry>(File(name + file, 1)));
    }
    return host;
}

HostList Hosts(std::initializer_list<const char*> names) {
    HostList hosts;
    for (const char* name : names) {
        hosts.append(Host(name));
    }
    return hosts;
}

// Hosts A, B, C as if just opened; B shown.
struct Fixture {
    HostDocument document;
    std::vector<Change> changes;

    explicit Fixture(std::initializer_list<const char*> names = {"A", "B", "C"}) {
        document.reset(Hosts(names));
        document.setLastHostIndex(1);
        QObject::connect(&document, &HostDocument::changed,
                         [this](const Change& change) { changes.push_back(change); });
    }
    QUndoStack& steps() { return *document.undoStack(); }
};

// A LocalDirectry field holding the text.
struct Folder {
    HostDocument::LocalDirectryField bytes{};
    explicit Folder(const std::string& text) { StoreText(bytes, text); }
    operator const HostDocument::LocalDirectryField&() const { return bytes; }
};

std::string Text(const char* field, std::size_t size) {
    return std::string(field, strnlen(field, size));
}

struct EditCase {
    const char* name;
    std::function<bool(HostDocument&)> edit;
    const char* stepName;
    // What an undo reports, so that the views show the host and row the step worked on.
    Area area;
    int undoHost;
    int undoRow;
};

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

bool Made(int index) {
    return index >= 0;
}

HostBlock Renamed(const HostDocument& document, int index, const char* name) {
    HostBlock block = document.hosts()[index].block();
    StoreText(block.Password, name);
    return block;
}

const EditCase kEdits[] = {
    {"add host", [](HostDocument& d) { return Made(d.addHost(Host("New"))); }, "ホストの追加",
     Area::Hosts, 1, -1},
    {"append hosts",
     [](HostDocument& d) {
         return Made(d.appendHosts(Hosts({"X", "Y"}), "サイトの取り込み"));
     },
     "サイトの取り込み", Area::Hosts, 1, -1},
    {"replace all hosts",
     [](HostDocument& d) {
         return d.replaceAllHosts(Hosts({"X", "Y"}), "履歴から戻す");
     },
     "履歴から戻す", Area::Hosts, 1, -1},
    {"edit host", [](HostDocument& d) { return d.editHost(2, Renamed(d, 2, "changed")); },
     "ホストの編集", Area::Hosts, 2, -1},
    {"duplicate host", [](HostDocument& d) { return Made(d.duplicateHost(0)); }, "ホストの複製",
     Area::Hosts, 0, -1},
    {"delete host", [](HostDocument& d) { return d.deleteHost(1); }, "ホストの削除", Area::Hosts, 1,
     -1},
    {"move host down", [](HostDocument& d) { return d.moveHost(0, 2); }, "ホストの移動",
     Area::Hosts, 0, -1},
    {"move host up", [](HostDocument& d) { return d.moveHost(2, 0); }, "ホストの移動", Area::Hosts,
     2, -1},
    {"type a folder",
     [](HostDocument& d) {
         // One visit of the folder field: every key merges into one step.
         return d.setLocalDirectry(1, Folder("/n"), 7) && d.setLocalDirectry(1, Folder("/ne"), 7) &&
                d.setLocalDirectry(1, Folder("/new"), 7);
     },
     "ファイル保存フォルダーの変更", Area::Details, 1, -1},
    {"open-after-download", [](HostDocument& d) { return d.setAutoOpen(1, 0); },
     "自動的に開く設定の変更", Area::Details, 1, -1},
    {"transfer mode", [](HostDocument& d) { return d.setTransMode(1, 0); },
     "標準の転送モードの変更", Area::Details, 1, -1},
    {"add file", [](HostDocument& d) { return Made(d.addFile(1, File("new.lzh"))); },
     "ファイルの追加", Area::Files, 1, 2},
    {"edit file", [](HostDocument& d) { return d.editFile(1, 1, File("renamed", 0)); },
     "ファイルの編集", Area::Files, 1, 1},
    {"duplicate file", [](HostDocument& d) { return Made(d.duplicateFile(1, 0)); },
     "ファイルの複製", Area::Files, 1, 0},
    {"delete file", [](HostDocument& d) { return d.deleteFile(1, 2); }, "ファイルの削除",
     Area::Files, 1, 2},
    {"move file", [](HostDocument& d) { return d.moveFile(1, 0, 2); }, "ファイルの移動",
     Area::Files, 1, 0},
    {"add extension", [](HostDocument& d) { return Made(d.addExt(0, Ext("lzh"))); }, "拡張子の追加",
     Area::Exts, 0, 20},
    {"edit extension", [](HostDocument& d) { return d.editExt(0, 3, Ext("HTML", 0, 0)); },
     "拡張子の編集", Area::Exts, 0, 3},
    {"duplicate extension", [](HostDocument& d) { return Made(d.duplicateExt(0, 5)); },
     "拡張子の複製", Area::Exts, 0, 5},
    {"delete extension", [](HostDocument& d) { return d.deleteExt(0, 0); }, "拡張子の削除",
     Area::Exts, 0, 0},
    {"move extension", [](HostDocument& d) { return d.moveExt(0, 20, 1); }, "拡張子の移動",
     Area::Exts, 0, 20},
    // Several rows at once: still one step each.
    {"delete hosts",
     [](HostDocument& d) {
         return d.deleteHosts({2, 0});
     },
     "ホストの削除", Area::Hosts, 0, -1},
    {"duplicate hosts",
     [](HostDocument& d) {
         return Made(d.duplicateHosts({0, 2}));
     },
     "ホストの複製", Area::Hosts, 1, -1},
    {"paste hosts",
     [](HostDocument& d) {
         return Made(d.insertHosts(1, Hosts({"X", "Y"}), "ホストの貼り付け"));
     },
     "ホストの貼り付け", Area::Hosts, 1, -1},
    {"drop hosts",
     [](HostDocument& d) {
         return d.moveHosts({0, 1}, 2);
     },
     "ホストの移動", Area::Hosts, 1, -1},
    {"shift hosts",
     [](HostDocument& d) {
         return d.shiftHosts({1, 2}, -1);
     },
     "ホストの移動", Area::Hosts, 1, -1},
    {"bulk change",
     [](HostDocument& d) {
         const auto exts = std::make_shared<ExtList>();
         exts->append(std::make_unique<ExtEntry>(Ext("only")));
         return d.changeHosts(
             {0, 2},
             [exts](HostRecord& host) {
                 StoreText(host.Password, "bulk");
                 host.TransMode = 0;
                 for (int i = 0; i < exts->count(); ++i) {
                     host.Exts.append(std::make_unique<ExtEntry>((*exts)[i]));
                 }
             },
             true, "ホストの一括変更");
     },
     "ホストの一括変更", Area::Hosts, 0, -1},
    {"delete files",
     [](HostDocument& d) {
         return d.deleteFiles(1, {0, 2});
     },
     "ファイルの削除", Area::Files, 1, 0},
    {"paste files",
     [](HostDocument& d) { return Made(d.insertFiles(1, 3, {File("p")}, "ファイルの貼り付け")); },
     "ファイルの貼り付け", Area::Files, 1, 2},
    {"shift files",
     [](HostDocument& d) {
         return d.shiftFiles(1, {0, 1}, 1);
     },
     "ファイルの移動", Area::Files, 1, 0},
    {"duplicate extensions",
     [](HostDocument& d) {
         return Made(d.duplicateExts(0, {1, 3}));
     },
     "拡張子の複製", Area::Exts, 0, 3},
    {"drop extensions",
     [](HostDocument& d) {
         return d.moveExts(0, {0, 1}, 5);
     },
     "拡張子の移動", Area::Exts, 0, 0},
};

class EveryEdit : public ::testing::TestWithParam<EditCase> {};

// Every kind of edit is one step; undo gives back the image before it byte for byte, redo
// the image after it.
TEST_P(EveryEdit, UndoAndRedoGiveBackTheImagesExactly) {
    const EditCase& c = GetParam();
    Fixture f;
    const std::string before = Image(f.document);

    ASSERT_TRUE(c.edit(f.document));
    const std::string after = Image(f.document);
    EXPECT_NE(after, before);
    EXPECT_EQ(f.steps().count(), 1) << "one step";
    EXPECT_EQ(f.steps().undoText().toStdString(), c.stepName);
    EXPECT_TRUE(f.document.isModified());
    ASSERT_FALSE(f.changes.empty());
    EXPECT_FALSE(f.changes.back().replay) << "the edit being made is not a replay";

    f.changes.clear();
    f.steps().undo();
    EXPECT_EQ(Image(f.document), before);
    EXPECT_FALSE(f.document.isModified());
    ASSERT_EQ(f.changes.size(), 1u);
    const Change undone = f.changes.back();
    EXPECT_TRUE(undone.replay);
    EXPECT_EQ(undone.area, c.area);
    EXPECT_EQ(undone.host, c.undoHost);
    EXPECT_EQ(undone.row, c.undoRow);

    f.steps().redo();
    EXPECT_EQ(Image(f.document), after);
    EXPECT_TRUE(f.document.isModified());

    // Back and forth once more: the step keeps what it needs for as long as it lives.
    f.steps().undo();
    EXPECT_EQ(Image(f.document), before);
    f.steps().redo();
    EXPECT_EQ(Image(f.document), after);
}

INSTANTIATE_TEST_SUITE_P(HostDocument, EveryEdit, ::testing::ValuesIn(kEdits),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name) {
                                 if (!isalnum(static_cast<unsigned char>(ch))) {
                                     ch = '_';
                                 }
                             }
                             return name;
                         });

// After a redo the views show the host and the row the step made: the same as when it was
// first made.
TEST(HostDocument, RedoReportsWhatTheEditReported) {
    Fixture f;
    ASSERT_TRUE(f.document.deleteFile(1, 1));
    const Change made = f.changes.back();
    f.steps().undo();
    f.changes.clear();
    f.steps().redo();
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_TRUE(f.changes[0].replay);
    EXPECT_EQ(f.changes[0].area, made.area);
    EXPECT_EQ(f.changes[0].host, made.host);
    EXPECT_EQ(f.changes[0].row, made.row);
    EXPECT_EQ(made.row, 1) << "the entry that moved up into the freed place";
}

// Rows put in as a block (a paste, copies) are selected with the last of them current, made
// and redone alike, so that a paste after them goes after the block, not into it.
TEST(HostDocument, ABlockPutInLeavesItsLastRowCurrent) {
    Fixture f;
    ASSERT_EQ(f.document.insertHosts(1, Hosts({"X", "Y"}), "ホストの貼り付け"), 1);
    ASSERT_EQ(f.document.insertFiles(1, 0, {File("p"), File("q"), File("r")}, "ファイルの貼り付け"),
              0);
    ASSERT_EQ(f.document.duplicateExts(0, {1, 3}), 4);
    const struct {
        Area area;
        int host;
        int current; // the host for Hosts, else the row
        QList<int> selected;
    } expected[] = {
        {Area::Hosts, 2, 2, {1, 2}},
        {Area::Files, 1, 2, {0, 1, 2}},
        {Area::Exts, 0, 5, {4, 5}},
    };
    ASSERT_EQ(f.changes.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Change& c = f.changes[i];
        EXPECT_EQ(c.area, expected[i].area);
        EXPECT_EQ(c.host, expected[i].host);
        EXPECT_EQ(c.area == Area::Hosts ? c.host : c.row, expected[i].current);
        EXPECT_EQ(c.selected, expected[i].selected);
    }
    f.steps().undo();
    f.changes.clear();
    f.steps().redo();
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_EQ(f.changes[0].row, 5);
    EXPECT_EQ(f.changes[0].selected, (QList<int>{4, 5}));
}

TEST(HostDocument, UndoingBackToTheSavedStateLeavesNothingUnsaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath("hosts.TPD");
    Fixture f;
    ASSERT_TRUE(f.document.save(path, nullptr));
    EXPECT_EQ(f.document.fileName(), path);
    EXPECT_FALSE(f.document.isModified());

    // Edit, undo: as saved.
    ASSERT_TRUE(f.document.setAutoOpen(0, 0));
    EXPECT_TRUE(f.document.isModified());
    f.steps().undo();
    EXPECT_FALSE(f.document.isModified());

    // Edit, save, undo: no longer what the file holds.
    f.steps().redo();
    ASSERT_TRUE(f.document.save(path, nullptr));
    EXPECT_FALSE(f.document.isModified());
    f.steps().undo();
    EXPECT_TRUE(f.document.isModified());
    f.steps().redo();
    EXPECT_FALSE(f.document.isModified());

    // Undo past the save, then a new edit: the saved state can no longer be reached.
    f.steps().undo();
    ASSERT_TRUE(f.document.setTransMode(0, 0));
    EXPECT_TRUE(f.document.isModified());
    f.steps().undo();
    EXPECT_TRUE(f.document.isModified());
}

// Deleting the last host leaves nothing to save and does not count as a change; any edit
// before it still does.
TEST(HostDocument, DeletingTheLastHostLeavesTheModifiedStateAsItWas) {
    Fixture f({"Only"});
    ASSERT_TRUE(f.document.deleteHost(0));
    EXPECT_FALSE(f.document.isModified());
    EXPECT_EQ(f.changes.back().host, -1) << "no host is left to show";
    f.steps().undo();
    EXPECT_FALSE(f.document.isModified());
    EXPECT_EQ(f.document.hosts().count(), 1);

    ASSERT_TRUE(f.document.setAutoOpen(0, 0));
    ASSERT_TRUE(f.document.deleteHost(0));
    EXPECT_TRUE(f.document.isModified());
}

TEST(HostDocument, TypingMergesPerVisitAndHostButNotAcrossASave) {
    QTemporaryDir dir;
    Fixture f;
    f.document.setLocalDirectry(0, Folder("/a"), 1);
    f.document.setLocalDirectry(0, Folder("/ab"), 1);
    EXPECT_EQ(f.steps().count(), 1);
    f.document.setLocalDirectry(0, Folder("/abc"), 2); // the field was left and entered again
    EXPECT_EQ(f.steps().count(), 2);
    f.document.setLocalDirectry(1, Folder("/x"), 2); // another host
    EXPECT_EQ(f.steps().count(), 3);
    ASSERT_TRUE(f.document.save(dir.filePath("h.TPD"), nullptr));
    f.document.setLocalDirectry(1, Folder("/xy"), 2); // the saved state stays one step of its own
    EXPECT_EQ(f.steps().count(), 4);
    EXPECT_TRUE(f.document.isModified());
    f.steps().undo();
    EXPECT_FALSE(f.document.isModified());
    EXPECT_EQ(Text(f.document.hosts()[1].LocalDirectry, 260), "/x");
}

// A key that changes nothing (an arrow key) is still a step, as it always set the
// unsaved-changes mark.
TEST(HostDocument, AnUnchangedFolderIsStillAStep) {
    Fixture f;
    ASSERT_TRUE(f.document.setLocalDirectry(1, Folder("/srv/B"), 3));
    EXPECT_TRUE(f.document.isModified());
    EXPECT_EQ(f.steps().count(), 1);
}

std::vector<std::string> NamesOf(const HostDocument& document) {
    std::vector<std::string> names;
    for (int i = 0; i < document.hosts().count(); ++i) {
        const std::string name = Text(document.hosts()[i].Name, sizeof(HostBlock::Name));
        names.push_back(name.substr(0, name.find(' ')));
    }
    return names;
}

// Rows moved as a block keep their order; a drop puts them below the row when they come
// from above it, above it otherwise; a shift moves each row one place, gaps kept.
TEST(HostDocument, SeveralRowsMoveAsABlock) {
    using Names = std::vector<std::string>;
    const struct {
        const char* name;
        std::function<bool(HostDocument&)> move;
        Names after;
        std::vector<int> selected;
    } cases[] = {
        {"drop down",
         [](HostDocument& d) {
             return d.moveHosts({0, 1}, 3);
         },
         {"C", "D", "A", "B", "E"},
         {2, 3}},
        {"drop up",
         [](HostDocument& d) {
             return d.moveHosts({3, 4}, 1);
         },
         {"A", "D", "E", "B", "C"},
         {1, 2}},
        {"drop apart rows between them",
         [](HostDocument& d) {
             return d.moveHosts({0, 2}, 1);
         },
         {"B", "A", "C", "D", "E"},
         {1, 2}},
        {"drop on one of them",
         [](HostDocument& d) {
             return d.moveHosts({0, 4}, 4);
         },
         {"B", "C", "D", "A", "E"},
         {3, 4}},
        {"shift down with a gap",
         [](HostDocument& d) {
             return d.shiftHosts({1, 3}, 1);
         },
         {"A", "C", "B", "E", "D"},
         {2, 4}},
        {"shift up",
         [](HostDocument& d) {
             return d.shiftHosts({1, 2}, -1);
         },
         {"B", "C", "A", "D", "E"},
         {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f({"A", "B", "C", "D", "E"});
        // Every model move the views hear of must agree with the list after it.
        std::vector<std::string> order = NamesOf(f.document);
        QObject::connect(&f.document, &HostDocument::edited,
                         [&](const HostDocument::ListEdit& edit) {
                             ASSERT_EQ(edit.kind, HostDocument::ListEdit::Kind::Move);
                             const std::string item = order[edit.first];
                             order.erase(order.begin() + edit.first);
                             order.insert(order.begin() + edit.to, item);
                         });
        ASSERT_TRUE(c.move(f.document));
        EXPECT_EQ(NamesOf(f.document), c.after);
        EXPECT_EQ(order, c.after);
        ASSERT_FALSE(f.changes.empty());
        EXPECT_EQ(
            std::vector<int>(f.changes.back().selected.begin(), f.changes.back().selected.end()),
            c.selected);
        f.steps().undo();
        EXPECT_EQ(NamesOf(f.document), (Names{"A", "B", "C", "D", "E"}));
    }
    Fixture f({"A", "B", "C"});
    EXPECT_FALSE(f.document.shiftHosts({0, 1}, -1)) << "the first cannot go up";
    EXPECT_FALSE(f.document.shiftHosts({2}, 1)) << "the last cannot go down";
    EXPECT_EQ(f.steps().count(), 0);
}

// A deletion of rows apart is told to the views as one removal per run of neighbouring
// rows, from the bottom, so that each names the rows as they stand then.
TEST(HostDocument, DeletingRowsApartReportsEachRunExactly) {
    Fixture f({"A", "B", "C", "D", "E"});
    std::vector<std::pair<int, int>> removed;
    const QMetaObject::Connection recording = QObject::connect(
        &f.document, &HostDocument::aboutToEdit, [&](const HostDocument::ListEdit& edit) {
            EXPECT_EQ(edit.kind, HostDocument::ListEdit::Kind::Remove);
            removed.emplace_back(edit.first, edit.last);
        });
    ASSERT_TRUE(f.document.deleteHosts({3, 0, 2}));
    QObject::disconnect(recording);
    EXPECT_EQ(removed, (std::vector<std::pair<int, int>>{{2, 3}, {0, 0}}));
    EXPECT_EQ(NamesOf(f.document), (std::vector<std::string>{"B", "E"}));
    f.steps().undo();
    EXPECT_EQ(NamesOf(f.document), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
    EXPECT_EQ(std::vector<int>(f.changes.back().selected.begin(), f.changes.back().selected.end()),
              (std::vector<int>{0, 2, 3}));

    // All of them: nothing is left to save, which never counted as a change.
    ASSERT_TRUE(f.document.deleteHosts({0, 1, 2, 3, 4}));
    EXPECT_TRUE(f.document.hosts().isEmpty());
    EXPECT_FALSE(f.document.isModified());
}

// A bulk change swaps the extension tables in and out whole: undo and redo give back each
// host's own table, and the hosts not named keep theirs.
TEST(HostDocument, ABulkChangeGivesEveryHostItsOwnTableBack) {
    Fixture f;
    ASSERT_TRUE(f.document.changeHosts(
        {0, 1},
        [](HostRecord& host) {
            host.AutoOpen = 0;
            host.Exts.append(std::make_unique<ExtEntry>(Ext("one")));
        },
        true, "ホストの一括変更"));
    EXPECT_EQ(f.document.hosts()[0].Exts.count(), 1);
    EXPECT_EQ(f.document.hosts()[1].Exts.count(), 1);
    EXPECT_EQ(f.document.hosts()[2].Exts.count(), 21);
    EXPECT_EQ(f.document.hosts()[1].Files.count(), 3) << "target files are never part of it";
    f.steps().undo();
    EXPECT_EQ(f.document.hosts()[0].Exts.count(), 21);
    EXPECT_EQ(f.document.hosts()[0].AutoOpen, 1);
    f.steps().redo();
    EXPECT_EQ(Text(f.document.hosts()[1].Exts[0].ExtName, 96), "one");

    // Without the table, only the blocks change.
    ASSERT_TRUE(f.document.changeHosts(
        {2}, [](HostRecord& host) { host.TransMode = 0; }, false, "ホストの一括変更"));
    EXPECT_EQ(f.document.hosts()[2].Exts.count(), 21);
    EXPECT_EQ(f.document.hosts()[2].TransMode, 0);
}

TEST(HostDocument, EditsOutsideTheListsOrBeyond255ChangeNothing) {
    Fixture f;
    EXPECT_FALSE(f.document.editHost(3, HostBlock{}));
    EXPECT_EQ(f.document.duplicateHost(-1), -1);
    EXPECT_FALSE(f.document.deleteHost(3));
    EXPECT_FALSE(f.document.moveHost(0, 3));
    EXPECT_FALSE(f.document.setLocalDirectry(3, Folder("/x"), 0));
    EXPECT_FALSE(f.document.setAutoOpen(-1, 1));
    EXPECT_FALSE(f.document.setTransMode(3, 1));
    EXPECT_EQ(f.document.addFile(3, File("x")), -1);
    EXPECT_FALSE(f.document.editFile(0, 3, File("x")));
    EXPECT_EQ(f.document.duplicateFile(0, 3), -1);
    EXPECT_FALSE(f.document.deleteFile(0, -1));
    EXPECT_FALSE(f.document.moveFile(0, 0, 3));
    EXPECT_EQ(f.document.addExt(-1, Ext("x")), -1);
    EXPECT_FALSE(f.document.editExt(0, 21, Ext("x")));
    EXPECT_FALSE(f.document.moveExt(0, 21, 0));
    EXPECT_EQ(f.document.appendHosts(HostList(), "x"), -1);
    EXPECT_FALSE(f.document.deleteHosts({}));
    EXPECT_FALSE(f.document.deleteHosts({0, 3}));
    EXPECT_EQ(f.document.duplicateHosts({-1}), -1);
    EXPECT_EQ(f.document.insertHosts(4, Hosts({"X"}), "x"), -1);
    EXPECT_FALSE(f.document.moveHosts({0}, 3));
    EXPECT_FALSE(f.document.deleteFiles(1, {3}));
    EXPECT_EQ(f.document.insertExts(0, 22, {Ext("x")}, "x"), -1);
    EXPECT_FALSE(f.document.changeHosts(
        {5}, [](HostRecord&) {}, false, "x"));
    HostList tooMany;
    for (int i = 0; i <= kMaxListItems; ++i) {
        tooMany.append(NewHostRecord());
    }
    EXPECT_FALSE(f.document.replaceAllHosts(std::move(tooMany), "x"));
    EXPECT_EQ(f.steps().count(), 0);

    HostList full;
    for (int i = 0; i < kMaxListItems; ++i) {
        full.append(NewHostRecord());
    }
    while (full[0].Files.count() < kMaxListItems) {
        full[0].Files.append(std::make_unique<FileEntry>(File("f")));
    }
    while (full[0].Exts.count() < kMaxListItems) {
        full[0].Exts.append(std::make_unique<ExtEntry>(Ext("e")));
    }
    f.document.reset(std::move(full));
    const std::string fullImage = Image(f.document);
    EXPECT_EQ(f.document.addHost(NewHostRecord()), -1);
    EXPECT_EQ(f.document.duplicateHost(0), -1);
    EXPECT_EQ(f.document.appendHosts(Hosts({"X"}), "x"), -1);
    EXPECT_EQ(f.document.addFile(0, File("x")), -1);
    EXPECT_EQ(f.document.duplicateFile(0, 0), -1);
    EXPECT_EQ(f.document.duplicateExt(0, 0), -1);
    // A paste or copies that would pass 255 are refused whole.
    EXPECT_EQ(f.document.insertHosts(0, Hosts({"X"}), "x"), -1);
    EXPECT_EQ(f.document.duplicateHosts({0, 1}), -1);
    EXPECT_EQ(f.document.insertFiles(0, 0, {File("x")}, "x"), -1);
    EXPECT_EQ(f.document.duplicateExts(0, {0}), -1);
    EXPECT_EQ(Image(f.document), fullImage);
    EXPECT_EQ(f.steps().count(), 0);
    EXPECT_FALSE(f.document.isModified());
}

// A saved state brought back replaces every host at once: the views hear it as a whole new
// list each way, the file name stays, and the step made shows the first host (none for an
// empty list) while its undo shows the host shown before.
TEST(HostDocument, ReplacingAllHostsIsOneStepTheViewsSeeWhole) {
    Fixture f;
    QTemporaryDir dir;
    const QString path = dir.filePath("hosts.TPD");
    QString error;
    ASSERT_TRUE(f.document.save(path, &error)) << error.toStdString();
    int replaced = 0;
    QObject::connect(&f.document, &HostDocument::aboutToReplaceHosts, [&] { ++replaced; });
    QObject::connect(&f.document, &HostDocument::hostsReplaced, [&] { ++replaced; });

    ASSERT_TRUE(f.document.replaceAllHosts(HostList(), "履歴から戻す"));
    EXPECT_EQ(f.document.hosts().count(), 0);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(f.document.fileName(), path);
    EXPECT_TRUE(f.document.isModified()) << "nothing is written until the user saves";
    ASSERT_EQ(f.changes.size(), 1u);
    EXPECT_EQ(f.changes.back().host, -1);

    f.steps().undo();
    EXPECT_EQ(f.document.hosts().count(), 3);
    EXPECT_EQ(replaced, 4);
    EXPECT_EQ(f.changes.back().host, 1);
    EXPECT_FALSE(f.document.isModified());

    ASSERT_TRUE(f.document.replaceAllHosts(Hosts({"X"}), "履歴から戻す"));
    EXPECT_EQ(f.changes.back().host, 0);
    EXPECT_EQ(Text(f.document.hosts()[0].Host, sizeof(HostBlock::Host)), "X.example.jp");
}

TEST(HostDocument, OpeningANewFileOrAnEmptyDocumentClearsTheHistory) {
    QTemporaryDir dir;
    const QString path = dir.filePath("other.TPD");
    {
        Fixture other({"Other"});
        ASSERT_TRUE(other.document.save(path, nullptr));
    }
    Fixture f;
    f.document.setAutoOpen(0, 0);

    // A file that cannot be read changes nothing.
    QString error;
    EXPECT_FALSE(f.document.load(dir.filePath("missing.TPD"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(f.document.hosts().count(), 3);
    EXPECT_TRUE(f.steps().canUndo());

    ASSERT_TRUE(f.document.load(path, &error));
    EXPECT_EQ(f.document.hosts().count(), 1);
    EXPECT_EQ(f.document.fileName(), path);
    EXPECT_FALSE(f.steps().canUndo());
    EXPECT_FALSE(f.document.isModified());
    EXPECT_EQ(f.document.lastHostIndex(), 1) << "left to the view that shows a host";

    f.document.setAutoOpen(0, 0);
    f.document.clear();
    EXPECT_EQ(f.document.hosts().count(), 0);
    EXPECT_TRUE(f.document.fileName().isEmpty());
    EXPECT_EQ(f.document.lastHostIndex(), -1);
    EXPECT_FALSE(f.steps().canUndo());
    EXPECT_FALSE(f.document.isModified());
}

// Hosts taken in as unsaved (saved from a damaged file, say) stay unsaved whatever is
// undone.
TEST(HostDocument, HostsTakenInAsUnsavedStayUnsaved) {
    Fixture f;
    f.document.reset(Hosts({"Salvaged"}), true);
    EXPECT_TRUE(f.document.isModified());
    ASSERT_TRUE(f.document.setAutoOpen(0, 0));
    f.steps().undo();
    EXPECT_TRUE(f.document.isModified());

    // A new document is as saved again, also straight after.
    f.document.reset(Hosts({"Salvaged"}), true);
    f.document.clear();
    EXPECT_FALSE(f.document.isModified());
}

// A failed save keeps the file name and the unsaved state.
TEST(HostDocument, AFailedSaveChangesNothing) {
    QTemporaryDir dir;
    Fixture f;
    f.document.setAutoOpen(0, 0);
    QString error;
    EXPECT_FALSE(f.document.save(dir.filePath("no/such/folder/x.TPD"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(f.document.fileName().isEmpty());
    EXPECT_TRUE(f.document.isModified());
}

} // namespace
