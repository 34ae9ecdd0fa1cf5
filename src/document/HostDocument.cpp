/*
 * Holds the hosts being edited and changes them through undo steps. An editing method checks its
 * arguments, builds a step and gives it to push(); the undo stack runs the step's redo() at once,
 * and the step alters the lists, tells the views and reports which rows to show. Steps find hosts
 * and entries by row number, so they fit only the state in which the stack replays them. Loading,
 * clearing and resetting go round the steps, and therefore drop the history before the hosts are
 * replaced. The stack's clean mark and the steps' modifies() together tell whether there is
 * anything to save.
 */
#include "HostDocument.h"

#include "DocumentSteps.h"
#include "HostDataFile.h"

#include <QUndoStack>

#include <algorithm>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace tpconf {

namespace {

using Area = HostDocument::Area;

// The row to select in a list of `count` items instead of `wanted`: the same place, or
// the last one when the list has grown shorter; -1 when it is empty.
int RowWithin(int wanted, int count) {
    // The empty case has to leave first, because clamp needs an upper bound that is not below the
    // lower one. With three items, a wanted row of -1 gives 0, 1 gives 1 and 7 gives 2.
    if (count <= 0) {
        return -1;
    }
    return std::clamp(wanted, 0, count - 1);
}

// ----- Hosts -----

// Appends hosts (an added host, a copy, an import). Undone, they wait here for a redo.
class AppendHostsStep : public DocumentStep {
public:
    // first_ is read while the step is built, so the step must be pushed before anything else
    // changes the number of hosts.
    AppendHostsStep(HostDocument& document, const QString& text, HostList hosts, int showOnUndo)
        : DocumentStep(document, text), waiting_(std::move(hosts)),
          first_(document.hosts().count()), showOnUndo_(showOnUndo) {}

    void redo() override {
        // Worked out before the hosts are moved out of waiting_. With five hosts in the document
        // and two waiting, first_ is 5 and last is 6.
        const int last = first_ + waiting_.count() - 1;
        edit({Kind::Insert, Area::Hosts, -1, first_, last},
             [this] { hosts().appendAll(std::move(waiting_)); });
        notify(Area::Hosts, first_);
    }
    void undo() override {
        // Later steps are undone before this one, so the appended hosts are again the tail of the
        // list and everything from first_ on is theirs.
        edit({Kind::Remove, Area::Hosts, -1, first_, hosts().count() - 1}, [this] {
            // After each removal the next host moves up into first_, so taking that one place
            // repeatedly empties the tail from its front, and waiting_ receives the hosts in their
            // old order.
            while (hosts().count() > first_) {
                waiting_.append(hosts().removeAt(first_));
            }
        });
        notify(Area::Hosts, RowWithin(showOnUndo_, hosts().count()));
    }

private:
    HostList waiting_;
    int first_;
    int showOnUndo_;
};

// Puts another whole list in place of the hosts (a saved state brought back). The list it
// replaced waits here for the undo, and the other one for the redo.
class ReplaceAllHostsStep : public DocumentStep {
public:
    ReplaceAllHostsStep(HostDocument& document, const QString& text, HostList hosts)
        : DocumentStep(document, text), other_(std::move(hosts)),
          shownBefore_(document.lastHostIndex()) {}

    // The same swap works in both directions: it relies on redo() and undo() taking turns, as the
    // undo stack makes them do.
    void redo() override {
        swapHosts();
        notify(Area::Hosts, hosts().isEmpty() ? -1 : 0);
    }
    void undo() override {
        swapHosts();
        notify(Area::Hosts, RowWithin(shownBefore_, hosts().count()));
    }

private:
    // Every host changes at once: the views let go of the old ones and read the new ones.
    void swapHosts() {
        // Steps made before this one remain usable, since they hold row numbers and meet the old
        // list again once the undo has swapped it back.
        emit document_.aboutToReplaceHosts();
        hosts().swap(other_);
        emit document_.hostsReplaced();
    }

    HostList other_;
    int shownBefore_;
};

// Takes one host out and keeps the record that removeAt() returned, until undo() hands it to the
// list again. No copy is made, so removed_ holds the host only between a redo and the next undo.
class DeleteHostStep : public DocumentStep {
public:
    DeleteHostStep(HostDocument& document, int index)
        : DocumentStep(document, StepName::of(StepName::kHost, StepName::kDelete)), index_(index) {
        // Deleting the last host leaves nothing to save, and it never counted as a change.
        modifies_ = document.hosts().count() > 1;
    }

    void redo() override {
        edit({Kind::Remove, Area::Hosts, -1, index_, index_},
             [this] { removed_ = hosts().removeAt(index_); });
        // The host that moved up into the freed place is shown, or the new last one: deleting row
        // 3 of four hosts shows row 2.
        notify(Area::Hosts, RowWithin(index_, hosts().count()));
    }
    void undo() override {
        edit({Kind::Insert, Area::Hosts, -1, index_, index_},
             [this] { hosts().insert(index_, std::move(removed_)); });
        notify(Area::Hosts, index_);
    }

private:
    int index_;
    std::unique_ptr<HostRecord> removed_;
};

// Replaces a host's block: an edit in the host dialog, or one detail control. Typing in the
// folder field merges into the step of the same visit.
class HostBlockStep : public DocumentStep {
public:
    // before_ is copied from the document here, so the step has to be built while the host still
    // has its old block. Both blocks are complete, so a step made for a single control carries the
    // other fields along unchanged.
    HostBlockStep(HostDocument& document, const QString& text, Area area, int index,
                  const HostBlock& after, int visit = -1)
        : DocumentStep(document, text), area_(area), index_(index),
          before_(document.hosts()[index].block()), after_(after), visit_(visit) {}

    void redo() override { put(after_); }
    void undo() override { put(before_); }

    // The undo stack offers a step for merging only when both ids are equal and not -1, so a step
    // without a visit stays on its own. It does not merge at the clean mark either, so typing
    // after a save begins a new step.
    int id() const override { return visit_ >= 0 ? kFolderTyping : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const HostBlockStep*>(other);
        // Another host or another visit ends the merging, which gives each visit an undo of its
        // own.
        if (!next || next->index_ != index_ || next->visit_ != visit_) {
            return false;
        }
        // Only after_ is taken over, while before_ stays as it was at the start of the visit.
        // Typing "a", "ab" and "abc" in one visit leaves one step, and undoing it brings back the
        // text from before "a".
        after_ = next->after_;
        return true;
    }

private:
    static constexpr int kFolderTyping = 1;

