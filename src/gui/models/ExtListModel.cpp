/*
 * Turns the extension entry that the base class finds for a row into the text of one cell, decoded
 * from CP932 or chosen from a flag each time a view asks.
 */
#include "ExtListModel.h"

#include "Cp932.h"

#include <utility>

namespace tpconf {

ExtListModel::ExtListModel(const HostDocument& document,
                           std::function<QString(const QString&)> typeName, QObject* parent)
    : EntryListModel(document, HostDocument::Area::Exts, &HostRecord::Exts,
                     {QStringLiteral("拡張子"), QStringLiteral("ファイルの種類"),
                      QStringLiteral("モード"), QStringLiteral("文字コード変換")},
                     parent),
      typeName_(std::move(typeName)) {}

QVariant ExtListModel::data(const QModelIndex& index, int role) const {
    const ExtEntry* entry = entryAt(index);
    if (role != Qt::DisplayRole || !entry) {
        return QVariant();
    }
    switch (index.column()) {
    case ExtColumn:
        return Cp932::fromField(entry->ExtName);
    case TypeColumn:
        // The callback gets the decoded extension and runs at every request for this cell; an
        // empty one would throw std::bad_function_call.
        return typeName_(Cp932::fromField(entry->ExtName));
    case ModeColumn:
        // "BINARY" here; the transfer-mode box spells its entry "BAINARY".
        return entry->Binary != 0 ? QStringLiteral("BINARY") : QStringLiteral("ASCII");
    case ConversionColumn:
        // The stored flag is a negative: ConvOff 0 shows ON, any other value OFF.
        return entry->ConvOff != 0 ? QStringLiteral("OFF") : QStringLiteral("ON");
    default:
        return QVariant();
    }
}

} // namespace tpconf
