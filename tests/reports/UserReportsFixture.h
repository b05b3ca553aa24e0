#pragma once

#include "WindowTestParts.h"

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "reports/UserReports.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

// A company database per suite (also gConn) in the financial period
// 01/Apr/2025 to 31/Mar/2026, two decimal places, whose documents were saved
// through the program's own stores by two logins (see UserReportsFixture.cpp
// for the documents): CLERK1's sales invoices (one with add and less lines,
// one whose add and less lines cancel out, one cancelled, one in June),
// counter sales 9 and 10, and purchase invoices (one with adjustments, one
// cancelled, one in June); CLERK2's invoice and purchase of May. Message boxes
// are recorded.
class UserReportsFixture : public ProgramCompanyDbTest {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // CLERK1's documents of May 2025 on one side, as the dispatcher makes the
    // criteria for all parties (the heading "H").
    static UserReportCriteria may(UserSide side, UserReportCriteria::Report report,
                                  const QString& user = QStringLiteral("CLERK1"));
    static QStringList cells(const QString& row);
    // The row texts of a report.
    static QStringList texts(const UserReport& r);
    static void pump();

    template <typename W>
    W* open(W* w, int menuId) {
        return showUnderMenu(windows_, w, menuId);
    }

    QStringList messages;
    QStringList titles;

private:
    Restore<QDate, QDate, qint16, bool, bool, QString, QString, QString, QString, QString, QString> keep_{
        gPeriodFrom, gPeriodTo, gDecimalPlaces, gTaxApplicable, gRoundOff, gUserId,
        gEmpId,      gCompName, gCompAddress,   gTaxLabel1,     gTaxLabel2};
    Restore<TaxInfo> keepTax_{gTaxInfo};
    Restore<std::function<bool(int, QChar)>, std::function<bool(int)>> keepRights_{RightsHook::buttonRight,
                                                                                    RightsHook::menuRight};
    QList<QPointer<QWidget>> windows_;
};
