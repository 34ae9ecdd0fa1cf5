#include "frmCM.h"

#include "ContactInfo.h"
#include "Forms.h"
#include "InfoWindowSupport.h"
#include "UiFont.h"
#include "frmAbout.h"
#include "ui_frmCM.h"

#include <QMouseEvent>
#include <QPixmap>

TfrmCM* frmCM = nullptr;

TfrmCM::TfrmCM(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::frmCM>()) {
    ui->setupUi(this);
    ui->Image1->setPixmap(QPixmap::fromImage(tpconf::Picture(QStringLiteral("advertisement.jpg"))));
    ui->Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(400, 240);
    tpconf::MakeBorderlessCentred(this);

    setFont(tpconf::UiFont(12));
    ui->Label1->setTextFormat(Qt::PlainText);
    ui->Jump->setLinkFont(tpconf::UiFont(19));
    ui->Mail->setLinkFont(tpconf::UiFont(19));
    ui->Jump->setText(QString::fromUtf8(tpconf::contact::kAdvertisementUrl));
    ui->Mail->setText(QString::fromUtf8(tpconf::contact::kAdvertisementMail));
    ui->Jump->adjustSize();
    ui->Mail->adjustSize();
    // The two links were laid out for a face whose 19-pixel lines are 19 pixels high;
    // where lines come out taller, the mail link moves down so it does not sit on the
    // web link's underline.
    ui->Mail->move(ui->Mail->x(), qMax(ui->Mail->y(), ui->Jump->geometry().bottom() + 1));
    connect(ui->Jump, &LinkLabel::clicked, this, &TfrmCM::JumpClick);
    connect(ui->Mail, &LinkLabel::clicked, this, &TfrmCM::MailClick);
    connect(ui->Jump, &LinkLabel::hovered, this, &TfrmCM::JumpMouseMove);
    connect(ui->Mail, &LinkLabel::hovered, this, &TfrmCM::JumpMouseMove);
}

TfrmCM::~TfrmCM() {
    if (frmCM == this) {
        frmCM = nullptr;
    }
}

TfrmCM* TfrmCM::create(QWidget* owner) {
    frmCM = new TfrmCM(owner);
    return frmCM;
}

QList<LinkLabel*> TfrmCM::linkLabels() const {
    return {ui->Jump, ui->Mail};
}

void TfrmCM::FormShow() {
    // Built anew at every showing, so the text never grows.
    QString text;
    for (const char* line : tpconf::contact::kAdvertisementLines) {
        text += QString::fromUtf8(line);
    }
    ui->Label1->setText(text);
    ui->Label1->adjustSize();
}

void TfrmCM::showEvent(QShowEvent* event) {
    FormShow();
    QWidget::showEvent(event);
}

void TfrmCM::FormClick() {
    close();
}

void TfrmCM::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        FormClick();
    }
}

// The link behaviours are the About window's, which is created for them if need be.
void TfrmCM::JumpClick(LinkLabel* label) {
    AboutForm()->JumpClick(label);
}

void TfrmCM::MailClick(LinkLabel* label) {
    AboutForm()->MailClick(label);
}

void TfrmCM::JumpMouseMove(LinkLabel* label) {
    AboutForm()->JumpMouseMove(label);
}
