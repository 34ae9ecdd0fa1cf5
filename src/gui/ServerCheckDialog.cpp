/*
 * Runs an FTP check of one host or all of them and shows the outcome in a tree. showScope() builds
 * one row per host with a child per target file, and StartButtonClick() hands the same hosts, in
 * the same order, to a ServerCheck. The check runs on the job's thread, and its events are posted
 * back to fill the rows by position. When it ends, finished() unlocks the controls and writes the
 * summary. The tree order and the order of the check's hosts must therefore stay the same for a
 * whole run.
 */
#include "ServerCheckDialog.h"

#include "BackgroundJob.h"
#include "CheckWords.h"
#include "Cp932.h"
#include "HandlerGuard.h"
#include "UiFont.h"
#include "ui_ServerCheckDialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

using tpconf::FileCheck;
using tpconf::HostCheck;
using tpconf::ServerCheck;
using tpconf::CheckWords::fileState;

namespace {

constexpr int kWindowFontPixels = 15;
constexpr int kListFontPixels = 12;

enum Column { NameColumn, StateColumn, DirectoryColumn };

QString hostTitle(const tpconf::HostRecord& host) {
    return QStringLiteral("%1（%2）")
        .arg(tpconf::Cp932::fromField(host.Name), tpconf::Cp932::fromField(host.Host));
}

// What needs the user's eye stands out.
void markTrouble(QTreeWidgetItem* item, int column, bool trouble) {
    // An empty brush removes the item's own colour, so a cell that was red goes back to the view's
    // normal text colour.
    item->setForeground(column, trouble ? QBrush(Qt::red) : QBrush());
}

} // namespace

