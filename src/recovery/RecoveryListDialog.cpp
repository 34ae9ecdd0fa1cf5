/*
 * Shows the waiting recovery files as rows and turns one click into a Choice made of indexes into
 * the vector the caller gave. The constructor sorts and fills the rows and wires the buttons;
 * choose() then runs the dialog modally. The handlers for restoring and deleting fill choice_
 * before they call accept(), so choose() can hand it back. No file is locked, read or deleted
 * here: RecoveryOffer::run acts on the answer, and after a deletion it asks again with the shorter
 * list.
 */
#include "RecoveryListDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace tpconf {

namespace {

// These are the tree's column numbers, so the header labels and the texts given to each row must
// keep the same order.
enum Column { FileColumn, TimeColumn, HostsColumn };

// The candidate's place in the list it was given, whatever order the rows show.
constexpr int kIndexRole = Qt::UserRole;

} // namespace

// The candidates are read only during construction; the rows keep texts and an index, not a
// reference to the vector.
RecoveryListDialog::RecoveryListDialog(const std::vector<RecoveryOffer::Candidate>& waiting,
                                       QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("保存されていない変更"));
    text_ = new QLabel(
        QStringLiteral("前回、保存されていない変更が %1 件残っています。復元するものを一つ"
                       "選んでください。チェックしたものは削除できます。")
            .arg(waiting.size()),
        this);
    text_->setWordWrap(true);

    list_ = new QTreeWidget(this);
    list_->setAccessibleName(QStringLiteral("保存されていない変更の一覧"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels(
        {QStringLiteral("ファイル"), QStringLiteral("最終変更日時"), QStringLiteral("ホスト数")});
    // Newest first: the one most likely wanted is at the top, and picked.
    std::vector<int> order(waiting.size());
    // Indexes are sorted rather than the candidates, since the answer must name places in the
    // caller's vector. With changes at 10:00, 12:00 and 11:00 the order becomes 1, 2, 0, and the
    // top row carries index 1. Equal times keep the order they came in.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return waiting[static_cast<std::size_t>(a)].changed >
               waiting[static_cast<std::size_t>(b)].changed;
    });
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(order.size()));
    for (const int index : order) {
        const RecoveryOffer::Candidate& candidate = waiting[static_cast<std::size_t>(index)];
        auto* row = new QTreeWidgetItem({RecoveryOffer::displayName(candidate.header.fileName),
                                         RecoveryOffer::displayTime(candidate.changed),
                                         QString::number(candidate.hosts)});
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(FileColumn, Qt::Unchecked);
        row->setTextAlignment(HostsColumn, Qt::AlignRight | Qt::AlignVCenter);
        row->setData(FileColumn, kIndexRole, index);
        rows.append(row);
    }
    list_->addTopLevelItems(rows);
    // A stretched last section would override the resize mode set for the host count below.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionResizeMode(FileColumn, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(TimeColumn, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(HostsColumn, QHeaderView::ResizeToContents);
    if (!rows.isEmpty()) {
        list_->setCurrentItem(rows.constFirst());
    }

    restore_ = new QPushButton(QStringLiteral("復元(&R)"), this);
    restore_->setAccessibleName(QStringLiteral("選んだ変更を復元"));
    restore_->setDefault(true);
    tickAll_ = new QPushButton(QStringLiteral("すべてチェック(&A)"), this);
    tickAll_->setAccessibleName(QStringLiteral("すべてチェック"));
    // Push buttons in a dialog are auto-default unless told otherwise, and would take Enter while
    // they have the focus. Turned off here and on the two below, so Enter stays with restoring.
    tickAll_->setAutoDefault(false);
    discard_ = new QPushButton(QStringLiteral("チェックしたものを削除(&D)"), this);
    discard_->setAccessibleName(QStringLiteral("チェックした変更を削除"));
    discard_->setAutoDefault(false);
    keep_ = new QPushButton(QStringLiteral("後で(&L)"), this);
    keep_->setAccessibleName(QStringLiteral("すべて次の起動まで残す"));
    keep_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(tickAll_);
    buttons->addWidget(discard_);
    buttons->addStretch();
    buttons->addWidget(restore_);
    buttons->addWidget(keep_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);
    resize(640, 360);

    connect(restore_, &QPushButton::clicked, this, &RecoveryListDialog::restorePicked);
    connect(discard_, &QPushButton::clicked, this, &RecoveryListDialog::discardTicked);
    connect(tickAll_, &QPushButton::clicked, this, &RecoveryListDialog::tickAll);
    connect(keep_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QTreeWidget::itemChanged, this, &RecoveryListDialog::updateButtons);
    connect(list_, &QTreeWidget::currentItemChanged, this, &RecoveryListDialog::updateButtons);
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &RecoveryListDialog::restorePicked);
    // The first row was made current before the signals were connected, so the buttons' first
    // state has to be set by hand.
    updateButtons();
    list_->setFocus();
}

RecoveryOffer::Choice RecoveryListDialog::choose() {
    // Clears the answer of an earlier call; a fresh Choice means Keep.
    choice_ = RecoveryOffer::Choice();
    if (exec() != QDialog::Accepted) {
        choice_ = RecoveryOffer::Choice(); // Esc or the close box: all kept
    }
    return choice_;
}

void RecoveryListDialog::restorePicked() {
    const QTreeWidgetItem* row = list_->currentItem();
    // Without a current row the dialog just stays open.
    if (!row) {
        return;
    }
    choice_.action = RecoveryOffer::Choice::Action::Restore;
    choice_.picked = row->data(FileColumn, kIndexRole).toInt();
    choice_.ticked.clear();
    accept();
}

void RecoveryListDialog::discardTicked() {
    std::vector<int> chosen = ticked();
    if (chosen.empty()) {
        return;
    }
    choice_.action = RecoveryOffer::Choice::Action::Discard;
    choice_.picked = -1;
    choice_.ticked = std::move(chosen);
    accept();
}

void RecoveryListDialog::tickAll() {
    // Ticks all, or clears them all when all are ticked already.
    const bool all = static_cast<int>(ticked().size()) == list_->topLevelItemCount();
    // The test above is made once, before the loop changes any tick: with 2 of 3 ticked all become
    // ticked, and the next click clears all 3. Each change emits itemChanged, which updates the
    // delete button.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        list_->topLevelItem(i)->setCheckState(FileColumn, all ? Qt::Unchecked : Qt::Checked);
    }
}

std::vector<int> RecoveryListDialog::ticked() const {
    std::vector<int> result;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = list_->topLevelItem(i);
        if (row->checkState(FileColumn) == Qt::Checked) {
            result.push_back(row->data(FileColumn, kIndexRole).toInt());
        }
    }
    // Rows run newest first, so indexes are gathered out of order: in the order 1, 2, 0, ticking
    // the top and bottom rows gives 1, 0, returned as 0, 1.
    std::sort(result.begin(), result.end());
    return result;
}

void RecoveryListDialog::updateButtons() {
    restore_->setEnabled(list_->currentItem() != nullptr);
    discard_->setEnabled(!ticked().empty());
}

} // namespace tpconf
