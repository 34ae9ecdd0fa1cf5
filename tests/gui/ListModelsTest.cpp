// The three list models against the document: each step, its undo and its redo reach
// the views as exactly the rows they touch, and afterwards every row reads what a fresh
// read of the document gives.
#include "ExtListModel.h"
#include "FileListModel.h"
#include "HostListModel.h"
#include "MainWindowDriver.h"
#include "TestHosts.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QTest>
#include <QUndoStack>

#include <algorithm>
#include <functional>
#include <memory>

using tpconf::ExtEntry;
using tpconf::FileEntry;
using tpconf::HostDocument;
using tpconf::HostList;
using tpconf::HostRecord;

namespace {

QString TypeOf(const QString& extension) {
    return QStringLiteral("type of ") + extension;
}

FileEntry File(const QString& name) {
    FileEntry entry{};
    TestHosts::store(entry.FileName, name);
    return entry;
}

ExtEntry Ext(const QString& name) {
    ExtEntry entry{};
    TestHosts::store(entry.ExtName, name);
    entry.Binary = 1;
    return entry;
}

HostList Hosts(const QStringList& names) {
    HostList hosts;
    for (const QString& name : names) {
        auto host = TestHosts::make(name, name + QStringLiteral(".example.jp"), name + "-u");
        TestHosts::addFiles(*host, {name + "1", name + "2", name + "3"});
        hosts.append(std::move(host));
    }
    return hosts;
}

// What each model told its views, one line per signal: rows inserted "+first..last",
// removed "-first..last", moved "from>before" (Qt counts the place before the move),
// changed "~row", and "reset".
class Signals {
public:
    void watch(QAbstractItemModel* model, const QString& name) {
        QObject::connect(model, &QAbstractItemModel::rowsInserted, &context_,
                         [=](const QModelIndex&, int first, int last) {
                             seen_ << QStringLiteral("%1 +%2..%3").arg(name).arg(first).arg(last);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, &context_,
                         [=](const QModelIndex&, int first, int last) {
                             seen_ << QStringLiteral("%1 -%2..%3").arg(name).arg(first).arg(last);
                         });
        QObject::connect(model, &QAbstractItemModel::rowsMoved, &context_,
                         [=](const QModelIndex&, int first, int, const QModelIndex&, int before) {
                             seen_ << QStringLiteral("%1 %2>%3").arg(name).arg(first).arg(before);
                         });
        QObject::connect(model, &QAbstractItemModel::dataChanged, &context_,
                         [=](const QModelIndex& from, const QModelIndex& to) {
                             // A changed row is changed whole.
                             QCOMPARE(from.column(), 0);
                             QCOMPARE(to.column(), model->columnCount() - 1);
                             for (int row = from.row(); row <= to.row(); ++row) {
                                 seen_ << QStringLiteral("%1 ~%2").arg(name).arg(row);
                             }
                         });
        QObject::connect(model, &QAbstractItemModel::modelReset, &context_,
                         [=] { seen_ << name + QStringLiteral(" reset"); });
    }

    // What was told since the last call, in order.
    QStringList take() {
        QStringList seen = seen_;
        seen_.clear();
        return seen;
    }

private:
    QStringList seen_;
    // The watching ends with this object, which may go before the models.
    QObject context_;
};

// Every cell of the model, row by row, joined by "|".
QStringList Rows(const QAbstractItemModel& model) {
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            cells << model.index(r, c).data().toString();
        }
        rows << cells.join('|');
    }
    return rows;
}

// The same, read afresh from the records.
QStringList HostRows(const HostList& hosts) {
    QStringList rows;
    for (int i = 0; i < hosts.count(); ++i) {
        rows << QStringList{TestHosts::text(hosts[i].Name), TestHosts::text(hosts[i].Host),
                            TestHosts::text(hosts[i].UserID)}
                    .join('|');
    }
    return rows;
}

