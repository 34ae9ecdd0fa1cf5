#pragma once

#include <QTableView>

#include <functional>

class QDragMoveEvent;
class QDropEvent;

// A report-style list over a table model: column headers, grid lines, whole-row
// selection, no editing in place, and a selection that stays
// visible without the focus.
//
// Clicks and double clicks are reported wherever they land, also beside the rows, and a
// click beside the rows clears the selection. Pressing on a row and moving the mouse
// drags that row; a drop is only taken when `acceptDrag` says yes for the drag's source,
// and when the drag is over the list reports where it ended. Typing jumps to the next
// row whose first column starts with what was typed, the view's own search. Alt with an
// arrow key is left to the window's commands: it does not move through the rows. Home and
// End go to the first and last row, as in a Windows list view, not along the columns.
// Whenever a key makes another row current (arrows, Home/End, Page Up/Down, typing) the
// list says so at once, so that what shows the row's item can follow it.
class ReportListView : public QTableView {
    Q_OBJECT

public:
    explicit ReportListView(QWidget* parent = nullptr);

    // Sets the column widths, in order, as they are at the list's designed width; the
    // model gives the columns and their captions.
    void setColumnWidths(const QList<int>& widths);
    // The room the list gains over its designed width (its width now) goes to the columns
    // by these shares, the name column taking most of it, so that a maximised window shows
    // whole names. A column the user drags keeps its share of the room on top of its new
    // width.
    void setColumnShares(const QList<int>& shares);
    // The widths the columns have at the designed width: what the layout file keeps.
    QList<int> designedColumnWidths() const;

    int rowCount() const;
    int columnCount() const;

    // The selected row, or -1.
    int selectedRow() const;
    // The row with the focus mark, or -1.
    int currentRow() const;
    // Marks the row focused (current) and selected, clearing any other selection.
    void focusAndSelectRow(int row);
    // Marks the row selected only; the focus mark stays where it is.
    void selectRowOnly(int row);
    // Selects exactly these rows, `current` focused among them.
    void selectRows(const QList<int>& rows, int current);
    // Whether the row is selected.
    bool isRowSelected(int row) const;
    // The row under the point (viewport coordinates), or -1.
    int rowAt(const QPoint& point) const;

    // Leaves no row selected or focused.
    void unmarkRows();
    // A list shown anew starts at its top.
    void reset() override;

    // Searches the first column, whichever cell was clicked last.
    void keyboardSearch(const QString& search) override;

    // Asked for every drag that moves over the list, with the drag's source widget.
    std::function<bool(QObject* source)> acceptDrag;

signals:
    void clickedAnywhere();
    void doubleClickedAnywhere();
    // A drag that started here has ended: `target` is the list that took the drop (or
    // nullptr when it was refused), x and y the drop point in its viewport.
    void dragEnded(QObject* target, int x, int y);
    // A key made `row` the current row.
    void currentRowKeyed(int row);
    // The list's context menu is asked for at `point` (viewport): by a right click, let go
    // where it was pressed as in a Windows list view, or by the keyboard's menu keys.
    void menuRequested(const QPoint& point);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool accepts(QDropEvent* event) const;
    // What column `column` gets of the room gained now.
    int gainOf(int column) const;
    void spreadGain();

    // Where the current drag of this list was dropped, if it was.
    QObject* dropTarget_ = nullptr;
    QPoint dropPoint_;
    bool pressedBesideRows_ = false;
    // Rows are dragged with the left button only, as the list's automatic dragging does.
    bool pressedLeft_ = false;
    // Where the right button went down, for the menu it asks for when let go there.
    QPoint rightPressedAt_;
    // The columns' widths at the designed width, their shares of the room gained, and the
    // designed width; no shares, no growth.
    QList<int> designedWidths_;
    QList<int> shares_;
    int designedWidth_ = 0;
    bool spreading_ = false;
};