    void put(const HostBlock& block) {
        // The views are told of a changed host row whichever area the step is for; area_ only goes
        // into the notification that follows.
        edit({Kind::Change, Area::Hosts, -1, index_, index_},
             [&] { hosts()[index_].block() = block; });
        notify(area_, index_);
    }

    Area area_;
    int index_;
    HostBlock before_;
    HostBlock after_;
    int visit_;
};

// ----- Lists of any kind -----

// Moves an item of a list: a host, or an entry of one host's list.
template <typename List> class MoveStep : public DocumentStep {
public:
    using ListOf = List& (*)(HostList&, int host);

    // The list is passed as a function that finds it, not as a reference, because the host's
    // record may be taken out and put back by other steps between an undo and a redo.
    MoveStep(HostDocument& document, const QString& text, Area area, ListOf list, int host,
             int from, int to)
        : DocumentStep(document, text), area_(area), list_(list), host_(host), from_(from),
          to_(to) {}

    void redo() override { move(from_, to_); }
    void undo() override { move(to_, from_); }

private:
    void move(int from, int to) {
        // One row moves, so `from` is both the first and the last of the range.
        edit({Kind::Move, area_, host_, from, from, to},
             [&] { list_(hosts(), host_).move(from, to); });
        // For the host list the moved row goes in the host argument. For an entry list that
        // argument names the owning host, and the row comes after it.
        if (area_ == Area::Hosts) {
            notify(area_, to);
        } else {
            notify(area_, host_, to);
        }
    }

    Area area_;
    ListOf list_;
    int host_;
    int from_;
    int to_;
};

// Lets the list templates work on the host list itself. The host number has no meaning here, and
// callers pass -1 for it.
HostList& AllHosts(HostList& hosts, int) {
    return hosts;
}

// The runs of neighbouring rows in sorted, distinct rows: {first, last} each.
std::vector<std::pair<int, int>> RunsOf(const std::vector<int>& rows) {
    // Rows 1, 2, 3 and 6 give {1, 3} and {6, 6}. A row joins a run only when it directly follows
    // the run's end, which is why the input has to be sorted and distinct.
    std::vector<std::pair<int, int>> runs;
    for (int row : rows) {
        if (!runs.empty() && runs.back().second + 1 == row) {
            runs.back().second = row;
        } else {
            runs.emplace_back(row, row);
        }
    }
    return runs;
}

// Takes several rows of a list out: whole hosts, or entries of one host. Each run of
// neighbouring rows is one removal for the views, from the last run up, so the rows
// before it keep their places.
template <typename List> class DeleteRowsStep : public DocumentStep {
public:
    using ListOf = List& (*)(HostList&, int host);

    // `rows` has to be as RowsWithin() returns it and not empty, since redo() reads its front
    // without a check. `current` is the row made current again by the undo.
    DeleteRowsStep(HostDocument& document, const QString& text, Area area, ListOf list, int host,
                   std::vector<int> rows, int current)
        : DocumentStep(document, text), area_(area), list_(list), host_(host), runs_(RunsOf(rows)),
          rows_(std::move(rows)), current_(current) {
        if (area == Area::Hosts) {
            // Deleting every host leaves nothing to save, and that never counted as a change.
            modifies_ = document.hosts().count() > static_cast<int>(rows_.size());
        }
    }

    void redo() override {
        List& list = list_(hosts(), host_);
        // One slot for each run, so that undo() can pair runs_[r] with what was taken there. For
        // rows 1, 2 and 5 the loop takes out 5 first and then 1 to 2; the other way round, row 5
        // would already have become row 3.
        removed_.resize(runs_.size());
        for (std::size_t r = runs_.size(); r-- > 0;) {
            const auto [first, last] = runs_[r];
            edit({Kind::Remove, area_, host_, first, last},
                 [&] { removed_[r] = list.takeRange(first, last); });
        }
        // The row now at the first deleted place is selected. Taking rows 1, 2 and 5 from a list
        // of six leaves three, and row 1, which was row 3, is shown. An emptied list gives -1 and
        // no selection.
        const int left = RowWithin(rows_.front(), list.count());
        report(left, left < 0 ? QList<int>() : QList<int>{left});
    }
    void undo() override {
        List& list = list_(hosts(), host_);
        // From the first run down, the reverse of redo(): by the time a run goes in, all rows that
        // stood before it are back, so its old row numbers are right again.
        for (std::size_t r = 0; r < runs_.size(); ++r) {
            const auto [first, last] = runs_[r];
            edit({Kind::Insert, area_, host_, first, last},
                 [&] { list.insertAll(first, std::move(removed_[r])); });
        }
        report(current_, QList<int>(rows_.begin(), rows_.end()));
    }

private:
    void report(int current, const QList<int>& selected) {
        notifyRows(area_, host_, current, selected);
    }

    Area area_;
    ListOf list_;
    int host_;
    // Must stay declared before rows_. Members are initialised in the order of declaration, and
    // RunsOf() has to read the rows before the constructor moves them away.
    std::vector<std::pair<int, int>> runs_;
    std::vector<int> rows_;
    int current_;
    std::vector<List> removed_;
};

// Puts several rows in at one place: a paste, or copies. Undone, they wait here.
template <typename List> class InsertRowsStep : public DocumentStep {
public:
    using ListOf = List& (*)(HostList&, int host);

    // The caller makes sure that `rows` is not empty and that `at` lies between 0 and the length
    // of the list. showOnUndo need not be a valid row, since undo() fits it to the list.
    InsertRowsStep(HostDocument& document, const QString& text, Area area, ListOf list, int host,
                   int at, List rows, int showOnUndo)
        : DocumentStep(document, text), area_(area), list_(list), host_(host), at_(at),
          count_(rows.count()), waiting_(std::move(rows)), showOnUndo_(showOnUndo) {}

    void redo() override {
        List& list = list_(hosts(), host_);
        // Three rows put in at place 2 become rows 2 to 4, and row 4 is reported as current.
        const int last = at_ + count_ - 1;
        edit({Kind::Insert, area_, host_, at_, last}, [&] {
            if (at_ == list.count()) {
                list.appendAll(std::move(waiting_));
            } else {
                list.insertAll(at_, std::move(waiting_));
            }
        });
        QList<int> inserted;
        inserted.reserve(count_);
        for (int i = at_; i <= last; ++i) {
            inserted.append(i);
        }
        // The last row put in is the current one, so that the next paste goes after the
        // whole block, never into it.
        report(last, inserted);
    }
    void undo() override {
        List& list = list_(hosts(), host_);
        // The block stands where redo() put it, so taking this range out fills waiting_ with the
        // same rows in the same order for the next redo.
        edit({Kind::Remove, area_, host_, at_, at_ + count_ - 1},
             [&] { waiting_ = list.takeRange(at_, at_ + count_ - 1); });
        const int shown = RowWithin(showOnUndo_, list.count());
        report(shown, shown < 0 ? QList<int>() : QList<int>{shown});
    }

private:
    void report(int current, const QList<int>& selected) {
        notifyRows(area_, host_, current, selected);
    }

    Area area_;
    ListOf list_;
    int host_;
    int at_;
    // Must stay declared before waiting_, because the rows have to be counted before they are
    // moved into it.
    int count_;
    List waiting_;
    int showOnUndo_;
};

// Reorders several rows of a list at once. The new order is reached by single moves, each
// told to the views as it is made, so that they move exactly those rows and the selection
// travels with them; the undo makes the moves back in reverse.
template <typename List> class ReorderStep : public DocumentStep {
public:
    using ListOf = List& (*)(HostList&, int host);

    // `order[i]` is the row that is to stand at i; `moved` the rows that move, by their
    // places before, and `current` the one of them that is current.
    ReorderStep(HostDocument& document, const QString& text, Area area, ListOf list, int host,
                const std::vector<int>& order, const std::vector<int>& moved, int current)
        : DocumentStep(document, text), area_(area), list_(list), host_(host) {
        // Place by place from the top: the row meant for each place is fetched from below.
        std::vector<int> now(order.size());
        // now[i] is the original row standing at place i after the moves recorded so far. It
        // starts as the unchanged order and follows each move, so the recorded numbers fit the
        // list as it will be at that moment.
        for (std::size_t i = 0; i < now.size(); ++i) {
            now[i] = static_cast<int>(i);
        }
        // For the order 1, 2, 0, 3 the moves are (1, 0), which gives 1, 0, 2, 3, and then (2, 1),
        // which gives the order wanted. An order equal to the present one records no moves.
        for (int to = 0; to < static_cast<int>(order.size()); ++to) {
            // The places above `to` are settled already, so the search starts there and `from` is
            // never less than `to`.
            const auto at = std::find(now.begin() + to, now.end(), order[to]);
            const int from = static_cast<int>(at - now.begin());
            if (from != to) {
                moves_.emplace_back(from, to);
                const int row = *at;
                // The erase makes `at` invalid, so the row was read before it. As `from` is
                // greater than `to`, taking the row out does not shift the place where it goes in.
                now.erase(at);
                now.insert(now.begin() + to, row);
            }
        }
        std::vector<int> placeOf(order.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            // Turns the order round, from the row at each place to the place of each row. In the
            // order 1, 2, 0, 3 row 0 ends at place 2, which is what the selection after the move
            // needs.
            placeOf[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        }
        for (int row : moved) {
            before_.append(row);
            after_.append(placeOf[static_cast<std::size_t>(row)]);
        }
        currentBefore_ = current;
        currentAfter_ = placeOf[static_cast<std::size_t>(current)];
    }

    void redo() override {
        // Each move counts on the result of the one before, so they have to run in the order in
        // which they were recorded.
        for (const auto& [from, to] : moves_) {
            move(from, to);
        }
        report(currentAfter_, after_);
    }
    void undo() override {
        // The mirror of each move, last one first: (1, 0) and (2, 1) are taken back by moving 1 to
        // 2 and then 0 to 1.
        for (auto it = moves_.rbegin(); it != moves_.rend(); ++it) {
            move(it->second, it->first);
        }
        report(currentBefore_, before_);
    }

private:
    void move(int from, int to) {
        edit({Kind::Move, area_, host_, from, from, to},
             [&] { list_(hosts(), host_).move(from, to); });
    }
    void report(int current, const QList<int>& selected) {
        notifyRows(area_, host_, current, selected);
    }

    Area area_;
    ListOf list_;
    int host_;
    std::vector<std::pair<int, int>> moves_;
    QList<int> before_;
    QList<int> after_;
    int currentBefore_ = -1;
    int currentAfter_ = -1;
};

// Sorted, distinct rows, all of them rows of a list of `count`; empty when any is not.
std::vector<int> RowsWithin(const QList<int>& rows, int count) {
    // One row out of range refuses the whole request; it is not just left out. Rows 3, 1, 3 give 1
    // and 3 in a list of four, but nothing in a list of three. Once sorted, the two ends are
    // enough to check the range.
    std::vector<int> sorted(rows.begin(), rows.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    if (sorted.empty() || sorted.front() < 0 || sorted.back() >= count) {
        return {};
    }
    return sorted;
}

// The order of a list of `count` rows after the rows are moved as a block onto `to`: below
// it when they come from above, above it otherwise; onto one of them, they gather there.
std::vector<int> OrderAfterDrop(const std::vector<int>& rows, int to, int count) {
    // Expects at least one row, with all rows and `to` inside the list; the callers check this
    // first.
    std::vector<bool> isMoved(static_cast<std::size_t>(count), false);
    for (int row : rows) {
        isMoved[static_cast<std::size_t>(row)] = true;
    }
    std::vector<int> rest;
    int restBeforeTo = 0;
    for (int row = 0; row < count; ++row) {
        if (!isMoved[static_cast<std::size_t>(row)]) {
            rest.push_back(row);
            restBeforeTo += row < to ? 1 : 0;
        }
    }
    // The topmost moved row decides the direction. With five rows, dropping 0 and 1 onto 3 leaves
    // 2, 3, 4 with one of them before row 3; coming down adds one, and the order is 2, 3, 0, 1, 4.
    // Dropping 3 and 4 onto 1 adds nothing and gives 0, 3, 4, 1, 2.
    const bool comingDown = rows.front() < to && !isMoved[static_cast<std::size_t>(to)];
    const int at = restBeforeTo + (comingDown ? 1 : 0);
    // `at` counts places among the rows that stay, not in the whole list. It cannot pass the end
    // of `rest`: the extra one is added only when `to` itself is among them.
    std::vector<int> order(rest.begin(), rest.begin() + at);
    order.insert(order.end(), rows.begin(), rows.end());
    order.insert(order.end(), rest.begin() + at, rest.end());
    return order;
}

// The order after each of the rows moves `by` (-1 or 1) places; empty when one would leave.
std::vector<int> OrderAfterShift(const std::vector<int>& rows, int by, int count) {
    // Reads both ends of `rows`, so it must not be called with none. If the row at the edge cannot
    // move, nothing moves, which keeps the distances between the chosen rows. Only the sign of
    // `by` counts.
    if ((by < 0 && rows.front() == 0) || (by > 0 && rows.back() == count - 1) || by == 0) {
        return {};
    }
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    // Each moved row trades places with its neighbour, the nearest to the edge first.
    if (by < 0) {
        // Moving rows 1 and 2 of four up gives first 1, 0, 2, 3 and then 1, 2, 0, 3. Starting with
        // row 2 would carry row 1 down and end in 2, 0, 1, 3, with the chosen rows torn apart.
        for (int row : rows) {
            std::swap(order[static_cast<std::size_t>(row)],
                      order[static_cast<std::size_t>(row - 1)]);
        }
    } else {
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            std::swap(order[static_cast<std::size_t>(*it)],
                      order[static_cast<std::size_t>(*it + 1)]);
        }
    }
    return order;
}

// Changes several hosts in one go (a bulk change). The blocks before and after are kept;
// an extension table changed is swapped in and out whole, so an undo or redo copies none.
class ChangeHostsStep : public DocumentStep {
public:
    // Everything the step needs is worked out here, while the hosts themselves are only read.
    // `change` is not kept, so a redo does not run it again.
    ChangeHostsStep(HostDocument& document, const QString& text, std::vector<int> rows,
                    const std::function<void(HostRecord&)>& change, bool changesExts, int current)
        : DocumentStep(document, text), runs_(RunsOf(rows)), rows_(std::move(rows)),
          changesExts_(changesExts), current_(current) {
        const HostList& all = document.hosts();
        before_.reserve(rows_.size());
        after_.reserve(rows_.size());
        other_.resize(rows_.size());
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            const HostRecord& host = all[rows_[i]];
            // The change is given a separate record holding a copy of the block, but not the
            // host's files or extension entries. What it does to the file list is not kept, and a
            // new extension table has to be built whole.
            HostRecord changed;
            changed.block() = host.block();
            change(changed);
            before_.push_back(host.block());
            after_.push_back(changed.block());
            if (changesExts_) {
                // The new table waits in other_ until the first put() trades it for the one in the
                // host.
                other_[i].swap(changed.Exts);
            }
        }
    }

    // put() trades the extension tables whichever blocks it is given, so the result is right only
    // when redo() and undo() take turns.
    void redo() override { put(after_); }
    void undo() override { put(before_); }

private:
    void put(const std::vector<HostBlock>& blocks) {
        // Counts through the blocks across all runs, in step with rows_. For rows 1, 2 and 5 the
        // run {1, 2} uses blocks 0 and 1, and the run {5, 5} uses block 2.
        std::size_t i = 0;
        for (const auto& [first, last] : runs_) {
            const std::size_t start = i;
            edit({Kind::Change, Area::Hosts, -1, first, last}, [&] {
                for (int row = first; row <= last; ++row, ++i) {
                    hosts()[row].block() = blocks[i];
                }
            });
            // The tables follow after the run's own edit() has ended, because each swap is told to
            // the views as an edit of its own. `i` is past the run by now, so the index is counted
            // from `start`.
            if (changesExts_) {
                for (int row = first; row <= last; ++row) {
                    swapExts(row, start + static_cast<std::size_t>(row - first));
                }
            }
        }
        notify(Area::Hosts, current_, -1, QList<int>(rows_.begin(), rows_.end()));
    }

    // The host's extension table and the one kept here trade places: the views see the
    // old rows go and the new ones come.
    void swapExts(int row, std::size_t kept) {
        ExtList& exts = hosts()[row].Exts;
        ExtList parked;
        // An empty table has no rows to announce, as 0 to -1 is not a range, so it is swapped
        // without edit(). The same holds for the insertion below.
        if (exts.count() > 0) {
            edit({Kind::Remove, Area::Exts, row, 0, exts.count() - 1}, [&] { parked.swap(exts); });
        } else {
            parked.swap(exts);
        }
        // Counted before the swap, while the incoming table is still the kept one. For a host with
        // three entries and a kept table of two, the views see rows 0 to 2 go and rows 0 to 1
        // come, and other_ ends up with the three.
        const int count = other_[kept].count();
        const auto bring = [&] {
            exts.swap(other_[kept]);
            other_[kept].swap(parked);
        };
        if (count > 0) {
            edit({Kind::Insert, Area::Exts, row, 0, count - 1}, bring);
        } else {
            bring();
        }
    }

    // Must stay declared before rows_, as in DeleteRowsStep: the runs are read from the vector
    // before it is moved.
    std::vector<std::pair<int, int>> runs_;
    std::vector<int> rows_;
    bool changesExts_;
    int current_;
    std::vector<HostBlock> before_;
    std::vector<HostBlock> after_;
    // For each host, the extension table it does not hold now.
    std::vector<ExtList> other_;
};

// ----- Target files and extension settings -----

// What tells the two entry lists apart.
template <typename Entry> struct EntryKind;
// Neither overload checks the host number, so callers do it first. Where the address of of() is
// passed to a step, the step's ListOf type picks the overload that returns a writable list.
template <> struct EntryKind<FileEntry> {
    static FileList& of(HostList& hosts, int host) { return hosts[host].Files; }
    static const FileList& of(const HostList& hosts, int host) { return hosts[host].Files; }
    static constexpr Area area = Area::Files;
    static constexpr const char* subject = StepName::kFile;
};
template <> struct EntryKind<ExtEntry> {
    static ExtList& of(HostList& hosts, int host) { return hosts[host].Exts; }
    static const ExtList& of(const HostList& hosts, int host) { return hosts[host].Exts; }
    static constexpr Area area = Area::Exts;
    static constexpr const char* subject = StepName::kExt;
};

// Appends an entry (a new one, or a copy).
template <typename Entry> class AppendEntryStep : public DocumentStep {
public:
    using Entries = EntryKind<Entry>;

    // index_ is the length of the list when the step is built, which is the row the entry takes
    // once the step is pushed.
    AppendEntryStep(HostDocument& document, const char* action, int host, const Entry& entry,
                    int selectOnUndo)
        : DocumentStep(document, StepName::of(Entries::subject, action)), host_(host),
          entry_(entry), index_(Entries::of(document.hosts(), host).count()),
          selectOnUndo_(selectOnUndo) {}

    void redo() override {
        // Each redo builds a new object from entry_, so the undo can drop the one it removes.
        edit({Kind::Insert, Entries::area, host_, index_, index_},
             [this] { Entries::of(hosts(), host_).append(std::make_unique<Entry>(entry_)); });
        notify(Entries::area, host_, index_);
    }
    void undo() override {
        auto& list = Entries::of(hosts(), host_);
        edit({Kind::Remove, Entries::area, host_, index_, index_}, [&] { list.removeAt(index_); });
        notify(Entries::area, host_, RowWithin(selectOnUndo_, list.count()));
    }

private:
    int host_;
    Entry entry_;
    int index_;
    int selectOnUndo_;
};

// Switches one entry between two kept copies of its contents. The entry is assigned to in place,
// so its row stays the same. before_ is read from the document while the step is built, so that
// has to happen before the change.
template <typename Entry> class EditEntryStep : public DocumentStep {
public:
    using Entries = EntryKind<Entry>;

    EditEntryStep(HostDocument& document, int host, int index, const Entry& after)
        : DocumentStep(document, StepName::of(Entries::subject, StepName::kEdit)), host_(host),
          index_(index), before_(Entries::of(document.hosts(), host)[index]), after_(after) {}

    void redo() override { put(after_); }
    void undo() override { put(before_); }

private:
    void put(const Entry& entry) {
        edit({Kind::Change, Entries::area, host_, index_, index_},
             [&] { Entries::of(hosts(), host_)[index_] = entry; });
        notify(Entries::area, host_, index_);
    }

    int host_;
    int index_;
    Entry before_;
    Entry after_;
};

// Takes one entry out and keeps its object in removed_ until the undo gives it back to the list at
// the same row. As with a deleted host, this depends on redo and undo taking turns.
template <typename Entry> class DeleteEntryStep : public DocumentStep {
public:
    using Entries = EntryKind<Entry>;

    DeleteEntryStep(HostDocument& document, int host, int index)
        : DocumentStep(document, StepName::of(Entries::subject, StepName::kDelete)), host_(host),
          index_(index) {}

    void redo() override {
        auto& list = Entries::of(hosts(), host_);
        edit({Kind::Remove, Entries::area, host_, index_, index_},
             [&] { removed_ = list.removeAt(index_); });
        notify(Entries::area, host_, RowWithin(index_, list.count()));
    }
    void undo() override {
        edit({Kind::Insert, Entries::area, host_, index_, index_},
             [this] { Entries::of(hosts(), host_).insert(index_, std::move(removed_)); });
        notify(Entries::area, host_, index_);
    }

private:
    int host_;
    int index_;
    std::unique_ptr<Entry> removed_;
};

// The host is tested first, because of() would otherwise look up the list of a host that does not
// exist.
template <typename Entry> bool IsEntry(const HostList& hosts, int host, int index) {
    return hosts.isValidIndex(host) && EntryKind<Entry>::of(hosts, host).isValidIndex(index);
}

// Also false for an unknown host, so appendEntry() needs no other check. The limit is tested
// before the append: a list that already holds kMaxListItems entries is full.
template <typename Entry> bool HasRoomFor(const HostList& hosts, int host) {
    return hosts.isValidIndex(host) && EntryKind<Entry>::of(hosts, host).count() < kMaxListItems;
}

} // namespace

