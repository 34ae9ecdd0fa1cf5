#pragma once

#include "EntryListModel.h"

#include <functional>

namespace tpconf {

// The extension settings of one host: the extension, the desktop's name for its file
// type, the transfer mode and the character-code conversion.
class ExtListModel : public EntryListModel<ExtEntry> {
    Q_OBJECT

public:
    // `typeName` gives the type name shown for an extension text.
    ExtListModel(const HostDocument& document, std::function<QString(const QString&)> typeName,
                 QObject* parent = nullptr);

    enum Column { ExtColumn, TypeColumn, ModeColumn, ConversionColumn };

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::function<QString(const QString&)> typeName_;
};

} // namespace tpconf
