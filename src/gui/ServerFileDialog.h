#pragma once

#include "FtpOptions.h"
#include "FtpResult.h"
#include "RemoteEntry.h"
#include "ServerCheck.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace Ui {
class ServerFileDialog;
}
class BackgroundJob;
class QTreeWidgetItem;
namespace tpconf {
class FtpCancel;
class FtpSession;
} // namespace tpconf

// The target-file dialog's "サーバーから選ぶ": lists the host's initial directory on its
// server, with its subfolders to go into and back out of, and gives the file chosen by a
// double click or OK as a name relative to the initial directory. A name that code page
// 932 cannot hold exactly, or that would not fit the target file's field, is greyed out
// and cannot be chosen. Listings run off the GUI thread; closing ends one at once.
class TServerFileDialog : public QDialog {
    Q_OBJECT

public:
    // `maxBytes` is the most a chosen name may take in code page 932.
    TServerFileDialog(tpconf::ProbeHost host, const tpconf::FtpOptions& options, int maxBytes,
                      QWidget* parent = nullptr);
    ~TServerFileDialog() override;

    // The name chosen, relative to the initial directory; empty until one is.
    QString chosenName() const { return chosen_; }

    void NamesDoubleClick(QTreeWidgetItem* item);
    void UpButtonClick();
    void OkButtonClick();

    bool isListing() const;
    // Esc and the close box: a listing under way is cancelled first.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listFolder(const std::string& folder);
    void showListing(const std::string& folder, const tpconf::FtpResult& result,
                     const std::vector<tpconf::RemoteEntry>& entries);
    // Goes into a folder or takes a file; nothing for a name that cannot be chosen.
    void open(QTreeWidgetItem* item);
    // Why the file at `path` cannot be chosen; empty when it can.
    QString whyNotChosen(const std::string& path) const;

    std::unique_ptr<Ui::ServerFileDialog> ui;
    tpconf::ProbeHost host_;
    int maxBytes_;
    // Used by the job's thread only while a listing runs.
    std::unique_ptr<tpconf::FtpCancel> cancel_;
    std::unique_ptr<tpconf::FtpSession> session_;
    bool loggedIn_ = false;
    std::string folder_; // the folder shown, relative to the initial directory
    bool started_ = false;
    BackgroundJob* job_;
    QString chosen_;
};
