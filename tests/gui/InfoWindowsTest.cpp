/*
 * Drives the usage-help, about and advertisement windows the way a user would and checks what they
 * show and do. The windows come from HelpForm(), AboutForm() and CMForm() and need an AppFixture
 * built first in the same test. Clicks and hovers are sent as synthetic events, while the
 * animation is ticked by direct calls to its timer handler. Addresses that a link opens are read
 * back from app.platform.openedUrls, so a test can tell a click that opened something from one
 * that closed the window.
 */
#include "AppFixture.h"
#include "ContactInfo.h"
#include "Forms.h"
#include "InfoWindowSupport.h"
#include "LinkLabel.h"
#include "frmAbout.h"
#include "frmCM.h"
#include "frmHelp.h"

#include <QEnterEvent>
#include <QTest>
#include <QTimer>

namespace {

// Finds a control by object name at any depth below the window. A wrong name or type ends the
// whole test program through qFatal, so callers use the result without a null check. Asking for
// QWidget matches a panel or a label alike.
template <typename T = QLabel> T* child(QWidget* window, const char* name) {
    auto* w = window->findChild<T*>(QString::fromLatin1(name));
    if (!w) {
        qFatal("no control %s", name);
    }
    return w;
}

// sendEvent delivers the event before it returns, so colours can be checked on the next line
// without running the event loop. The real pointer is not moved.
void hover(QWidget* label) {
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), label->mapToGlobal(QPointF(1, 1)));
    QApplication::sendEvent(label, &enter);
}

void leave(QWidget* label) {
    QEvent event(QEvent::Leave);
    QApplication::sendEvent(label, &event);
}

// The frames stand side by side from y = 160, each 45 wide and 48 high: frame 2 covers x 90 to
// 134. The help window is 160 high, so this strip lies just below its visible part.
QImage frameAt(const QImage& picture, int n) {
    return picture.copy(45 * n, 160, 45, 48);
}

// The place in the visible part where a tick paints the current frame: x 16 to 60, left of Panel1,
// which begins at x 72, and y 108 to 155, which ends above the strip at 160.
QImage drawnFrame(const QImage& picture) {
    return picture.copy(16, 108, 45, 48);
}

} // namespace

class InfoWindowsTest : public QObject {
    Q_OBJECT

private slots:
    void animationRunsForwardAndBackAndKeepsItsFrames() {
        AppFixture app;
        TfrmHelp* help = HelpForm();
        help->show();
        QVERIFY(help->Timer1->isActive());
        QCOMPARE(help->Timer1->interval(), 100);
        help->Timer1->stop(); // the test ticks by hand

        // Held by value: QImage shares its pixels until one side is changed, so the ticks' drawing
        // does not reach this copy and it can serve as the reference throughout.
        const QImage original = help->Bitmap();
        const QImage band = original.copy(0, 160, 320, 48);
        // Neighbours are compared, 0-1 up to 3-4. The expected sequence moves one frame per tick,
        // so if two neighbours were equal, an animation that stood still there would go unnoticed.
        for (int n = 0; n + 1 < 5; ++n) {
            QVERIFY2(frameAt(original, n) != frameAt(original, n + 1),
                     "frames must differ to be told apart");
        }
        // The end frames are not repeated at the turns: 4 is followed by 3, and 0 by 1. A full
        // cycle takes eight ticks, so ten ticks cover both turns and the first step of the second
        // cycle.
        const QList<int> expected{0, 1, 2, 3, 4, 3, 2, 1, 0, 1};
        for (int tick = 0; tick < expected.size(); ++tick) {
            help->Timer1Timer();
            QVERIFY2(drawnFrame(help->Bitmap()) == frameAt(original, expected[tick]),
                     qPrintable(QStringLiteral("tick %1").arg(tick)));
        }
        // The ticks paint into the same bitmap that holds the strip of frames, so the strip has to
        // come through the ten ticks unchanged or later cycles would show damaged frames.
        QCOMPARE(help->Bitmap().copy(0, 160, 320, 48), band);

        // Hiding stops it; the next showing starts again at frame 0 going up.
        help->close();
        QVERIFY(!help->Timer1->isActive());
        help->show();
        QVERIFY(help->Timer1->isActive());
        help->Timer1->stop();
        QCOMPARE(help->AnimFrame, 0);
        QCOMPARE(help->AnimStep, 1);
        // The run above ended on frame 1 going up, so an animation that merely carried on would
        // now show 2 and then 3. The first tick after a showing paints frame 0 and the second
        // frame 1.
        help->Timer1Timer();
        help->Timer1Timer();
        QVERIFY(drawnFrame(help->Bitmap()) == frameAt(original, 1));
    }

