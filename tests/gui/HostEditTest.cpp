#include "HostEdit.h"
#include "AppFixture.h"
#include "SampleHosts.h"
#include "Screenshot.h"
#include "TypeText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// The host dialog on its own: what its edits let through and how it closes.
class HostEditTest : public QObject {
    Q_OBJECT

private slots:
    void editsCountCp932BytesAndRefuseWhatCp932CannotHold_data() {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("maxBytes");
        QTest::newRow("Name") << "Name" << 79;
        QTest::newRow("Host") << "Host" << 79;
        QTest::newRow("UserID") << "UserID" << 15;
        QTest::newRow("Password") << "Password" << 15;
        QTest::newRow("InitDirectry") << "InitDirectry" << 240;
    }
    void editsCountCp932BytesAndRefuseWhatCp932CannotHold() {
        QFETCH(QString, edit);
        QFETCH(int, maxBytes);
        AppFixture app;
        auto* line = HostEdit->findChild<QLineEdit*>(edit);
        QVERIFY(line);

        QTest::keyClicks(line, QString(maxBytes + 5, QLatin1Char('a')));
        QCOMPARE(line->text(), QString(maxBytes, QLatin1Char('a')));

        // A double-byte character counts two; one that would cross the limit is refused.
        line->clear();
        TypeText(line, QString(maxBytes, QChar(0x3042))); // あ
        QCOMPARE(line->text(), QString(maxBytes / 2, QChar(0x3042)));

        // Hangul has no CP932 form: it is refused as typed, never stored as "?".
        line->clear();
        TypeText(line, QStringLiteral("a한b"));
        QCOMPARE(line->text(), QStringLiteral("ab"));
    }

    void passwordShowsOneStarPerCharacter() {
        AppFixture app;
        QLineEdit* password = HostEdit->Password();
        QTest::keyClicks(password, QStringLiteral("pa5s"));
        QCOMPARE(password->text(), QStringLiteral("pa5s"));
        QCOMPARE(password->displayText(), QStringLiteral("****"));
    }

    void fixedFrameAndFonts() {
        AppFixture app;
        QCOMPARE(HostEdit->size(), QSize(254, 320));
        QCOMPARE(HostEdit->minimumSize(), HostEdit->maximumSize());
        QVERIFY(!(HostEdit->windowFlags() & Qt::WindowMinMaxButtonsHint));
        QCOMPARE(HostEdit->font().pixelSize(), 15);
        // The password edit's style sheet (for its "*") must not cost it the dialog's font.
        const QFontInfo password(HostEdit->Password()->font());
        const QFontInfo name(HostEdit->Name()->font());
        QCOMPARE(password.pixelSize(), 15);
        QCOMPARE(password.family(), name.family());
        QCOMPARE(HostEdit->findChild<QLabel*>("Label5")->font().pixelSize(), 20);
        QCOMPARE(HostEdit->findChild<QLabel*>("Label5")->text(),
                 QStringLiteral("初期ディレクトリー"));
        QCOMPARE(HostEdit->findChild<QPushButton*>("Button1")->text(), QStringLiteral("登録"));
        QCOMPARE(HostEdit->findChild<QPushButton*>("Button2")->text(),
                 QStringLiteral("キャンセル"));
    }

    // Neither button is default or cancel: Enter in an edit does not register (which would
    // report the missing host name) and Esc does not close. The close box and "キャンセル"
    // do close; Enter on a focused button presses it, as Space does.
    void enterAndEscDoNothingSpecial_data() {
        QTest::addColumn<bool>("byCloseBox");
        QTest::newRow("キャンセル") << false;
        QTest::newRow("close box") << true;
    }
    void enterAndEscDoNothingSpecial() {
        QFETCH(bool, byCloseBox);
        AppFixture app;
        bool stillOpenAfterKeys = false;
        OnNextModal([&](QDialog* dialog) {
            QTest::keyClicks(HostEdit->Name(), QStringLiteral("x"));
            for (QWidget* target :
                 {static_cast<QWidget*>(HostEdit->Name()), static_cast<QWidget*>(HostEdit->Host()),
                  static_cast<QWidget*>(HostEdit->InitDirectry())}) {
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Return);
                QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier);
                QTest::keyClick(target, Qt::Key_Escape);
            }
            for (const char* button : {"Button1", "Button2"}) {
                auto* target = HostEdit->findChild<QPushButton*>(button);
                target->setFocus();
                QTest::keyClick(target, Qt::Key_Escape);
            }
            stillOpenAfterKeys = dialog->isVisible();
            if (byCloseBox) {
                dialog->close();
            } else {
                QTest::mouseClick(HostEdit->findChild<QPushButton*>("Button2"), Qt::LeftButton);
            }
        });
        HostEdit->exec();
        QVERIFY(stillOpenAfterKeys);
        QVERIFY(!HostEdit->isVisible());
        QVERIFY(app.platform.shown.isEmpty());
        QCOMPARE(app.main->document().hosts().count(), 0);
        QVERIFY(!app.main->document().isModified());
    }

    // Not a check: with TPCONF_SCREENSHOT set to a file name, saves a picture of the
    // dialog over the main window, for a person to look at.
    void screenshotOverTheMainWindow() {
        TPCONF_SCREENSHOT_PATH_OR_SKIP(out);
        AppFixture app;
        TestHosts::change(app.main, [](tpconf::HostList& hosts) {
            SampleHosts::fill(hosts, {QStringLiteral("社内サーバー"), QStringLiteral("Mirror")});
        });
        app.main->ShowHostList();
        app.main->ShowHost(0);
        bool saved = false;
        OnNextModal([&](QDialog* dialog) {
            QTest::keyClicks(HostEdit->Name(), QStringLiteral("Example"));
            TypeText(HostEdit->Name(), QStringLiteral("（新）"));
            QTest::keyClicks(HostEdit->Host(), QStringLiteral("ftp.example.jp"));
            QTest::keyClicks(HostEdit->UserID(), QStringLiteral("anonymous"));
            QTest::keyClicks(HostEdit->Password(), QStringLiteral("secret"));
            QTest::keyClicks(HostEdit->InitDirectry(), QStringLiteral("/pub/tidepull"));
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            saved = SaveScreenshot(out, {app.main, dialog});
            QTest::mouseClick(HostEdit->findChild<QPushButton*>("Button2"), Qt::LeftButton);
        });
        app.main->Button1Click();
        QVERIFY(saved);
    }
};

QTEST_MAIN(HostEditTest)
#include "HostEditTest.moc"
