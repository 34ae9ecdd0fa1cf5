/*
 * Lets the user walk through the folders of an FTP server and choose one file, whose path is kept
 * in chosen_. The first show starts the first listing; after that, open() and UpButtonClick() lead
 * to listFolder(), which fetches on the job's thread, and showListing() puts the outcome on
 * screen. Both threads use browser_, so only one listing runs at a time and the controls are
 * disabled until it returns. Rows carry an index into browser_.items(), which ties them to the
 * listing last passed to browser_.show().
 */
#include "ServerFileDialog.h"

#include "BackgroundJob.h"
#include "CheckWords.h"
#include "Cp932.h"
#include "HandlerGuard.h"
#include "UiFont.h"
#include "WindowPlacement.h"
#include "ui_ServerFileDialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using tpconf::Cp932;
using tpconf::FtpStatus;
using tpconf::RemoteBrowser;

namespace {

constexpr int kWindowFontPixels = 15;
constexpr int kListFontPixels = 12;

enum Column { NameColumn, SizeColumn, TimeColumn };
enum Role { ItemRole = Qt::UserRole };

QString text(const std::string& bytes) {
    return Cp932::decode(bytes);
}

// The TooLong text counts the bytes of the item's whole path, which can be more than the name in
// the row suggests. An item that is not refused gives an empty string.
QString refusalText(const RemoteBrowser::Item& item, std::size_t maxBytes) {
    switch (item.refusal) {
    case RemoteBrowser::Refusal::None:
        break;
    case RemoteBrowser::Refusal::NotCp932:
        return QStringLiteral("コードページ 932 で表せない名前なので選べません");
    case RemoteBrowser::Refusal::TooLong:
        return QStringLiteral("名前が長すぎて選べません（%1 バイト、%2 バイトまで）")
            .arg(item.path.size())
            .arg(maxBytes);
    }
    return QString();
}

} // namespace

TServerFileDialog::TServerFileDialog(tpconf::ProbeHost host, const tpconf::FtpOptions& options,
                                     int maxBytes, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ServerFileDialog>()),
      browser_(std::move(host.server), std::move(host.initDirectory), options,
               static_cast<std::size_t>(std::max(0, maxBytes))),
      job_(new BackgroundJob(this)) {
    ui->setupUi(this);
    setFont(tpconf::UiFont(kWindowFontPixels));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    ui->Names->setFont(tpconf::UiFont(kListFontPixels));
    ui->Names->header()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->Names->setColumnWidth(NameColumn, 260);
    ui->Names->setColumnWidth(SizeColumn, 90);
    ui->Names->setUniformRowHeights(true);
    // eventFilter() needs this to see Return and Enter before the list does.
    ui->Names->installEventFilter(this);
    ui->UpButton->setEnabled(false);

    connect(ui->Names, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { tpconf::RunGuarded([&] { NamesDoubleClick(item); }); });
    connect(ui->UpButton, &QPushButton::clicked, this,
            tpconf::Guarded([this] { UpButtonClick(); }));
    connect(ui->OkButton, &QPushButton::clicked, this,
            tpconf::Guarded([this] { OkButtonClick(); }));
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// The job's thread works on browser_ through a pointer, so a running fetch is cancelled and waited
// for before browser_ is destroyed.
TServerFileDialog::~TServerFileDialog() {
    browser_.cancel();
    job_->wait();
}

void TServerFileDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The server is asked once the dialog is up, so that it shows what it is doing.
    if (!started_) {
        started_ = true;
        placeOverCaller();
        listFolder(std::string());
    }
}

void TServerFileDialog::placeOverCaller() {
    // Without a visible caller there is nothing to centre on, and the dialog stays where it was
    // put.
    QWidget* caller = parentWidget() ? parentWidget()->window() : nullptr;
    if (!caller || !caller->isVisible()) {
        return;
    }
    QRect frame = frameGeometry();
    // Whole frames, title bars included, are centred on each other. KeepReachable() comes last
    // because it works on the position just set.
    frame.moveCenter(caller->frameGeometry().center());
    move(frame.topLeft());
    tpconf::KeepReachable(this);
}

bool TServerFileDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui->Names && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            tpconf::RunGuarded([this] { open(ui->Names->currentItem()); });
            // The key is consumed even if open() turns the row down, so it does not go on to the
            // list or the dialog.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TServerFileDialog::isListing() const {
    return job_->isRunning();
}

void TServerFileDialog::reject() {
    if (isListing()) {
        // The fetch has to end before the dialog closes, and cancelling it first avoids waiting
        // for the whole reply.
        browser_.cancel();
        job_->wait();
    }
    QDialog::reject();
}

void TServerFileDialog::listFolder(const std::string& folder) {
    // A second fetch would use browser_ at the same time as the first, so a request during a
    // listing is dropped.
    if (isListing()) {
        return;
    }
    const QString place = text(browser_.serverPath(folder));
    ui->Folder->setText(
        QStringLiteral("フォルダー: %1")
            .arg(place.isEmpty() ? QStringLiteral("（ログインしたフォルダー）") : place));
    // Before the login the status speaks of connecting, since the first fetch has to do that as
    // well.
    ui->Status->setText(tpconf::CheckWords::stage(browser_.loggedIn()
                                                      ? tpconf::ServerCheck::Stage::Listing
                                                      : tpconf::ServerCheck::Stage::Connecting,
                                                  text(browser_.host())));
    // Besides showing that the dialog is busy, this keeps clicks from reaching code that reads
    // browser_ while the job's thread works on it.
    ui->Names->setEnabled(false);
    ui->UpButton->setEnabled(false);
    ui->OkButton->setEnabled(false);

    // Shared by the work, which fills it, and the completion step, which moves the result out.
    auto listing = std::make_shared<RemoteBrowser::Listing>();
    RemoteBrowser* browser = &browser_;
    job_->start([browser, folder, listing] { *listing = browser->fetch(folder); },
                [this, listing] { showListing(std::move(*listing)); });
}

