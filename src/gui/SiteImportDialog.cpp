/*
 * Fills a table from the candidates in import_ and hands the ticked rows to the document. Table
 * row n stands for candidate n throughout, so row numbers go straight to import_.records. The
 * constructor evaluates the candidates against the document's hosts, fills the table and then
 * connects the signals. A change of the master password evaluates again and refills the same rows.
 * The tick boxes themselves hold the selection; the counter line and the import both read it
 * through tickedRows.
 */
#include "SiteImportDialog.h"

#include "HandlerGuard.h"
#include "HostDocument.h"
#include "Messages.h"
#include "Platform.h"
#include "UiFont.h"
#include "ui_SiteImportDialog.h"

#include <QFont>
#include <QHeaderView>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>

using tpconf::SiteCandidate;

namespace {

constexpr int kWindowFontPixels = 15;
constexpr int kListFontPixels = 12;

// UiFont asks for no shaping; setting the default strategy replaces that, while the families and
// the pixel size stay.
QFont shapedFont(int pixelSize) {
    QFont font = tpconf::UiFont(pixelSize);
    font.setStyleStrategy(QFont::PreferDefault);
    return font;
}

// The order must match the header labels and the texts array in showCandidates, which is indexed
// by these values.
enum Column { NameColumn, HostColumn, UserColumn, StateColumn };

// A snapshot in candidate order, taken before evaluate changes the states, so that showCandidates
// can tell which rows changed.
std::vector<SiteCandidate::State> statesOf(const tpconf::SiteImport& import) {
    std::vector<SiteCandidate::State> states;
    for (const SiteCandidate& c : import.candidates()) {
        states.push_back(c.state);
    }
    return states;
}

} // namespace

