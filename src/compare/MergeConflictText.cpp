/*
 * Turns one merge conflict into a single Japanese sentence for the user. The subject is built
 * first, from the host name alone or from list name, host and entry; the conflict's kind then
 * picks the sentence, which also says which side's version stays.
 */
#include "MergeConflictText.h"

#include "Cp932.h"
#include "HostFieldWords.h"

namespace tpconf {

QString MergeConflictText::line(const MergeConflict& conflict) {
    const QString host = Cp932::decode(conflict.host);
    QString what;
    if (conflict.part == HostListPart::Hosts) {
        what = host;
    } else {
        // The three-argument arg() fills its places in one pass, so a percent sign and digit
        // inside a host or entry name is not taken for a place marker.
        what =
            QStringLiteral("%1 %2「%3」")
                .arg(HostFieldWords::partName(conflict.part), host, Cp932::decode(conflict.entry));
    }
    switch (conflict.kind) {
    case MergeConflict::Kind::Fields: {
        const QStringList fields =
            conflict.part == HostListPart::Hosts
                ? HostFieldWords::hostFields(conflict.fields)
                : HostFieldWords::entryFields(conflict.part, conflict.fields);
        return QStringLiteral("衝突: %1（%2）: 両方で違う変更をしました。こちらの値を残します。")
            .arg(what, fields.join(QStringLiteral("、")));
    }
    case MergeConflict::Kind::ChangedAndRemoved:
        return QStringLiteral(
                   "衝突: %1: こちらで変更し、相手側で削除しました。こちらの変更を残します。")
            .arg(what);
    case MergeConflict::Kind::RemovedAndChanged:
        return QStringLiteral(
                   "衝突: %1: こちらで削除し、相手側で変更しました。削除のままにします。")
            .arg(what);
    case MergeConflict::Kind::AddedDifferently:
        return QStringLiteral("衝突: %1: 両方で違う内容で追加しました。こちらの内容を残します。")
            .arg(what);
    case MergeConflict::Kind::Order:
        return QStringLiteral(
                   "衝突: 並び順 %1: 両方で違う場所に移しました。こちらの並び順を残します。")
            .arg(what);
    // Worded after the switch, since it concerns a whole list and a count, not the one entry named
    // in `what`.
    case MergeConflict::Kind::TooMany:
        break;
    }
    const QString list =
        conflict.part == HostListPart::Hosts
            ? QStringLiteral("ホスト")
            : QStringLiteral("%1 %2").arg(HostFieldWords::partName(conflict.part), host);
    return QStringLiteral("衝突: %1が 255 件を超えるため、相手側で追加した %2 件を取り込みません。")
        .arg(list)
        .arg(conflict.leftOut);
}

} // namespace tpconf