QStringList FileRows(const tpconf::FileList* list) {
    QStringList rows;
    for (int i = 0; list && i < list->count(); ++i) {
        rows << TestHosts::text((*list)[i].FileName);
    }
    return rows;
}

QStringList ExtRows(const tpconf::ExtList* list) {
    QStringList rows;
    for (int i = 0; list && i < list->count(); ++i) {
        const ExtEntry& e = (*list)[i];
        const QString name = TestHosts::text(e.ExtName);
        rows << QStringList{name, TypeOf(name), e.Binary ? "BINARY" : "ASCII",
                            e.ConvOff ? "OFF" : "ON"}
                    .join('|');
    }
    return rows;
}

// Whether the list is one of the document's hosts' lists; a model that shows a list must
// never show one of a host that is gone.
template <typename List> bool InDocument(const HostDocument& document, const List* list) {
    for (int i = 0; i < document.hosts().count(); ++i) {
        if (static_cast<const void*>(&document.hosts()[i].Files) == list ||
            static_cast<const void*>(&document.hosts()[i].Exts) == list) {
            return true;
        }
    }
    return false;
}

// Hosts A, B and C, each with three target files and the 21 default extensions; the
// models show B's lists, as the window does when B is shown.
struct Models {
    HostDocument document;
    tpconf::HostListModel hosts{document};
    tpconf::FileListModel files{document};
    tpconf::ExtListModel exts{document, TypeOf};
    QAbstractItemModelTester hostsTester{&hosts,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester filesTester{&files,
                                         QAbstractItemModelTester::FailureReportingMode::QtTest};
    QAbstractItemModelTester extsTester{&exts,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest};
    Signals told;

    Models() {
        document.reset(Hosts({"A", "B", "C"}));
        showHost(1);
        told.watch(&hosts, "hosts");
        told.watch(&files, "files");
        told.watch(&exts, "exts");
    }

    void showHost(int index) {
        files.show(&document.hosts()[index].Files);
        exts.show(&document.hosts()[index].Exts);
    }

    // Every row as a fresh read gives it, and no list shown that is not the document's.
    void checkRows() const {
        QCOMPARE(Rows(hosts), HostRows(document.hosts()));
        QCOMPARE(Rows(files), FileRows(files.shown()));
        QCOMPARE(Rows(exts), ExtRows(exts.shown()));
        QVERIFY(!files.shown() || InDocument(document, files.shown()));
        QVERIFY(!exts.shown() || InDocument(document, exts.shown()));
    }
};

tpconf::HostBlock Renamed(const HostDocument& document, int index) {
    tpconf::HostBlock block = document.hosts()[index].block();
    TestHosts::store(block.Name, QStringLiteral("改名"));
    return block;
}

tpconf::HostDocument::LocalDirectryField& Folder() {
    static tpconf::HostDocument::LocalDirectryField field{};
    TestHosts::store(field, QStringLiteral("/new"));
    return field;
}

struct Step {
    const char* name;
    std::function<bool(HostDocument&)> make;
    QStringList told;       // when made, and again when redone
    QStringList toldOnUndo; // when undone
};

bool Made(int index) {
    return index >= 0;
}

const Step kSteps[] = {
    {"add host",
     [](HostDocument& d) { return Made(d.addHost(TestHosts::make("N"))); },
     {"hosts +3..3"},
     {"hosts -3..3"}},
    {"append hosts",
     [](HostDocument& d) {
         return Made(d.appendHosts(Hosts({"X", "Y"}), "取り込み"));
     },
     {"hosts +3..4"},
     {"hosts -3..4"}},
    {"edit host",
     [](HostDocument& d) { return d.editHost(1, Renamed(d, 1)); },
     {"hosts ~1"},
     {"hosts ~1"}},
    {"duplicate host",
     [](HostDocument& d) { return Made(d.duplicateHost(0)); },
     {"hosts +3..3"},
     {"hosts -3..3"}},
    // The lists of a host that goes are let go of before it goes.
    {"delete the shown host",
     [](HostDocument& d) { return d.deleteHost(1); },
     {"exts reset", "files reset", "hosts -1..1"},
     {"hosts +1..1"}},
    {"delete another host",
     [](HostDocument& d) { return d.deleteHost(0); },
     {"hosts -0..0"},
     {"hosts +0..0"}},
    {"move host down",
     [](HostDocument& d) { return d.moveHost(0, 2); },
     {"hosts 0>3"},
     {"hosts 2>0"}},
    {"move host up",
     [](HostDocument& d) { return d.moveHost(2, 1); },
     {"hosts 2>1"},
     {"hosts 1>3"}},
    {"host onto its own row", [](HostDocument& d) { return d.moveHost(1, 1); }, {}, {}},
    {"folder",
     [](HostDocument& d) { return d.setLocalDirectry(1, Folder(), -1); },
     {"hosts ~1"},
     {"hosts ~1"}},
    {"open-after-download",
     [](HostDocument& d) { return d.setAutoOpen(1, 1); },
     {"hosts ~1"},
     {"hosts ~1"}},
    {"transfer mode",
     [](HostDocument& d) { return d.setTransMode(1, 1); },
     {"hosts ~1"},
     {"hosts ~1"}},
    {"add file",
     [](HostDocument& d) { return Made(d.addFile(1, File("new"))); },
     {"files +3..3"},
     {"files -3..3"}},
    {"add a file to another host",
     [](HostDocument& d) { return Made(d.addFile(0, File("new"))); },
     {},
     {}},
    {"edit file",
     [](HostDocument& d) { return d.editFile(1, 1, File("改名")); },
     {"files ~1"},
     {"files ~1"}},
    {"duplicate file",
     [](HostDocument& d) { return Made(d.duplicateFile(1, 0)); },
     {"files +3..3"},
     {"files -3..3"}},
    {"delete file",
     [](HostDocument& d) { return d.deleteFile(1, 1); },
     {"files -1..1"},
     {"files +1..1"}},
    {"move file down",
     [](HostDocument& d) { return d.moveFile(1, 0, 2); },
     {"files 0>3"},
     {"files 2>0"}},
    {"move file up",
     [](HostDocument& d) { return d.moveFile(1, 1, 0); },
     {"files 1>0"},
     {"files 0>2"}},
    {"add extension",
     [](HostDocument& d) { return Made(d.addExt(1, Ext("lzh"))); },
     {"exts +21..21"},
     {"exts -21..21"}},
    {"edit extension",
     [](HostDocument& d) { return d.editExt(1, 3, Ext("HTML")); },
     {"exts ~3"},
     {"exts ~3"}},
    {"duplicate extension",
     [](HostDocument& d) { return Made(d.duplicateExt(1, 5)); },
     {"exts +21..21"},
     {"exts -21..21"}},
    {"delete extension",
     [](HostDocument& d) { return d.deleteExt(1, 0); },
     {"exts -0..0"},
     {"exts +0..0"}},
    {"move extension",
     [](HostDocument& d) { return d.moveExt(1, 20, 1); },
     {"exts 20>1"},
     {"exts 1>21"}},
    {"delete an extension of another host",
     [](HostDocument& d) { return d.deleteExt(2, 0); },
     {},
     {}},
};

QStringList Sorted(QStringList list) {
    std::sort(list.begin(), list.end());
    return list;
}

} // namespace