    void usageHelpLooksAsDesigned() {
        AppFixture app;
        TfrmHelp* help = HelpForm();
        QCOMPARE(help->size(), QSize(320, 160));
        QVERIFY(help->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(help->palette().color(QPalette::Window), QColor(160, 255, 160));
        auto* panel = child<QWidget>(help, "Panel1");
        QCOMPARE(panel->geometry(), QRect(72, 16, 225, 97));
        QCOMPARE(panel->palette().color(QPalette::Window), QColor(255, 255, 198));
        QCOMPARE(child(help, "Label3")->text(),
                 QStringLiteral("用意しております。\nこちらにアクセス\nお願いいたします。"));
        // The label's text is the address followed by an ideographic space (U+3000). The click
        // test expects the bare address to be opened, so that space must not become part of the
        // URL.
        QCOMPARE(child(help, "Jump")->text(),
                 QString::fromUtf8(tpconf::contact::kManualUrl) + QChar(0x3000));
    }

    // A click on the window, the picture, the panel or a plain label closes it; one on a
    // link opens the address and leaves it open.
    void clicksCloseTheWindowsButLinksOpenAddresses_data() {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("control"); // empty: the window itself (its picture)
        QTest::addColumn<QString>("url");     // empty: the click closes the window

        QTest::newRow("help picture") << "help"
                                      << ""
                                      << "";
        QTest::newRow("help panel") << "help"
                                    << "Panel1"
                                    << "";
        QTest::newRow("help Label1") << "help"
                                     << "Label1"
                                     << "";
        QTest::newRow("help Label2") << "help"
                                     << "Label2"
                                     << "";
        QTest::newRow("help Label3") << "help"
                                     << "Label3"
                                     << "";
        QTest::newRow("help Jump") << "help"
                                   << "Jump" << tpconf::contact::kManualUrl;
        QTest::newRow("about picture") << "about"
                                       << ""
                                       << "";
        QTest::newRow("about Label1") << "about"
                                      << "Label1"
                                      << "";
        QTest::newRow("about Label3") << "about"
                                      << "Label3"
                                      << "";
        QTest::newRow("about Jump1") << "about"
                                     << "Jump1" << tpconf::contact::kSupportUrl;
        // The expected address carries the mailto: scheme in front of the mail constant, as a mail
        // link has to reach the platform as a complete URL.
        QTest::newRow("about Mail1")
            << "about"
            << "Mail1" << QString("mailto:") + tpconf::contact::kSupportMail;
        QTest::newRow("about Jump2") << "about"
                                     << "Jump2" << tpconf::contact::kMakerUrl;
        QTest::newRow("about Mail2")
            << "about"
            << "Mail2" << QString("mailto:") + tpconf::contact::kInquiryMail;
        QTest::newRow("advertisement picture") << "cm"
                                               << ""
                                               << "";
        QTest::newRow("advertisement Label1") << "cm"
                                              << "Label1"
                                              << "";
        QTest::newRow("advertisement Jump") << "cm"
                                            << "Jump" << tpconf::contact::kAdvertisementUrl;
        QTest::newRow("advertisement Mail")
            << "cm"
            << "Mail" << QString("mailto:") + tpconf::contact::kAdvertisementMail;
    }

    void clicksCloseTheWindowsButLinksOpenAddresses() {
        QFETCH(QString, window);
        QFETCH(QString, control);
        QFETCH(QString, url);
        AppFixture app;
        // The casts give the three branches one common pointer type, which the conditional
        // operator needs. A window name other than "help" or "about" selects the advertisement.
        QWidget* w = window == "help"    ? static_cast<QWidget*>(HelpForm())
                     : window == "about" ? static_cast<QWidget*>(AboutForm())
                                         : static_cast<QWidget*>(CMForm());
        QVERIFY(w);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget* target = control.isEmpty() ? w : child<QWidget>(w, qPrintable(control));
        // The window's own picture lies under a spot free of other controls.
        const QPoint at = control.isEmpty() ? QPoint(4, 4) : QPoint(3, 3);
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        if (url.isEmpty()) {
            // The window is still read after the click, so closing must hide it and not delete it.
            QVERIFY(!w->isVisible());
            QVERIFY(app.platform.openedUrls.isEmpty());
        } else {
            QVERIFY(w->isVisible());
            // Comparing the whole list also fails if one click opens the address twice.
            QCOMPARE(app.platform.openedUrls, QList<QUrl>{QUrl(url)});
        }
    }

    void aboutStacksItsLabelsFromTheirRealHeights() {
        AppFixture app;
        TfrmAbout* about = AboutForm();
        QCOMPARE(about->size(), QSize(400, 240));
        auto* label1 = child(about, "Label1");
        QCOMPARE(label1->pos(), QPoint(112, 88));
        QCOMPARE(label1->text(), QStringLiteral("ファイルダウンロードソフト「Tidepull!」\n") +
                                     QString::fromUtf8(tpconf::contact::kAboutMakerLine));
        // Label1 holds two lines of text, so a height for a single line would let the next label
        // cover the second one.
        QVERIFY(label1->height() >= 2 * label1->fontMetrics().height());
        const char* order[] = {"Label1", "Label2", "Jump1", "Mail1", "Label3", "Jump2", "Mail2"};
        for (int i = 1; i < 7; ++i) {
            QLabel* above = child(about, order[i - 1]);
            QLabel* label = child(about, order[i]);
            // Label2 (i = 1) and Label3 (i = 4) stand 4 pixels below their predecessor; the others
            // touch it. With Label1 at y 88 and, say, 24 high, Label2 belongs at 88 + 24 + 4 =
            // 116. Heights depend on the font, so they are measured and not written down here.
            const int gap = (i == 1 || i == 4) ? 4 : 0;
            QCOMPARE(label->y(), above->y() + above->height() + gap);
            QCOMPARE(label->x(), 112);
            QVERIFY(label->height() > 0);
        }
        // bottom() is the last pixel row inside the label, so 239 still fits in the window's 240
        // rows.
        QVERIFY(child(about, "Mail2")->geometry().bottom() < 240);
    }

    void hoverTurnsTheLinkRedAndTheSixOthersBlack() {
        AppFixture app;
        QVERIFY(CMForm());
        // The checks below go by index: 0 to 3 are the about window's links, 4 and 5 the
        // advertisement's.
        QList<LinkLabel*> six{
            child<LinkLabel>(AboutForm(), "Jump1"), child<LinkLabel>(AboutForm(), "Mail1"),
            child<LinkLabel>(AboutForm(), "Jump2"), child<LinkLabel>(AboutForm(), "Mail2"),
            child<LinkLabel>(CMForm(), "Jump"),     child<LinkLabel>(CMForm(), "Mail")};
        auto* helpJump = child<LinkLabel>(HelpForm(), "Jump");
        for (LinkLabel* l : six) {
            QCOMPARE(l->color(), QColor(Qt::black));
            QVERIFY(l->font().underline());
        }

        // A label left red (as a nested hover could) is reset by the next hover.
        six[3]->setColor(Qt::red);
        helpJump->setColor(Qt::red);
        hover(six[0]);
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(six[i]->color(), i == 0 ? QColor(Qt::red) : QColor(Qt::black));
        }
        // The usage-help link is not among the six.
        QCOMPARE(helpJump->color(), QColor(Qt::red));
        leave(six[0]);
        QCOMPARE(six[0]->color(), QColor(Qt::black));

        // Starting from black shows that the red seen next comes from the hover. six[4] is made
        // red because hovering the help link must reset the six, although hovering one of them
        // leaves the help link alone.
        helpJump->setColor(Qt::black);
        six[4]->setColor(Qt::red);
        hover(helpJump);
        QCOMPARE(helpJump->color(), QColor(Qt::red));
        for (LinkLabel* l : six) {
            QCOMPARE(l->color(), QColor(Qt::black));
        }
        leave(helpJump);
        QCOMPARE(helpJump->color(), QColor(Qt::black));

        hover(six[5]);
        QCOMPARE(six[5]->color(), QColor(Qt::red));
        leave(six[5]);
        QCOMPARE(six[5]->color(), QColor(Qt::black));
    }

