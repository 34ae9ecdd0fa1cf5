/*
 * Checks that Qt's own button and label texts come out in Japanese once the Application object
 * exists. main() builds that object itself and then runs the test under it, so the widgets are
 * created with the same application object a program start would give them.
 */
#include "Application.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

// The application object as the program creates it at start.
class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    // The test runs in the C locale: Qt's texts are Japanese all the same.
    void qtsOwnTextsAreJapanese() {
        QMessageBox box(QMessageBox::NoIcon, QString(), QString(),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Yes)->text(), QStringLiteral("はい(&Y)"));
        QCOMPARE(box.button(QMessageBox::No)->text(), QStringLiteral("いいえ(&N)"));
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));

        QFileDialog dialog;
        // A native dialog would have no Qt child widgets, so the lookups of lookInLabel and the
        // button box below would find nothing to read.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        QCOMPARE(dialog.findChild<QLabel*>("lookInLabel")->text(), QStringLiteral("アドレス:"));
        const auto* buttons = dialog.findChild<QDialogButtonBox*>();
        QCOMPARE(buttons->button(QDialogButtonBox::Open)->text(), QStringLiteral("開く(&O)"));
    }
};

int main(int argc, char** argv) {
    Application app(argc, argv);
    ApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
