#pragma once

#include "HostRecord.h"
#include "RecoveryHeader.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace tpconf {

class RecoveryStore;

// At start, offers the hosts that windows gone without saving left behind. One that waits
// gets a question: はい takes its hosts as unsaved changes of their file, いいえ deletes it,
// キャンセル keeps it for the next start. More than one get a single list to pick one from
// or to delete the ticked ones, however many there are. A window holds one list, so after
// one is taken the rest wait for the next start; when a file was named on the command line,
// only what was left of that file is offered, and the rest wait for a start without one.
// A recovery file that cannot be read goes the way a damaged host data file goes when it
// is opened: its message and the offer of what is still whole.
class RecoveryOffer {
public:
    // One recovery file that waits, as the question and the list show it.
    struct Candidate {
        QString hostsPath;
        RecoveryHeader header;
        // Local time of the last change.
        QDateTime changed;
        int hosts = 0;
        // Makes it this window's before its hosts are read; false when another window
        // took it meanwhile.
        std::function<bool()> take;
        // Deletes its files.
        std::function<void()> remove;
    };

    // What the user did with the list.
    struct Choice {
        enum class Action { Restore, Discard, Keep };
        Action action = Action::Keep;
        int picked = -1;         // Restore: the index of the one to restore
        std::vector<int> ticked; // Discard: the indexes of those to delete
    };

    struct Handlers {
        // Takes the hosts into the window; the offered file may go once this returns.
        std::function<void(HostList hosts, const RecoveryHeader& header)> restore;
        // Opens a damaged recovery file as File > Open would; true when hosts salvaged
        // from it were taken.
        std::function<bool(const QString& path)> openDamaged;
        // Shows the list when more than one wait; the list dialog when not set.
        std::function<Choice(QWidget* owner, const std::vector<Candidate>& waiting)> pick;
    };

    // The question's text for one recovery file.
    static QString question(const QString& fileName, int hosts, const QDateTime& changed);
    // How the question and the list name the file the hosts belong to.
    static QString displayName(const QString& fileName);
    // How they give the time of the last change.
    static QString displayTime(const QDateTime& changed);

    // What the store holds for windows that are gone, oldest first; when `namedFile` is
    // not empty, only what was left of that file.
    static std::vector<Candidate> waiting(RecoveryStore& store, const QString& namedFile);
    // Whether hosts kept for `fileName` belong to the file named on the command line.
    static bool isOf(const QString& fileName, const QString& namedFile);

    // Runs the offer; true when hosts were taken.
    static bool run(QWidget* owner, std::vector<Candidate> waiting, const Handlers& handlers);
};

} // namespace tpconf
