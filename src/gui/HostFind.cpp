/*
 * Sets up the find box and turns its edits, buttons and keys into find requests. Each request is a
 * signal carrying the text as it stands at that moment; no search is made here. Whoever answers
 * hands the outcome back through setStatus().
 */
#include "HostFind.h"

#include "GlyphForGlyph.h"
#include "UiFont.h"
#include "ui_HostFind.h"

#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

THostFind::THostFind(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::HostFind>()) {
    ui->setupUi(this);
    setFont(tpconf::UiFont(12));
    // The flags are set before the first show, because setting window flags hides a window already
    // shown.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(size());
    setSizeGripEnabled(false);
    setModal(false);
    GlyphForGlyph::followText(ui->FindText);

    // Builds a slot that emits the given signal. It takes no arguments, so it fits textEdited,
    // clicked and activated alike, and reads the text when it runs.
    const auto ask = [this](void (THostFind::*request)(const QString&)) {
        return [this, request] { emit(this->*request)(text()); };
    };
    // textEdited fires for the user's typing only, not for a text set by the program.
    connect(ui->FindText, &QLineEdit::textEdited, this, ask(&THostFind::findFirst));
    connect(ui->FindNext, &QPushButton::clicked, this, ask(&THostFind::findNext));
    connect(ui->FindPrevious, &QPushButton::clicked, this, ask(&THostFind::findPrevious));
    connect(ui->CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // The keys of the main window's Edit menu, also while the box has the keyboard.
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            ask(&THostFind::findNext));
    connect(new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3), this), &QShortcut::activated, this,
            ask(&THostFind::findPrevious));
}

THostFind::~THostFind() = default;

QString THostFind::text() const {
    return ui->FindText->text();
}

void THostFind::setStatus(const QString& status) {
    ui->Status->setText(status);
}

void THostFind::showForTyping() {
    show();
    raise();
    activateWindow();
    ui->FindText->setFocus();
    ui->FindText->selectAll();
}

QLineEdit* THostFind::FindText() const {
    return ui->FindText;
}

QLabel* THostFind::Status() const {
    return ui->Status;
}

QPushButton* THostFind::FindPrevious() const {
    return ui->FindPrevious;
}
