/*
 * Lists the kept versions of one host data file and compares, brings back or saves out what is
 * selected. The constructor fills the rows and starts VersionSummaries, whose results reach
 * showSummary row by row; showing and scrolling tell it which rows to take first. A row number is
 * also the index into versions_, so the table must keep that order. readVersion serves both the
 * comparison and the restore; a row that fails there or in the worker goes into unreadable_, which
 * updateButtons checks before it enables the two actions.
 */
#include "HistoryDialog.h"

#include "HostChangeText.h"
#include "HostDataCodec.h"
#include "HostListDiff.h"
#include "Platform.h"
#include "RegularFile.h"
#include "VersionSummaries.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tpconf {

namespace {

// The order must match the header labels set in the constructor; kColumnCount stays last, as it
// gives the table its number of columns.
enum Column { kKeptAt, kHostCount, kSummary, kColumnCount };

// Kept as UTF-8 bytes, so each use goes through QString::fromUtf8.
const char* const kUnreadable = "読めません";

// keptAt is in seconds since the epoch, not milliseconds; it is shown in the desktop's time zone.
QString localTime(long long keptAt) {
    return QDateTime::fromSecsSinceEpoch(keptAt).toLocalTime().toString(
        QStringLiteral("yyyy/MM/dd HH:mm:ss"));
}

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// The accessible name is the caption without its "...": "別名で保存..." is announced as "別名で保存".
QPushButton* button(const QString& text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(QString(text).remove(QStringLiteral("...")));
    // Enter brings nothing back unasked.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// current_ is a reference, not a copy: the caller's list must outlive the dialog.
HistoryDialog::HistoryDialog(const QString& stateFolder, const QString& file,
                             const HostList& current, Restore restore, QWidget* parent)
    : QDialog(parent), stateFolder_(stateFolder), file_(file), current_(current),
      restore_(std::move(restore)) {
    setWindowTitle(QStringLiteral("ホスト一覧の履歴"));
    setObjectName(QStringLiteral("HistoryDialog"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    resize(640, 520);

    auto* caption = new QLabel(QFileInfo(file).fileName(), this);
    caption->setObjectName(QStringLiteral("fileLabel"));
    caption->setAccessibleName(QStringLiteral("ファイル"));

    table_ = new QTableWidget(0, kColumnCount, this);
    table_->setObjectName(QStringLiteral("versions"));
    table_->setAccessibleName(QStringLiteral("保存された版"));
    table_->setHorizontalHeaderLabels(
        {QStringLiteral("保存日時"), QStringLiteral("ホスト数"), QStringLiteral("変更")});
    // Whole rows are selected because selectedRows() of the selection model reports only rows
    // selected in every column.
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setColumnWidth(kKeptAt, 160);
    table_->setColumnWidth(kHostCount, 72);
    table_->setWordWrap(false);

    auto* changesLabel = new QLabel(QStringLiteral("この版に戻すと変わること:"), this);
    changes_ = new QListWidget(this);
    changes_->setObjectName(QStringLiteral("changes"));
    changes_->setAccessibleName(QStringLiteral("変わること"));
    changesLabel->setBuddy(changes_);

    restoreButton_ = button(QStringLiteral("この版に戻す"), "restoreButton", this);
    saveAsButton_ = button(QStringLiteral("別名で保存..."), "saveAsButton", this);
    closeButton_ = button(QStringLiteral("閉じる"), "closeButton", this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(restoreButton_);
    buttons->addWidget(saveAsButton_);
    buttons->addStretch();
    buttons->addWidget(closeButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(table_, 3);
    layout->addWidget(changesLabel);
    layout->addWidget(changes_, 2);
    layout->addLayout(buttons);

    // The names and sizes only: the table is there at once, however long the history.
    QString reason;
    const VersionStore store(stateFolder_);
    // On failure the dialog still opens, with an empty table and the reason in the list below it.
    if (!store.versions(file_, &versions_, &reason)) {
        versions_.clear();
        changes_->addItem(reason);
    }
    table_->setRowCount(static_cast<int>(versions_.size()));
    for (int row = 0; row < static_cast<int>(versions_.size()); ++row) {
        const VersionStore::Version& version = versions_[static_cast<std::size_t>(row)];
        // Every row gets an item in all three columns here, the last two still blank; showSummary
        // and markUnreadable use item() without a null check.
        table_->setItem(row, kKeptAt, cell(localTime(version.keptAt)));
        table_->setItem(row, kHostCount, cell(QString(), Qt::AlignRight));
        table_->setItem(row, kSummary, cell(QString()));
    }

    // Created once versions_ is final, and connected before start() so that no result is missed.
    summaries_ = std::make_unique<VersionSummaries>(stateFolder_, file_, versions_);
    connect(summaries_.get(), &VersionSummaries::summarized, this, &HistoryDialog::showSummary);
    summaries_->start();
    connect(table_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &HistoryDialog::prioritizeVisibleRows);
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &HistoryDialog::selectionChanged);
    connect(restoreButton_, &QPushButton::clicked, this, &HistoryDialog::restoreClicked);
    connect(saveAsButton_, &QPushButton::clicked, this, &HistoryDialog::saveAsClicked);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::reject);

    // Nothing is selected yet: comparing means reading a whole version, and the table is
    // to show at once. The first click says what that version would change.
    updateButtons();
    table_->setFocus();
}

HistoryDialog::~HistoryDialog() {
    // Nothing is told of rows once they are gone.
    summaries_.reset();
}

void HistoryDialog::waitForSummaries() {
    summaries_->waitForDone();
}

// The first call for the visible rows waits until here, as the table has no final height in the
// constructor.
void HistoryDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    prioritizeVisibleRows();
}

// Works out the rows from the viewport's top and bottom edges. rowAt() gives -1 where no row lies:
// at the top that means an empty table, at the bottom that the rows end above the edge. With five
// rows in a taller viewport, first is 0 and last becomes 4.
void HistoryDialog::prioritizeVisibleRows() {
    const int first = table_->rowAt(0);
    if (first < 0) {
        return;
    }
    int last = table_->rowAt(table_->viewport()->height() - 1);
    if (last < 0) {
        last = table_->rowCount() - 1;
    }
    QList<int> rows;
    for (int row = first; row <= last; ++row) {
        rows << row;
    }
    summaries_->prioritize(rows);
}

void HistoryDialog::showSummary(int row, bool readable, int hostCount, const QString& text) {
    if (row < 0 || row >= table_->rowCount()) {
        return;
    }
    // For an unreadable version `text` goes into the tooltip, and hostCount is not used.
    if (!readable) {
        markUnreadable(row);
        table_->item(row, kSummary)->setToolTip(text);
        return;
    }
    table_->item(row, kHostCount)->setText(QString::number(hostCount));
    table_->item(row, kSummary)->setText(text);
}

// Reached from the worker's result and from readVersion, possibly for the same row; the set takes
// the repeat without effect. The buttons are updated because the row may be the selected one.
void HistoryDialog::markUnreadable(int row) {
    unreadable_.insert(row);
    table_->item(row, kHostCount)->setText(QString());
    table_->item(row, kSummary)->setText(QString::fromUtf8(kUnreadable));
    updateButtons();
}

std::vector<int> HistoryDialog::selectedRows() const {
    std::vector<int> rows;
    for (const QModelIndex& index : table_->selectionModel()->selectedRows()) {
        rows.push_back(index.row());
    }
    // The selection model promises no order. Versions are listed newest first, so after sorting
    // rows[0] is the newest one selected.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Reads the store anew on each call, so a row that was readable before can still fail here. `row`
// must be a valid index into versions_. Either failure, reading or decoding, sets the reason and
// marks the row.
bool HistoryDialog::readVersion(int row, HostList* hosts, QString* reason) {
    const VersionStore store(stateFolder_);
    QByteArray bytes;
    HostDataError error;
    if (!store.read(file_, versions_[static_cast<std::size_t>(row)].name, &bytes, reason)) {
        markUnreadable(row);
        return false;
    }
    if (!HostDataCodec::decode(bytes.constData(), static_cast<std::size_t>(bytes.size()), *hosts,
                               &error)) {
        *reason = QString::fromStdString(error.message());
        markUnreadable(row);
        return false;
    }
    return true;
}

void HistoryDialog::selectionChanged() {
    changes_->clear();
    const std::vector<int> rows = selectedRows();
    updateButtons();
    // With no row or more than two there is no pair to compare, and the list stays empty.
    if (rows.empty() || rows.size() > 2) {
        return;
    }
    // One version: from the hosts being edited to that version, as bringing it back would
    // change them. Two: from the older to the newer.
    HostList newer;
    HostList older;
    // Points at the hosts being edited unless a second version is read below. With rows 2 and 5
    // selected, row 2 goes into `newer`, row 5 into `older`, and the lines tell what changed from
    // 5 to 2.
    const HostList* from = &current_;
    QString reason;
    if (!readVersion(rows[0], &newer, &reason)) {
        changes_->addItem(QString::fromUtf8(kUnreadable) + QStringLiteral(": ") + reason);
        return;
    }
    if (rows.size() == 2) {
        if (!readVersion(rows[1], &older, &reason)) {
            changes_->addItem(QString::fromUtf8(kUnreadable) + QStringLiteral(": ") + reason);
            return;
        }
        from = &older;
    }
    const QStringList lines = HostChangeText::lines(HostListDiff::compare(*from, newer), *from,
                                                    newer, /*revealPasswords=*/false);
    if (lines.isEmpty()) {
        changes_->addItem(QStringLiteral("違いはありません"));
        return;
    }
    changes_->addItems(lines);
}

void HistoryDialog::updateButtons() {
    const std::vector<int> rows = selectedRows();
    const bool one = rows.size() == 1;
    // A row not yet read counts as readable, since unreadable_ holds only rows that have failed.
    // The clicks therefore handle a failed read themselves.
    const bool readable = one && unreadable_.count(rows[0]) == 0;
    restoreButton_->setEnabled(readable);
    saveAsButton_->setEnabled(readable);
}

void HistoryDialog::restoreClicked() {
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 1) {
        return;
    }
    HostList hosts;
    QString reason;
    // A failed read leaves the dialog open and never reaches restore_, so the hosts being edited
    // stay as they are.
    if (!readVersion(rows[0], &hosts, &reason)) {
        ShowMessage(QString::fromUtf8(kUnreadable) + QStringLiteral(": ") + reason);
        return;
    }
    restore_(std::move(hosts));
    accept();
}

// Copies the version out without decoding it or touching the hosts being edited; the dialog stays
// open afterwards.
void HistoryDialog::saveAsClicked() {
    const std::vector<int> rows = selectedRows();
    if (rows.size() != 1) {
        return;
    }
    Platform::FileDialogOptions options{QStringLiteral("タイドプルホストデータ|*.TPD"),
                                        QStringLiteral("TPD"),
                                        QFileInfo(file_).absolutePath(),
                                        {}};
    const QString path = Platform::instance().saveFileName(this, options);
    if (path.isEmpty()) {
        return;
    }
    // Only the last suffix counts, in any case: "a.tpd" passes, while "a.TPD.bak" and a bare "a"
    // are refused before anything is written.
    if (QFileInfo(path).suffix().compare(QStringLiteral("TPD"), Qt::CaseInsensitive) != 0) {
        ShowMessage(path + QStringLiteral("はタイドプルのファイルではありません"));
        return;
    }
    // The version's bytes as they were kept, under the key they were saved with.
    const VersionStore store(stateFolder_);
    QByteArray bytes;
    QString reason;
    // The order matters: `path` is replaced only once the bytes have been read, so a failed read
    // leaves an existing file there alone. `reason` comes from whichever step failed.
    if (!store.read(file_, versions_[static_cast<std::size_t>(rows[0])].name, &bytes, &reason) ||
        !RegularFile::replace(path, bytes.constData(), static_cast<std::size_t>(bytes.size()),
                              RegularFile::NewFileMode::OwnerOnly, &reason)) {
        ShowMessage(path + QStringLiteral("に保存できませんでした。\n") + reason);
    }
}

} // namespace tpconf
