#pragma once

#include "FtpOptions.h"
#include "RemoteBrowser.h"
#include "ServerCheck.h"

#include <QDialog>
#include <QString>

#include <memory>
#include <string>

namespace Ui {
class ServerFileDialog;
}
class BackgroundJob;
class QTreeWidgetItem;

// The target-file dialog's "サーバーから選ぶ": shows what a RemoteBrowser holds of the
// host's initial directory on its server, with its subfolders to go into and back out of,
// and gives the file chosen by a double click, Enter or OK as a name relative to the
// initial directory. A name that code page 932 cannot hold exactly, or that would not fit
// the target file's field, is greyed out, and the line under the list says why. Listings
// run off the GUI thread; closing ends one at once.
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
    // Enter in the list opens the selected name, as a double click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void listFolder(const std::string& folder);
    void showListing(tpconf::RemoteBrowser::Listing listing);
    // Goes into a folder or takes a file; nothing for a name that cannot be chosen.
    void open(QTreeWidgetItem* item);
    // Over the window that opened it, on a screen the user can reach.
    void placeOverCaller();

    std::unique_ptr<Ui::ServerFileDialog> ui;
    tpconf::RemoteBrowser browser_;
    bool started_ = false;
    BackgroundJob* job_;
    QString chosen_;
};
