#pragma once

#include "reports/BookRows.h"
#include "reports/ReportProgress.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// A due-days or ageing report as its window hands it on: the viewer's frame
// and rows, or, when `message` is not empty, the message the window shows in
// place of a viewer.
//
// Every report is built whole (`AgeingReport`: layout and rows, or the message said in place of a viewer)
// before `showAgeingReport` (over `runReport`) opens its viewer, so a failure leaves none half built.
// `bench/ageing` times the debtors' bill-wise ageing and age-wise balance against bare queries; the
// bill-wise one's query gives the report's own figures (balances, open items, ages, columns), checked once
// against its rows. 15.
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
// The same for a report that tells how far its build has come: the first text
// opens the viewer, whose loading label shows each text while the rows are
// made; a message or a failure closes that viewer again.
void showAgeingReport(QWidget* window, const std::function<AgeingReport(const ReportProgress::Tell&)>& build);
