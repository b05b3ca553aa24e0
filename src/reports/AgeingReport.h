#pragma once

#include "reports/BookRows.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// A due-days or ageing report as its window hands it on: the viewer's frame
// and rows, or, when `message` is not empty, the message the window shows in
// place of a viewer.
struct AgeingReport {
    BookLayout layout;
    QList<BookRow> rows;
    QString message;
};

// Builds the report and hands it on as runReport does (reports/ReportRun.h):
// a failure's description, or the report's message, in an information box
// titled with the window's caption and no viewer opened; else the report in a
// new viewer opened as the window (its Refresh runs the window's Show again).
void showAgeingReport(QWidget* window, const std::function<AgeingReport()>& build);
