#include "frmHelp.h"

#include "ContactInfo.h"
#include "Forms.h"
#include "InfoWindowSupport.h"
#include "UiFont.h"
#include "frmAbout.h"
#include "ui_frmHelp.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QTimer>

TfrmHelp* frmHelp = nullptr;

TfrmHelp::TfrmHelp(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmHelp>()) {
    ui->setupUi(this);
    setFixedSize(320, 160);
    tpconf::MakeBorderlessCentred(this);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(160, 255, 160));
    setPalette(p);

    ui->Panel1->setAutoFillBackground(true);
    QPalette panel = ui->Panel1->palette();
    panel.setColor(QPalette::Window, QColor(255, 255, 198));
    ui->Panel1->setPalette(panel);
    ui->Image3->setPixmap(
        QPixmap::fromImage(tpconf::Picture(QStringLiteral("usage-help-panel.jpg"))));
    ui->Image3->setAlignment(Qt::AlignLeft | Qt::AlignTop); // cut at the panel's right edge
    ui->Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui->Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    ui->Image3->setAttribute(Qt::WA_TransparentForMouseEvents);

    const QFont font = tpconf::UiFont(16);
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3}) {
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
    }
    ui->Jump->setLinkFont(font);
    ui->Jump->setText(QString::fromUtf8(tpconf::contact::kManualUrl) + QChar(0x3000));
    connect(ui->Jump, &LinkLabel::clicked, this, &TfrmHelp::JumpClick);
    connect(ui->Jump, &LinkLabel::hovered, this, &TfrmHelp::JumpMouseMove);

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &TfrmHelp::Timer1Timer);
    FormCreate();
}

TfrmHelp::~TfrmHelp() {
    if (frmHelp == this) {
        frmHelp = nullptr;
    }
}

void TfrmHelp::FormCreate() {
    // Decoded once; the animation draws into this copy.
    bitmap_ =
        tpconf::Picture(QStringLiteral("usage-help.jpg")).convertToFormat(QImage::Format_RGB32);
    ui->Image1->setPixmap(QPixmap::fromImage(bitmap_));
    ui->Label3->setText(QStringLiteral("用意しております。\nこちらにアクセス\nお願いいたします。"));
    ui->Label3->adjustSize();
}

void TfrmHelp::FormShow() {
    Timer1->start();
    AnimStep = 1;
    AnimFrame = 0;
}

void TfrmHelp::Timer1Timer() {
    {
        // Only the visible rectangle is drawn into; the frame band stays as it was, so
        // reading from it and writing elsewhere in the same picture is safe.
        const QImage frame =
            bitmap_.copy(AnimFrame * kFrameWidth, kBandTop, kFrameWidth, kFrameHeight);
        QPainter painter(&bitmap_);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(kDrawLeft, kDrawTop, frame);
    }
    AnimFrame += AnimStep;
    if (AnimFrame > 3) {
        AnimStep = -1;
    }
    if (AnimFrame <= 0) {
        AnimStep = 1;
    }
    ui->Image1->setPixmap(QPixmap::fromImage(bitmap_));
}

void TfrmHelp::FormClose() {
    Timer1->stop();
}

void TfrmHelp::FormClick() {
    close();
}

void TfrmHelp::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmHelp::hideEvent(QHideEvent* event) {
    FormClose();
    QWidget::hideEvent(event);
}

void TfrmHelp::mouseReleaseEvent(QMouseEvent* event) {
    // The picture and the panel's picture take no mouse input, and the plain labels pass
    // theirs on, so every click but one on the link ends up here.
    if (event->button() == Qt::LeftButton) {
        FormClick();
    }
}

// The link behaviours are the About window's, which is created for them if need be.
void TfrmHelp::JumpClick(LinkLabel* label) {
    AboutForm()->JumpClick(label);
}

void TfrmHelp::JumpMouseMove(LinkLabel* label) {
    AboutForm()->JumpMouseMove(label);
}