// The host list is held by reference: it must outlive the dialog and keep its order while the
// dialog is open, since scope() works with indices into it. A `selected` outside the list becomes
// -1, so later code only has to test for a negative value.
TServerCheckDialog::TServerCheckDialog(const tpconf::HostList& hosts, int selected,
                                       const tpconf::FtpOptions& options, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ServerCheckDialog>()), hosts_(hosts),
      selected_(hosts.isValidIndex(selected) ? selected : -1), options_(options),
      job_(new BackgroundJob(this)) {
    ui->setupUi(this);
    setFont(tpconf::UiFont(kWindowFontPixels));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->Notice->setText(QStringLiteral(
        "パスワードはダウンロードツールと同じく、暗号化されずに FTP でサーバーへ送られます。"));
    ui->Results->setFont(tpconf::UiFont(kListFontPixels));
    ui->Results->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->Results->setColumnWidth(NameColumn, 220);
    ui->Results->setColumnWidth(StateColumn, 340);
    ui->Results->setUniformRowHeights(true);
    // Without another host to choose, all hosts it is.
    ui->AllHosts->setChecked(selected_ < 0);
    // The box can be changed only where it makes a difference. Without a selected host it stays
    // checked, and with a single, selected host it stays unchecked.
    ui->AllHosts->setEnabled(selected_ >= 0 && hosts_.count() > 1);
    showScope();

    connect(ui->AllHosts, &QCheckBox::clicked, this, tpconf::Guarded([this] { AllHostsClick(); }));
    connect(ui->StartButton, &QPushButton::clicked, this,
            tpconf::Guarded([this] { StartButtonClick(); }));
    connect(ui->CancelButton, &QPushButton::clicked, this,
            tpconf::Guarded([this] { CancelButtonClick(); }));
    connect(ui->CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The job's thread uses the object in check_ through a raw pointer, so it must have ended before
// the members are destroyed. Cancelling first keeps the wait short; check_ is null if no check was
// ever started.
TServerCheckDialog::~TServerCheckDialog() {
    if (check_) {
        check_->cancel();
    }
    job_->wait();
}

std::vector<int> TServerCheckDialog::scope() const {
    std::vector<int> indices;
    if (!ui->AllHosts->isChecked() && selected_ >= 0) {
        indices.push_back(selected_);
        return indices;
    }
    for (int i = 0; i < hosts_.count(); ++i) {
        indices.push_back(i);
    }
    return indices;
}

void TServerCheckDialog::showScope() {
    const std::vector<int> indices = scope();
    // The second test matters when the list holds one host and the box is checked: the text then
    // says "すべて（1 件）" and does not name the host.
    ui->Scope->setText(indices.size() == 1 && !ui->AllHosts->isChecked()
                           ? QStringLiteral("確認するホスト: %1").arg(hostTitle(hosts_[indices[0]]))
                           : QStringLiteral("確認するホスト: すべて（%1 件）").arg(indices.size()));
    // Row n is the nth host of scope(), not host n of the list: with only host 4 selected, its row
    // is 0. The children follow the order of host.Files. showStage(), showHost() and finished()
    // find their rows by these positions.
    ui->Results->clear();
    for (const int index : indices) {
        const tpconf::HostRecord& host = hosts_[index];
        auto* row = new QTreeWidgetItem(ui->Results, {hostTitle(host)});
        for (int f = 0; f < host.Files.count(); ++f) {
            new QTreeWidgetItem(row, {tpconf::Cp932::fromField(host.Files[f].FileName)});
        }
        row->setExpanded(true);
    }
    ui->Progress->setValue(0);
    ui->Status->setText(QStringLiteral("「確認する」でサーバーに接続します。"));
}

void TServerCheckDialog::AllHostsClick() {
    if (!isChecking()) {
        showScope();
    }
}

bool TServerCheckDialog::isChecking() const {
    return job_->isRunning();
}

void TServerCheckDialog::setChecking(bool checking) {
    ui->StartButton->setEnabled(!checking);
    // The same condition as in the constructor, so the end of a check does not unlock a box that
    // offers no choice.
    ui->AllHosts->setEnabled(!checking && selected_ >= 0 && hosts_.count() > 1);
    ui->CancelButton->setEnabled(checking);
}

void TServerCheckDialog::StartButtonClick() {
    if (isChecking()) {
        return;
    }
    // Rebuilding the rows clears the results of an earlier run and makes them match the targets
    // gathered next.
    showScope();
    std::vector<tpconf::ProbeHost> targets;
    for (const int index : scope()) {
        targets.push_back(tpconf::ProbeHost::fromRecord(hosts_[index], index));
    }
    // One flag per target, all false: no host has a result yet.
    reported_.assign(targets.size(), false);
    check_ = std::make_unique<ServerCheck>(std::move(targets), options_);
    // A range of 0 to 0 would turn the bar into a moving busy indicator, so the maximum is at
    // least 1.
    ui->Progress->setRange(0, std::max(1, check_->totalSteps()));
    setChecking(true);

    // The check runs on the job's thread and reports through posted steps.
    ServerCheck* check = check_.get();
    // Both functions given to the job share this vector: the work fills it on the job's thread and
    // finished() reads it afterwards. Shared ownership keeps it alive after this method returns.
    auto results = std::make_shared<std::vector<HostCheck>>();
    ServerCheck::Events events;
    // These handlers are called on the job's thread, where widgets must not be touched. Each one
    // captures its arguments by value, because the posted step runs after the handler's own
    // arguments may be gone.
    events.stage = [this](std::size_t host, ServerCheck::Stage stage) {
        job_->post([this, host, stage] { showStage(host, stage); });
    };
    events.progress = [this](int done, int total) {
        job_->post([this, done, total] {
            ui->Progress->setRange(0, std::max(1, total));
            ui->Progress->setValue(done);
        });
    };
    events.hostChecked = [this](std::size_t host, const HostCheck& result) {
        job_->post([this, host, result] { showHost(host, result); });
    };
    job_->start([check, events, results] { *results = check->run(events); },
                [this, results] { finished(*results); });
}

void TServerCheckDialog::CancelButtonClick() {
    if (!isChecking()) {
        return;
    }
    check_->cancel();
    ui->Status->setText(QStringLiteral("中止しています…"));
    // The waiting request ends at once.
    job_->wait();
}

// With no check running, CancelButtonClick() returns at once and the dialog simply closes.
void TServerCheckDialog::reject() {
    CancelButtonClick();
    QDialog::reject();
}

void TServerCheckDialog::showStage(std::size_t host, ServerCheck::Stage stage) {
    const tpconf::ProbeHost& target = check_->hosts()[host];
    ui->Status->setText(
        tpconf::CheckWords::stage(stage, tpconf::Cp932::decode(target.server.host)));
    // `host` counts within this check, so it names both the entry in check_->hosts() and the row.
    if (QTreeWidgetItem* row = ui->Results->topLevelItem(static_cast<int>(host))) {
        row->setText(StateColumn, QStringLiteral("確認しています…"));
        ui->Results->scrollToItem(row);
    }
}

void TServerCheckDialog::showHost(std::size_t host, const HostCheck& check) {
    QTreeWidgetItem* row = ui->Results->topLevelItem(static_cast<int>(host));
    if (!row) {
        return;
    }
    // finished() uses this flag to leave the row alone after a cancel.
    if (host < reported_.size()) {
        reported_[host] = true;
    }
    row->setText(StateColumn, tpconf::CheckWords::hostState(check));
    // A host can log in and still fail later, so a successful login alone does not keep the row
    // unmarked.
    markTrouble(row, StateColumn, !check.loggedIn() || !check.failure.ok());
    // The directory column is filled in only after a login, since without one nothing is known
    // about the directory.
    if (check.loggedIn()) {
        row->setText(DirectoryColumn, tpconf::CheckWords::directoryState(check));
        markTrouble(row, DirectoryColumn, check.directory != HostCheck::Directory::Found);
    }
    // Stops at the shorter of the rows and the results, so files without a result keep an empty
    // state.
    for (int f = 0; f < row->childCount() && f < static_cast<int>(check.files.size()); ++f) {
        const FileCheck& file = check.files[static_cast<std::size_t>(f)];
        QTreeWidgetItem* item = row->child(f);
        item->setText(StateColumn, fileState(file));
        // The tooltip repeats the text in full for when the column is too narrow for it.
        item->setToolTip(StateColumn, fileState(file));
        markTrouble(item, StateColumn, file.state != FileCheck::State::Present);
    }
}

void TServerCheckDialog::finished(const std::vector<HostCheck>& results) {
    setChecking(false);
    if (check_ && check_->isCancelled()) {
        // Hosts the check did not reach say so.
        for (std::size_t i = 0; i < results.size(); ++i) {
            QTreeWidgetItem* row = ui->Results->topLevelItem(static_cast<int>(i));
            // Only rows without a reported result are rewritten. If hosts 0 and 1 of 4 were
            // reported before the cancel, rows 2 and 3 get their text here.
            if (row && i < reported_.size() && !reported_[i]) {
                row->setText(StateColumn, tpconf::CheckWords::hostState(results[i]));
            }
        }
        ui->Status->setText(QStringLiteral("中止しました。") +
                            tpconf::CheckWords::summary(results));
        return;
    }
    ui->Status->setText(QStringLiteral("確認が終わりました。") +
                        tpconf::CheckWords::summary(results));
}
