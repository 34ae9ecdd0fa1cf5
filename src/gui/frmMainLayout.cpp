// The splash at start and the layout settings file: where the main window and the three
// entry dialogs stand and how wide the eight list columns are, from one run to the next.
#include "EXTEdit.h"
#include "FileEdit.h"
#include "HostEdit.h"
#include "LayoutSettingsFile.h"
#include "Platform.h"
#include "ProgramFolder.h"
#include "ReportListView.h"
#include "WindowPlacement.h"
#include "frmLogo.h"
#include "frmMain.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWindow>

using tpconf::LayoutSettings;

namespace {

// The list views and where their column widths lie in the settings.
struct ListColumns {
    const char* name;
    int count;
    int firstIndex;
};
constexpr ListColumns kListColumns[] = {
    {"ListViewHost", 3, LayoutSettings::HostColumn0},
    {"ListViewFile", 1, LayoutSettings::FileColumn0},
    {"ListViewEXT", 4, LayoutSettings::ExtColumn0},
};

ReportListView* listView(const TfrmMain* main, const char* name) {
    return main->findChild<ReportListView*>(QString::fromLatin1(name));
}

// The position, designed or saved, is the corner of the window's frame, as pos() reports
// it at the close. Before a window is first shown its frame is not known, and when its
// native window was already created (the splash, a child of the main window, creates it)
// or its size changes as it is shown (the main window's layout fixes its size then), Qt
// puts the client area at that point instead: the window would creep by its frame at
// every start. So, as the window is first shown, its native window is told the size and
// that the point is the frame's corner.
class FrameCornerOnFirstShow : public QObject {
public:
    explicit FrameCornerOnFirstShow(QWidget* window) : QObject(window) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Show) {
            auto* window = static_cast<QWidget*>(watched);
            if (QWindow* handle = window->windowHandle()) {
                handle->resize(window->size());
                handle->setFramePosition(window->pos());
            }
            window->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

int value(const LayoutSettings& settings, int index) {
    return settings.values[static_cast<std::size_t>(index)];
}

void store(LayoutSettings& settings, int index, int v) {
    settings.values[static_cast<std::size_t>(index)] = LayoutSettings::fromInt(v);
}

} // namespace

void TfrmMain::ShowSplash() {
    if (TfrmLogo::DisplayMs <= 0) {
        return;
    }
    splash_ = new TfrmLogo(this);
    // Modal from the start, as it is while the window waits for it.
    splash_->setWindowModality(Qt::ApplicationModal);
    splash_->show();
    // Have it drawn now: building the controls keeps the event loop away for a while.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmMain::WaitForSplash() {
    // A splash whose time ran out while it was being drawn has closed already; showing
    // it modally again would wait for a timer that has fired.
    if (splash_ && splash_->isVisible()) {
        splash_->exec();
    }
    // It frees itself as it closes, but only once an event loop gets round to it; the
    // splash is to be gone when creation goes on.
    delete splash_.data();
}

void TfrmMain::ReadLayoutSettings() {
    new FrameCornerOnFirstShow(this);
    const tpconf::LayoutSettingsFile file(tpconf::ProgramFolder::path());
    QString error;
    if (!file.read(LayoutSettings, &error)) {
        // No file: the designed position and widths stay. A pipe or a device of that name
        // is left aside, and the user is told why the layout was not restored.
        if (!error.isEmpty()) {
            tpconf::ShowMessage(error);
        }
        return;
    }
    tpconf::PlaceWindow(this, LayoutSettings, LayoutSettings::MainLeft, LayoutSettings::MainTop);
    for (const ListColumns& list : kListColumns) {
        ReportListView* view = listView(this, list.name);
        if (!view) {
            continue;
        }
        // A negative width leaves the column as it is. The widths are those at the
        // designed size, which the window opens at.
        QList<int> widths;
        for (int column = 0; column < list.count; ++column) {
            widths << value(LayoutSettings, list.firstIndex + column);
        }
        view->setColumnWidths(widths);
    }
}

void TfrmMain::WriteLayoutSettings() {
    store(LayoutSettings, LayoutSettings::MainLeft, x());
    store(LayoutSettings, LayoutSettings::MainTop, y());
    const struct {
        QWidget* dialog;
        int left;
        int top;
    } dialogs[] = {
        {HostEdit, LayoutSettings::HostEditLeft, LayoutSettings::HostEditTop},
        {FileEdit, LayoutSettings::FileEditLeft, LayoutSettings::FileEditTop},
        {EXTEdit, LayoutSettings::ExtEditLeft, LayoutSettings::ExtEditTop},
    };
    for (const auto& d : dialogs) {
        if (d.dialog) {
            store(LayoutSettings, d.left, d.dialog->x());
            store(LayoutSettings, d.top, d.dialog->y());
        }
    }
    // The widths at the designed size: a maximised window's wider columns are not kept,
    // so the next run, at the designed size, shows the columns as the user left them there.
    for (const ListColumns& list : kListColumns) {
        const ReportListView* view = listView(this, list.name);
        const QList<int> widths = view ? view->designedColumnWidths() : QList<int>();
        for (int column = 0; column < list.count && column < widths.size(); ++column) {
            store(LayoutSettings, list.firstIndex + column, widths[column]);
        }
    }
    // Nothing is reported when the file cannot be written; the next run finds the old one.
    tpconf::LayoutSettingsFile(tpconf::ProgramFolder::path()).write(LayoutSettings);
}
