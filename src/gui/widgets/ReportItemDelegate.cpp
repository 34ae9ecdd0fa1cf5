#include "ReportItemDelegate.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetricsF>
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
    }
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

bool ReportItemDelegate::plainPart(const QString& text, const QFont& font, int width,
                                   qsizetype* length) const {
    if (font != measuredFont_) {
        measuredFont_ = font;
        face_ = QRawFont::fromFont(font);
        advances_.clear();
    }
    // A character or two past the width leave room for whatever rounds the widths
    // differently from their plain sum.
    const qreal wanted = width + 2 * QFontMetricsF(font).height();
    *length = text.size();
    qreal sum = 0;
    // Every character counts, also those past the cut: one from another face would make
    // the line taller, and the style places the text by the whole line.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qreal a = advance(text.at(i));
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

qreal ReportItemDelegate::advance(QChar c) const {
    auto known = advances_.constFind(c.unicode());
    if (known != advances_.constEnd()) {
        return *known;
    }
    // Controls (from damaged bytes) are drawn as nothing when shaped and as a box when
    // not; marks and line breaks are not laid out one after the other; user-defined and
    // other characters the face lacks come from another face.
    bool plain = c.unicode() >= 0x20 && !c.isSurrogate() && face_.supportsCharacter(c);
    switch (c.category()) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_PrivateUse:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        plain = false;
        break;
    default:
        break;
    }
    return *advances_.insert(c.unicode(),
                             plain ? QFontMetricsF(measuredFont_).horizontalAdvance(c) : -1.0);
}
