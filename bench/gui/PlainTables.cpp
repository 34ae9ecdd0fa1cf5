#include "PlainTables.h"

#include "UiFont.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

PlainTables::PlainTables(const QList<Shape>& shapes) : window_(std::make_unique<QWidget>()) {
    window_->resize(517, 392);
    for (const Shape& shape : shapes) {
        auto* table = new QTableWidget(window_.get());
        table->setGeometry(shape.place);
        table->setColumnCount(static_cast<int>(shape.columnWidths.size()));
        for (int c = 0; c < table->columnCount(); ++c) {
            table->setColumnWidth(c, shape.columnWidths[c]);
        }
        // The lists' face, rows as high as its text with a little room, no row headers. Laid
        // out as Qt lays text out by default, shaped: the program's lists lay their texts
        // out unshaped where that looks the same, which is one of their savings, not the
        // baseline's.
        QFont face = tpconf::UiFont(12);
        face.setStyleStrategy(QFont::PreferDefault);
        table->setFont(face);
        table->verticalHeader()->hide();
        table->verticalHeader()->setMinimumSectionSize(table->fontMetrics().height() + 4);
        table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
        tables_.push_back(table);
    }
    window_->show();
    (void)QTest::qWaitForWindowExposed(window_.get());
}

void PlainTables::fill(int table, const QStringList& texts) {
    QTableWidget* view = tables_[static_cast<std::size_t>(table)];
    const int columns = view->columnCount();
    const int rows = static_cast<int>(texts.size()) / columns;
    view->clearContents();
    view->setRowCount(0);
    view->setRowCount(rows);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            view->setItem(r, c, new QTableWidgetItem(texts[r * columns + c]));
        }
    }
    view->setCurrentCell(0, 0);
}

void PlainTables::repaint() {
    QApplication::processEvents();
}
