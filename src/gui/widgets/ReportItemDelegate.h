#pragma once

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QStyledItemDelegate>

// Paints a report list's cells as the style does, but cheaper where that changes nothing.
// A cell shows one line, cut off with "…" where it is too narrow. The style lays out the
// whole text to find that place and shapes it, and a file name of 255 characters in a
// cell that shows 60 made that most of what painting a row cost. So a text that the list's
// face draws glyph for glyph (Japanese and Latin, the lists' code page 932, with no
// control characters and none the face lacks) is handed on unshaped, which looks the
// same, and only as far as it can show: a little past the cell, so the style cuts it off
// at the same place, or, for a cell that runs well past the list's right edge, a little
// past that edge, where its "…" is out of sight anyway. Sizes and what screen readers
// read keep the whole text.
class ReportItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // How much of the text to hand on, when it is one the face draws glyph for glyph:
    // the part sure to be wider than `width` pixels, or all of it. False for any other.
    bool plainPart(const QString& text, const QFont& font, int width, qsizetype* length) const;
    // The advance of a character in the face, or -1 for one it does not draw as itself.
    qreal advance(QChar c) const;

    // The face measured in, and what was measured.
    mutable QFont measuredFont_;
    mutable QRawFont face_;
    mutable QHash<char16_t, qreal> advances_;
};
