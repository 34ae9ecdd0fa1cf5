#include "ServerFileDialog.h"

#include "BackgroundJob.h"
#include "CheckWords.h"
#include "Cp932.h"
#include "FtpCancel.h"
#include "FtpSession.h"
#include "FtpUrl.h"
#include "HandlerGuard.h"
#include "UiFont.h"
#include "ui_ServerFileDialog.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

using tpconf::Cp932;
using tpconf::FtpResult;
using tpconf::FtpStatus;
using tpconf::RemoteEntry;

namespace {

constexpr int kWindowFontPixels = 15;
constexpr int kListFontPixels = 12;

enum Column { NameColumn, SizeColumn, TimeColumn };
enum Role { BytesRole = Qt::UserRole, FolderRole };

QString text(const std::string& bytes) {
    return Cp932::decode(bytes);
}

// The folder above `folder`, both relative to the initial directory.
std::string parentOf(const std::string& folder) {
    const std::size_t slash = folder.rfind('/');
    return slash == std::string::npos ? std::string() : folder.substr(0, slash);
}

} // namespace

TServerFileDialog::TServerFileDialog(tpconf::ProbeHost host, const tpconf::FtpOptions& options,
                                     int maxBytes, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::ServerFileDialog>()), host_(std::move(host)),
      maxBytes_(maxBytes), cancel_(std::make_unique<tpconf::FtpCancel>()),
      session_(std::make_unique<tpconf::FtpSession>(host_.server, options, cancel_.get())),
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
    ui->UpButton->setEnabled(false);

    connect(ui->Names, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { tpconf::RunGuarded([&] { NamesDoubleClick(item); }); });
    connect(ui->UpButton, &QPushButton::clicked, this,
            tpconf::Guarded([this] { UpButtonClick(); }));
    connect(ui->OkButton, &QPushButton::clicked, this,
            tpconf::Guarded([this] { OkButtonClick(); }));
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

TServerFileDialog::~TServerFileDialog() {
    cancel_->cancel();
    job_->wait();
}

void TServerFileDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The server is asked once the dialog is up, so that it shows what it is doing.
    if (!started_) {
        started_ = true;
        listFolder(std::string());
    }
}

bool TServerFileDialog::isListing() const {
    return job_->isRunning();
}

void TServerFileDialog::reject() {
    if (isListing()) {
        cancel_->cancel();
        job_->wait();
    }
    QDialog::reject();
}

void TServerFileDialog::listFolder(const std::string& folder) {
    if (isListing()) {
        return;
    }
    const QString place = text(folder.empty() ? host_.initDirectory
                                              : tpconf::FtpUrl::join(host_.initDirectory, folder));
    ui->Folder->setText(
        QStringLiteral("フォルダー: %1")
            .arg(place.isEmpty() ? QStringLiteral("（ログインしたフォルダー）") : place));
    ui->Status->setText(tpconf::CheckWords::stage(
        loggedIn_ ? tpconf::ServerCheck::Stage::Listing : tpconf::ServerCheck::Stage::Connecting,
        text(host_.server.host)));
    ui->Names->setEnabled(false);
    ui->UpButton->setEnabled(false);
    ui->OkButton->setEnabled(false);

    struct Outcome {
        FtpResult result;
        bool enteredFolder = true;
        std::vector<RemoteEntry> entries;
    };
    auto outcome = std::make_shared<Outcome>();
    job_->start(
        [this, folder, outcome] {
            if (!loggedIn_) {
                outcome->result = session_->login();
                if (outcome->result.ok() && !host_.initDirectory.empty()) {
                    outcome->result = session_->changeDirectory(host_.initDirectory);
                    outcome->enteredFolder = outcome->result.ok();
                }
                loggedIn_ = outcome->result.ok();
                if (!loggedIn_) {
                    return;
                }
            }
            outcome->result = session_->list(folder, &outcome->entries);
        },
        [this, folder, outcome] {
            if (!outcome->enteredFolder) {
                ui->Status->setText(
                    QStringLiteral("初期ディレクトリー「%1」%2")
                        .arg(text(host_.initDirectory),
                             outcome->result.status == FtpStatus::NotFound
                                 ? QStringLiteral("がありません")
                                 : QStringLiteral("に入れません: ") +
                                       tpconf::CheckWords::reason(outcome->result)));
                return;
            }
            showListing(folder, outcome->result, outcome->entries);
        });
}

