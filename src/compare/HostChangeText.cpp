/*
 * Turns the records of a host list comparison into Japanese lines for the user. A HostChange
 * carries only indices and field bits, so names and passwords are looked up in the two lists;
 * older and newer must be the same lists, unaltered, that the changes were computed from. lines
 * calls line for each change and keeps their order, while summary counts from the records alone.
 */
#include "HostChangeText.h"

#include "HostFieldWords.h"

#include <set>

namespace tpconf {

namespace {

// Moved leaves the switch to reach the final return, so the function has a result for any value.
QString KindWord(HostChange::Kind kind) {
    switch (kind) {
    case HostChange::Kind::Added:
        return QStringLiteral("追加");
    case HostChange::Kind::Removed:
        return QStringLiteral("削除");
    case HostChange::Kind::Changed:
        return QStringLiteral("変更");
    case HostChange::Kind::Moved:
        break;
    }
    return QStringLiteral("並び順");
}

// Indices count from 0 and the screen from 1: a move from 1 to 0 reads " 2 → 1".
QString Move(int from, int to) {
    return QStringLiteral(" %1 → %2").arg(from + 1).arg(to + 1);
}

} // namespace

// A negative hostNew means the host is not in the newer list. The result refers into one of the
// two lists, so it is valid only as long as that list is.
const HostRecord& HostChangeText::host(const HostChange& change, const HostList& older,
                                       const HostList& newer) {
    return change.hostNew >= 0 ? newer[change.hostNew] : older[change.hostOld];
}

QString HostChangeText::entryName(const HostChange& change, const HostList& older,
                                  const HostList& newer) {
    // Decided by the entry, not the host: an extension removed from a host that still exists has
    // entryNew below 0, so its name must come from the older record, although host() returns the
    // newer one.
    const bool fromOlder = change.entryNew < 0;
    const HostRecord& record = fromOlder ? older[change.hostOld] : newer[change.hostNew];
    const int index = fromOlder ? change.entryOld : change.entryNew;
    return change.part == HostListPart::Files ? HostFieldWords::text(record.Files[index].FileName)
                                              : HostFieldWords::text(record.Exts[index].ExtName);
}

QString HostChangeText::line(const HostChange& change, const HostList& older, const HostList& newer,
                             bool revealPasswords) {
    const QString name = HostFieldWords::text(host(change, older, newer).Name);
    if (change.part != HostListPart::Hosts) {
        // One arg call with all four texts replaces the markers in a single pass, so a host named
        // "%4" is shown as it is and not filled in.
        QString text = QStringLiteral("%1 %2: %3「%4」")
                           .arg(HostFieldWords::partName(change.part), KindWord(change.kind), name,
                                entryName(change, older, newer));
        if (change.kind == HostChange::Kind::Moved) {
            // These are positions within the host's own file or extension list, not host
            // positions.
            text += Move(change.entryOld, change.entryNew);
        } else if (change.kind == HostChange::Kind::Changed) {
            text += QStringLiteral("（%1）").arg(
                HostFieldWords::entryFields(change.part, change.fields).join(QStringLiteral("、")));
        }
        return text;
    }
    QString text = QStringLiteral("%1: %2").arg(KindWord(change.kind), name);
    if (change.kind == HostChange::Kind::Moved) {
        return text + Move(change.hostOld, change.hostNew);
    }
    // Only Added and Removed return here, and for them the name says it all. The code below reads
    // both lists and so needs hostOld and hostNew to be valid.
    if (change.kind != HostChange::Kind::Changed) {
        return text;
    }
    QStringList fields = HostFieldWords::hostFields(change.fields);
    if (revealPasswords && (change.fields & kHostPassword)) {
        const QString password = HostFieldWords::hostFields(kHostPassword).first();
        // The list holds only the changed fields, so the password's place varies: with name and
        // password changed it is 1, with the password alone 0. It is always found, because its bit
        // was tested above.
        const int at = static_cast<int>(fields.indexOf(password));
        fields[at] = QStringLiteral("%1: %2 → %3")
                         .arg(password, HostFieldWords::text(older[change.hostOld].Password),
                              HostFieldWords::text(newer[change.hostNew].Password));
    }
    return text + QStringLiteral("（%1）").arg(fields.join(QStringLiteral("、")));
}

QStringList HostChangeText::lines(const std::vector<HostChange>& changes, const HostList& older,
                                  const HostList& newer, bool revealPasswords) {
    QStringList lines;
    lines.reserve(static_cast<qsizetype>(changes.size()));
    for (const HostChange& change : changes) {
        lines << line(change, older, newer, revealPasswords);
    }
    return lines;
}

QString HostChangeText::summary(const std::vector<HostChange>& changes) {
    int added = 0;
    int removed = 0;
    std::set<int> changed;
    for (const HostChange& change : changes) {
        if (change.part == HostListPart::Hosts && change.kind == HostChange::Kind::Added) {
            ++added;
        } else if (change.part == HostListPart::Hosts && change.kind == HostChange::Kind::Removed) {
            ++removed;
        } else {
            // Moves and entry changes land here too. A host at new index 4 that was renamed, moved
            // and given a file produces three changes but a single set element, so it counts once.
            changed.insert(change.hostNew);
        }
    }
    return QStringLiteral("追加 %1・削除 %2・変更 %3").arg(added).arg(removed).arg(changed.size());
}

} // namespace tpconf
