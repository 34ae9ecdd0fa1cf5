#include "ReportListView.h"

#include "ReportItemDelegate.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPalette>

#include <algorithm>

namespace {
// Drags carry only this marker; what is dragged is always the source list's selected row.
const QString kRowDragFormat = QStringLiteral("application/x-tpconf-row");
} // namespace

ReportListView::ReportListView(QWidget* parent) : QTableView(parent) {
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // The selected row stays as visible as with the focus.
    QPalette p = palette();
    p.setColor(QPalette::Inactive, QPalette::Highlight,
               p.color(QPalette::Active, QPalette::Highlight));
    p.setColor(QPalette::Inactive, QPalette::HighlightedText,
               p.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(p);

    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDropIndicatorShown(false);
    setDefaultDropAction(Qt::MoveAction);

    setItemDelegate(new ReportItemDelegate(this));
}

void ReportListView::setColumnWidths(const QList<int>& widths) {
    for (int i = 0; i < widths.size() && i < columnCount(); ++i) {
        // Qt leaves a section as it is when asked for a negative width; so does the list.
        if (widths[i] < 0) {
            continue;
        }
        if (designedWidths_.size() <= i) {
            designedWidths_.resize(i + 1, 0);
        }
        designedWidths_[i] = widths[i];
    }
    spreadGain();
}

void ReportListView::setColumnShares(const QList<int>& shares) {
    shares_ = shares;
    designedWidth_ = width();
    designedWidths_.resize(columnCount(), 0);
    for (int i = 0; i < columnCount(); ++i) {
        designedWidths_[i] = columnWidth(i);
    }
    // A column the user drags is as wide as dragged; what it has of the room gained stays
    // on top of the width it keeps for the designed size.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int size) {
                if (!spreading_ && column >= 0 && column < designedWidths_.size()) {
                    designedWidths_[column] = std::max(0, size - gainOf(column));
                }
            });
}

QList<int> ReportListView::designedColumnWidths() const {
    QList<int> widths;
    for (int i = 0; i < columnCount(); ++i) {
        widths << (i < designedWidths_.size() ? designedWidths_[i] : columnWidth(i));
    }
    return widths;
}

int ReportListView::gainOf(int column) const {
    const int gain = std::max(0, width() - designedWidth_);
    int total = 0;
    for (int share : shares_) {
        total += std::max(0, share);
    }
    if (shares_.isEmpty() || total == 0 || gain == 0 || column >= shares_.size()) {
        return 0;
    }
    int given = gain * std::max(0, shares_[column]) / total;
    if (column == 0) {
        // What the division leaves goes to the first column, so the columns end together.
        int others = 0;
        for (int i = 1; i < shares_.size(); ++i) {
            others += gain * std::max(0, shares_[i]) / total;
        }
        given = gain - others;
    }
    return given;
}

void ReportListView::spreadGain() {
    spreading_ = true;
    for (int i = 0; i < designedWidths_.size() && i < columnCount(); ++i) {
        setColumnWidth(i, designedWidths_[i] + gainOf(i));
    }
    spreading_ = false;
}

void ReportListView::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    if (!shares_.isEmpty()) {
        spreadGain();
    }
}

int ReportListView::rowCount() const {
    return model() ? model()->rowCount() : 0;
}

int ReportListView::columnCount() const {
    return model() ? model()->columnCount() : 0;
}

int ReportListView::selectedRow() const {
    // Whole rows: the ranges' tops are enough, no need to list their cells.
    int top = -1;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        top = top < 0 ? range.top() : std::min(top, range.top());
    }
    return top;
}