void TServerFileDialog::showListing(RemoteBrowser::Listing listing) {
    ui->Names->setEnabled(true);
    ui->OkButton->setEnabled(true);
    ui->UpButton->setEnabled(browser_.canGoUp());
    // This comes before the general test of the result because the failure here concerns the
    // initial directory, which the message names. NotFound says that it does not exist; other
    // failures say that it cannot be entered, and why.
    if (!listing.enteredStart) {
        ui->Status->setText(QStringLiteral("初期ディレクトリー「%1」%2")
                                .arg(text(browser_.initDirectory()),
                                     listing.result.status == FtpStatus::NotFound
                                         ? QStringLiteral("がありません")
                                         : QStringLiteral("に入れません: ") +
                                               tpconf::CheckWords::reason(listing.result)));
        return;
    }
    if (!listing.result.ok()) {
        // What was shown stays, so the user can go elsewhere.
        ui->Status->setText(listing.result.status == FtpStatus::NotFound
                                ? QStringLiteral("このフォルダーは読めません")
                                : tpconf::CheckWords::reason(listing.result));
        return;
    }
    // show() must run before canGoUp() and items() are read, since both are to describe the new
    // folder. A failed listing never gets here, so browser_ and the rows still match.
    browser_.show(std::move(listing));
    ui->UpButton->setEnabled(browser_.canGoUp());
    ui->Names->clear();
    int notCp932 = 0;
    int tooLong = 0;
    const std::vector<RemoteBrowser::Item>& items = browser_.items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const RemoteBrowser::Item& entry = items[i];
        auto* item = new QTreeWidgetItem(ui->Names);
        const QString name = text(entry.entry.name);
        item->setText(NameColumn, entry.folder ? name + QLatin1Char('/') : name);
        // Folders and entries with a negative size leave the column empty.
        if (!entry.folder && entry.entry.size >= 0) {
            item->setText(SizeColumn, QString::number(entry.entry.size));
            item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        }
        item->setText(TimeColumn, tpconf::CheckWords::time(entry.entry));
        // open() uses this index to find the entry again, so the rows must be rebuilt after every
        // browser_.show().
        item->setData(NameColumn, ItemRole, static_cast<qulonglong>(i));
        if (entry.refusal != RemoteBrowser::Refusal::None) {
            ++(entry.refusal == RemoteBrowser::Refusal::NotCp932 ? notCp932 : tooLong);
            // Without flags the row is grey and cannot be selected, and open() rejects it by the
            // missing ItemIsEnabled.
            item->setFlags(Qt::NoItemFlags);
            item->setToolTip(NameColumn, refusalText(entry, browser_.maxBytes()));
        }
    }
    // For 12 entries, 2 of them not in code page 932 and 1 over a limit of 40 bytes, the status
    // starts with "12 件" and gives both reasons in the brackets, joined by "、". Without refused
    // entries only the count is shown.
    QString status = QStringLiteral("%1 件").arg(items.size());
    QStringList why;
    if (notCp932 > 0) {
        why << QStringLiteral("コードページ 932 で表せない名前 %1 件").arg(notCp932);
    }
    if (tooLong > 0) {
        why << QStringLiteral("%1 バイトを超える名前 %2 件").arg(browser_.maxBytes()).arg(tooLong);
    }
    if (!why.isEmpty()) {
        status += QStringLiteral("。灰色の名前は登録できないため選べません（%1）")
                      .arg(why.join(QStringLiteral("、")));
    }
    ui->Status->setText(status);
    if (ui->Names->topLevelItemCount() > 0) {
        // The first row becomes current even if it is grey; open() then does nothing with it.
        ui->Names->setCurrentItem(ui->Names->topLevelItem(0));
    }
    ui->Names->setFocus();
}

void TServerFileDialog::open(QTreeWidgetItem* item) {
    // The item is null when OK or Return is pressed with no current row, as in an empty folder.
    if (!item || !(item->flags() & Qt::ItemIsEnabled) || isListing()) {
        return;
    }
    const auto index = static_cast<std::size_t>(item->data(NameColumn, ItemRole).toULongLong());
    if (index >= browser_.items().size()) {
        return;
    }
    const RemoteBrowser::Item& entry = browser_.items()[index];
    // Folders are dealt with before choosable(), because opening one only lists it and leaves
    // chosen_ as it was.
    if (entry.folder) {
        listFolder(entry.path);
        return;
    }
    if (!entry.choosable()) {
        return;
    }
    // The path, not just the name in the row, is stored before accept() closes the dialog, so it
    // is ready when the caller gets control back.
    chosen_ = text(entry.path);
    accept();
}

void TServerFileDialog::NamesDoubleClick(QTreeWidgetItem* item) {
    open(item);
}

// OK acts like a double click: on a folder it goes into it and the dialog stays open.
void TServerFileDialog::OkButtonClick() {
    open(ui->Names->currentItem());
}

void TServerFileDialog::UpButtonClick() {
    if (browser_.canGoUp()) {
        listFolder(browser_.parentFolder());
    }
}
