#pragma once

#include "ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "reports/UserReports.h"
#include "support/Restore.h"

#include <QDate>
#include <QStringList>

// A company database per suite (also gConn) in the financial period
// 01/Apr/2025 to 31/Mar/2026, two decimal places, whose documents were saved
// through the program's own stores by two logins (see UserReportsFixture.cpp
// for the documents): CLERK1's sales invoices (one with add and less lines,
// one whose add and less lines cancel out, one cancelled, one in June),
// counter sales 9 and 10, and purchase invoices (one with adjustments, one
// cancelled, one in June); CLERK2's invoice and purchase of May. The login is
// CLERK1's; message boxes are recorded (ReportWindowFixture).
class UserReportsFixture : public ReportWindowFixture {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    // CLERK1's documents of May 2025 on one side, as the dispatcher makes the
    // criteria for all parties (the heading "H").
    static UserReportCriteria may(UserSide side, UserReportCriteria::Report report,
                                  const QString& user = QStringLiteral("CLERK1"));
    static QStringList cells(const QString& row);
    // The row texts of a report.
    static QStringList texts(const UserReport& r);

private:
    Restore<QDate, QDate, qint16, bool, bool, QString, QString, QString, QString> keep_{
        gPeriodFrom, gPeriodTo, gDecimalPlaces, gTaxApplicable, gRoundOff, gCompName, gCompAddress, gTaxLabel1,
        gTaxLabel2};
    Restore<TaxInfo> keepTax_{gTaxInfo};
};