int ReportListView::currentRow() const {
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ReportListView::focusAndSelectRow(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    selectionModel()->setCurrentIndex(model()->index(row, 0), QItemSelectionModel::ClearAndSelect |
                                                                  QItemSelectionModel::Rows);
}

void ReportListView::selectRowOnly(int row) {
    if (row < 0 || row >= rowCount()) {
        return;
    }
    selectionModel()->select(model()->index(row, 0),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ReportListView::selectRows(const QList<int>& rows, int current) {
    // Neighbouring rows make one range: a selection of many rows stays a few ranges.
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QItemSelection selection;
    const int last = columnCount() - 1;
    for (qsizetype i = 0; i < sorted.size();) {
        qsizetype j = i;
        while (j + 1 < sorted.size() && sorted[j + 1] <= sorted[j] + 1) {
            ++j;
        }
        const int first = std::max(sorted[i], 0);
        const int end = std::min(sorted[j], rowCount() - 1);
        if (first <= end) {
            selection.select(model()->index(first, 0), model()->index(end, last));
        }
        i = j + 1;
    }
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    if (current >= 0 && current < rowCount()) {
        selectionModel()->setCurrentIndex(model()->index(current, 0),
                                          QItemSelectionModel::NoUpdate);
    }
}

bool ReportListView::isRowSelected(int row) const {
    return row >= 0 && row < rowCount() && selectionModel()->isRowSelected(row, QModelIndex());
}

int ReportListView::rowAt(const QPoint& point) const {
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

void ReportListView::unmarkRows() {
    selectionModel()->clear();
}

void ReportListView::reset() {
    QTableView::reset();
    scrollToTop();
}

void ReportListView::keyboardSearch(const QString& search) {
    // The view searches the column of the focused cell, which is the one last clicked.
    const QModelIndex current = currentIndex();
    if (current.isValid() && current.column() != 0) {
        selectionModel()->setCurrentIndex(current.siblingAtColumn(0),
                                          QItemSelectionModel::NoUpdate);
    }
    QTableView::keyboardSearch(search);
}

void ReportListView::keyPressEvent(QKeyEvent* event) {
    if ((event->modifiers() & Qt::AltModifier) &&
        (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)) {
        event->ignore();
        return;
    }
    const int before = currentRow();
    QTableView::keyPressEvent(event);
    const int after = currentRow();
    if (after >= 0 && after != before) {
        emit currentRowKeyed(after);
    }
}

QModelIndex ReportListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    // A list view's Home and End go to the first and last row; a table's would only go to
    // the first and last column of the row.
    if (action == MoveHome || action == MoveEnd) {
        modifiers |= Qt::ControlModifier;
    }
    return QTableView::moveCursor(action, modifiers);
}

void ReportListView::mousePressEvent(QMouseEvent* event) {
    pressedBesideRows_ = !indexAt(event->position().toPoint()).isValid();
    pressedLeft_ = event->button() == Qt::LeftButton;
    if (event->button() == Qt::RightButton) {
        rightPressedAt_ = event->position().toPoint();
    }
    QTableView::mousePressEvent(event);
    // A press beside the rows leaves no row selected, as the click handlers expect.
    if (pressedBesideRows_ && event->button() == Qt::LeftButton) {
        clearSelection();
    }
}

void ReportListView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    const QPoint point = event->position().toPoint();
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(point)) {
        emit clickedAnywhere();
    }
    // A right drag asks for nothing.
    if (event->button() == Qt::RightButton && viewport()->rect().contains(point) &&
        (point - rightPressedAt_).manhattanLength() < QApplication::startDragDistance()) {
        emit menuRequested(point);
    }
}

void ReportListView::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // The mouse's menu comes when the button is let go, above; here only the keyboard's.
    if (event->reason() == QContextMenuEvent::Mouse) {
        return;
    }
    const QModelIndex current = currentIndex();
    emit menuRequested(current.isValid() ? visualRect(current).center() : QPoint(4, 4));
}

void ReportListView::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit doubleClickedAnywhere();
    }
}

void ReportListView::startDrag(Qt::DropActions) {
    if (!pressedLeft_ || selectedRow() < 0) {
        return;
    }
    dropTarget_ = nullptr;
    dropPoint_ = QPoint();
    auto* drag = new QDrag(this);
    auto* data = new QMimeData();
    data->setData(kRowDragFormat, QByteArray());
    drag->setMimeData(data);
    drag->exec(Qt::MoveAction, Qt::MoveAction);
    QObject* target = dropTarget_;
    const QPoint point = dropPoint_;
    dropTarget_ = nullptr;
    emit dragEnded(target, point.x(), point.y());
}

bool ReportListView::accepts(QDropEvent* event) const {
    if (!event->mimeData()->hasFormat(kRowDragFormat)) {
        return false;
    }
    return acceptDrag && acceptDrag(event->source());
}

void ReportListView::dragEnterEvent(QDragEnterEvent* event) {
    dragMoveEvent(event);
}

void ReportListView::dragMoveEvent(QDragMoveEvent* event) {
    if (accepts(event)) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ReportListView::dropEvent(QDropEvent* event) {
    if (!accepts(event)) {
        event->ignore();
        return;
    }
    // The source learns of the drop when its drag returns; here the list only notes it.
    auto* source = qobject_cast<ReportListView*>(event->source());
    if (source) {
        source->dropTarget_ = this;
        source->dropPoint_ = event->position().toPoint();
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
}
