#pragma once

#include "HostBulkChange.h"

#include <QDialog>

#include <memory>

namespace Ui {
class HostBulkEdit;
}

// The dialog that changes chosen fields of many hosts at once. Each field has a tick box;
// only a ticked field can be edited and only ticked fields are changed. The fields start
// with the values of the current host, whose extension table is the one given to all when
// that box is ticked. The texts obey the limits of the host dialog and the folder field.
class THostBulkEdit : public QDialog {
    Q_OBJECT

public:
    explicit THostBulkEdit(QWidget* parent = nullptr);
    ~THostBulkEdit() override;

    // Shows the dialog over `owner` for `selectedCount` hosts, starting from `current`.
    // True with the change in `out` on "変更"; false when the user cancelled.
    static bool run(QWidget* owner, const tpconf::HostRecord& current, int selectedCount,
                    tpconf::HostBulkChange* out);

    // Fills the fields from `current` and unticks every box.
    void preset(const tpconf::HostRecord& current, int selectedCount);
    // What "変更" accepted.
    const tpconf::HostBulkChange& change() const { return change_; }

private:
    void ticksChanged();
    void changeClicked();

    std::unique_ptr<Ui::HostBulkEdit> ui;
    // The current host's block: a text the user left as shown keeps these bytes.
    tpconf::HostBlock current_{};
    std::vector<tpconf::ExtEntry> currentExts_;
    tpconf::HostBulkChange change_;
};