// ----- The document -----

HostDocument::HostDocument(QObject* parent) : QObject(parent), undoStack_(new QUndoStack(this)) {}

// The undo stack is a child of this object, and Qt deletes children in the base class destructor,
// after the members are gone. A step's destructor must therefore not reach for the hosts.
HostDocument::~HostDocument() = default;

// Looks at the steps between the saved state and the present one instead of only comparing
// positions, so a step that does not count as a change, such as deleting the only host, leaves the
// document unmodified.
bool HostDocument::isModified() const {
    const int clean = undoStack_->cleanIndex();
    if (clean < 0) {
        return true; // the saved state was undone and another step made: it is gone
    }
    const int current = undoStack_->index();
    // The saved state may lie on either side of the present one. Saved at 3 and undone to 1, the
    // loop looks at steps 1 and 2; saved at 1 and now at 3, it looks at the same two.
    for (int i = std::min(clean, current); i < std::max(clean, current); ++i) {
        const auto* step = dynamic_cast<const DocumentStep*>(undoStack_->command(i));
        if (!step || step->modifies()) {
            return true;
        }
    }
    return false;
}

// Leaves an empty document without a file name. It counts as unmodified, because clearHistory()
// also sets the clean mark.
void HostDocument::clear() {
    clearHistory();
    replaceHosts(HostList());
    fileName_.clear();
    lastHostIndex_ = -1;
}

