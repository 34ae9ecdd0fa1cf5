#pragma once

#include "RecoveryOffer.h"

#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tpconf {

// The list of what windows gone without saving left behind, shown when more than one
// waits: the file, the time of the last change and the host count of each, newest first.
// Enter restores the one picked; the ticked ones can be deleted; Esc keeps them all for
// the next start.
class RecoveryListDialog : public QDialog {
    Q_OBJECT

public:
    explicit RecoveryListDialog(const std::vector<RecoveryOffer::Candidate>& waiting,
                                QWidget* parent = nullptr);

    // Shows the dialog and waits: what the user chose.
    RecoveryOffer::Choice choose();
    // What the user chose, once the dialog is closed.
    const RecoveryOffer::Choice& choice() const { return choice_; }

private:
    void restorePicked();
    void discardTicked();
    void tickAll();
    std::vector<int> ticked() const;
    void updateButtons();

    QLabel* text_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* tickAll_ = nullptr;
    QPushButton* discard_ = nullptr;
    QPushButton* keep_ = nullptr;
    RecoveryOffer::Choice choice_;
};

} // namespace tpconf