    void advertisementTextIsBuiltAnewAtEveryShowing() {
        AppFixture app;
        TfrmCM* cm = CMForm(); // created hidden on first use
        QVERIFY(cm);
        QVERIFY(cm->parentWidget() == app.main);
        QVERIFY(!cm->isVisible());
        auto* label1 = child(cm, "Label1");
        cm->show();
        const QString first = label1->text();
        cm->close();
        cm->show();
        QCOMPARE(label1->text(), first);
        // Seven line breaks, the last at the very end, make seven lines. Text appended at the
        // second showing instead of rebuilt would differ from the first and hold fourteen.
        QCOMPARE(first.count(QLatin1Char('\n')), 7);
        QVERIFY(first.endsWith(QLatin1Char('\n')));
        QVERIFY(first.startsWith(QString::fromUtf8(tpconf::contact::kAdvertisementLines[0])));
    }

    // An open information window does not keep the program running once the main window
    // has closed.
    void closingTheMainWindowEndsTheProgramWithInformationWindowsOpen() {
        AppFixture app;
        AboutForm()->show();
        HelpForm()->show();
        CMForm()->show();
        // The zero delay lets the close happen once exec() is running; a quit requested before
        // that would be lost. The exit code tells the outcomes apart: 0 for a normal end, 1 when
        // the three-second timer had to stop the loop.
        QTimer::singleShot(0, app.main, [&app] { app.main->close(); });
        QTimer::singleShot(3000, qApp, [] { QCoreApplication::exit(1); }); // still running
        QCOMPARE(QCoreApplication::exec(), 0);
    }

