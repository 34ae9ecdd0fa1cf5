#include "frmMain.h"

#include "Cp932Validator.h"
#include "ExtListModel.h"
#include "FileListModel.h"
#include "FileTypeName.h"
#include "Forms.h"
#include "GlyphForGlyph.h"
#include "HandlerGuard.h"
#include "HostFind.h"
#include "HostFinder.h"
#include "HostListModel.h"
#include "ListCommands.h"
#include "Messages.h"
#include "Platform.h"
#include "RecoveryOffer.h"
#include "RecoveryStore.h"
#include "RecoveryWriter.h"
#include "ResizeAnchors.h"
#include "SessionEndWatcher.h"
#include "SystemFolders.h"
#include "UiFont.h"
#include "VersionKeeper.h"
#include "frmAbout.h"
#include "frmCM.h"
#include "frmHelp.h"
#include "ui_frmMain.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPalette>
#include <QSignalBlocker>
#include <QUndoStack>

#include <memory>

using tpconf::Guarded;
using tpconf::RunGuarded;

TfrmMain* frmMain = nullptr;

namespace {

constexpr int kListFontPixels = 12;
constexpr int kWindowFontPixels = 15;
const QPoint kDesignedPosition(270, 198);

// A row of the lists is as high as its text with a little room. The columns are as wide
// as designed at the designed size, and share what the window gains beyond it.
void setUpList(ReportListView* list, QAbstractItemModel* model, const QList<int>& widths,
               const QList<int>& shares) {
    list->setFont(tpconf::UiFont(kListFontPixels));
    list->setModel(model);
    list->setColumnWidths(widths);
    list->setColumnShares(shares);
    const int rowHeight = list->fontMetrics().height() + 4;
    list->verticalHeader()->setMinimumSectionSize(rowHeight);
    list->verticalHeader()->setDefaultSectionSize(rowHeight);
    list->horizontalHeader()->setFixedHeight(rowHeight + 2);
}

void showWindow(QWidget* window) {
    if (!window) {
        return;
    }
    if (window->isMinimized()) {
        window->showNormal();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

TfrmMain::TfrmMain(QWidget* parent) : QMainWindow(parent), ui(std::make_unique<Ui::frmMain>()) {
    frmMain = this;
    ShowSplash();
    ui->setupUi(this);

    setFont(tpconf::UiFont(kWindowFontPixels));
    ui->CheckBox1->setFont(tpconf::UiFont(kListFontPixels));
    const struct {
        QLabel* panel;
        QColor colour;
        int fontPixels;
    } headings[] = {
        {ui->Panel2, QColor(253, 202, 244), kListFontPixels},
        {ui->Panel3, QColor(169, 234, 250), kWindowFontPixels},
        {ui->Panel4, QColor(249, 252, 184), kListFontPixels},
        {ui->Panel5, QColor(190, 252, 184), kListFontPixels},
    };
    for (const auto& h : headings) {
        QPalette palette = h.panel->palette();
        palette.setColor(QPalette::Window, h.colour);
        palette.setColor(QPalette::WindowText, Qt::black);
        h.panel->setPalette(palette);
        h.panel->setFont(tpconf::UiFont(h.fontPixels));
    }
    hostModel_ = std::make_unique<tpconf::HostListModel>(document_);
    fileModel_ = std::make_unique<tpconf::FileListModel>(document_);
    extModel_ = std::make_unique<tpconf::ExtListModel>(
        document_, [](const QString& extension) { return tpconf::FileTypeName::of(extension); });
    // The name takes most of the room: host names, extensions and their types are cut
    // off first, the modes never are.
    setUpList(ui->ListViewHost, hostModel_.get(), {80, 80, 128}, {3, 2, 1});
    setUpList(ui->ListViewEXT, extModel_.get(), {64, 120, 80, 112}, {2, 1, 0, 0});
    setUpList(ui->ListViewFile, fileModel_.get(), {373}, {1});
    listCommands_ = new tpconf::ListCommands(
        document_,
        {ui->ListViewHost, ui->ListViewFile, ui->ListViewEXT, fileModel_.get(), extModel_.get()},
        this);
    ui->TransMode->setCurrentIndex(-1);
    Cp932Validator::install(ui->LocalDirectry, 240);
    GlyphForGlyph::followText(ui->LocalDirectry);

    finder_ = new tpconf::HostFinder(
        document_, [this] { return SelectedHostIndex(); }, this);
    connect(finder_, &tpconf::HostFinder::hostFound, this, &TfrmMain::ShowHost);

    move(kDesignedPosition);
    WMGetMinMaxInfo();
    connectControls();
    setUpEditMenu();
    setUpRowCommands();
    FormCreate();
    setUpRecovery();
}

void TfrmMain::setUpRecovery() {
    title_ = windowTitle();
    connect(&document_, &tpconf::HostDocument::hostsReplaced, this, &TfrmMain::updateChangedMark);
    // Every saved state is kept beside the recovery files; a version that cannot be kept
    // is said once and never fails the save.
    versionKeeper_ = new tpconf::VersionKeeper(tpconf::systemfolders::UserStateFolder(), this);
    connect(versionKeeper_, &tpconf::VersionKeeper::failed, this, [](const QString& reason) {
        tpconf::ShowMessage(QStringLiteral("履歴を保存できませんでした: ") + reason);
    });
    sessionEnd_ = new tpconf::SessionEndWatcher(this);
    connect(sessionEnd_, &tpconf::SessionEndWatcher::ending, this, &TfrmMain::endSession);
    // Without a state folder of its own the window still works; only its recovery file is
    // missing, as it always was.
    recoveryStore_ =
        std::make_unique<tpconf::RecoveryStore>(tpconf::systemfolders::UserStateFolder());
    QString reason;
    if (!recoveryStore_->claim(&reason)) {
        // Said once, in the words of a failed save, when the first change goes unkept.
        const QString failed =
            recoveryStore_->folder() + QStringLiteral("に保存できませんでした。\n") + reason;
        connect(
            &document_, &tpconf::HostDocument::changed, this,
            [failed] { tpconf::ShowMessage(failed); },
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        return;
    }
    recoveryWriter_ =
        std::make_unique<tpconf::RecoveryWriter>(document_, openedFile_, recoveryStore_->own());
    // A full disk or a refused file is said once, not at every write: again only after a
    // write went well in between. Queued, so that no box opens inside a flush.
    const auto said = std::make_shared<bool>(false);
    const QString hostsPath = recoveryStore_->own().hostsPath();
    connect(
        recoveryWriter_.get(), &tpconf::RecoveryWriter::written, this,
        [said, hostsPath](bool ok, const QString& why) {
            if (ok) {
                *said = false;
                return;
            }
            if (*said) {
                return;
            }
            *said = true;
            tpconf::ShowMessage(hostsPath + QStringLiteral("に保存できませんでした。\n") + why);
        },
        Qt::QueuedConnection);
    // What was planted among the recovery files is never used; the user hears of it once.
    const QStringList skipped = recoveryStore_->skipped();
    if (!skipped.isEmpty()) {
        const QString text =
            tpconf::RecoveryStore::skippedMessage(recoveryStore_->folder(), skipped);
        QMetaObject::invokeMethod(
            this, [text] { tpconf::ShowMessage(text); }, Qt::QueuedConnection);
    }
    // Log-off or a restart for an update: on the disk before the session goes.
    connect(qApp, &QGuiApplication::commitDataRequest, this, [this] {
        if (recoveryWriter_) {
            recoveryWriter_->flush();
        }
    });
}

void TfrmMain::StartWith(const QString& namedFile) {
    // Hosts taken from a recovery file are not replaced by the file as it was saved.
    const bool restored = OfferRecovery(namedFile);
    if (!namedFile.isEmpty() && !restored) {
        OpenFile(namedFile);
    }
}

void TfrmMain::endSession() {
    if (recoveryWriter_) {
        recoveryWriter_->flush();
        // Nothing more is written once the lock is let go.
        recoveryWriter_.reset();
    }
    recoveryStore_.reset();
    // Every event loop ends, a modal box's too: its question goes unanswered.
    QCoreApplication::exit(0);
}

bool TfrmMain::OfferRecovery(const QString& namedFile) {
    if (!recoveryStore_ || !recoveryWriter_) {
        return false;
    }
    tpconf::RecoveryOffer::Handlers handlers;
    handlers.restore = [this](tpconf::HostList hosts, const tpconf::RecoveryHeader& header) {
        ShowNoHost();
        document_.restore(std::move(hosts), header.fileName);
        openedFile_.adopt(header.fileName, header.opened);
        if (!document_.hosts().isEmpty()) {
            ShowHostList();
            ShowHost(0);
        }
        // In this window's own recovery file before the one offered goes; none is left
        // when the session ended while the question was open.
        if (recoveryWriter_) {
            recoveryWriter_->flush();
        }
        updateChangedMark();
    };
    handlers.openDamaged = [this](const QString& path) {
        OpenFile(path);
        const bool taken = document_.isModified() && !document_.hosts().isEmpty();
        if (taken && recoveryWriter_) {
            recoveryWriter_->flush();
        }
        return taken;
    };
    return tpconf::RecoveryOffer::run(
        this, tpconf::RecoveryOffer::waiting(*recoveryStore_, namedFile), handlers);
}

void TfrmMain::updateChangedMark() {
    const bool changed = openedFile_.changedElsewhere(document_.fileName());
    setWindowTitle(changed ? title_ + QStringLiteral("（ほかで変更されました）") : title_);
}

TfrmMain::~TfrmMain() {
    // The focus still moves while the child windows go, with the controls gone; and the
    // lists let go of their models, which go before them, telling of it as they do.
    disconnect(qApp, nullptr, this, nullptr);
    // Whatever is unsaved stays in the recovery file: only a save, or closing after the
    // question, takes it away.
    recoveryWriter_.reset();
    for (ReportListView* list : {ui->ListViewHost, ui->ListViewFile, ui->ListViewEXT}) {
        disconnect(list->selectionModel(), nullptr, this, nullptr);
        disconnect(list->model(), nullptr, this, nullptr);
    }
    FormDestroy();
    if (frmMain == this) {
        frmMain = nullptr;
    }
}

void TfrmMain::connectControls() {
    const auto onClick = [this](QPushButton* button, void (TfrmMain::*handler)()) {
        connect(button, &QPushButton::clicked, this,
                Guarded([this, handler] { (this->*handler)(); }));
    };
    onClick(ui->Button1, &TfrmMain::Button1Click);
    onClick(ui->Button2, &TfrmMain::Button2Click);
    onClick(ui->Button3, &TfrmMain::Button3Click);
    onClick(ui->Button4, &TfrmMain::Button4Click);
    onClick(ui->Button5, &TfrmMain::Button5Click);
    onClick(ui->Button6, &TfrmMain::Button6Click);
    onClick(ui->Button7, &TfrmMain::Button7Click);
    onClick(ui->Button8, &TfrmMain::Button8Click);
    onClick(ui->Button9, &TfrmMain::Button9Click);
    onClick(ui->Button10, &TfrmMain::Button10Click);
    onClick(ui->Button11, &TfrmMain::Button11Click);
    onClick(ui->Button12, &TfrmMain::Button12Click);
    onClick(ui->Button13, &TfrmMain::Button13Click);

    const auto onMenu = [this](QAction* action, auto handler) {
        connect(action, &QAction::triggered, this,
                Guarded([this, handler] { (void)(this->*handler)(); }));
    };
    onMenu(ui->New1, &TfrmMain::New1Click);
    onMenu(ui->Open1, &TfrmMain::Open1Click);
    onMenu(ui->Save1, &TfrmMain::Save1Click);
    onMenu(ui->As1, &TfrmMain::As1Click);
    onMenu(ui->Import1, &TfrmMain::Import1Click);
    onMenu(ui->History1, &TfrmMain::History1Click);
    // Only a list with a file has a history.
    connect(ui->File1, &QMenu::aboutToShow, this,
            [this] { ui->History1->setEnabled(!document_.fileName().isEmpty()); });
    onMenu(ui->Exit1, &TfrmMain::Exit1Click);
    onMenu(ui->Undo1, &TfrmMain::Undo1Click);
    onMenu(ui->Redo1, &TfrmMain::Redo1Click);
    onMenu(ui->Find1, &TfrmMain::Find1Click);
    onMenu(ui->FindNext1, &TfrmMain::FindNext1Click);
    onMenu(ui->FindPrevious1, &TfrmMain::FindPrevious1Click);
    onMenu(ui->MoveUp1, &TfrmMain::MoveUp1Click);
    onMenu(ui->MoveDown1, &TfrmMain::MoveDown1Click);
    onMenu(ui->Verify1, &TfrmMain::Verify1Click);
    onMenu(ui->About, &TfrmMain::AboutClick);
    onMenu(ui->CM, &TfrmMain::CMClick);
    onMenu(ui->HELP, &TfrmMain::HELPClick);

    const auto onList = [this](ReportListView* list, void (TfrmMain::*click)(),
                               void (TfrmMain::*dblClick)(), bool (TfrmMain::*dragOver)(QObject*),
                               void (TfrmMain::*endDrag)(QObject*, int, int)) {
        if (click) {
            connect(list, &ReportListView::clickedAnywhere, this,
                    Guarded([this, click] { (this->*click)(); }));
        }
        connect(list, &ReportListView::doubleClickedAnywhere, this,
                Guarded([this, dblClick] { (this->*dblClick)(); }));
        list->acceptDrag = [this, dragOver](QObject* source) { return (this->*dragOver)(source); };
        connect(list, &ReportListView::dragEnded, this,
                [this, endDrag](QObject* target, int x, int y) {
                    RunGuarded([&] { (this->*endDrag)(target, x, y); });
                });
    };
    onList(ui->ListViewHost, &TfrmMain::ListViewHostClick, &TfrmMain::ListViewHostDblClick,
           &TfrmMain::ListViewHostDragOver, &TfrmMain::ListViewHostEndDrag);
    onList(ui->ListViewFile, nullptr, &TfrmMain::ListViewFileDblClick,
           &TfrmMain::ListViewFileDragOver, &TfrmMain::ListViewFileEndDrag);
    onList(ui->ListViewEXT, nullptr, &TfrmMain::ListViewEXTDblClick, &TfrmMain::ListViewEXTDragOver,
           &TfrmMain::ListViewEXTEndDrag);

    // The details follow the host row the keys make current, at once: an edit after it
    // must land on the host the user sees.
    connect(ui->ListViewHost, &ReportListView::currentRowKeyed, this,
            [this](int row) { RunGuarded([&] { ShowHost(row); }); });

    connect(ui->LocalDirectry, &KeyUpLineEdit::keyUp, this,
            Guarded([this] { LocalDirectryKeyUp(); }));
    // Each stay in the folder field is one step of typing.
    connect(ui->LocalDirectry, &KeyUpLineEdit::entered, this, [this] { ++folderVisit_; });
    connect(ui->CheckBox1, &MouseUpCheckBox::mouseUp, this,
            Guarded([this] { CheckBox1MouseUp(); }));
    // Only the user's pick: setting the entry from code must not write into a record.
    connect(ui->TransMode, &QComboBox::activated, this, Guarded([this] { TransModeChange(); }));

    connect(&document_, &tpconf::HostDocument::changed, this,
            [this](const tpconf::HostDocument::Change& change) {
                RunGuarded([&] { DocumentChanged(change); });
            });

    // The row commands follow the focus, the selected rows and what the lists show, at
    // every change.
    const auto update = [this] { updateEditCommands(); };
    connect(qApp, &QApplication::focusChanged, this, update);
    for (ReportListView* list : {ui->ListViewHost, ui->ListViewFile, ui->ListViewEXT}) {
        connect(list->selectionModel(), &QItemSelectionModel::selectionChanged, this, update);
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, update);
        connect(list->model(), &QAbstractItemModel::modelReset, this, update);
        connect(list->model(), &QAbstractItemModel::rowsInserted, this, update);
        connect(list->model(), &QAbstractItemModel::rowsRemoved, this, update);
        connect(list->model(), &QAbstractItemModel::rowsMoved, this, update);
    }
    connect(&document_, &tpconf::HostDocument::changed, this, update);
    connect(&document_, &tpconf::HostDocument::hostsReplaced, this, update);
    connect(ui->Edit1, &QMenu::aboutToShow, this, update);
}

void TfrmMain::FormCreate() {
    WaitForSplash();
    ReadLayoutSettings();
    // No hosts, no file, no host shown.
    document_.clear();
}

bool TfrmMain::FormCloseQuery() {
    if (!document_.isModified()) {
        return true;
    }
    switch (tpconf::Messages::AskToSave(this)) {
    case tpconf::Messages::SaveAnswer::Save:
        // A save that was tried and failed keeps the window open, so the changes are not
        // lost with it.
        return Save1Click() != SaveOutcome::NotWritten;
    case tpconf::Messages::SaveAnswer::Discard:
        return true;
    case tpconf::Messages::SaveAnswer::Cancel:
        break;
    }
    return false;
}

void TfrmMain::FormClose() {
    WriteLayoutSettings();
}

void TfrmMain::FormDestroy() {
    document_.clear();
}

void TfrmMain::WMGetMinMaxInfo() {
    if (!ui->Button8) {
        return;
    }
    const QRect anchor = ui->Button8->geometry();
    const QSize designed(anchor.x() + anchor.width() + 4, anchor.y() + anchor.height() + 4);
    // The central widget is the client area; the window's own layout adds the menu bar
    // above it and keeps the window from getting smaller than that.
    centralWidget()->setMinimumSize(designed);
    layout()->setSizeConstraint(QLayout::SetMinimumSize);

    // The three lists share the room gained: the host list and the extensions below it
    // take half of the height each, and the left column and the right one half of the
    // width each. Buttons stay under their list, the details beside the host list.
    using Share = ResizeAnchors::Share;
    constexpr Share N = Share::None, H = Share::Half, A = Share::All;
    auto* anchors = new ResizeAnchors(centralWidget(), designed);
    const struct {
        QWidget* control;
        ResizeAnchors::Edges edges; // left, right, top, bottom
    } controls[] = {
        // clang-format off
        {ui->Panel1,        {N, A, N, N}},
        {ui->ListViewHost,  {N, H, N, H}},
        {ui->Button1,       {N, N, H, H}},
        {ui->Button2,       {N, N, H, H}},
        {ui->Button3,       {N, N, H, H}},
        {ui->Button4,       {N, N, H, H}},
        {ui->Panel5,        {N, N, H, H}},
        {ui->Label1,        {N, N, H, H}},
        {ui->TransMode,     {N, N, H, H}},
        {ui->ListViewEXT,   {N, H, H, A}},
        {ui->Button10,      {N, N, A, A}},
        {ui->Button11,      {N, N, A, A}},
        {ui->Button12,      {N, N, A, A}},
        {ui->Button13,      {N, N, A, A}},
        {ui->Panel4,        {H, H, N, N}},
        {ui->LocalDirectry, {H, A, N, N}},
        {ui->Button9,       {A, A, N, N}},
        {ui->CheckBox1,     {H, H, N, N}},
        {ui->Panel3,        {H, H, H, H}},
        {ui->ListViewFile,  {H, A, H, A}},
        {ui->Button5,       {H, H, A, A}},
        {ui->Button6,       {H, H, A, A}},
        {ui->Button7,       {H, H, A, A}},
        {ui->Button8,       {H, H, A, A}},
        // clang-format on
    };
    for (const auto& c : controls) {
        anchors->anchor(c.control, c.edges);
    }
    // It opens at the designed size; the size is not remembered.
    layout()->activate();
    resize(minimumSize());
}

void TfrmMain::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Back in the window: the user may have changed the file elsewhere meanwhile.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        updateChangedMark();
    }
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    // Stays false when the question or the save it runs fails, so nothing unsaved is lost.
    bool mayClose = false;
    RunGuarded([&] { mayClose = FormCloseQuery(); });
    if (!mayClose) {
        event->ignore();
        return;
    }
    // Saved, or left without saving after the question: nothing is to be recovered.
    if (recoveryWriter_) {
        recoveryWriter_->discard();
    }
    RunGuarded([&] { FormClose(); });
    event->accept();
}

// Each information window is created the first time it is chosen.
void TfrmMain::AboutClick() {
    showWindow(AboutForm());
}

void TfrmMain::CMClick() {
    showWindow(CMForm());
}

void TfrmMain::HELPClick() {
    showWindow(HelpForm());
}

void TfrmMain::Find1Click() {
    // It first opens over the target-file list, away from the host list and the details
    // that a find brings up.
    finder_->open(centralWidget()->mapToGlobal(ui->Panel3->geometry().topLeft()));
}

void TfrmMain::FindNext1Click() {
    if (!finder_->findAgain(tpconf::HostFinder::From::Next)) {
        Find1Click();
    }
}

void TfrmMain::FindPrevious1Click() {
    if (!finder_->findAgain(tpconf::HostFinder::From::Previous)) {
        Find1Click();
    }
}

THostFind* TfrmMain::findBox() const {
    return finder_->box();
}

void TfrmMain::setUpEditMenu() {
    ui->Undo1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    ui->Redo1->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    ui->Find1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    ui->FindNext1->setShortcut(QKeySequence(Qt::Key_F3));
    ui->FindPrevious1->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    ui->MoveUp1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Up));
    ui->MoveDown1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Down));
    // Each item names the step it would undo or redo, and is greyed out without one.
    const auto name = [](const char* verb, const char* key, const QString& step) {
        const QString accessKey = QStringLiteral("(&%1)").arg(QLatin1String(key));
        return step.isEmpty() ? QString::fromUtf8(verb) + accessKey
                              : QString::fromUtf8(verb) + QStringLiteral(": ") + step + accessKey;
    };
    QUndoStack* steps = document_.undoStack();
    const auto update = [this, steps, name] {
        ui->Undo1->setEnabled(steps->canUndo());
        ui->Undo1->setText(name("元に戻す", "U", steps->canUndo() ? steps->undoText() : QString()));
        ui->Redo1->setEnabled(steps->canRedo());
        ui->Redo1->setText(name("やり直し", "R", steps->canRedo() ? steps->redoText() : QString()));
    };
    // The stack tells every step made, undone, redone or merged, and a clearing, as a new
    // index before it tells what that changed; the items follow the index.
    connect(steps, &QUndoStack::indexChanged, this, update);
    update();
}

