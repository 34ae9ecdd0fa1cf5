// What a screen reader announces: every control of the main window and of the dialogs
// has a name that says alone what it is, while the texts on screen stay as designed.
#include "AppFixture.h"
#include "EXTEdit.h"
#include "FileEdit.h"
#include "HostBulkEdit.h"
#include "HostEdit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

bool IsControl(QWidget* w) {
    return qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
           qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractItemView*>(w) ||
           qobject_cast<QProgressBar*>(w);
}

QString NameOf(QWidget* w) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    return a ? a->text(QAccessible::Name) : QString();
}

// Every control of the window, as its form names it, has a name, and no two controls of
// one kind share one. The parts Qt adds (a list's header, a combo box's popup) are the
// controls' own and not walked.
void CheckWindow(QWidget* window) {
    QSet<QString> seen;
    int controls = 0;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!IsControl(w) || w->window() != window || w->objectName().isEmpty() ||
            w->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        ++controls;
        const QString name = NameOf(w);
        QVERIFY2(!name.isEmpty(), qPrintable(window->objectName() + '.' + w->objectName()));
        const QString key = QString::fromLatin1(w->metaObject()->className()) + '|' + name;
        QVERIFY2(!seen.contains(key), qPrintable(window->objectName() + ": " + key));
        seen.insert(key);
    }
    QVERIFY2(controls > 0, qPrintable(window->objectName()));
}

} // namespace

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    void everyControlHasANameOfItsOwn() {
        AppFixture app;
        CheckWindow(app.main);
        THostBulkEdit bulk;
        for (QWidget* dialog :
             std::initializer_list<QWidget*>{HostEdit, FileEdit, EXTEdit, &bulk}) {
            CheckWindow(dialog);
        }

        // The button rows name their list; the texts shown stay as they were.
        const struct {
            const char* control;
            const char* name;
            const char* text;
        } named[] = {
            {"Button1", "ホストを追加", "追加"},       {"Button4", "ホストを削除", "削除"},
            {"Button5", "対象ファイルを追加", "追加"}, {"Button7", "対象ファイルを複製", "複製"},
            {"Button11", "拡張子を編集", "編集"},      {"Button13", "拡張子を削除", "削除"},
        };
        for (const auto& n : named) {
            auto* button = app.control<QPushButton>(n.control);
            QVERIFY(button);
            QCOMPARE(NameOf(button), QString::fromUtf8(n.name));
            QCOMPARE(button->text(), QString::fromUtf8(n.text));
        }
        QCOMPARE(NameOf(app.control<QLineEdit>("LocalDirectry")),
                 QStringLiteral("ファイル保存フォルダー"));
        QCOMPARE(NameOf(app.control<QComboBox>("TransMode")), QStringLiteral("標準の転送モード"));
    }
};

QTEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
