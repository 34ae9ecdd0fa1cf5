#include "ReportItemDelegate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QStyle>

void ReportItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    // A cell that reaches well past the right edge of the list shows only its part up to
    // there: the "…" at its end is out of sight whatever the text.
    int width = cell.rect.width();
    if (const auto* view = qobject_cast<const QAbstractScrollArea*>(option.widget)) {
        const int visibleRight = view->viewport()->width();
        if (cell.rect.right() - visibleRight > 4 * cell.fontMetrics.height()) {
            width = visibleRight - cell.rect.left();
        }
    }
    qsizetype length = 0;
    if (plainPart(cell.text, cell.font, width, &length)) {
        cell.text.truncate(length);
        cell.font.setStyleStrategy(QFont::PreferNoShaping);
    } else {
        cell.font.setStyleStrategy(QFont::PreferDefault);
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

bool ReportItemDelegate::plainPart(const QString& text, const QFont& font, int width,
                                   qsizetype* length) const {
    glyphs_.setFont(font);
    // Unshaped, the text is as wide as its advances add up to; a pixel or two more leave
    // room for how the layout rounds them.
    const qreal wanted = width + 2;
    *length = text.size();
    qreal sum = 0;
    // Every character counts, also those past the cut: one from another face would make
    // the line taller, and the style places the text by the whole line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qreal a = glyphs_.advance(text.at(i));
        if (a < 0) {
            return false;
        }
        sum += a;
        if (sum > wanted && *length == text.size()) {
            *length = i + 1;
        }
    }
    return true;
}