void TfrmMain::Undo1Click() {
    afterReplayFromKeys();
    document_.undoStack()->undo();
}

void TfrmMain::Redo1Click() {
    afterReplayFromKeys();
    document_.undoStack()->redo();
}

void TfrmMain::afterReplayFromKeys() {
    // Ctrl+Z pressed in the folder field reaches the menu when the field has no typing of
    // its own to undo; the releases of those keys then land in the field, and would store
    // its text again as a new step, losing what there is to redo.
    if (ui->LocalDirectry->hasFocus()) {
        ui->LocalDirectry->skipHeldKeyReleases();
    }
}

void TfrmMain::DocumentChanged(const tpconf::HostDocument::Change& change) {
    using Area = tpconf::HostDocument::Area;
    const tpconf::HostList& hosts = document_.hosts();
    const bool hostLeft = hosts.isValidIndex(change.host);
    if (!change.replay) {
        // The edit is being made: refill what its command always refilled.
        switch (change.area) {
        case Area::Hosts:
            if (hostLeft) {
                ShowHost(change.host);
                selectChangedRows(change);
            } else {
                // The last host was deleted: blank what showed it.
                ShowNoHost();
                const QSignalBlocker block(ui->CheckBox1);
                ui->CheckBox1->setChecked(false);
            }
            return;
        case Area::Details:
            return; // the control that made the change shows it
        case Area::Files:
            ShowFileList(hosts[change.host].Files, change.row);
            selectChangedRows(change);
            return;
        case Area::Exts:
            ShowExtList(hosts[change.host].Exts, change.row);
            selectChangedRows(change);
            return;
        }
        return;
    }

    // An undo or redo: the lists show the result with the host it worked on selected and
    // shown, and the row it worked on selected. The host list has followed the step row by
    // row already; ShowHost marks the row.
    QWidget* focused = focusWidget();
    if (!hostLeft) {
        ShowNoHost();
        const QSignalBlocker block(ui->CheckBox1);
        ui->CheckBox1->setChecked(false);
        return;
    }
    ShowHost(change.host);
    if (change.area == Area::Hosts) {
        selectChangedRows(change);
    } else if (change.area == Area::Files && change.row >= 0) {
        ShowFileList(hosts[change.host].Files, change.row);
        selectChangedRows(change);
    } else if (change.area == Area::Exts && change.row >= 0) {
        ShowExtList(hosts[change.host].Exts, change.row);
        selectChangedRows(change);
    } else if (change.area == Area::Details &&
               (focused == ui->LocalDirectry || focused == ui->CheckBox1 ||
                focused == ui->TransMode)) {
        // Undoing the details from where they are edited keeps the keyboard there.
        focused->setFocus();
    }
}

