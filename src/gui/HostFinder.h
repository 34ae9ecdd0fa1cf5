#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;
class THostFind;

namespace tpconf {

class HostDocument;
class HostSearch;

// Finding a host by a text in its name, host name or user ID: the find box and the search
// behind it. A find only says which host it found (`hostFound`); whoever shows hosts shows
// it. It changes nothing in the hosts and is no step.
class HostFinder : public QObject {
    Q_OBJECT

public:
    // Where a find starts: the first host found, or the one after or before the host shown,
    // going round past either end of the list.
    enum class From { First, Next, Previous };

    // `shownHost` tells the host shown now (-1 for none), from which next and previous go.
    // The box is a window of its own over `owner`.
    HostFinder(const HostDocument& document, std::function<int()> shownHost, QWidget* owner);
    ~HostFinder() override;

    // Finds the host for `text`, taken from there, says it with `hostFound`, and returns
    // what the box says of it: "N 件中 M 件目", "見つかりません", or nothing for an empty
    // text.
    QString find(const QString& text, From from);

    // Opens the box with its text ready to be typed over; the first time at `firstPlace`
    // (global), from then on where it was left.
    void open(const QPoint& firstPlace);
    // Finds again with the box's text, showing what it found in the box; false, with
    // nothing done, when the box has no text yet.
    bool findAgain(From from);

    // The find box, once it has been opened.
    THostFind* box() const;

signals:
    void hostFound(int index);

private:
    void findFromBox(const QString& text, From from);

    const HostDocument& document_;
    std::function<int()> shownHost_;
    QWidget* owner_;
    HostSearch* search_ = nullptr;
    QPointer<THostFind> box_;
};

} // namespace tpconf
