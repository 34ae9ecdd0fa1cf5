#include "frmAbout.h"

#include "ContactInfo.h"
#include "InfoWindowSupport.h"
#include "Platform.h"
#include "UiFont.h"
#include "frmCM.h"
#include "ui_frmAbout.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QUrl>

TfrmAbout* frmAbout = nullptr;

namespace {
// The captions are ours, but a label's text is never handed on unless it really is a web
// address: the desktop would run whatever handler a scheme names.
bool isWebAddress(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}
} // namespace

TfrmAbout::TfrmAbout(QWidget* parent) : QWidget(parent), ui(std::make_unique<Ui::frmAbout>()) {
    ui->setupUi(this);
    ui->Image1->setPixmap(QPixmap::fromImage(tpconf::Picture(QStringLiteral("about.jpg"))));
    ui->Image1->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(400, 240);
    tpconf::MakeBorderlessCentred(this);

    const QFont font = tpconf::UiFont(15);
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3}) {
        label->setTextFormat(Qt::PlainText);
        label->setFont(font);
    }
    const QList<QPair<LinkLabel*, const char*>> links{{ui->Jump1, tpconf::contact::kSupportUrl},
                                                      {ui->Mail1, tpconf::contact::kSupportMail},
                                                      {ui->Jump2, tpconf::contact::kMakerUrl},
                                                      {ui->Mail2, tpconf::contact::kInquiryMail}};
    for (const auto& link : links) {
        link.first->setLinkFont(font);
        link.first->setText(QString::fromUtf8(link.second));
        connect(link.first, &LinkLabel::hovered, this, &TfrmAbout::JumpMouseMove);
    }
    connect(ui->Jump1, &LinkLabel::clicked, this, &TfrmAbout::JumpClick);
    connect(ui->Jump2, &LinkLabel::clicked, this, &TfrmAbout::JumpClick);
    connect(ui->Mail1, &LinkLabel::clicked, this, &TfrmAbout::MailClick);
    connect(ui->Mail2, &LinkLabel::clicked, this, &TfrmAbout::MailClick);
    FormCreate();
}

TfrmAbout::~TfrmAbout() {
    if (frmAbout == this) {
        frmAbout = nullptr;
    }
}

void TfrmAbout::FormCreate() {
    ui->Label1->setText(QString::fromUtf8(tpconf::contact::kAboutTitle) + QLatin1Char('\n') +
                        QString::fromUtf8(tpconf::contact::kAboutMakerLine));
    // Each label sits right under its predecessor as it really is sized, so the two groups
    // stay together whatever height the font gives a line.
    QLabel* const order[] = {ui->Label1, ui->Label2, ui->Jump1, ui->Mail1,
                             ui->Label3, ui->Jump2,  ui->Mail2};
    for (QLabel* label : order) {
        label->adjustSize();
    }
    for (std::size_t i = 1; i < std::size(order); ++i) {
        QLabel* above = order[i - 1];
        const bool startsGroup = order[i] == ui->Label2 || order[i] == ui->Label3;
        order[i]->move(order[i]->x(), above->y() + above->height() + (startsGroup ? 4 : 0));
    }
}

void TfrmAbout::FormClick() {
    close();
}

void TfrmAbout::mouseReleaseEvent(QMouseEvent* event) {
    // Reached by clicks on the picture, the window and the plain labels; the link labels
    // keep theirs.
    if (event->button() == Qt::LeftButton) {
        FormClick();
    }
}

void TfrmAbout::LinkLabelHover(LinkLabel* label) {
    QList<LinkLabel*> six{ui->Jump1, ui->Mail1, ui->Jump2, ui->Mail2};
    if (frmCM) {
        six += frmCM->linkLabels();
    }
    for (LinkLabel* link : six) {
        link->setColor(Qt::black);
    }
    label->setColor(Qt::red);
}

void TfrmAbout::OpenUrlInBrowser(QLabel* label) {
    // The usage-help link ends in an ideographic space that is no part of the address.
    const QUrl url(label->text().trimmed(), QUrl::StrictMode);
    if (isWebAddress(url)) {
        tpconf::Platform::instance().openUrl(url);
    }
}

void TfrmAbout::OpenMailLink(QLabel* label) {
    const QUrl url(QStringLiteral("mailto:") + label->text().trimmed(), QUrl::StrictMode);
    if (url.isValid()) {
        tpconf::Platform::instance().openUrl(url);
    }
}

void TfrmAbout::JumpClick(LinkLabel* label) {
    OpenUrlInBrowser(label);
}

void TfrmAbout::MailClick(LinkLabel* label) {
    OpenMailLink(label);
}

void TfrmAbout::JumpMouseMove(LinkLabel* label) {
    LinkLabelHover(label);
}