    // The icon's pictures are read when it is first drawn; every size is there then.
    void programIconHasEverySize() {
        const QIcon icon = tpconf::ApplicationIcon();
        const QList<int> sizes{16, 22, 24, 32, 48, 64, 128, 256};
        // An equal count together with the lookup of each listed size below means the icon offers
        // these eight sizes and no others.
        QCOMPARE(icon.availableSizes().size(), sizes.size());
        for (int size : sizes) {
            QVERIFY(icon.availableSizes().contains(QSize(size, size)));
            const QImage picture = icon.pixmap(size).toImage();
            QCOMPARE(picture.size(), QSize(size, size));
            // A picture of the right size may still be fully transparent. One pixel with some
            // alpha is enough, and testing the flag in both loops ends the search there.
            bool drawn = false;
            for (int y = 0; y < size && !drawn; ++y) {
                for (int x = 0; x < size && !drawn; ++x) {
                    drawn = qAlpha(picture.pixel(x, y)) > 0;
                }
            }
            QVERIFY(drawn);
        }
    }

    void linksAreNotOpenedForOtherSchemes() {
        AppFixture app;
        // The label's text serves as the address. Both texts parse as valid URLs, so it is their
        // scheme that has to keep them from reaching the platform.
        QLabel label(QStringLiteral("file:///etc/passwd"));
        AboutForm()->OpenUrlInBrowser(&label);
        label.setText(QStringLiteral("javascript:alert(1)"));
        AboutForm()->OpenUrlInBrowser(&label);
        QVERIFY(app.platform.openedUrls.isEmpty());
    }
};

// Supplies main(), which creates the application object and runs the private slots as tests, once
// per row where a slot of the same name ending in _data exists. The .moc include has to follow the
// class, since a Q_OBJECT class defined in a .cpp file gets its meta-object code that way.
QTEST_MAIN(InfoWindowsTest)
#include "InfoWindowsTest.moc"
