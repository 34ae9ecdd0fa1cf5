#pragma once

#include "SiteImport.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <vector>

namespace Ui {
class SiteImportDialog;
}

namespace tpconf {
class HostDocument;
}

// The modal dialog in which the user picks the sites of another FTP client's site list to
// add as hosts. Every site is listed with its state; sites that cannot become a host cannot
// be ticked, and duplicates start unticked. "取り込む" appends the ticked ones after the
// hosts of the document in one undoable step, as long as they fit under the limit of 255.
class TSiteImportDialog : public QDialog {
    Q_OBJECT

public:
    // `fileName` is what the heading calls the file; `import` holds the sites read from it.
    TSiteImportDialog(tpconf::HostDocument& document, const QString& fileName,
                      tpconf::SiteImport import, QWidget* parent = nullptr);
    ~TSiteImportDialog() override;

    // The name of the step the import makes, as the Edit menu shows it.
    static QString stepName();

    // The rows ticked now, in list order.
    std::vector<int> tickedRows() const;

    void ImportButtonClick();
    // The master password was typed: the sites are read again with it.
    void MasterPasswordChange();

private:
    // Fills the rows from the candidates. A row whose state stays keeps its tick; a row
    // that changed starts ticked only when it can be imported and is no duplicate.
    void showCandidates(const std::vector<tpconf::SiteCandidate::State>& before);
    void showRoom();

    std::unique_ptr<Ui::SiteImportDialog> ui;
    tpconf::HostDocument& document_;
    tpconf::SiteImport import_;
    int room_ = 0;
};
