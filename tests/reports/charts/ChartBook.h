#pragma once

#include "../ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "support/Restore.h"

#include <QDate>
#include <QString>

class QPushButton;

// A company database per suite (also gConn) holding a small book of invoices
// for the chart windows, in the financial period 01/Apr/2024 to 31/Mar/2025
// with today held at 30/Sep/2024; every invoice has its lines, its postings
// and the stock it moves (see ChartBook.cpp for the rows):
//   - June 2024 has 25 trading days (Monday to Saturday) of sales invoices at
//     Main Depot: invoice k (1 to 30) to party k ("Party 01" ... "Party 30",
//     C01 ... C30, two of them under a group below Sundry Debtors), on the
//     k-th trading day (26 to 30 on the first five again), net 100 + 10k (the
//     fifth with an additional discount of 20, the seventh's left empty),
//     quantity k of product ((k - 1) mod 22) + 1;
//   - a cancelled invoice (Party 01, June, 9999), a sales return (Party 02,
//     June), a sale at the branch (Party 03, June);
//   - 22 products P01 ... P22 "Product 01" ..., and two of one name,
//     P23 and P24 "Cough Syrup" (P23 bought in April and sold in July, P24
//     bought in May);
//   - purchases from S1 "Alpha Traders" (April, January 2025) and S2 "Beta
//     Traders" (May); sales to Party 01 in July (1000) and Party 02 in
//     February 2025 (50).
class ChartBook : public ReportWindowFixture {
public:
    static void SetUpTestSuite();
    static inline const QDate kToday{2024, 9, 30};
    static inline const QDate kPeriodFrom{2024, 4, 1};
    static inline const QDate kPeriodTo{2025, 3, 31};

protected:
    void SetUp() override;
    void TearDown() override;

    // The chart's one row: "label=value" for each column.
    static QStringList grid(const class ChartControl* chart);
    // A page printed to PDF by the chart printing routines, as its text.
    static QString printedText(QPushButton* print);
    static void click(QWidget* w);

private:
    Restore<QDate, QDate, qint16, QString, QString> keep_{gPeriodFrom, gPeriodTo, gDecimalPlaces, gCompName,
                                                         gCompAddress};
};
