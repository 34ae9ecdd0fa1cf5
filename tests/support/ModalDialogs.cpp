/*
 * Lets a test act on a modal dialog while the code that opened it is blocked in exec(). A filter
 * on the application catches the dialog's Show event, and a zero timer then holds the test's
 * action back until events are processed again. Waiting watchers stand in one shared list, through
 * which they can be cancelled. RunDialog is built on these watchers, while ShowsDialog uses a
 * timer of its own and asks for the active modal widget.
 */
#include "ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QListView>
#include <QPointer>
#include <QTimer>

#include <QList>

namespace {

// Waits for a modal dialog to be shown, by watching the application's show events.
class ModalWatcher : public QObject {
public:
    // A child of the application, so one still waiting when a test ends goes with it.
    explicit ModalWatcher(std::function<void(QDialog*)> action)
        : QObject(qApp), action_(std::move(action)) {
        qApp->installEventFilter(this);
        giveUp_.setSingleShot(true);
        connect(&giveUp_, &QTimer::timeout, this, [this] {
            qWarning("OnNextModal: no modal dialog showed");
            finish();
        });
        giveUp_.start(5000);
    }

    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isWindow() || !dialog->isModal()) {
            return false;
        }
        // One watcher serves one dialog: with the filter gone, a second dialog opened by the
        // action is left to the next watcher.
        qApp->removeEventFilter(this);
        giveUp_.stop();
        // exec() shows the dialog before it starts its event loop; closing it any earlier
        // would leave that loop running for good.
        QPointer<QDialog> target(dialog);
        QTimer::singleShot(0, this, [this, target] {
            // Taken out first, because finish() hands the watcher over for deletion.
            auto action = std::move(action_);
            finish();
            // Null when the dialog was destroyed between its Show event and this timer.
            if (target) {
                action(target);
            }
        });
        return false;
    }

private:
    std::function<void(QDialog*)> action_;
    QTimer giveUp_;
};

QList<QPointer<ModalWatcher>>& pending() {
    // The application owns the watchers; a QPointer turns null when one is deleted, so no entry
    // dangles.
    static QList<QPointer<ModalWatcher>> watchers;
    return watchers;
}

void ModalWatcher::finish() {
    qApp->removeEventFilter(this);
    giveUp_.stop();
    pending().removeAll(this);
    deleteLater();
}

} // namespace

void OnNextModal(std::function<void(QDialog*)> action) {
    pending().append(new ModalWatcher(std::move(action)));
}

void CancelNextModal() {
    // A copy, because finish() removes entries from the shared list during the loop.
    const auto watchers = pending();
    for (ModalWatcher* watcher : watchers) {
        if (watcher) {
            watcher->finish();
        }
    }
    pending().clear();
}

bool RunDialog(const std::function<void()>& open, const std::function<void()>& fill) {
    bool shownAndClosed = false;
    bool shown = false;
    OnNextModal([&](QDialog* dialog) {
        shown = true;
        fill();
        // Read before reject(), so a dialog that had to be closed here counts as a failure.
        shownAndClosed = !dialog->isVisible();
        if (dialog->isVisible()) {
            dialog->reject();
        }
    });
    open();
    // The watcher's action refers to locals of this call, so one still waiting is dropped before
    // returning, along with any other waiting watcher.
    if (!shown) {
        CancelNextModal();
    }
    return shown && shownAndClosed;
}

bool RunDialog(QDialog* dialog, const std::function<void()>& fill) {
    return RunDialog([dialog] { dialog->exec(); }, fill);
}

bool ShowsDialog(const std::function<void()>& action) {
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            shown = true;
            dialog->reject();
        }
    });
    action();
    // When no dialog opened, the timer may still be due; it runs here, while `shown` exists.
    QCoreApplication::processEvents();
    return shown;
}

QStringList FileDialogListing(QDialog* dialog) {
    QStringList names;
    const auto* view = dialog ? dialog->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
    if (!view) {
        return names;
    }
    // Rows are counted under the view's root index, which is the folder on display, not the top of
    // the model.
    for (int r = 0; r < view->model()->rowCount(view->rootIndex()); ++r) {
        names << view->model()->index(r, 0, view->rootIndex()).data().toString();
    }
    names.sort();
    return names;
}