bool HostDocument::load(const QString& path, QString* error) {
    // Read into a separate list, so a failed load leaves the hosts, the history and the file name
    // as they were.
    HostList loaded;
    if (!HostDataFile::load(path, loaded, error)) {
        return false;
    }
    // The history goes first: its steps refer to the hosts being replaced.
    clearHistory();
    replaceHosts(std::move(loaded));
    fileName_ = path;
    return true;
}

bool HostDocument::save(const QString& path, QString* error) {
    // The file name and the clean mark change only once the file has been written, so a failed
    // save does not make the document look saved. The history is kept, and steps from before the
    // save can still be undone.
    if (!HostDataFile::save(path, hosts_, error)) {
        return false;
    }
    fileName_ = path;
    undoStack_->setClean();
    return true;
}

void HostDocument::reset(HostList hosts, bool unsaved) {
    clearHistory();
    replaceHosts(std::move(hosts));
    // Without a clean mark the clean index is negative, which isModified() reports as modified
    // even though the stack is empty.
    if (unsaved) {
        undoStack_->resetClean();
    }
}

void HostDocument::restore(HostList hosts, const QString& path) {
    // The hosts count as unsaved although the document has a file name again. The name is set
    // afterwards because reset() leaves it alone.
    reset(std::move(hosts), /*unsaved=*/true);
    fileName_ = path;
}

