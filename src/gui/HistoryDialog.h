#pragma once

#include "HostRecord.h"
#include "VersionStore.h"

#include <QDialog>
#include <QString>

#include <functional>
#include <memory>
#include <set>
#include <vector>

class QListWidget;
class QPushButton;
class QTableWidget;

namespace tpconf {

class VersionSummaries;

// The saved states kept of one host data file, newest first, to compare and bring back.
// The table shows at once from the versions' names and sizes; the host counts and what
// changed against the next older version fill in from a worker, the rows on screen first.
// Below it, what bringing the selected version back would change in the hosts being edited,
// in the words of `tpd diff`, or with two versions selected, what changed between them.
// Passwords are only named as a changed field.
//
// It stands alone: it reads the history and the hosts it is given, and hands the hosts of
// the version to bring back to `restore`; the window makes them one step of its own.
class HistoryDialog : public QDialog {
    Q_OBJECT

public:
    using Restore = std::function<void(HostList hosts)>;

    // `stateFolder` holds the history, `file` is the host data file (absolute) and
    // `current` the hosts being edited, which stay as they are while the dialog is open.
    HistoryDialog(const QString& stateFolder, const QString& file, const HostList& current,
                  Restore restore, QWidget* parent = nullptr);
    ~HistoryDialog() override;

    // Waits until every row's host count and summary is worked out (tests, benchmarks).
    void waitForSummaries();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void showSummary(int row, bool readable, int hostCount, const QString& text);
    // The rows selected, newest first.
    std::vector<int> selectedRows() const;
    void selectionChanged();
    // Reads and decodes one version; false with the reason when it cannot be, and the row
    // then says so.
    bool readVersion(int row, HostList* hosts, QString* reason);
    void markUnreadable(int row);
    void updateButtons();
    void restoreClicked();
    void saveAsClicked();
    // The rows on screen go first to the worker.
    void prioritizeVisibleRows();

    QString stateFolder_;
    QString file_;
    const HostList& current_;
    Restore restore_;
    std::vector<VersionStore::Version> versions_;
    std::set<int> unreadable_;

    QTableWidget* table_ = nullptr;
    QListWidget* changes_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
    QPushButton* saveAsButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    std::unique_ptr<VersionSummaries> summaries_;
};

} // namespace tpconf
