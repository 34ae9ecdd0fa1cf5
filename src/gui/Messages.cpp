/*
 * Gives the shared notices their wording and turns each question into a plain result for its
 * caller. The questions go through Platform::instance().messageBox with the same caption, and its
 * answer is reduced to a bool or a SaveAnswer, so callers need not know the Platform types. An
 * answer other than the one that agrees counts as no, or as Cancel where there are three choices.
 */
#include "Messages.h"

#include "Platform.h"

namespace tpconf::Messages {

// The header's extern declarations give these constants external linkage. Without that include, a
// const pointer at namespace scope would be local to its source file and other users would not
// link.
const char* const kSelectHost = "ホストを選択してください";
const char* const kSelectHostToEdit = "編集するホストを選択してください";
const char* const kSelectHostToDuplicate = "複製するホストを選択してください";
const char* const kSelectHostToDelete = "削除するホストを選択してください";
const char* const kSelectFileToEdit = "編集するファイルを選択してください";
const char* const kSelectFileToDuplicate = "複製するファイル名を選択してください";
const char* const kSelectFileToDelete = "削除するファイル名を選択してください";
const char* const kSelectExtToEdit = "編集する拡張子を選択してください";
const char* const kSelectExtToDuplicate = "複製する拡張子を選択してください";
const char* const kSelectExtToDelete = "削除する拡張子を選択してください";

const char* const kEditOneHost = "編集するホストを 1 件だけ選択してください";
const char* const kEditOneFile = "編集するファイルを 1 件だけ選択してください";
const char* const kEditOneExt = "編集する拡張子を 1 件だけ選択してください";

// One wording for the three lists.
const char* const kHostsFull = "登録できるホストは255件までです";
const char* const kFilesFull = "登録できるファイルは255件までです";
const char* const kExtsFull = "登録できる拡張子は255件までです";

const char* const kNoHostsToPaste = "クリップボードに貼り付けられるホストがありません";
const char* const kNoFilesToPaste = "クリップボードに貼り付けられる対象ファイルがありません";
const char* const kNoExtsToPaste = "クリップボードに貼り付けられる拡張子がありません";
const char* const kHostsGoToHostList = "ホストはホスト一覧に貼り付けてください";
const char* const kFilesGoToFileList = "対象ファイルは対象ファイル一覧に貼り付けてください";
const char* const kExtsGoToExtList = "拡張子は拡張子一覧に貼り付けてください";
const char* const kClipboardNoAnswer = "クリップボードの持ち主が応答しません";

namespace {
// The caption of every question, with an ASCII exclamation mark.
const QString kCaption = QStringLiteral("Tidepull!");
} // namespace

// The text is read as UTF-8, so a constant passed here must hold UTF-8 bytes.
void Show(const char* text) {
    ShowMessage(QString::fromUtf8(text));
}

// The name is joined on, not filled in with arg(), so a name that contains "%1" appears as it is.
bool ConfirmDelete(QWidget* owner, const QString& name) {
    return Platform::instance().messageBox(
               owner, name + QStringLiteral("を削除します\nよろしいですか？"), kCaption,
               Platform::Buttons::OkCancel) == Platform::Answer::Ok;
}

// The count is filled in first and `what`, as UTF-8, last. With 3 and "ホスト" the question starts
// "選択した 3 件のホストを削除します".
bool ConfirmDeleteRows(QWidget* owner, int count, const char* what) {
    return Platform::instance().messageBox(
               owner,
               QStringLiteral("選択した %1 件の%2を削除します\nよろしいですか？")
                   .arg(count)
                   .arg(QString::fromUtf8(what)),
               kCaption, Platform::Buttons::OkCancel) == Platform::Answer::Ok;
}

SaveAnswer AskToSave(QWidget* owner) {
    switch (Platform::instance().messageBox(owner,
                                            QStringLiteral("設定は変更されています。保存しますか?"),
                                            kCaption, Platform::Buttons::YesNoCancel)) {
    case Platform::Answer::Yes:
        return SaveAnswer::Save;
    case Platform::Answer::No:
        return SaveAnswer::Discard;
    // Everything but a clear Yes or No ends here, so changes are discarded only on an explicit No.
    default:
        return SaveAnswer::Cancel;
    }
}

bool AskToOpenSalvaged(QWidget* owner, int count) {
    return Platform::instance().messageBox(
               owner,
               QStringLiteral(
                   "読み取れた %1 件のホストを、名前のない新しいファイルとして開きますか?")
                   .arg(count),
               kCaption, Platform::Buttons::YesNo) == Platform::Answer::Yes;
}

} // namespace tpconf::Messages