void HostDocument::replaceHosts(HostList hosts) {
    emit aboutToReplaceHosts();
    hosts_.swap(hosts);
    emit hostsReplaced();
    // The old hosts are freed here, when no view shows them any longer.
}

void HostDocument::clearHistory() {
    undoStack_->clear();
    // An empty stack keeps a saved state left behind by reset(); it is the saved one now.
    undoStack_->setClean();
}

// The undo stack takes ownership and runs redo() inside its push(). It may merge the step into the
// one before and delete it, so the pointer must not be used after this call. Undone steps still
// waiting for a redo are dropped.
void HostDocument::push(DocumentStep* step) {
    pushing_ = true;
    undoStack_->push(step);
    pushing_ = false;
}

// pushing_ is set only while a new step runs for the first time, so the fourth field of Change is
// false for a fresh edit and true for a later undo or redo.
void HostDocument::notify(Area area, int host, int row, const QList<int>& selected) {
    emit changed(Change{area, host, row, !pushing_, selected});
}

// ----- Hosts -----

int HostDocument::addHost(std::unique_ptr<HostRecord> host) {
    // A refused host is freed on return, since the method owns it from the moment of the call.
    if (!host || hosts_.count() >= kMaxListItems) {
        return -1;
    }
    HostList one;
    one.append(std::move(host));
    push(new AppendHostsStep(*this, StepName::of(StepName::kHost, StepName::kAdd), std::move(one),
                             lastHostIndex_));
    // push() has already run the step, so the new host is now the last one.
    return hosts_.count() - 1;
}

