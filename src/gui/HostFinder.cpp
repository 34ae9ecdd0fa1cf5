#include "HostFinder.h"

#include "HandlerGuard.h"
#include "HostDocument.h"
#include "HostFind.h"
#include "HostSearch.h"
#include "WindowPlacement.h"

#include <algorithm>

namespace tpconf {

HostFinder::HostFinder(const HostDocument& document, std::function<int()> shownHost, QWidget* owner)
    : QObject(owner), document_(document), shownHost_(std::move(shownHost)), owner_(owner) {}

HostFinder::~HostFinder() = default;

QString HostFinder::find(const QString& text, From from) {
    if (!search_) {
        search_ = new HostSearch(document_, this);
    }
    if (HostSearch::folded(text).isEmpty()) {
        return QString();
    }
    const QList<int> found = search_->find(text);
    if (found.isEmpty()) {
        return QStringLiteral("見つかりません");
    }
    // Next and previous go from the host shown, which need not be one found: the user may
    // have gone to another since.
    const int shown = shownHost_ ? shownHost_() : -1;
    qsizetype at = 0;
    switch (from) {
    case From::First:
        break;
    case From::Next:
        at = std::upper_bound(found.begin(), found.end(), shown) - found.begin();
        if (at == found.size()) {
            at = 0;
        }
        break;
    case From::Previous:
        at = std::lower_bound(found.begin(), found.end(), shown) - found.begin() - 1;
        if (at < 0) {
            at = found.size() - 1;
        }
        break;
    }
    emit hostFound(found[at]);
    return QStringLiteral("%1 件中 %2 件目").arg(found.size()).arg(at + 1);
}

void HostFinder::open(const QPoint& firstPlace) {
    if (!box_) {
        box_ = new THostFind(owner_);
        const auto find = [this](From from) {
            return [this, from](const QString& text) { findFromBox(text, from); };
        };
        connect(box_, &THostFind::findFirst, this, find(From::First));
        connect(box_, &THostFind::findNext, this, find(From::Next));
        connect(box_, &THostFind::findPrevious, this, find(From::Previous));
        // A count from before an edit could be wrong; the box says nothing until the next
        // find.
        THostFind* box = box_;
        connect(&document_, &HostDocument::changed, box, [box] { box->setStatus(QString()); });
        connect(&document_, &HostDocument::hostsReplaced, box,
                [box] { box->setStatus(QString()); });
        // Its place is not kept from one run to the next: the layout settings file holds
        // the designed windows only.
        box_->move(firstPlace);
        KeepReachable(box_);
    }
    box_->showForTyping();
}

bool HostFinder::findAgain(From from) {
    if (!box_ || box_->text().isEmpty()) {
        return false;
    }
    findFromBox(box_->text(), from);
    return true;
}

THostFind* HostFinder::box() const {
    return box_;
}

void HostFinder::findFromBox(const QString& text, From from) {
    RunGuarded([&] {
        const QString status = find(text, from);
        if (box_) {
            box_->setStatus(status);
        }
    });
}

} // namespace tpconf
