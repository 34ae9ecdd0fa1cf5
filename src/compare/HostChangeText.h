#pragma once

#include "HostListDiff.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace tpconf {

// The changes between two host lists in the user's words, one line each:
//   追加: Charlie
//   削除: Delta
//   変更: Bravo（パスワード、初期ディレクトリー）
//   並び順: Bravo 2 → 1
//   対象ファイル 追加: Alpha「日報.txt」
//   拡張子 変更: Alpha「txt」（モード）
// A password is only named as a changed field, unless revealing is asked for; then it is
// given as old → new.
class HostChangeText {
public:
    static QString line(const HostChange& change, const HostList& older, const HostList& newer,
                        bool revealPasswords);
    static QStringList lines(const std::vector<HostChange>& changes, const HostList& older,
                             const HostList& newer, bool revealPasswords);
    // "追加 1・削除 2・変更 3": hosts added, removed and otherwise changed (each counted once).
    static QString summary(const std::vector<HostChange>& changes);
    // The host a change is about: the newer list's, or the older's for a removal.
    static const HostRecord& host(const HostChange& change, const HostList& older,
                                  const HostList& newer);
    // The name of the entry a change of target files or extensions is about.
    static QString entryName(const HostChange& change, const HostList& older,
                             const HostList& newer);
};

} // namespace tpconf
