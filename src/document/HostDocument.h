#pragma once

#include "HostRecord.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QUndoStack;

namespace tpconf {

class DocumentStep;

// The hosts being edited, with the file they came from, whether they hold unsaved changes
// and which host was shown last. It is the only place that changes the hosts: every edit
// is a method here that records one undoable step. Views read the hosts in place: each
// step tells them exactly which items of which list it inserts, removes, moves or changes,
// before and after (`aboutToEdit`, `edited`), and then which host and row it worked on
// (`changed`). No widgets: the windows build on it, tests drive it alone.
//
// Indices address hosts and entries as the lists show them. An edit with an index that
// does not address an item, or one that would take a list past 255 items, changes nothing
// and records no step; it returns false or -1.
class HostDocument : public QObject {
    Q_OBJECT

public:
    // The part of the hosts a step changed, so a view refills only that.
    enum class Area {
        Hosts,   // hosts added, removed, moved or their texts edited
        Details, // the local folder, open-after-download or transfer mode of one host
        Files,   // one host's target files
        Exts,    // one host's extension settings
    };

    struct Change {
        Area area = Area::Hosts;
        // The host the step worked on, where it stands now; for a host that is gone, the
        // one to show in its stead; -1 when no host is left.
        int host = -1;
        // Files and Exts: the entry worked on, or the one to select in its stead; -1 when
        // the list is empty.
        int row = -1;
        // True for an undo or redo; false while the edit is being made, when the view
        // that made it already shows most of it.
        bool replay = false;
        // A step on several rows: the rows it leaves selected in the list of `area` (host
        // indices for Hosts), `host` or `row` among them as the current one. Empty when
        // only that one row is.
        QList<int> selected;
    };

    // One edit of one list: the hosts, or one host's target files or extension settings.
    struct ListEdit {
        enum class Kind {
            Insert, // items first..last are put in
            Remove, // items first..last are taken out
            Move,   // items first..last are taken out and put back so that the first
                    // of them stands at `to`
            Change, // item first holds other texts
        };
        Kind kind = Kind::Change;
        // Hosts, Files or Exts.
        Area list = Area::Hosts;
        // Files and Exts: the host whose list it is; -1 for the hosts themselves.
        int host = -1;
        int first = -1;
        int last = -1;
        int to = -1;
    };

    explicit HostDocument(QObject* parent = nullptr);
    ~HostDocument() override;

    const HostList& hosts() const { return hosts_; }
    // The file last opened or saved; empty for a new document.
    const QString& fileName() const { return fileName_; }
    // Unsaved changes: a step lies between the saved state and the current one. The one
    // step that does not count is the deletion of the last host: there is nothing left to
    // save then, and that has never made the hosts count as changed.
    bool isModified() const;

    // The host a view showed last, -1 for none. Views keep it here so that it starts over
    // with the document.
    int lastHostIndex() const { return lastHostIndex_; }
    void setLastHostIndex(int index) { lastHostIndex_ = index; }

    // The steps, for undo and redo and for naming them in a menu.
    QUndoStack* undoStack() const { return undoStack_; }

    // --- The whole document; none of these is a step, and each clears the history ---

    // A new, empty document: no hosts, no file name, no host shown.
    void clear();
    // Replaces the hosts with the file's. On failure nothing changes and `error` says why.
    bool load(const QString& path, QString* error);
    // Writes the hosts to `path`, which becomes the file name; the current state is then
    // the saved one. On failure nothing changes and `error` says why.
    bool save(const QString& path, QString* error);
    // Takes these hosts as they stand; the file name and the host shown stay. They count as
    // saved unless `unsaved` (hosts that are not what the file holds, such as those
    // salvaged from a damaged file): then nothing undone or redone makes them count as saved.
    void reset(HostList hosts, bool unsaved = false);
    // Takes hosts that stand for unsaved changes of the file at `path` (empty for a list
    // never saved), such as those brought back after the program ended without saving.
    void restore(HostList hosts, const QString& path);

    // --- Hosts ---

    // Appends the host; returns its index.
    int addHost(std::unique_ptr<HostRecord> host);
    // Appends all of them in one step named `stepName` (an import, say); returns the index
    // of the first. Refused, with nothing appended, when the hosts would pass 255.
    int appendHosts(HostList hosts, const QString& stepName);
    // Puts `hosts` in place of every host, in one step named `stepName` (a saved state
    // brought back); undone, the hosts before come back. The file name stays, and nothing
    // is written. Refused when the hosts would pass 255.
    bool replaceAllHosts(HostList hosts, const QString& stepName);
    // Replaces the host's block (texts, folder, flags); its lists stay.
    bool editHost(int index, const HostBlock& block);
    // Appends a whole copy of the host, lists included; returns the copy's index.
    int duplicateHost(int index);
    bool deleteHost(int index);
    // Takes the host out at `from` and puts it back so that it stands at `to`.
    bool moveHost(int from, int to);

    // --- Several hosts at once, each call one step ---
    // `rows` name hosts in any order; each must be a host, or nothing is done.