class ListModelsTest : public QObject {
    Q_OBJECT

private slots:
    void everyStepAndItsUndoTouchOnlyTheirRows_data() {
        QTest::addColumn<int>("step");
        for (int i = 0; i < static_cast<int>(std::size(kSteps)); ++i) {
            QTest::newRow(kSteps[i].name) << i;
        }
    }
    void everyStepAndItsUndoTouchOnlyTheirRows() {
        QFETCH(int, step);
        const Step& s = kSteps[step];
        Models m;
        m.checkRows();

        QVERIFY(s.make(m.document));
        QCOMPARE(Sorted(m.told.take()), Sorted(s.told));
        m.checkRows();

        m.document.undoStack()->undo();
        QCOMPARE(Sorted(m.told.take()), Sorted(s.toldOnUndo));
        m.checkRows();

        // The lists shown again as at the start (a deleted host's were let go of).
        m.showHost(1);
        m.told.take();
        m.document.undoStack()->redo();
        QCOMPARE(Sorted(m.told.take()), Sorted(s.told));
        m.checkRows();
    }

    void replacingTheHostsResetsEveryList() {
        Models m;
        QVERIFY(m.document.moveFile(1, 0, 1)); // a step the replacement drops
        m.told.take();

        m.document.reset(Hosts({"P", "Q"}));
        QCOMPARE(Sorted(m.told.take()), (QStringList{"exts reset", "files reset", "hosts reset"}));
        QVERIFY(!m.files.shown());
        QVERIFY(!m.exts.shown());
        m.checkRows();

        m.document.clear();
        QCOMPARE(Sorted(m.told.take()), QStringList{"hosts reset"});
        m.checkRows();
    }

