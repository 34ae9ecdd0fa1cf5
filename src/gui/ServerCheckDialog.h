#pragma once

#include "FtpOptions.h"
#include "HostRecord.h"
#include "ServerCheck.h"

#include <QDialog>

#include <memory>
#include <vector>

namespace Ui {
class ServerCheckDialog;
}
class BackgroundJob;
class QTreeWidgetItem;

// Tools > サーバーで確認: checks the selected host, or all hosts with "すべてのホスト",
// against their FTP servers, as the download tool would meet them, and shows per host
// whether it logs in and its initial directory is there, and per target file whether it
// is there. Nothing is sent before the user presses "確認する"; the check runs off the
// GUI thread, and "中止", Esc and closing end it at once. The hosts are only read.
class TServerCheckDialog : public QDialog {
    Q_OBJECT

public:
    // `selected` is the host checked unless all are asked for; -1 checks all.
    TServerCheckDialog(const tpconf::HostList& hosts, int selected,
                       const tpconf::FtpOptions& options, QWidget* parent = nullptr);
    ~TServerCheckDialog() override;

    void StartButtonClick();
    void CancelButtonClick();
    void AllHostsClick();

    bool isChecking() const;
    // Esc and the close box: a running check is cancelled first.
    void reject() override;

private:
    // The hosts the check covers now, by index.
    std::vector<int> scope() const;
    void showScope();
    void showStage(std::size_t host, tpconf::ServerCheck::Stage stage);
    void showHost(std::size_t host, const tpconf::HostCheck& check);
    void finished(const std::vector<tpconf::HostCheck>& results);
    void setChecking(bool checking);

    std::unique_ptr<Ui::ServerCheckDialog> ui;
    const tpconf::HostList& hosts_;
    int selected_;
    tpconf::FtpOptions options_;
    std::unique_ptr<tpconf::ServerCheck> check_;
    // Per host of the check, whether its result is shown; those without one after a cancel
    // say that the check did not reach them.
    std::vector<bool> reported_;
    BackgroundJob* job_;
};
