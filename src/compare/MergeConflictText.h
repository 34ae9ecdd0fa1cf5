#pragma once

#include "HostListMerge.h"

#include <QString>

namespace tpconf {

// A merge conflict in the user's words, by host and field, never with a value (so never a
// password):
//   衝突: Bravo（パスワード）: 両方で違う変更をしました。こちらの値を残します。
class MergeConflictText {
public:
    static QString line(const MergeConflict& conflict);
};

} // namespace tpconf
