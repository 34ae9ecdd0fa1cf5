#pragma once

#include <QString>

class QWidget;

// The texts and questions the main window and its commands share, each defined once.
namespace tpconf::Messages {

// Requests to select something first.
extern const char* const kSelectHost;
extern const char* const kSelectHostToEdit;
extern const char* const kSelectHostToDuplicate;
extern const char* const kSelectHostToDelete;
extern const char* const kSelectFileToEdit;
extern const char* const kSelectFileToDuplicate;
extern const char* const kSelectFileToDelete;
extern const char* const kSelectExtToEdit;
extern const char* const kSelectExtToDuplicate;
extern const char* const kSelectExtToDelete;

// A host data file counts hosts, and each host's files and extensions, in one byte.
extern const char* const kHostsFull;
extern const char* const kFilesFull;
extern const char* const kExtsFull;

// A paste refused before its rows are read: the clipboard holds no rows of that list, or
// the rows of another list, which go only there; or its owner does not answer.
extern const char* const kNoHostsToPaste;
extern const char* const kNoFilesToPaste;
extern const char* const kNoExtsToPaste;
extern const char* const kHostsGoToHostList;
extern const char* const kFilesGoToFileList;
extern const char* const kExtsGoToExtList;
extern const char* const kClipboardNoAnswer;

// A plain notice with an OK button.
void Show(const char* text);

// "<name>を削除します / よろしいですか？", OK and Cancel, captioned "Tidepull!": true for OK.
bool ConfirmDelete(QWidget* owner, const QString& name);

// "選択した <count> 件の<what>を削除します / よろしいですか？", as ConfirmDelete asks it.
bool ConfirmDeleteRows(QWidget* owner, int count, const char* what);

// Edit works on one row at a time.
extern const char* const kEditOneHost;
extern const char* const kEditOneFile;
extern const char* const kEditOneExt;

// The question about unsaved changes.
enum class SaveAnswer { Save, Discard, Cancel };
SaveAnswer AskToSave(QWidget* owner);

// After a damaged file was refused: whether to open the `count` hosts still whole in it
// as a new file without a name; Yes and No, true for Yes.
bool AskToOpenSalvaged(QWidget* owner, int count);

} // namespace tpconf::Messages