    // Deletes every host named, in a step named `stepName` (a cut), else "ホストの削除".
    bool deleteHosts(const QList<int>& rows, const QString& stepName = QString());
    // Puts the hosts in at `at` (0..count), in their order, in one step named `stepName`
    // (a paste, copies); returns `at`. Refused when the hosts would pass 255.
    int insertHosts(int at, HostList hosts, const QString& stepName);
    // Puts whole copies of the hosts, lists included, after the last of them, in their
    // order; returns the index of the first copy.
    int duplicateHosts(const QList<int>& rows);
    // Moves the hosts as a block onto the row `to`, as a drop there: below it when they
    // come from above, above it otherwise; their order stays.
    bool moveHosts(const QList<int>& rows, int to);
    // Moves each host `by` places (-1 or 1), their order and gaps kept; refused when the
    // first or last would leave the list.
    bool shiftHosts(const QList<int>& rows, int by);
    // Gives `change` each host to change, as one step named `stepName`: it may change the
    // host's block and, when `changesExts`, its extension settings, never its target
    // files. The block and extension settings before are kept for the undo.
    bool changeHosts(const QList<int>& rows, const std::function<void(HostRecord&)>& change,
                     bool changesExts, const QString& stepName);

    // --- Details of one host ---

    // Puts the field into the host's LocalDirectry, byte for byte. Calls with the same
    // `visit` (one stay of the user in the folder field, -1 for none) on the same host
    // merge into one step, so a typed word is undone at once.
    using LocalDirectryField = char[sizeof(HostBlock::LocalDirectry)];
    bool setLocalDirectry(int host, const LocalDirectryField& field, int visit);
    bool setAutoOpen(int host, std::uint8_t value);
    bool setTransMode(int host, std::uint8_t value);

    // --- Target files and extension settings of one host ---

    int addFile(int host, const FileEntry& entry);
    bool editFile(int host, int index, const FileEntry& entry);
    int duplicateFile(int host, int index);
    bool deleteFile(int host, int index);
    bool moveFile(int host, int from, int to);

    int addExt(int host, const ExtEntry& entry);
    bool editExt(int host, int index, const ExtEntry& entry);
    int duplicateExt(int host, int index);
    bool deleteExt(int host, int index);
    bool moveExt(int host, int from, int to);

    // The same for several entries of one host's list, each call one step.
    bool deleteFiles(int host, const QList<int>& rows, const QString& stepName = QString());
    int insertFiles(int host, int at, std::vector<FileEntry> entries, const QString& stepName);
    int duplicateFiles(int host, const QList<int>& rows);
    bool moveFiles(int host, const QList<int>& rows, int to);
    bool shiftFiles(int host, const QList<int>& rows, int by);

    bool deleteExts(int host, const QList<int>& rows, const QString& stepName = QString());
    int insertExts(int host, int at, std::vector<ExtEntry> entries, const QString& stepName);
    int duplicateExts(int host, const QList<int>& rows);
    bool moveExts(int host, const QList<int>& rows, int to);
    bool shiftExts(int host, const QList<int>& rows, int by);

signals:
    // Around every edit of a list; `aboutToEdit` while the list is still as it was.
    void aboutToEdit(const tpconf::HostDocument::ListEdit& edit);
    void edited(const tpconf::HostDocument::ListEdit& edit);
    // Around clear(), load() and reset(), which replace every host at once: views let go of
    // what they show before, and read the new hosts after.
    void aboutToReplaceHosts();
    void hostsReplaced();
    // After every step made, undone or redone, once its lists are edited.
    void changed(const tpconf::HostDocument::Change& change);

private:
    friend class DocumentStep;

    // No steps, and the current state the saved one.
    void clearHistory();
    // Records the step and makes it; it reports its change as one being made.
    void push(DocumentStep* step);
    void notify(Area area, int host, int row, const QList<int>& selected = {});
    // Replaces every host, the views told around it.
    void replaceHosts(HostList hosts);

    // The entry edits, alike for target files and extension settings.
    template <typename Entry>
    int appendEntry(const char* action, int host, const Entry& entry, int selectOnUndo);
    template <typename Entry> bool editEntry(int host, int index, const Entry& entry);
    template <typename Entry> int duplicateEntry(int host, int index);
    template <typename Entry> bool deleteEntry(int host, int index);
    template <typename Entry> bool moveEntry(int host, int from, int to);
    template <typename Entry>
    bool deleteEntries(int host, const QList<int>& rows, const QString& stepName);
    template <typename Entry>
    int insertEntries(int host, int at, std::vector<Entry> entries, const QString& stepName);
    template <typename Entry> int duplicateEntries(int host, const QList<int>& rows);
    template <typename Entry> bool moveEntries(int host, const QList<int>& rows, int to);
    template <typename Entry> bool shiftEntries(int host, const QList<int>& rows, int by);

    HostList hosts_;
    QString fileName_;
    int lastHostIndex_ = -1;
    QUndoStack* undoStack_;
    bool pushing_ = false;
};

} // namespace tpconf
