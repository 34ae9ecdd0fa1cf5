#pragma once

#include "HostListDiff.h"

#include <QString>
#include <QStringList>

namespace tpconf {

// The names of fields and lists as the host dialog, the entry dialogs and the main window
// label them, so that a reported change reads as the place where it is made.
class HostFieldWords {
public:
    // The host's fields in `fields` (HostField bits), in the dialog's order.
    static QStringList hostFields(unsigned fields);
    // The fields (EntryField bits) of a target file or an extension.
    static QStringList entryFields(HostListPart part, unsigned fields);
    // "対象ファイル" or "拡張子".
    static QString partName(HostListPart part);
    // A text field as the screen shows it.
    template <std::size_t N> static QString text(const char (&field)[N]);
};

} // namespace tpconf

#include "Cp932.h"

template <std::size_t N> QString tpconf::HostFieldWords::text(const char (&field)[N]) {
    return Cp932::fromField(field);
}
