/*
 * Pins the exact Japanese wording for host list differences and merge conflicts. The difference
 * tests build an older and a newer list, pass both to HostListDiff::compare, and hand the changes
 * together with the same two lists to HostChangeText. The conflict test skips the merge and fills
 * in MergeConflict values by hand for MergeConflictText. Since whole strings are compared, a
 * changed label, separator or line order fails here.
 */
#include "HostChangeText.h"
#include "Cp932.h"
#include "HostListMerge.h"
#include "MergeConflictText.h"

#include <gtest/gtest.h>

using namespace tpconf;

namespace {

// NewHostRecord also brings the default extension table, so each host starts with the same entries
// and a test only has to alter the ones it wants reported.
std::unique_ptr<HostRecord> Host(const QString& name) {
    auto host = NewHostRecord();
    EXPECT_TRUE(Cp932::toField(host->Name, name));
    EXPECT_TRUE(Cp932::toField(host->Host, QStringLiteral("ftp.example.jp")));
    EXPECT_TRUE(Cp932::toField(host->Password, QStringLiteral("古い")));
    return host;
}

void AddFile(HostRecord& host, const QString& name) {
    auto file = std::make_unique<FileEntry>();
    EXPECT_TRUE(Cp932::toField(file->FileName, name));
    host.Files.append(std::move(file));
}

struct Lists {
    HostList older;
    HostList newer;
};

// Alpha, Bravo, Delta become Bravo (moved ahead, password and folder changed), Alpha (a
// target file more, an extension changed) and Charlie.
Lists Sample() {
    Lists lists;
    for (const char* name : {"Alpha", "Bravo", "Delta"}) {
        lists.older.append(Host(QString::fromUtf8(name)));
    }
    lists.newer.append(Host(QStringLiteral("Bravo")));
    lists.newer.append(Host(QStringLiteral("Alpha")));
    lists.newer.append(Host(QStringLiteral("Charlie")));
    EXPECT_TRUE(Cp932::toField(lists.newer[0].Password, QStringLiteral("新しい")));
    EXPECT_TRUE(Cp932::toField(lists.newer[0].InitDirectry, QStringLiteral("/pub")));
    AddFile(lists.newer[1], QStringLiteral("日報.txt"));
    // A default txt entry has Binary 0 and ConvOff 1, so these two lines flip both flags and the
    // expected line names both the mode and the character conversion.
    lists.newer[1].Exts[0].Binary = 1;
    lists.newer[1].Exts[0].ConvOff = 0;
    return lists;
}

} // namespace

TEST(HostChangeTextTest, OneLinePerChangeInTheDialogsWords) {
    const Lists lists = Sample();
    const auto changes = HostListDiff::compare(lists.older, lists.newer);
    // The last argument is false here, so a changed password is named by its label only and
    // neither value appears in the text.
    EXPECT_EQ(HostChangeText::lines(changes, lists.older, lists.newer, false),
              (QStringList{
                  QStringLiteral("並び順: Bravo 2 → 1"),
                  QStringLiteral("変更: Bravo（パスワード、初期ディレクトリー）"),
                  QStringLiteral("対象ファイル 追加: Alpha「日報.txt」"),
                  QStringLiteral("拡張子 変更: Alpha「txt」（モード、文字コード変換）"),
                  QStringLiteral("削除: Delta"),
                  QStringLiteral("追加: Charlie"),
              }));
    // changes[1] is the change behind the second line above. Passing true adds the old and new
    // password, while the initial directory is still given by label alone.
    EXPECT_EQ(HostChangeText::line(changes[1], lists.older, lists.newer, true),
              QStringLiteral("変更: Bravo（パスワード: 古い → 新しい、初期ディレクトリー）"));
    // The summary counts hosts, not lines: Bravo and Alpha make 2 changed, although Alpha differs
    // only in its entries and the move has a line of its own.
    EXPECT_EQ(HostChangeText::summary(changes), QStringLiteral("追加 1・削除 1・変更 2"));
}