int HostDocument::appendHosts(HostList hosts, const QString& stepName) {
    // All or nothing: when the whole group does not fit, none of it is added.
    if (hosts.isEmpty() || hosts_.count() + hosts.count() > kMaxListItems) {
        return -1;
    }
    // Has to be read before the push, after which the list is longer. It is the row of the first
    // host added.
    const int first = hosts_.count();
    push(new AppendHostsStep(*this, stepName, std::move(hosts), lastHostIndex_));
    return first;
}

bool HostDocument::replaceAllHosts(HostList hosts, const QString& stepName) {
    // An empty list is accepted here, unlike in appendHosts(); the step then reports -1 as the row
    // to show.
    if (hosts.count() > kMaxListItems) {
        return false;
    }
    push(new ReplaceAllHostsStep(*this, stepName, std::move(hosts)));
    return true;
}

bool HostDocument::editHost(int index, const HostBlock& block) {
    if (!hosts_.isValidIndex(index)) {
        return false;
    }
    push(new HostBlockStep(*this, StepName::of(StepName::kHost, StepName::kEdit), Area::Hosts,
                           index, block));
    return true;
}

int HostDocument::duplicateHost(int index) {
    if (!hosts_.isValidIndex(index) || hosts_.count() >= kMaxListItems) {
        return -1;
    }
    HostList copy;
    copy.append(CopyHostRecord(hosts_[index]));
    // A single copy goes to the end of the list, while duplicateHosts() puts copies right after
    // the chosen rows. Undoing it shows the source host again.
    push(new AppendHostsStep(*this, StepName::of(StepName::kHost, StepName::kDuplicate),
                             std::move(copy), index));
    return hosts_.count() - 1;
}

bool HostDocument::deleteHost(int index) {
    if (!hosts_.isValidIndex(index)) {
        return false;
    }
    push(new DeleteHostStep(*this, index));
    return true;
}

bool HostDocument::moveHost(int from, int to) {
    if (!hosts_.isValidIndex(from) || !hosts_.isValidIndex(to)) {
        return false;
    }
    push(new MoveStep<HostList>(*this, StepName::of(StepName::kHost, StepName::kMove), Area::Hosts,
                                &AllHosts, -1, from, to));
    return true;
}

bool HostDocument::deleteHosts(const QList<int>& rows, const QString& stepName) {
    std::vector<int> sorted = RowsWithin(rows, hosts_.count());
    if (sorted.empty()) {
        return false;
    }
    // An empty step name stands for the usual delete name, so callers name the step only when it
    // is something else.
    const QString name =
        stepName.isEmpty() ? StepName::of(StepName::kHost, StepName::kDelete) : stepName;
    // The host that the undo makes current: the one last shown if it is being deleted, otherwise
    // the first of the rows. It has to be found before `sorted` is moved into the step.
    const int current = std::binary_search(sorted.begin(), sorted.end(), lastHostIndex_)
                            ? lastHostIndex_
                            : sorted.front();
    push(new DeleteRowsStep<HostList>(*this, name, Area::Hosts, &AllHosts, -1, std::move(sorted),
                                      current));
    return true;
}

int HostDocument::insertHosts(int at, HostList hosts, const QString& stepName) {
    // `at` may equal the number of hosts, which puts the new ones at the end.
    if (hosts.isEmpty() || at < 0 || at > hosts_.count() ||
        hosts_.count() + hosts.count() > kMaxListItems) {
        return -1;
    }
    push(new InsertRowsStep<HostList>(*this, stepName, Area::Hosts, &AllHosts, -1, at,
                                      std::move(hosts), lastHostIndex_));
    return at;
}

int HostDocument::duplicateHosts(const QList<int>& rows) {
    const std::vector<int> sorted = RowsWithin(rows, hosts_.count());
    if (sorted.empty()) {
        return -1;
    }
    HostList copies;
    copies.reserve(static_cast<int>(sorted.size()));
    for (int row : sorted) {
        copies.append(CopyHostRecord(hosts_[row]));
    }
    // The copies go in as one block below the last chosen row: copying rows 1 and 3 of five puts
    // them at rows 4 and 5. insertHosts() also tests the limit, so a block that does not fit gives
    // -1 and no step.
    return insertHosts(sorted.back() + 1, std::move(copies),
                       StepName::of(StepName::kHost, StepName::kDuplicate));
}

bool HostDocument::moveHosts(const QList<int>& rows, int to) {
    const std::vector<int> sorted = RowsWithin(rows, hosts_.count());
    if (sorted.empty() || !hosts_.isValidIndex(to)) {
        return false;
    }
    const int current = std::binary_search(sorted.begin(), sorted.end(), lastHostIndex_)
                            ? lastHostIndex_
                            : sorted.front();
    // `to` is a row of the list as it is before the move, and so are the rows in `sorted`; the
    // step works out where they end up.
    push(new ReorderStep<HostList>(*this, StepName::of(StepName::kHost, StepName::kMove),
                                   Area::Hosts, &AllHosts, -1,
                                   OrderAfterDrop(sorted, to, hosts_.count()), sorted, current));
    return true;
}