void TfrmMain::selectChangedRows(const tpconf::HostDocument::Change& change) {
    using Area = tpconf::HostDocument::Area;
    if (change.selected.size() < 2) {
        return;
    }
    ReportListView* view = change.area == Area::Hosts   ? ui->ListViewHost
                           : change.area == Area::Files ? ui->ListViewFile
                                                        : ui->ListViewEXT;
    view->selectRows(change.selected, change.area == Area::Hosts ? change.host : change.row);
}

void TfrmMain::MoveUp1Click() {
    tpconf::ListCommands::List list{};
    if (listCommands_->focusedList(&list)) {
        listCommands_->shift(list, -1);
    }
}

void TfrmMain::MoveDown1Click() {
    tpconf::ListCommands::List list{};
    if (listCommands_->focusedList(&list)) {
        listCommands_->shift(list, 1);
    }
}

void TfrmMain::runListCommand(void (tpconf::ListCommands::*command)(tpconf::ListCommands::List)) {
    tpconf::ListCommands::List list{};
    if (listCommands_->focusedList(&list)) {
        (listCommands_->*command)(list);
    }
}

void TfrmMain::runOnFocusedList(void (TfrmMain::*hosts)(), void (TfrmMain::*files)(),
                                void (TfrmMain::*exts)()) {
    using List = tpconf::ListCommands::List;
    List list{};
    if (!listCommands_->focusedList(&list)) {
        return;
    }
    (this->*(list == List::Hosts ? hosts : list == List::Files ? files : exts))();
}

