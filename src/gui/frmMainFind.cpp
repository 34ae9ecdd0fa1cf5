// Finding a host by a text in its name, host name or user ID: the find box, and the Edit
// menu's find commands. A find only shows a host; it changes nothing in the hosts.
#include "frmMain.h"

#include "HandlerGuard.h"
#include "HostFind.h"
#include "HostSearch.h"
#include "WindowPlacement.h"
#include "ui_frmMain.h"

#include <algorithm>

QString TfrmMain::FindHost(const QString& text, FindFrom from) {
    if (!hostSearch_) {
        hostSearch_ = new tpconf::HostSearch(document_, this);
    }
    if (tpconf::HostSearch::folded(text).isEmpty()) {
        return QString();
    }
    const QList<int> found = hostSearch_->find(text);
    if (found.isEmpty()) {
        return QStringLiteral("見つかりません");
    }
    // Next and previous go from the selected host, which need not be one found: the user
    // may have clicked another since.
    const int selected = SelectedHostIndex();
    qsizetype at = 0;
    switch (from) {
    case FindFrom::First:
        break;
    case FindFrom::Next:
        at = std::upper_bound(found.begin(), found.end(), selected) - found.begin();
        if (at == found.size()) {
            at = 0;
        }
        break;
    case FindFrom::Previous:
        at = std::lower_bound(found.begin(), found.end(), selected) - found.begin() - 1;
        if (at < 0) {
            at = found.size() - 1;
        }
        break;
    }
    ShowHost(found[at]);
    return QStringLiteral("%1 件中 %2 件目").arg(found.size()).arg(at + 1);
}

void TfrmMain::Find1Click() {
    if (!findBox_) {
        findBox_ = new THostFind(this);
        connectFindBox();
        // It first opens over the target-file list, away from the host list and the
        // details that a find brings up; from then on it comes back where it was left.
        // Its place is not kept from one run to the next: the layout settings file holds
        // the designed windows only.
        findBox_->move(centralWidget()->mapToGlobal(ui->Panel3->geometry().topLeft()));
        tpconf::KeepReachable(findBox_);
    }
    findBox_->showForTyping();
}

void TfrmMain::FindNext1Click() {
    if (!findBox_ || findBox_->text().isEmpty()) {
        Find1Click();
        return;
    }
    findBox_->setStatus(FindHost(findBox_->text(), FindFrom::Next));
}

void TfrmMain::FindPrevious1Click() {
    if (!findBox_ || findBox_->text().isEmpty()) {
        Find1Click();
        return;
    }
    findBox_->setStatus(FindHost(findBox_->text(), FindFrom::Previous));
}

void TfrmMain::connectFindBox() {
    const auto find = [this](FindFrom from) {
        return [this, from](const QString& text) {
            tpconf::RunGuarded([&] { findBox_->setStatus(FindHost(text, from)); });
        };
    };
    connect(findBox_, &THostFind::findFirst, this, find(FindFrom::First));
    connect(findBox_, &THostFind::findNext, this, find(FindFrom::Next));
    connect(findBox_, &THostFind::findPrevious, this, find(FindFrom::Previous));
    // A count from before an edit could be wrong; the box says nothing until the next find.
    THostFind* box = findBox_;
    connect(&document_, &tpconf::HostDocument::changed, box, [box] { box->setStatus(QString()); });
    connect(&document_, &tpconf::HostDocument::hostsReplaced, box,
            [box] { box->setStatus(QString()); });
}

THostFind* TfrmMain::findBox() const {
    return findBox_;
}
