#pragma once

#include "core/state/ProgramState.h"
#include "reports/PurchaseRegisters.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>

// A company database per suite (also gConn) holding a small book of purchase
// bills and returns with their lines and postings, in the financial period
// 01/Apr/2009 to 31/Mar/2010 with two decimal places (see PurchaseFixture.cpp
// for the bills): bills of two depots alternating by number on one day, add
// and less adjustments and round-off lines, a line of both amounts, a bill
// whose total is negative, a cancelled bill, a cash and replacement purchase,
// two returns (one a cash return), suppliers in Sundry Creditors and in a group
// below it, and two products of one name. Message boxes are recorded (Ok, or
// the answers queued).
class PurchaseFixture : public ProgramCompanyDbTest {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // The criteria of May 2009 for purchases ("PI") or returns ("PR").
    static PurchaseReportCriteria may(bool returns = false, PurchaseTab tab = PurchaseTab::Summary);
    // The texts of the rows.
    static QStringList texts(const PurchaseRegisters::Report& r);
    static void pump();

    template <typename W>
    W* open(W* w, int menuId) {
        windows_.append(w);
        w->setProperty("menuId", menuId);
        w->show();
        w->activateWindow();
        pump();
        return w;
    }

    QStringList messages;
    QStringList titles;
    std::deque<int> answers;

private:
    Restore<QDate, QDate, qint16, bool, bool, bool, bool, qint16, QString, QString, QString, QString> keep_{
        gPeriodFrom, gPeriodTo,     gDecimalPlaces, gTaxApplicable, gRoundOff,    gBlnDepot,
        gBlnReplacementPur, gDefaultDepot, gUserId, gEmpId, gCompName, gCompAddress};
    Restore<QString, QString, TaxInfo> keepTaxes_{gTaxLabel1, gTaxLabel2, gTaxInfo};
    QList<QPointer<QWidget>> windows_;
};
