#pragma once

#include "FtpOptions.h"
#include "HostDocument.h"
#include "LayoutSettings.h"
#include "ListCommands.h"
#include "OpenedFile.h"

#include <QMainWindow>
#include <QPointer>
#include <QString>

#include <memory>

namespace Ui {
class frmMain;
}

class QAction;
class QCloseEvent;
class QEvent;
class QObject;
class ReportListView;
class TfrmLogo;
class THostFind;

namespace tpconf {
class VersionKeeper;
class RecoveryStore;
class RecoveryWriter;
class SessionEndWatcher;
class ExtListModel;
class FileListModel;
class HostListModel;
class HostFinder;
} // namespace tpconf

// The one working window: the host list, the selected host's details, its target files
// and extension settings, and the menus. It owns the document that holds the hosts being
// edited for the whole run: the handlers turn the user's actions into the document's
// edits. The three lists are views of the document that follow each edit, undo or redo
// row by row; the window points them at the host to show and selects the row worked on.
// Its members are implemented in one file per area of work:
//   frmMain.cpp              creation, showing, closing, fixed size, Edit and Help menus
//   frmMainHostList.cpp      host list and host details
//   frmMainEntryLists.cpp    target-file and extension lists
//   frmMainHostCommands.cpp  add and edit hosts; duplicate and delete pass to ListCommands
//   frmMainFileCommands.cpp  New, Open, Save, Save As, import of site lists, Exit
//   frmMainHistoryCommands.cpp  the history of the file's saved states
//   frmMainEntryCommands.cpp add and edit target files and extensions
//   frmMainLayout.cpp        splash at start, layout settings file
//   frmMainToolCommands.cpp  Tools menu: checking hosts against their servers
// The row commands on the lists' selections (ListCommands) and the find (HostFinder) are
// objects of their own that the window wires to its buttons and menus.
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // The hosts being edited, their file name, unsaved state, undo history and the host
    // shown last.
    tpconf::HostDocument& document() { return document_; }
    const tpconf::HostDocument& document() const { return document_; }
    tpconf::LayoutSettings LayoutSettings;

    // The host shown: the host list's current row while it is selected; -1 / nullptr.
    int SelectedHostIndex() const;
    const tpconf::HostRecord* SelectedHost() const;
    // The current row of the target-file or extension list while it is selected, else the
    // first selected row; -1 when none is.
    int SelectedFileIndex() const;
    int SelectedExtIndex() const;

    // --- Creation and closing ---
    void FormCreate();
    // Asks about unsaved changes; false when the close (or New, Open) is called off.
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    // The designed size is the smallest: the client area ends 4 pixels right of and below
    // Button8, with the menu bar above it. Larger, the lists take the room gained.
    void WMGetMinMaxInfo();

    // --- Host list and host details ---
    void ShowHostList();
    void ShowHost(int index);
    QString BrowseFolder();
    void ListViewHostClick();
    void ListViewHostDblClick();
    // A drag over a list is accepted only from that list. The end-of-drag handlers take
    // the list that took the drop (nullptr when refused) and the drop point in its
    // viewport (below the column headers).
    bool ListViewHostDragOver(QObject* source);
    void ListViewHostEndDrag(QObject* target, int x, int y);
    void LocalDirectryKeyUp();
    void CheckBox1MouseUp();
    void TransModeChange();
    void Button9Click();

    // --- Target-file and extension lists ---
    void ShowFileList(const tpconf::FileList& list, int selIndex);
    void ShowExtList(const tpconf::ExtList& list, int selIndex);
    void ListViewFileDblClick();
    bool ListViewFileDragOver(QObject* source);
    void ListViewFileEndDrag(QObject* target, int x, int y);
    void ListViewEXTDblClick();
    bool ListViewEXTDragOver(QObject* source);
    void ListViewEXTEndDrag(QObject* target, int x, int y);

    // Empties the hosts (and the undo history that refers to them) and blanks the three
    // lists, the folder field and the transfer mode.
    void ClearAll();

    // --- Host commands ---
    void Button1Click(); // add host
    void Button2Click(); // edit host
    void Button3Click(); // duplicate host
    void Button4Click(); // delete host

    // --- File commands ---
    // What a save came to: the close question goes on after Written and NothingToSave,
    // and is called off after NotWritten.
    enum class SaveOutcome { Written, NothingToSave, NotWritten };
    void New1Click();
    void Open1Click();
    SaveOutcome Save1Click();
    SaveOutcome As1Click();
    // Adds hosts from another FTP client's site list, picked in a dialog, in one step.
    void Import1Click();
    void Exit1Click();
    // Writes all hosts to the file, which becomes the document's file name; false, with
    // the reason, when nothing was written.
    bool SaveToFile(const QString& path, QString* error);
    // Reads the file in place of the hosts being edited; they are replaced only on
    // success.
    bool LoadFromFile(const QString& path, QString* error);
    // Opens a host data file exactly as File > Open does after its dialog.
    void OpenFile(const QString& path);
    // Shows the saved states kept of the file being edited; the one the user brings back
    // becomes the hosts in one step. Greyed out while the hosts have no file.
    void History1Click();

    // --- Recovery of unsaved changes ---
    // At start: offers what windows gone without saving left behind; true when hosts were
    // taken from there. With a file named on the command line, only what was left of that
    // file is offered; the rest wait for a start without one.
    bool OfferRecovery(const QString& namedFile = QString());
    // At start, with the file named on the command line (absolute) or none: the offer of
    // what was left, then the file, unless what was left of it was taken.
    void StartWith(const QString& namedFile);
    // The system ends the program (a signal, the end of the session): what is unsaved goes
    // to the recovery file at once, this window's lock goes, and the program quits without
    // a question, since nobody may be there to answer.
    void endSession();
    // Keeps this window's recovery file; nullptr when the state folder cannot be used.
    tpconf::RecoveryWriter* recoveryWriter() const { return recoveryWriter_.get(); }
    // Keeps each saved state of the file in the history.
    tpconf::VersionKeeper& versionKeeper() const { return *versionKeeper_; }

    // --- Target-file and extension commands ---
    void Button5Click();  // add target file
    void Button6Click();  // edit target file
    void Button7Click();  // duplicate target file
    void Button8Click();  // delete target file
    void Button10Click(); // add extension
    void Button11Click(); // edit extension
    void Button12Click(); // duplicate extension
    void Button13Click(); // delete extension

    // --- Edit menu ---
    // Undo and redo the document's steps. Neither asks anything nor opens a dialog.
    void Undo1Click();
    void Redo1Click();
    // Shows what a step changed: while the step is made, what its command refills (the
    // control that made a detail change already shows it); after an undo or redo, the
    // host it worked on with its lists, and the row.
    void DocumentChanged(const tpconf::HostDocument::Change& change);

    // --- Finding a host (Edit menu) ---
    // Opens the find box, with its text ready to be typed over.
    void Find1Click();
    // Find the next or previous host with the box's text; without one, open the box.
    void FindNext1Click();
    void FindPrevious1Click();
    // The find box, once it has been opened.
    THostFind* findBox() const;

    // --- Rows of the focused list (Edit menu, context menus) ---
    // Move the selected rows of the list that has the keyboard focus up or down by one
    // place, as one step named like a drop's. Greyed out where there are no such rows or
    // no place to go.
    void MoveUp1Click();
    void MoveDown1Click();
    // What works on the lists' selected rows.
    tpconf::ListCommands& listCommands() { return *listCommands_; }
    const tpconf::ListCommands& listCommands() const { return *listCommands_; }

    // --- Tools menu ---
    // Checks the selected host, or all hosts, against their FTP servers in a dialog.
    void Verify1Click();
    // Where the check reaches the servers: the download tool's port unless a test says
    // otherwise.
    tpconf::FtpOptions ServerOptions;

    // --- Help menu ---
    void AboutClick();
    void CMClick();
    void HELPClick();

    // --- Splash and layout settings file ---
    // The splash goes up before the controls are built, and the window waits out its time
    // once they are: building them takes place within the splash's two seconds.
    void ShowSplash();
    void WaitForSplash();
    void ReadLayoutSettings();
    void WriteLayoutSettings();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPointer<TfrmLogo> splash_;

    // Whether showing a target-file or extension list gives that list the keyboard focus,
    // as ShowFileList and ShowExtList do.
    enum class ListFocus { Take, Leave };
    void FillFileList(const tpconf::FileList& list, int selIndex, ListFocus focus);
    void FillExtList(const tpconf::ExtList& list, int selIndex, ListFocus focus);

    void connectControls();
    void setUpEditMenu();
    // Blanks what showed a host: the three lists, the folder field and the transfer mode.
    // The document is not touched.
    void ShowNoHost();
    // After a damaged file was refused: offers the hosts still whole in it as a new list
    // without a file name.
    void OfferSalvage(const QString& path);
    // After an undo or redo with the keyboard in the folder field: the keys of that
    // shortcut, released there, are not typing.
    void afterReplayFromKeys();

    // Adds the Edit menu's row commands, which work on the focused list, and the lists'
    // context menus that offer them.
    void setUpRowCommands();
    // Greys out what the focused list and its selection do not allow.
    void updateEditCommands();
    // Runs the add, edit, duplicate or delete command of the focused list.
    // Runs a list command on the list that has the keyboard focus, if it is one of the three.
    void runListCommand(void (tpconf::ListCommands::*command)(tpconf::ListCommands::List));
    void runOnFocusedList(void (TfrmMain::*hosts)(), void (TfrmMain::*files)(),
                          void (TfrmMain::*exts)());
    // Shows the rows a step selected, the current one among them.
    void selectChangedRows(const tpconf::HostDocument::Change& change);

    // Claims this window's recovery slot and has its recovery file follow the document.
    void setUpRecovery();
    // Shows in the title that the file being edited was changed by someone else.
    void updateChangedMark();

    tpconf::HostDocument document_;
    // The file as last opened or saved, and this window's recovery files.
    tpconf::OpenedFile openedFile_;
    std::unique_ptr<tpconf::RecoveryStore> recoveryStore_;
    std::unique_ptr<tpconf::RecoveryWriter> recoveryWriter_;
    tpconf::VersionKeeper* versionKeeper_ = nullptr;
    tpconf::SessionEndWatcher* sessionEnd_ = nullptr;
    QString title_;
    std::unique_ptr<Ui::frmMain> ui;
    // What the three lists show, read from the document as they are painted. Declared
    // after the document, they go before it: a list's view then lets go of its model and
    // reads nothing more, also while the window closes and hides it.
    std::unique_ptr<tpconf::HostListModel> hostModel_;
    std::unique_ptr<tpconf::FileListModel> fileModel_;
    std::unique_ptr<tpconf::ExtListModel> extModel_;
    tpconf::ListCommands* listCommands_ = nullptr;
    // The Edit menu's row commands, shared with the context menus.
    struct RowActions {
        QAction* add = nullptr;
        QAction* edit = nullptr;
        QAction* duplicate = nullptr;
        QAction* remove = nullptr;
        QAction* selectAll = nullptr;
        QAction* cut = nullptr;
        QAction* copy = nullptr;
        QAction* paste = nullptr;
        QAction* bulkChange = nullptr;
    } rowActions_;
    // One stay of the user in the folder field; typing merges into one step per stay.
    int folderVisit_ = 0;
    // Finds hosts for the Edit menu's find commands; a host found is shown.
    tpconf::HostFinder* finder_ = nullptr;
};

extern TfrmMain* frmMain;
