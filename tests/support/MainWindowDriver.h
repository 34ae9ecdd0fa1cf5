#pragma once

#include "AppFixture.h"
#include "ReportListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

// The running program with the main window's controls at hand, and the gestures the
// tests drive them with.
struct MainWindowDriver {
    AppFixture app;
    TfrmMain* main = app.main;
    ReportListView* hosts = app.control<ReportListView>("ListViewHost");
    ReportListView* files = app.control<ReportListView>("ListViewFile");
    ReportListView* exts = app.control<ReportListView>("ListViewEXT");
    QLineEdit* folder = app.control<QLineEdit>("LocalDirectry");
    QCheckBox* autoOpen = app.control<QCheckBox>("CheckBox1");
    QComboBox* mode = app.control<QComboBox>("TransMode");

    // The centre of a row's first cell, in the view's viewport.
    static QPoint rowCenter(ReportListView* view, int row) {
        return view->visualRect(view->model()->index(row, 0)).center();
    }

    static void clickRow(ReportListView* view, int row) {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rowCenter(view, row));
    }

    // A point below the last row, for lists with room left.
    static QPoint besideRows(ReportListView* view) {
        return QPoint(4, view->viewport()->height() - 3);
    }

    // The text a cell shows, as the view reads it from its model.
    static QString cell(ReportListView* view, int row, int c) {
        return view->model()->index(row, c).data().toString();
    }

    static QStringList column(ReportListView* view, int c = 0) {
        QStringList texts;
        for (int r = 0; r < view->rowCount(); ++r) {
            texts << cell(view, r, c);
        }
        return texts;
    }
};