bool HostDocument::shiftHosts(const QList<int>& rows, int by) {
    const std::vector<int> sorted = RowsWithin(rows, hosts_.count());
    // An empty selection must not reach OrderAfterShift(), which reads the first and last row. An
    // empty order stands for both refusals, a bad selection and a block already at the edge, and
    // neither makes a step.
    const std::vector<int> order =
        sorted.empty() ? std::vector<int>() : OrderAfterShift(sorted, by, hosts_.count());
    if (order.empty()) {
        return false;
    }
    const int current = std::binary_search(sorted.begin(), sorted.end(), lastHostIndex_)
                            ? lastHostIndex_
                            : sorted.front();
    push(new ReorderStep<HostList>(*this, StepName::of(StepName::kHost, StepName::kMove),
                                   Area::Hosts, &AllHosts, -1, order, sorted, current));
    return true;
}

bool HostDocument::changeHosts(const QList<int>& rows,
                               const std::function<void(HostRecord&)>& change, bool changesExts,
                               const QString& stepName) {
    std::vector<int> sorted = RowsWithin(rows, hosts_.count());
    // An empty function is refused here, because calling it in the step's constructor would throw.
    if (sorted.empty() || !change) {
        return false;
    }
    const int current = std::binary_search(sorted.begin(), sorted.end(), lastHostIndex_)
                            ? lastHostIndex_
                            : sorted.front();
    // The step calls `change` once for each host while it is being built. All new blocks are
    // therefore ready before the first host is altered.
    push(new ChangeHostsStep(*this, stepName, std::move(sorted), change, changesExts, current));
    return true;
}

// ----- Details -----

bool HostDocument::setLocalDirectry(int host, const LocalDirectryField& field, int visit) {
    if (!hosts_.isValidIndex(host)) {
        return false;
    }
    // The step replaces the whole block, so it starts from a copy of the present one and the other
    // fields keep their values.
    HostBlock block = hosts_[host].block();
    // Copies the full width of the field, including what follows a terminator, rather than
    // stopping there as a string copy would.
    std::memcpy(block.LocalDirectry, field, sizeof block.LocalDirectry);
    // All negative visits become -1, which keeps the step from merging. Calls with the same visit
    // number for the same host can become one step.
    push(new HostBlockStep(*this, QString::fromUtf8(StepName::kLocalDirectry), Area::Details, host,
                           block, visit < 0 ? -1 : visit));
    return true;
}

bool HostDocument::setAutoOpen(int host, std::uint8_t value) {
    if (!hosts_.isValidIndex(host)) {
        return false;
    }
    HostBlock block = hosts_[host].block();
    block.AutoOpen = value;
    // No visit is passed, so each change of this control can be undone separately.
    push(new HostBlockStep(*this, QString::fromUtf8(StepName::kAutoOpen), Area::Details, host,
                           block));
    return true;
}

bool HostDocument::setTransMode(int host, std::uint8_t value) {
    if (!hosts_.isValidIndex(host)) {
        return false;
    }
    HostBlock block = hosts_[host].block();
    block.TransMode = value;
    push(new HostBlockStep(*this, QString::fromUtf8(StepName::kTransMode), Area::Details, host,
                           block));
    return true;
}

// ----- Entries -----

template <typename Entry>
int HostDocument::appendEntry(const char* action, int host, const Entry& entry, int selectOnUndo) {
    if (!HasRoomFor<Entry>(hosts_, host)) {
        return -1;
    }
    push(new AppendEntryStep<Entry>(*this, action, host, entry, selectOnUndo));
    // The entry has been appended by now, so its row is the new count less one.
    return EntryKind<Entry>::of(hosts_, host).count() - 1;
}

template <typename Entry> bool HostDocument::editEntry(int host, int index, const Entry& entry) {
    if (!IsEntry<Entry>(hosts_, host, index)) {
        return false;
    }
    push(new EditEntryStep<Entry>(*this, host, index, entry));
    return true;
}

template <typename Entry> int HostDocument::duplicateEntry(int host, int index) {
    if (!IsEntry<Entry>(hosts_, host, index)) {
        return -1;
    }
    // A copy, not a reference: the list may grow while the step is made.
    const Entry copy = EntryKind<Entry>::of(hosts_, host)[index];
    // The copy goes to the end of the list, and undoing it selects the source entry again.
    return appendEntry(StepName::kDuplicate, host, copy, index);
}

template <typename Entry> bool HostDocument::deleteEntry(int host, int index) {
    if (!IsEntry<Entry>(hosts_, host, index)) {
        return false;
    }
    push(new DeleteEntryStep<Entry>(*this, host, index));
    return true;
}

template <typename Entry> bool HostDocument::moveEntry(int host, int from, int to) {
    if (!IsEntry<Entry>(hosts_, host, from) || !IsEntry<Entry>(hosts_, host, to)) {
        return false;
    }
    using Entries = EntryKind<Entry>;
    using List = OwnedList<Entry>;
    // &Entries::of fits the step's ListOf only because the list it returns is exactly
    // OwnedList<Entry>.
    push(new MoveStep<List>(*this, StepName::of(Entries::subject, StepName::kMove), Entries::area,
                            &Entries::of, host, from, to));
    return true;
}

template <typename Entry>
bool HostDocument::deleteEntries(int host, const QList<int>& rows, const QString& stepName) {
    using Entries = EntryKind<Entry>;
    if (!hosts_.isValidIndex(host)) {
        return false;
    }
    std::vector<int> sorted = RowsWithin(rows, Entries::of(hosts_, host).count());
    if (sorted.empty()) {
        return false;
    }
    // No last shown row is kept for the entry lists as it is for hosts, so the undo makes the
    // first of the rows current.
    const int current = sorted.front();
    const QString name =
        stepName.isEmpty() ? StepName::of(Entries::subject, StepName::kDelete) : stepName;
    push(new DeleteRowsStep<OwnedList<Entry>>(*this, name, Entries::area, &Entries::of, host,
                                              std::move(sorted), current));
    return true;
}