TEST(HostChangeTextTest, EveryFieldHasItsLabel) {
    HostList older;
    older.append(Host(QStringLiteral("Echo")));
    AddFile(older[0], QStringLiteral("a.lzh"));
    HostList newer;
    newer.append(Host(QStringLiteral("Echo")));
    AddFile(newer[0], QStringLiteral("a.lzh"));
    HostRecord& host = newer[0];
    Cp932::toField(host.Host, QStringLiteral("other"));
    Cp932::toField(host.UserID, QStringLiteral("user"));
    Cp932::toField(host.LocalDirectry, QStringLiteral("C:\\dl"));
    host.AutoOpen = 1;
    host.TransMode = 1;
    host.Files[0].FollowLinks = 1;
    AddFile(newer[0], QStringLiteral("b.lzh"));
    // The new b.lzh now stands ahead of a.lzh. No order line is expected, because a.lzh was only
    // pushed down by an addition and did not move among the entries both lists share.
    newer[0].Files.move(1, 0);
    const auto changes = HostListDiff::compare(older, newer);
    EXPECT_EQ(HostChangeText::lines(changes, older, newer, false),
              (QStringList{
                  QStringLiteral("変更: Echo（ホスト名、ユーザーID、ファイル保存フォルダー、"
                                 "ダウンロード後自動的にこのフォルダを開く、標準の転送モード）"),
                  QStringLiteral("対象ファイル 追加: Echo「b.lzh」"),
                  QStringLiteral("対象ファイル 変更: Echo「a.lzh」（シンボリックリンク）"),
              }));
    // A renamed host is another host; an entry moved among others says where it went.
    Cp932::toField(newer[0].Name, QStringLiteral("Foxtrot"));
    EXPECT_EQ(HostChangeText::lines(HostListDiff::compare(older, newer), older, newer, false),
              (QStringList{QStringLiteral("削除: Echo"), QStringLiteral("追加: Foxtrot")}));
    AddFile(older[0], QStringLiteral("b.lzh"));
    // Both lists now hold the same two files with the same flags, so their order is the only
    // difference left among the target files. The filter drops the line about Echo's own fields,
    // which still differ.
    older[0].Files[0].FollowLinks = 1;
    Cp932::toField(newer[0].Name, QStringLiteral("Echo"));
    EXPECT_EQ(HostChangeText::lines(HostListDiff::compare(older, newer), older, newer, false)
                  .filter(QStringLiteral("対象ファイル")),
              (QStringList{QStringLiteral("対象ファイル 並び順: Echo「b.lzh」 2 → 1")}));
}

TEST(HostChangeTextTest, ConflictsNameHostAndFieldNeverAValue) {
    MergeConflict fields;
    fields.host = "Bravo";
    fields.fields = kHostPassword | kHostInitDirectry;
    EXPECT_EQ(MergeConflictText::line(fields),
              QStringLiteral("衝突: Bravo（パスワード、初期ディレクトリー）: "
                             "両方で違う変更をしました。こちらの値を残します。"));
    MergeConflict entry;
    entry.kind = MergeConflict::Kind::ChangedAndRemoved;
    entry.part = HostListPart::Files;
    entry.host = "Alpha";
    // The conflict carries raw CP932 bytes, and the text made from it must show them decoded.
    entry.entry = "\x93\xfa\x95\xf1.txt"; // 日報.txt in CP932
    EXPECT_EQ(MergeConflictText::line(entry),
              QStringLiteral("衝突: 対象ファイル Alpha「日報.txt」: こちらで変更し、"
                             "相手側で削除しました。こちらの変更を残します。"));
    MergeConflict tooMany;
    // The part is left at its default, which reads as the host list itself; with Exts below, the
    // same kind must also name the host whose table is full.
    tooMany.kind = MergeConflict::Kind::TooMany;
    tooMany.leftOut = 3;
    EXPECT_EQ(MergeConflictText::line(tooMany),
              QStringLiteral("衝突: ホストが 255 件を超えるため、相手側で追加した 3 "
                             "件を取り込みません。"));
    tooMany.part = HostListPart::Exts;
    tooMany.host = "Alpha";
    EXPECT_EQ(MergeConflictText::line(tooMany),
              QStringLiteral("衝突: 拡張子 Alphaが 255 件を超えるため、相手側で追加した 3 "
                             "件を取り込みません。"));
}
