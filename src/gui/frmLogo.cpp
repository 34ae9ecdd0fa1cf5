#include "frmLogo.h"

#include "InfoWindowSupport.h"
#include "ui_frmLogo.h"

#include <QCloseEvent>
#include <QPixmap>
#include <QTimer>

int TfrmLogo::DisplayMs = 2000;

TfrmLogo::TfrmLogo(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmLogo>()) {
    ui->setupUi(this);
    const QPixmap picture = QPixmap::fromImage(tpconf::Picture(QStringLiteral("splash.jpg")));
    ui->Image1->setPixmap(picture);
    ui->Image1->resize(picture.size());
    setFixedSize(480, 240);
    tpconf::MakeBorderlessCentred(this);

    // The time runs from creation, not from showing.
    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    // Two seconds, not the five per cent either way a coarse timer may take.
    Timer1->setTimerType(Qt::PreciseTimer);
    connect(Timer1, &QTimer::timeout, this, &TfrmLogo::Timer1Timer);
    Timer1->start(DisplayMs);
}

TfrmLogo::~TfrmLogo() = default;

void TfrmLogo::Timer1Timer() {
    timeIsUp_ = true;
    close();
}

void TfrmLogo::FormClose() {
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmLogo::reject() {
    // Esc would end the modal showing early; only the timer does.
    if (timeIsUp_) {
        QDialog::reject();
    }
}

void TfrmLogo::closeEvent(QCloseEvent* event) {
    if (!timeIsUp_) {
        event->ignore();
        return;
    }
    FormClose();
    QDialog::closeEvent(event);
}