void TfrmMain::setUpRowCommands() {
    // Each list takes several rows: Shift and Ctrl with a click or the arrow keys, Ctrl+A.
    for (ReportListView* list : {ui->ListViewHost, ui->ListViewFile, ui->ListViewEXT}) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    const auto make = [this](const char* name, const char* text, const QKeySequence& keys) {
        auto* action = new QAction(QString::fromUtf8(text), this);
        action->setObjectName(QLatin1String(name));
        action->setShortcut(keys);
        return action;
    };
    rowActions_.add = make("Add1", "追加(&A)...", QKeySequence(Qt::Key_Insert));
    connect(rowActions_.add, &QAction::triggered, this, tpconf::Guarded([this] {
                runOnFocusedList(&TfrmMain::Button1Click, &TfrmMain::Button5Click,
                                 &TfrmMain::Button10Click);
            }));
    rowActions_.edit = make("EditRow1", "編集(&E)...", QKeySequence(Qt::Key_F2));
    connect(rowActions_.edit, &QAction::triggered, this, tpconf::Guarded([this] {
                runOnFocusedList(&TfrmMain::Button2Click, &TfrmMain::Button6Click,
                                 &TfrmMain::Button11Click);
            }));
    rowActions_.duplicate = make("Duplicate1", "複製(&I)", QKeySequence(Qt::CTRL | Qt::Key_D));
    connect(rowActions_.duplicate, &QAction::triggered, this, tpconf::Guarded([this] {
                runOnFocusedList(&TfrmMain::Button3Click, &TfrmMain::Button7Click,
                                 &TfrmMain::Button12Click);
            }));
    rowActions_.remove = make("Delete1", "削除(&X)", QKeySequence(QKeySequence::Delete));
    connect(rowActions_.remove, &QAction::triggered, this, tpconf::Guarded([this] {
                runOnFocusedList(&TfrmMain::Button4Click, &TfrmMain::Button8Click,
                                 &TfrmMain::Button13Click);
            }));
    rowActions_.selectAll = make("SelectAll1", "すべて選択(&L)", QKeySequence::SelectAll);
    connect(rowActions_.selectAll, &QAction::triggered, this, tpconf::Guarded([this] {
                tpconf::ListCommands::List list{};
                if (listCommands_->focusedList(&list)) {
                    listCommands_->selectAll(list);
                }
            }));

    rowActions_.cut = make("Cut1", "切り取り(&T)", QKeySequence::Cut);
    connect(rowActions_.cut, &QAction::triggered, this,
            tpconf::Guarded([this] { runListCommand(&tpconf::ListCommands::cut); }));
    rowActions_.copy = make("Copy1", "コピー(&C)", QKeySequence::Copy);
    connect(rowActions_.copy, &QAction::triggered, this,
            tpconf::Guarded([this] { runListCommand(&tpconf::ListCommands::copy); }));
    rowActions_.paste = make("Paste1", "貼り付け(&P)", QKeySequence::Paste);
    connect(rowActions_.paste, &QAction::triggered, this,
            tpconf::Guarded([this] { runListCommand(&tpconf::ListCommands::paste); }));
    rowActions_.bulkChange =
        make("BulkChange1", "選択したホストを一括変更(&B)...", QKeySequence(Qt::CTRL | Qt::Key_B));
    connect(rowActions_.bulkChange, &QAction::triggered, this,
            tpconf::Guarded([this] { listCommands_->changeSelectedHosts(); }));
    // Undo and redo, then the clipboard, the rows, and finding.
    QMenu* menu = ui->Edit1;
    for (QAction* action : {rowActions_.cut, rowActions_.copy, rowActions_.paste}) {
        menu->insertAction(ui->Find1, action);
    }
    menu->insertSeparator(ui->Find1);
    for (QAction* action : {rowActions_.add, rowActions_.edit, rowActions_.duplicate,
                            rowActions_.remove, rowActions_.selectAll, rowActions_.bulkChange}) {
        menu->insertAction(ui->Find1, action);
    }
    menu->insertSeparator(ui->Find1);

    // A right click offers the same commands on the list clicked, which has the focus by
    // then; a host row clicked is shown first, as a left click shows it.
    for (ReportListView* list : {ui->ListViewHost, ui->ListViewFile, ui->ListViewEXT}) {
        connect(list, &ReportListView::menuRequested, this, [this, list](const QPoint& at) {
            tpconf::RunGuarded([&] {
                list->setFocus();
                if (list == ui->ListViewHost) {
                    ListViewHostClick();
                }
                updateEditCommands();
                QMenu context(this);
                context.addActions(
                    {rowActions_.add, rowActions_.edit, rowActions_.duplicate, rowActions_.remove});
                context.addSeparator();
                context.addActions({rowActions_.cut, rowActions_.copy, rowActions_.paste});
                context.addSeparator();
                context.addAction(rowActions_.selectAll);
                if (list == ui->ListViewHost) {
                    context.addAction(rowActions_.bulkChange);
                }
                context.exec(list->viewport()->mapToGlobal(at));
            });
        });
    }
    updateEditCommands();
}

void TfrmMain::updateEditCommands() {
    if (!listCommands_ || !rowActions_.add) {
        return;
    }
    tpconf::ListCommands::List list{};
    const bool focused = listCommands_->focusedList(&list);
    const int selected = focused ? static_cast<int>(listCommands_->selectedRows(list).size()) : 0;
    ui->MoveUp1->setEnabled(focused && listCommands_->canShift(list, -1));
    ui->MoveDown1->setEnabled(focused && listCommands_->canShift(list, 1));
    rowActions_.add->setEnabled(focused);
    rowActions_.edit->setEnabled(selected == 1);
    rowActions_.duplicate->setEnabled(selected > 0);
    rowActions_.remove->setEnabled(selected > 0);
    rowActions_.selectAll->setEnabled(focused && listCommands_->view(list)->rowCount() > 0);
    rowActions_.cut->setEnabled(selected > 0);
    rowActions_.copy->setEnabled(selected > 0);
    // Never the clipboard: its owner may not answer, and the window would wait on it at
    // every click. A paste reads it and says what is wrong.
    rowActions_.paste->setEnabled(focused);
    rowActions_.bulkChange->setEnabled(
        !listCommands_->selectedRows(tpconf::ListCommands::List::Hosts).isEmpty());
}
