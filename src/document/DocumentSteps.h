#pragma once

#include "HostDocument.h"

#include <QString>
#include <QUndoCommand>

namespace tpconf {

// One undoable step of a HostDocument. Each step keeps exactly what it needs to go back
// and forth: the block or entry before and after, or the item taken out. Undo and redo
// report their change, so that the views show the host and row the step worked on.
class DocumentStep : public QUndoCommand {
public:
    DocumentStep(HostDocument& document, const QString& text)
        : QUndoCommand(text), document_(document) {}

    // Whether the step counts as an unsaved change (see HostDocument::isModified).
    bool modifies() const { return modifies_; }

protected:
    using ListEdit = HostDocument::ListEdit;
    using Kind = HostDocument::ListEdit::Kind;

    // Edits a list: `make` changes it as `edit` says, and the views hear of it before and
    // after.
    template <typename Make> void edit(const ListEdit& edit, Make&& make) {
        emit document_.aboutToEdit(edit);
        make();
        emit document_.edited(edit);
    }

    HostList& hosts() { return document_.hosts_; }
    // The host shown when the step was made, to go back to when what it made is gone.
    int shownHost() const { return document_.lastHostIndex_; }
    void notify(HostDocument::Area area, int host, int row = -1, const QList<int>& selected = {}) {
        document_.notify(area, host, row, selected);
    }
    // A step on several rows of the hosts (`host` -1) or of one host's list: `current` is
    // the row to show, `selected` all the rows to select.
    void notifyRows(HostDocument::Area area, int host, int current, const QList<int>& selected) {
        if (area == HostDocument::Area::Hosts) {
            notify(area, current, -1, selected);
        } else {
            notify(area, host, current, selected);
        }
    }

    HostDocument& document_;
    bool modifies_ = true;
};

// The step names, as the Edit menu shows them after "元に戻す" and "やり直し".
namespace StepName {
inline QString of(const char* subject, const char* action) {
    return QString::fromUtf8(subject) + QString::fromUtf8(action);
}
constexpr const char* kHost = "ホスト";
constexpr const char* kFile = "ファイル";
constexpr const char* kExt = "拡張子";
constexpr const char* kAdd = "の追加";
constexpr const char* kEdit = "の編集";
constexpr const char* kDuplicate = "の複製";
constexpr const char* kDelete = "の削除";
constexpr const char* kMove = "の移動";
constexpr const char* kPaste = "の貼り付け";
constexpr const char* kCut = "の切り取り";
constexpr const char* kBulkChange = "の一括変更";
constexpr const char* kLocalDirectry = "ファイル保存フォルダーの変更";
constexpr const char* kAutoOpen = "自動的に開く設定の変更";
constexpr const char* kTransMode = "標準の転送モードの変更";
} // namespace StepName

} // namespace tpconf