template <typename Entry>
int HostDocument::insertEntries(int host, int at, std::vector<Entry> entries,
                                const QString& stepName) {
    using Entries = EntryKind<Entry>;
    if (!hosts_.isValidIndex(host) || entries.empty()) {
        return -1;
    }
    const int count = Entries::of(hosts_, host).count();
    // `at` may equal the count, which appends. The sum is tested, so a paste that does not fit is
    // refused whole.
    if (at < 0 || at > count || count + static_cast<int>(entries.size()) > kMaxListItems) {
        return -1;
    }
    OwnedList<Entry> rows;
    rows.reserve(static_cast<int>(entries.size()));
    for (const Entry& entry : entries) {
        // The step's list owns its entries one by one, so each value passed in gets an object of
        // its own.
        rows.append(std::make_unique<Entry>(entry));
    }
    // Undoing the insertion shows the row above the gap: after a paste at 3 that is row 2, and
    // after one at 0 it is row 0.
    push(new InsertRowsStep<OwnedList<Entry>>(*this, stepName, Entries::area, &Entries::of, host,
                                              at, std::move(rows), std::max(at - 1, 0)));
    return at;
}

template <typename Entry> int HostDocument::duplicateEntries(int host, const QList<int>& rows) {
    using Entries = EntryKind<Entry>;
    if (!hosts_.isValidIndex(host)) {
        return -1;
    }
    const auto& list = Entries::of(hosts_, host);
    const std::vector<int> sorted = RowsWithin(rows, list.count());
    if (sorted.empty()) {
        return -1;
    }
    // The entries are copied out by value first, so the insertion does not read from the list it
    // is changing.
    std::vector<Entry> copies;
    copies.reserve(sorted.size());
    for (int row : sorted) {
        copies.push_back(list[row]);
    }
    return insertEntries(host, sorted.back() + 1, std::move(copies),
                         StepName::of(Entries::subject, StepName::kDuplicate));
}

template <typename Entry> bool HostDocument::moveEntries(int host, const QList<int>& rows, int to) {
    using Entries = EntryKind<Entry>;
    if (!hosts_.isValidIndex(host)) {
        return false;
    }
    const int count = Entries::of(hosts_, host).count();
    const std::vector<int> sorted = RowsWithin(rows, count);
    if (sorted.empty() || to < 0 || to >= count) {
        return false;
    }
    // The first chosen row is the current one, before the move and at its new place after it.
    push(new ReorderStep<OwnedList<Entry>>(
        *this, StepName::of(Entries::subject, StepName::kMove), Entries::area, &Entries::of, host,
        OrderAfterDrop(sorted, to, count), sorted, sorted.front()));
    return true;
}

template <typename Entry>
bool HostDocument::shiftEntries(int host, const QList<int>& rows, int by) {
    using Entries = EntryKind<Entry>;
    if (!hosts_.isValidIndex(host)) {
        return false;
    }
    const int count = Entries::of(hosts_, host).count();
    const std::vector<int> sorted = RowsWithin(rows, count);
    // As in shiftHosts(), the selection is tested before OrderAfterShift() reads its ends.
    const std::vector<int> order =
        sorted.empty() ? std::vector<int>() : OrderAfterShift(sorted, by, count);
    if (order.empty()) {
        return false;
    }
    push(new ReorderStep<OwnedList<Entry>>(*this, StepName::of(Entries::subject, StepName::kMove),
                                           Entries::area, &Entries::of, host, order, sorted,
                                           sorted.front()));
    return true;
}

// The methods from here on fix the entry type for the templates above. Where no argument shows the
// type it has to be named, as here; insertFiles() and editFile() let it follow from the entries
// passed.
bool HostDocument::deleteFiles(int host, const QList<int>& rows, const QString& stepName) {
    return deleteEntries<FileEntry>(host, rows, stepName);
}
int HostDocument::insertFiles(int host, int at, std::vector<FileEntry> entries,
                              const QString& stepName) {
    return insertEntries(host, at, std::move(entries), stepName);
}
int HostDocument::duplicateFiles(int host, const QList<int>& rows) {
    return duplicateEntries<FileEntry>(host, rows);
}
bool HostDocument::moveFiles(int host, const QList<int>& rows, int to) {
    return moveEntries<FileEntry>(host, rows, to);
}
bool HostDocument::shiftFiles(int host, const QList<int>& rows, int by) {
    return shiftEntries<FileEntry>(host, rows, by);
}

bool HostDocument::deleteExts(int host, const QList<int>& rows, const QString& stepName) {
    return deleteEntries<ExtEntry>(host, rows, stepName);
}
int HostDocument::insertExts(int host, int at, std::vector<ExtEntry> entries,
                             const QString& stepName) {
    return insertEntries(host, at, std::move(entries), stepName);
}
int HostDocument::duplicateExts(int host, const QList<int>& rows) {
    return duplicateEntries<ExtEntry>(host, rows);
}
bool HostDocument::moveExts(int host, const QList<int>& rows, int to) {
    return moveEntries<ExtEntry>(host, rows, to);
}
bool HostDocument::shiftExts(int host, const QList<int>& rows, int by) {
    return shiftEntries<ExtEntry>(host, rows, by);
}

int HostDocument::addFile(int host, const FileEntry& entry) {
    // The undo selects the entry that was last before the addition, or none if the list was empty.
    // The host is checked here as well, because its list is read before appendEntry() gets to
    // refuse it.
    const int last = hosts_.isValidIndex(host) ? hosts_[host].Files.count() - 1 : -1;
    return appendEntry(StepName::kAdd, host, entry, last);
}
bool HostDocument::editFile(int host, int index, const FileEntry& entry) {
    return editEntry(host, index, entry);
}
int HostDocument::duplicateFile(int host, int index) {
    return duplicateEntry<FileEntry>(host, index);
}
bool HostDocument::deleteFile(int host, int index) {
    return deleteEntry<FileEntry>(host, index);
}
bool HostDocument::moveFile(int host, int from, int to) {
    return moveEntry<FileEntry>(host, from, to);
}

int HostDocument::addExt(int host, const ExtEntry& entry) {
    // Read before the append, when the last row is still the old one: with four entries this is 3,
    // and the new entry becomes row 4.
    const int last = hosts_.isValidIndex(host) ? hosts_[host].Exts.count() - 1 : -1;
    return appendEntry(StepName::kAdd, host, entry, last);
}
bool HostDocument::editExt(int host, int index, const ExtEntry& entry) {
    return editEntry(host, index, entry);
}
int HostDocument::duplicateExt(int host, int index) {
    return duplicateEntry<ExtEntry>(host, index);
}
bool HostDocument::deleteExt(int host, int index) {
    return deleteEntry<ExtEntry>(host, index);
}
bool HostDocument::moveExt(int host, int from, int to) {
    return moveEntry<ExtEntry>(host, from, to);
}

} // namespace tpconf
