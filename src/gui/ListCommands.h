#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;
class ReportListView;

namespace tpconf {

class ExtListModel;
class FileListModel;
class HostDocument;

// The commands that work on the selected rows of the main window's three lists: delete,
// duplicate, move by a place or by a drag, select all. The buttons, the Edit menu and the
// context menus call them with the list they are for; the Edit menu names the list that
// has the keyboard focus. Each command is one step of the document.
//
// The host whose details and entry lists are shown is the host list's current row while it
// is selected; the entry lists work only while they show that host's lists.
class ListCommands : public QObject {
    Q_OBJECT

public:
    enum class List { Hosts, Files, Exts };

    struct Views {
        ReportListView* hosts;
        ReportListView* files;
        ReportListView* exts;
        const FileListModel* fileModel;
        const ExtListModel* extModel;
    };

    // `window` holds the lists; its focus names the list of the Edit menu, and the
    // questions are asked over it.
    ListCommands(HostDocument& document, const Views& views, QWidget* window);

    // The host shown, or -1.
    int shownHost() const;
    // Whether the list shows rows of the document: the hosts, or the shown host's entries.
    bool shows(List list) const;
    // The list that has the window's keyboard focus, when it shows rows; false otherwise.
    // While the menu bar has the focus (a menu opened with Alt and its key), that is the
    // list that had it before, which the menu's commands are for.
    bool focusedList(List* list) const;
    // The selected rows, in list order.
    QList<int> selectedRows(List list) const;
    ReportListView* view(List list) const;

    // Deletes the selected rows after one question.
    void remove(List list);
    // Copies the selected rows, after the last of them in their order.
    void duplicate(List list);
    // Moves the selected rows `by` (-1 or 1) places, their order kept.
    bool canShift(List list, int by) const;
    void shift(List list, int by);
    // Moves the selected rows onto the row `to`, as a drag dropped there.
    void drop(List list, int to);
    void selectAll(List list);

    // The system clipboard: the selected rows go on it (a cut also deletes them, without a
    // question, as one step); a paste puts the rows it holds after the list's current row,
    // at the end when there is none, and selects them, the last of them current. Anything
    // but rows of that list, or a paste that would take the list past 255 rows, is refused
    // whole with the reason. Only a paste reads the clipboard: its owner, another program,
    // may take long to answer or never answer.
    void copy(List list);
    void cut(List list);
    void paste(List list);

    // Changes the chosen fields of every selected host in the bulk dialog, as one step.
    void changeSelectedHosts();

private:
    void noteFocus(QWidget* now);

    HostDocument& document_;
    Views views_;
    QWidget* window_;
    // The window's last focused control other than its menu bar.
    QPointer<QWidget> lastFocus_;
};

} // namespace tpconf