// room_ is worked out once, from the hosts the document has at opening; later evaluations do not
// renew it.
TSiteImportDialog::TSiteImportDialog(tpconf::HostDocument& document, const QString& fileName,
                                     tpconf::SiteImport import, QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::SiteImportDialog>()), document_(document),
      import_(std::move(import)), room_(tpconf::SiteImport::room(document.hosts())) {
    ui->setupUi(this);
    // Site names and file names come from elsewhere, in any script: they are shaped.
    setFont(shapedFont(kWindowFontPixels));
    // CustomizeWindowHint drops the default title bar buttons, so that only the title and the
    // close button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    QTableWidget* list = ui->SiteList;
    list->setFont(shapedFont(kListFontPixels));
    list->setColumnCount(4);
    list->setHorizontalHeaderLabels({QStringLiteral("名称"), QStringLiteral("ホスト名"),
                                     QStringLiteral("ユーザーID"), QStringLiteral("状態")});
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setWordWrap(false);
    // Tab leaves the table for the next control instead of walking through its cells.
    list->setTabKeyNavigation(false);
    list->verticalHeader()->hide();
    // The height follows the font really used: lines of 12 pixels give rows of 18.
    const int rowHeight = list->fontMetrics().height() + 6;
    list->verticalHeader()->setMinimumSectionSize(rowHeight);
    list->verticalHeader()->setDefaultSectionSize(rowHeight);
    list->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    list->horizontalHeader()->setHighlightSections(false);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setColumnWidth(NameColumn, 180);
    list->setColumnWidth(HostColumn, 150);
    list->setColumnWidth(UserColumn, 110);

    const int sites = static_cast<int>(import_.candidates().size());
    if (import_.format() == tpconf::SiteListFormat::Tpd) {
        ui->Source->setText(
            QStringLiteral("ホストデータファイル「%1」（ホスト %2 件）").arg(fileName).arg(sites));
    } else {
        ui->Source->setText(QStringLiteral("%1 のサイトリスト「%2」（サイト %3 件）")
                                .arg(tpconf::SiteListFormatTitle(import_.format()), fileName)
                                .arg(sites));
    }
    ui->Notes->setText(import_.notes().join(QLatin1Char('\n')));
    ui->Notes->setVisible(!import_.notes().isEmpty());

    import_.evaluate(document_.hosts());
    // The field stays once shown, so that a password typed wrong can be mended.
    ui->MasterPasswordRow->setVisible(import_.asksForMasterPassword());
    // These states only fill the parameter: while the table's row count differs from the number of
    // candidates, showCandidates ignores them and sets each tick from the candidate's own state.
    showCandidates(std::vector<SiteCandidate::State>(import_.candidates().size(),
                                                     SiteCandidate::State::LeftOut));

    // Connected after the first fill. showRoom changes only the label and the button, no table
    // item, so it does not set itself off again.
    connect(list, &QTableWidget::itemChanged, this, [this] { showRoom(); });
    connect(ui->MasterPassword, &QLineEdit::textChanged, this,
            tpconf::Guarded([this] { MasterPasswordChange(); }));
    connect(ui->ImportButton, &QPushButton::clicked, this,
            tpconf::Guarded([this] { ImportButtonClick(); }));
    connect(ui->CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because destroying `ui` needs the complete Ui::SiteImportDialog, which the header
// only declares.
TSiteImportDialog::~TSiteImportDialog() = default;

QString TSiteImportDialog::stepName() {
    return QStringLiteral("他のソフトから取り込み");
}

// Once the table is filled, `before` must hold one state per candidate, as it is indexed by row.
void TSiteImportDialog::showCandidates(const std::vector<SiteCandidate::State>& before) {
    QTableWidget* list = ui->SiteList;
    const std::vector<SiteCandidate>& candidates = import_.candidates();
    // Each change to an item would emit itemChanged and run showRoom; blocked, the counter is
    // brought up to date once, by the call at the end.
    const QSignalBlocker block(list);
    // Must be read before setRowCount, which makes the two counts equal.
    const bool filled = list->rowCount() == static_cast<int>(candidates.size());
    list->setRowCount(static_cast<int>(candidates.size()));
    for (int row = 0; row < list->rowCount(); ++row) {
        const SiteCandidate& c = candidates[static_cast<std::size_t>(row)];
        const QString texts[] = {c.path, c.host, c.user, c.stateText()};
        for (int column = NameColumn; column <= StateColumn; ++column) {
            QTableWidgetItem* item = list->item(row, column);
            // Items are missing only on the first fill. Later fills reuse them, and with them the
            // ticks the user has set.
            if (!item) {
                item = new QTableWidgetItem;
                list->setItem(row, column, item);
            }
            item->setText(texts[column]);
            item->setToolTip(texts[column]);
            // A site that cannot be imported is greyed out, all but the reason why.
            Qt::ItemFlags flags = Qt::ItemIsSelectable;
            if (c.canImport() || column == StateColumn) {
                flags |= Qt::ItemIsEnabled;
            }
            if (column == NameColumn && c.canImport()) {
                flags |= Qt::ItemIsUserCheckable;
            }
            item->setFlags(flags);
        }
        QTableWidgetItem* name = list->item(row, NameColumn);
        const bool keep = filled && before[static_cast<std::size_t>(row)] == c.state;
        // Taking away the checkable flag does not clear a tick, so a site that can no longer be
        // imported is unticked here; tickedRows would report it otherwise.
        if (!c.canImport()) {
            name->setCheckState(Qt::Unchecked);
        } else if (!keep) {
            // A site that a new password turns Importable gets ticked, while one that was
            // Importable before and that the user unticked stays unticked. Any other state that
            // allows import starts unticked.
            name->setCheckState(c.state == SiteCandidate::State::Importable ? Qt::Checked
                                                                            : Qt::Unchecked);
        }
    }
    showRoom();
}

// Relies on showCandidates having put an item in the name column of each row.
std::vector<int> TSiteImportDialog::tickedRows() const {
    std::vector<int> rows;
    for (int row = 0; row < ui->SiteList->rowCount(); ++row) {
        if (ui->SiteList->item(row, NameColumn)->checkState() == Qt::Checked) {
            rows.push_back(row);
        }
    }
    return rows;
}

// With room for 3 and 5 ticked the line turns red, but the button stays enabled: ImportButtonClick
// then tells the user how many fit.
void TSiteImportDialog::showRoom() {
    const int ticked = static_cast<int>(tickedRows().size());
    ui->Room->setText(
        QStringLiteral("あと %1 件のホストを登録できます（%2 件を選択）").arg(room_).arg(ticked));
    // More ticked than fit shows in red until some are unticked.
    QPalette palette = ui->Room->palette();
    // The normal colour comes from the dialog's palette, since the label's own may still be red
    // from an earlier call.
    palette.setColor(QPalette::WindowText, ticked > room_
                                               ? QColor(Qt::red)
                                               : this->palette().color(QPalette::WindowText));
    ui->Room->setPalette(palette);
    ui->ImportButton->setEnabled(ticked > 0);
}

void TSiteImportDialog::MasterPasswordChange() {
    const std::vector<SiteCandidate::State> before = statesOf(import_);
    import_.evaluate(document_.hosts(), ui->MasterPassword->text());
    showCandidates(before);
}

// Checks the selection again, as the button is disabled only when nothing is ticked. The dialog
// closes only after the hosts have been appended.
void TSiteImportDialog::ImportButtonClick() {
    const std::vector<int> rows = tickedRows();
    if (rows.empty()) {
        return;
    }
    if (static_cast<int>(rows.size()) > room_) {
        tpconf::ShowMessage(QString::fromUtf8(tpconf::Messages::kHostsFull) +
                            QStringLiteral("。\nあと %1 件しか取り込めません。選んだ %2 件から"
                                           "減らしてください")
                                .arg(room_)
                                .arg(rows.size()));
        return;
    }
    // A negative result leaves the dialog open with its ticks as they are.
    if (document_.appendHosts(import_.records(rows), stepName()) < 0) {
        return;
    }
    accept();
}
