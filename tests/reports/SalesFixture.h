#pragma once

#include "ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "reports/ReportFilters.h"
#include "support/Restore.h"

#include <QDate>
#include <QStringList>

// A company database per suite (also gConn) holding a small book of sales
// bills with their lines and postings, in the financial period 01/Apr/2009 to
// 31/Mar/2010 with two decimal places (see SalesFixture.cpp for the bills):
// an invoice and a counter sale of one number and date, with add/less
// adjustments on both, a flagged party line and a round-off line; a cancelled
// bill; a free-goods-only line and a line without a conversion factor; two
// returns, one of expired goods, with adjustments; bills at two depots, of two
// parties (one in a group below Sundry Debtors) and of a cash customer.
// Message boxes are recorded (ReportWindowFixture).
class SalesFixture : public ReportWindowFixture {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    // The filters of May 2009 for the window's kinds ("SI", "CS" or "SR").
    static ReportFilters mayFilters(QStringList kinds = {QStringLiteral("SI"), QStringLiteral("CS")});
    // The cells of a row text.
    static QStringList cells(const QString& row);

private:
    Restore<QDate, QDate, qint16, bool, bool, bool, bool, bool, bool, bool, qint16, QString, QString, QString, QString>
        keep_{gPeriodFrom, gPeriodTo, gDecimalPlaces, gBlnPatient, gTaxApplicable, gRoundOff, gBlnDepot, gBlnDoctor,
              gBlnArea, gBlnManufacturer, gDefaultDepot, gUserId, gEmpId, gCompName, gCompAddress};
    Restore<bool, bool> keep2_{gBlnSalesman, gCompDistributor};
};