QString TServerFileDialog::whyNotChosen(const std::string& path) const {
    const QString name = text(path);
    std::string back;
    if (tpconf::FtpUrl::hasControlBytes(path) || !Cp932::encode(name, &back) || back != path) {
        return QStringLiteral("コードページ 932 で表せない名前なので選べません");
    }
    if (static_cast<int>(path.size()) > maxBytes_) {
        return QStringLiteral("名前が長すぎて選べません（%1 バイト、%2 バイトまで）")
            .arg(path.size())
            .arg(maxBytes_);
    }
    return QString();
}

void TServerFileDialog::showListing(const std::string& folder, const FtpResult& result,
                                    const std::vector<RemoteEntry>& entries) {
    ui->Names->setEnabled(true);
    ui->OkButton->setEnabled(true);
    ui->UpButton->setEnabled(!folder_.empty());
    if (!result.ok()) {
        ui->Status->setText(result.status == FtpStatus::NotFound
                                ? QStringLiteral("このフォルダーは読めません")
                                : tpconf::CheckWords::reason(result));
        return;
    }
    folder_ = folder;
    ui->UpButton->setEnabled(!folder_.empty());
    ui->Names->clear();
    std::vector<const RemoteEntry*> sorted;
    for (const RemoteEntry& entry : entries) {
        sorted.push_back(&entry);
    }
    // Folders first, then files, each by name.
    std::sort(sorted.begin(), sorted.end(), [](const RemoteEntry* a, const RemoteEntry* b) {
        const bool aFolder = a->kind == RemoteEntry::Kind::Folder;
        const bool bFolder = b->kind == RemoteEntry::Kind::Folder;
        return aFolder != bFolder ? aFolder : a->name < b->name;
    });
    int unchoosable = 0;
    for (const RemoteEntry* entry : sorted) {
        const bool isFolder = entry->kind == RemoteEntry::Kind::Folder;
        auto* item = new QTreeWidgetItem(ui->Names);
        item->setText(NameColumn,
                      isFolder ? text(entry->name) + QLatin1Char('/') : text(entry->name));
        if (!isFolder && entry->size >= 0) {
            item->setText(SizeColumn, QString::number(entry->size));
            item->setTextAlignment(SizeColumn, Qt::AlignRight | Qt::AlignVCenter);
        }
        item->setText(TimeColumn, tpconf::CheckWords::time(*entry));
        item->setData(NameColumn, BytesRole,
                      QByteArray(entry->name.data(), static_cast<qsizetype>(entry->name.size())));
        item->setData(NameColumn, FolderRole, isFolder);
        if (!isFolder) {
            const QString why = whyNotChosen(tpconf::FtpUrl::join(folder_, entry->name));
            if (!why.isEmpty()) {
                ++unchoosable;
                item->setFlags(Qt::NoItemFlags);
                item->setToolTip(NameColumn, why);
            }
        }
    }
    QString status = QStringLiteral("%1 件").arg(sorted.size());
    if (unchoosable > 0) {
        status +=
            QStringLiteral("（灰色の %1 件は名前を登録できないため選べません）").arg(unchoosable);
    }
    ui->Status->setText(status);
    if (ui->Names->topLevelItemCount() > 0) {
        ui->Names->setCurrentItem(ui->Names->topLevelItem(0));
    }
    ui->Names->setFocus();
}

void TServerFileDialog::open(QTreeWidgetItem* item) {
    if (!item || !(item->flags() & Qt::ItemIsEnabled) || isListing()) {
        return;
    }
    const QByteArray bytes = item->data(NameColumn, BytesRole).toByteArray();
    const std::string path = tpconf::FtpUrl::join(folder_, bytes.toStdString());
    if (item->data(NameColumn, FolderRole).toBool()) {
        listFolder(path);
        return;
    }
    if (!whyNotChosen(path).isEmpty()) {
        return;
    }
    chosen_ = text(path);
    accept();
}

void TServerFileDialog::NamesDoubleClick(QTreeWidgetItem* item) {
    open(item);
}

void TServerFileDialog::OkButtonClick() {
    open(ui->Names->currentItem());
}

void TServerFileDialog::UpButtonClick() {
    if (!folder_.empty()) {
        listFolder(parentOf(folder_));
    }
}
