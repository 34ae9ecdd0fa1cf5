#pragma once

#include <QList>
#include <QRect>
#include <QStringList>
#include <QTableWidget>
#include <QWidget>

#include <memory>
#include <vector>

// The baseline of the list benchmarks: bare Qt table views in a shown window of the main
// window's size, filled the plain way. Each looks like the list it stands for (place,
// column widths, face and row height, no row headers), so that the comparison counts
// the work the program does beyond putting the same texts on screen, and not a
// difference in how much of them is drawn.
class PlainTables {
public:
    // Where a table stands and how wide its columns are.
    struct Shape {
        QRect place;
        QList<int> columnWidths;
    };

    explicit PlainTables(const QList<Shape>& shapes);

    // Empties the table and fills it with the texts, row after row, column after column;
    // the first row becomes the current one.
    void fill(int table, const QStringList& texts);
    // Paints what the fills changed, as the event loop would.
    void repaint();

private:
    std::unique_ptr<QWidget> window_;
    std::vector<QTableWidget*> tables_;
};

// The shapes of the main window's target-file and extension lists.
inline const PlainTables::Shape kFileListShape{QRect(264, 216, 249, 145), {373}};
inline const PlainTables::Shape kExtListShape{QRect(8, 240, 249, 121), {64, 120, 80, 112}};
