#pragma once

#include "ReportWindowFixture.h"

#include "platform/Clock.h"
#include "core/state/ProgramState.h"
#include "reports/AgeingReports.h"
#include "support/Restore.h"

#include <QDate>
#include <QStringList>
#include <memory>

// A company database per suite (also gConn) holding a small book of credit
// bills with their settlements, in the financial period 01/Apr/2025 to
// 31/Mar/2026 with two decimal places, today fixed at Tuesday 31/Mar/2026
// (see AgeingFixture.cpp for every row): a sales invoice settled in part by a
// receipt and a credit note, a purchase invoice by a payment and a debit
// note, a payment of a purchase invoice and a receipt of a sales invoice of
// the same numbers, estimation lines of both sides, a cancelled over-due
// bill, an overpaid purchase invoice, a debtor with a zero balance but older
// lines, a cash party's bill, bills on month ends and on Saturdays, parties
// in groups below Sundry Debtors and Sundry Creditors. Message boxes are
// recorded (ReportWindowFixture).
class AgeingFixture : public ReportWindowFixture {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    static QDate today() { return QDate(2026, 3, 31); }
    // The criteria of the design values: one ledger (or the side's whole
    // group with `group`), periods 15, 30, 45 and 60 days, the older column.
    static AgeingCriteria criteria(AgeingSide side, const QString& ledCode = QString(), bool group = false);
    // The row texts (bold rows marked " [bold]").
    static QStringList texts(const QList<BookRow>& rows);
    // The detail rows the report viewer shown last stored.
    static QStringList viewerRows();
    // The report's rows as the viewer stores them: a text without "|" in every
    // column, the others filled up with empty cells (as viewerRows reads them).
    static QStringList stored(const AgeingReport& r);

private:
    Restore<QDate, QDate, qint16, bool, QString, QString> keep_{gPeriodFrom, gPeriodTo, gDecimalPlaces,
                                                                 gRoundOff, gCompName, gCompAddress};
    std::unique_ptr<Clock::Fixed> clock_;
};