    void showingAnotherHostIsOneResetAndTheSameListNone() {
        Models m;
        m.showHost(1);
        QCOMPARE(m.told.take(), QStringList());
        m.showHost(2);
        QCOMPARE(m.told.take(), (QStringList{"files reset", "exts reset"}));
        m.checkRows();
    }

    // In the window: switching hosts resets the two entry lists once and leaves the host
    // list alone; an undo in a long list touches the rows it moves.
    void theWindowPassesOnOnlyWhatChanged() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"A", "B", "C"});
        MainWindowDriver::clickRow(w.hosts, 0);
        Signals told;
        told.watch(w.hosts->model(), "hosts");
        told.watch(w.files->model(), "files");
        told.watch(w.exts->model(), "exts");

        MainWindowDriver::clickRow(w.hosts, 2);
        QCOMPARE(told.take(), (QStringList{"files reset", "exts reset"}));

        w.main->ListViewHostEndDrag(w.hosts, 4, MainWindowDriver::rowCenter(w.hosts, 0).y());
        QCOMPARE(told.take(), QStringList{"hosts 2>0"});
        QCOMPARE(w.main->SelectedHostIndex(), 0);
        w.main->Undo1Click();
        QCOMPARE(told.take(), QStringList{"hosts 0>3"});
        QCOMPARE(w.main->SelectedHostIndex(), 2);
        QCOMPARE(MainWindowDriver::column(w.hosts), (QStringList{"A", "B", "C"}));
    }

    // A screen reader reads each list by its name and each cell by its text.
    void listsAndCellsHaveAccessibleNames() {
        MainWindowDriver w;
        TestHosts::add(w.main, {"社内"});
        MainWindowDriver::clickRow(w.hosts, 0);
        const struct {
            ReportListView* view;
            QString name;
            QString firstCell;
        } lists[] = {
            {w.hosts, QStringLiteral("現在の登録ホスト"), QStringLiteral("社内")},
            {w.exts, QStringLiteral("拡張子設定"), QStringLiteral("txt")},
        };
        for (const auto& l : lists) {
            QAccessibleInterface* list = QAccessible::queryAccessibleInterface(l.view);
            QVERIFY(list);
            QCOMPARE(list->text(QAccessible::Name), l.name);
            QAccessibleTableInterface* table = list->tableInterface();
            QVERIFY(table);
            QCOMPARE(table->rowCount(), l.view->rowCount());
            QCOMPARE(table->cellAt(0, 0)->text(QAccessible::Name), l.firstCell);
        }
        QCOMPARE(QAccessible::queryAccessibleInterface(w.files)->text(QAccessible::Name),
                 QStringLiteral("ダウンロード対象ファイル"));
    }
};

QTEST_MAIN(ListModelsTest)
#include "ListModelsTest.moc"
