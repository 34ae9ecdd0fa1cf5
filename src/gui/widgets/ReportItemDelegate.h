#pragma once

#include "GlyphForGlyph.h"

#include <QStyledItemDelegate>

// Paints a report list's cells as the style does, but cheaper where that changes nothing.
// A cell shows one line, cut off with "…" where it is too narrow. The style lays out the
// whole text to find that place, and a file name of 255 characters in a cell that shows
// 60 made that most of what painting a row cost. So a text that the face draws glyph for
// glyph (GlyphForGlyph) is handed on unshaped and only as far as it can show: a little
// past the cell, so the style cuts it off at the same place, or, for a cell that runs
// well past the list's right edge, a little past that edge, where its "…" is out of sight
// anyway. Any other text is handed on whole and shaped. The cell looks the same. Sizes and
// what screen readers read keep the whole text.
class ReportItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // How much of the text to hand on when the face draws it glyph for glyph: the part
    // sure to be wider than `width` pixels, or all of it. False for any other text.
    bool plainPart(const QString& text, const QFont& font, int width, qsizetype* length) const;

    mutable GlyphForGlyph glyphs_;
};
