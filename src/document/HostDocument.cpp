#include "HostDocument.h"

#include "DocumentSteps.h"
#include "HostDataFile.h"

#include <QUndoStack>

#include <algorithm>
#include <cstring>
#include <utility>

namespace tpconf {

namespace {

using Area = HostDocument::Area;

// The row to select in a list of `count` items instead of `wanted`: the same place, or
// the last one when the list has grown shorter; -1 when it is empty.
int RowWithin(int wanted, int count) {
    if (count <= 0) {
        return -1;
    }
    return std::clamp(wanted, 0, count - 1);
}

// ----- Hosts -----

// Appends hosts (an added host, a copy, an import). Undone, they wait here for a redo.
class AppendHostsStep : public DocumentStep {
public:
    AppendHostsStep(HostDocument& document, const QString& text, HostList hosts, int showOnUndo)
        : DocumentStep(document, text), waiting_(std::move(hosts)),
          first_(document.hosts().count()), showOnUndo_(showOnUndo) {}

    void redo() override {
        const int last = first_ + waiting_.count() - 1;
        edit({Kind::Insert, Area::Hosts, -1, first_, last},
             [this] { hosts().appendAll(std::move(waiting_)); });
        notify(Area::Hosts, first_);
    }
    void undo() override {
        edit({Kind::Remove, Area::Hosts, -1, first_, hosts().count() - 1}, [this] {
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
    HostBlockStep(HostDocument& document, const QString& text, Area area, int index,
                  const HostBlock& after, int visit = -1)
        : DocumentStep(document, text), area_(area), index_(index),
          before_(document.hosts()[index].block()), after_(after), visit_(visit) {}

    void redo() override { put(after_); }
    void undo() override { put(before_); }

    int id() const override { return visit_ >= 0 ? kFolderTyping : -1; }
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = dynamic_cast<const HostBlockStep*>(other);
        if (!next || next->index_ != index_ || next->visit_ != visit_) {
            return false;
        }
        after_ = next->after_;
        return true;
    }

private:
    static constexpr int kFolderTyping = 1;

    void put(const HostBlock& block) {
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

    MoveStep(HostDocument& document, const QString& text, Area area, ListOf list, int host,
             int from, int to)
        : DocumentStep(document, text), area_(area), list_(list), host_(host), from_(from),
          to_(to) {}

    void redo() override { move(from_, to_); }
    void undo() override { move(to_, from_); }

private:
    void move(int from, int to) {
        edit({Kind::Move, area_, host_, from, from, to},
             [&] { list_(hosts(), host_).move(from, to); });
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

HostList& AllHosts(HostList& hosts, int) {
    return hosts;
}

// ----- Target files and extension settings -----

// What tells the two entry lists apart.
template <typename Entry> struct EntryKind;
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

    AppendEntryStep(HostDocument& document, const char* action, int host, const Entry& entry,
                    int selectOnUndo)
        : DocumentStep(document, StepName::of(Entries::subject, action)), host_(host),
          entry_(entry), index_(Entries::of(document.hosts(), host).count()),
          selectOnUndo_(selectOnUndo) {}

    void redo() override {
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

template <typename Entry> bool IsEntry(const HostList& hosts, int host, int index) {
    return hosts.isValidIndex(host) && EntryKind<Entry>::of(hosts, host).isValidIndex(index);
}

template <typename Entry> bool HasRoomFor(const HostList& hosts, int host) {
    return hosts.isValidIndex(host) && EntryKind<Entry>::of(hosts, host).count() < kMaxListItems;
}

} // namespace

// ----- The document -----

HostDocument::HostDocument(QObject* parent) : QObject(parent), undoStack_(new QUndoStack(this)) {}

HostDocument::~HostDocument() = default;

bool HostDocument::isModified() const {
    const int clean = undoStack_->cleanIndex();
    if (clean < 0) {
        return true; // the saved state was undone and another step made: it is gone
    }
    const int current = undoStack_->index();
    for (int i = std::min(clean, current); i < std::max(clean, current); ++i) {
        const auto* step = dynamic_cast<const DocumentStep*>(undoStack_->command(i));
        if (!step || step->modifies()) {
            return true;
        }
    }
    return false;
}

void HostDocument::clear() {
    clearHistory();
    replaceHosts(HostList());
    fileName_.clear();
    lastHostIndex_ = -1;
}

bool HostDocument::load(const QString& path, QString* error) {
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
    if (unsaved) {
        undoStack_->resetClean();
    }
}

void HostDocument::restore(HostList hosts, const QString& path) {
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

void HostDocument::push(DocumentStep* step) {
    pushing_ = true;
    undoStack_->push(step);
    pushing_ = false;
}

void HostDocument::notify(Area area, int host, int row) {
    emit changed(Change{area, host, row, !pushing_});
}

// ----- Hosts -----

int HostDocument::addHost(std::unique_ptr<HostRecord> host) {
    if (!host || hosts_.count() >= kMaxListItems) {
        return -1;
    }
    HostList one;
    one.append(std::move(host));
    push(new AppendHostsStep(*this, StepName::of(StepName::kHost, StepName::kAdd), std::move(one),
                             lastHostIndex_));
    return hosts_.count() - 1;
}

int HostDocument::appendHosts(HostList hosts, const QString& stepName) {
    if (hosts.isEmpty() || hosts_.count() + hosts.count() > kMaxListItems) {
        return -1;
    }
    const int first = hosts_.count();
    push(new AppendHostsStep(*this, stepName, std::move(hosts), lastHostIndex_));
    return first;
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

// ----- Details -----

bool HostDocument::setLocalDirectry(int host, const LocalDirectryField& field, int visit) {
    if (!hosts_.isValidIndex(host)) {
        return false;
    }
    HostBlock block = hosts_[host].block();
    std::memcpy(block.LocalDirectry, field, sizeof block.LocalDirectry);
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
    push(new MoveStep<List>(*this, StepName::of(Entries::subject, StepName::kMove), Entries::area,
                            &Entries::of, host, from, to));
    return true;
}

int HostDocument::addFile(int host, const FileEntry& entry) {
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
