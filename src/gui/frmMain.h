#pragma once

#include "HostRecord.h"
#include "LayoutSettings.h"

#include <QMainWindow>
#include <QString>

#include <memory>

namespace Ui {
class frmMain;
}

class QCloseEvent;
class QEvent;
class QObject;
class QShowEvent;

// The one working window: the host list, the selected host's details, its target files
// and extension settings, and the menus. It owns the hosts being edited for the whole
// run. Its members are implemented in one file per area of work:
//   frmMain.cpp              creation, showing, closing, fixed size, Help menu
//   frmMainHostList.cpp      host list and host details
//   frmMainEntryLists.cpp    target-file and extension lists
//   frmMainHostCommands.cpp  add, edit, duplicate and delete hosts
//   frmMainFileCommands.cpp  New, Open, Save, Save As, Exit
//   frmMainEntryCommands.cpp add, edit, duplicate and delete target files and extensions
//   frmMainLayout.cpp        splash at start, layout settings file
class TfrmMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TfrmMain(QWidget* parent = nullptr);
    ~TfrmMain() override;

    // --- State shared with the dialogs ---
    tpconf::HostList Hosts;
    QString DataFileName;
    bool Modified = false;
    int LastHostIndex = -1;
    tpconf::LayoutSettings LayoutSettings;

    // The host whose row is selected in the host list, or -1 / nullptr.
    int SelectedHostIndex() const;
    tpconf::HostRecord* SelectedHost();
    // The selected row of the target-file or extension list, or -1.
    int SelectedFileIndex() const;
    int SelectedExtIndex() const;

    // --- Creation and closing ---
    void FormCreate();
    void FormShow();
    // Asks about unsaved changes; false when the close (or New, Open) is called off.
    bool FormCloseQuery();
    void FormClose();
    void FormDestroy();
    // Keeps the window at one size: the client area ends 4 pixels right of and below
    // Button8, with the menu bar above it.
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
    // The folder field's current text, which the host dialog stores into the record.
    QString LocalDirectryText() const;

    // --- Target-file and extension lists ---
    void ShowFileList(tpconf::FileList& list, int selIndex);
    void ShowExtList(tpconf::ExtList& list, int selIndex);
    QString GetFileTypeName(const QString& extension);
    void ListViewFileDblClick();
    bool ListViewFileDragOver(QObject* source);
    void ListViewFileEndDrag(QObject* target, int x, int y);
    void ListViewEXTDblClick();
    bool ListViewEXTDragOver(QObject* source);
    void ListViewEXTEndDrag(QObject* target, int x, int y);

    // Empties the hosts and the three lists, blanks the folder field and the transfer mode.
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
    void Exit1Click();
    // Writes all hosts to DataFileName; false, with the reason, when nothing was written.
    bool SaveToFile(QString* error);
    // Reads the file named by DataFileName into a fresh collection; Hosts is replaced
    // only on success.
    bool LoadFromFile(QString* error);
    // Opens a host data file exactly as File > Open does after its dialog.
    void OpenFile(const QString& path);

    // --- Target-file and extension commands ---
    void Button5Click();  // add target file
    void Button6Click();  // edit target file
    void Button7Click();  // duplicate target file
    void Button8Click();  // delete target file
    void Button10Click(); // add extension
    void Button11Click(); // edit extension
    void Button12Click(); // duplicate extension
    void Button13Click(); // delete extension

    // --- Help menu ---
    void AboutClick();
    void CMClick();
    void HELPClick();

    // --- Splash and layout settings file ---
    void ShowSplash();
    void ReadLayoutSettings();
    void WriteLayoutSettings();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void connectControls();

    std::unique_ptr<Ui::frmMain> ui;
    bool shownOnce_ = false;
};

extern TfrmMain* frmMain;
