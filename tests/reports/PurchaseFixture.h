#pragma once

#include "ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "reports/PurchaseRegisters.h"
#include "support/Restore.h"

#include <QDate>
#include <QStringList>

// A company database per suite (also gConn) holding a small book of purchase
// bills and returns with their lines and postings, in the financial period
// 01/Apr/2009 to 31/Mar/2010 with two decimal places (see PurchaseFixture.cpp
// for the bills): bills of two depots alternating by number on one day, add
// and less adjustments and round-off lines, a line of both amounts, a bill
// whose total is negative, a cancelled bill, a cash and replacement purchase,
// two returns (one a cash return), suppliers in Sundry Creditors and in a group
// below it, and two products of one name. Message boxes are recorded
// (ReportWindowFixture).
class PurchaseFixture : public ReportWindowFixture {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    // The criteria of May 2009 for purchases ("PI") or returns ("PR").
    static PurchaseReportCriteria may(bool returns = false, PurchaseTab tab = PurchaseTab::Summary);
    // The texts of the rows.
    static QStringList texts(const RegisterReport& r);

private:
    Restore<QDate, QDate, qint16, bool, bool, bool, bool, qint16, QString, QString> keep_{
        gPeriodFrom, gPeriodTo, gDecimalPlaces, gTaxApplicable, gRoundOff, gBlnDepot, gBlnReplacementPur, gDefaultDepot,
        gCompName, gCompAddress};
    Restore<QString, QString, TaxInfo> keepTaxes_{gTaxLabel1, gTaxLabel2, gTaxInfo};
};
