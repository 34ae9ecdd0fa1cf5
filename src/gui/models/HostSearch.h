#pragma once

#include "HostDocument.h"

#include <QList>
#include <QObject>
#include <QString>

namespace tpconf {

// Finds the document's hosts by a text the user types: a host is found when its name,
// host name or user ID contains the text, whatever the case and the width of the
// characters ("ＦＴＰ" finds "ftp", half-width katakana find full-width). Both sides are
// compared in Unicode's compatibility form (NFKC) with case folding, as Qt gives them.
//
// A find runs at every keystroke. The hosts' texts are decoded and folded once, at the
// first find after the hosts changed, and kept for the next finds.
class HostSearch : public QObject {
    Q_OBJECT

public:
    explicit HostSearch(const HostDocument& document, QObject* parent = nullptr);

    // The indices of every host found, in list order; none for an empty text.
    QList<int> find(const QString& text);

    // The form in which texts are compared.
    static QString folded(const QString& text);

private:
    const HostDocument& document_;
    // Name, host name and user ID of every host in turn, folded; empty until a find needs
    // them after the hosts changed.
    QList<QString> texts_;
};

} // namespace tpconf
