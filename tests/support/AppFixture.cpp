#include "AppFixture.h"

#include "Forms.h"
#include "ProgramFolder.h"
#include "frmLogo.h"
#include "frmMain.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <memory>

AppFixture::AppFixture(bool showMainWindow) {
    tpconf::ProgramFolder::setOverride(programFolder.path());
    TfrmLogo::DisplayMs = 0;
    CreateForms();
    main = frmMain;
    if (showMainWindow) {
        main->show();
        (void)QTest::qWaitForWindowExposed(main);
    }
}

AppFixture::~AppFixture() {
    if (main) {
        // Leave without the unsaved-changes question.
        main->Modified = false;
    }
    DestroyForms();
    tpconf::ProgramFolder::setOverride(QString());
}

void OnNextModal(std::function<void(QDialog*)> action) {
    auto timer = new QTimer();
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, started, action]() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action(dialog);
            return;
        }
        if (started->elapsed() > 5000) {
            timer->stop();
            timer->deleteLater();
            qWarning("OnNextModal: no modal dialog showed");
        }
    });
    timer->start();
}
