#pragma once

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "reports/ReportFilters.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

// A company database per suite (also gConn) holding a small book of sales
// bills with their lines and postings, in the financial period 01/Apr/2009 to
// 31/Mar/2010 with two decimal places (see SalesFixture.cpp for the bills):
// an invoice and a counter sale of one number and date, with add/less
// adjustments on both, a flagged party line and a round-off line; a cancelled
// bill; a free-goods-only line and a line without a conversion factor; two
// returns, one of expired goods, with adjustments; bills at two depots, of two
// parties (one in a group below Sundry Debtors) and of a cash customer.
// Message boxes are recorded (Ok, or the answers queued).
class SalesFixture : public ProgramCompanyDbTest {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;
    void TearDown() override;

    // The filters of May 2009 for the window's kinds ("SI", "CS" or "SR").
    static ReportFilters mayFilters(QStringList kinds = {QStringLiteral("SI"), QStringLiteral("CS")});
    // The cells of a row text.
    static QStringList cells(const QString& row);
    static void pump();
    static void loginWithoutRights();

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
    Restore<QDate, QDate, qint16, bool, bool, bool, bool, bool, bool, bool, qint16, QString, QString, QString, QString>
        keep_{gPeriodFrom, gPeriodTo, gDecimalPlaces, gBlnPatient, gTaxApplicable, gRoundOff, gBlnDepot, gBlnDoctor,
              gBlnArea, gBlnManufacturer, gDefaultDepot, gUserId, gEmpId, gCompName, gCompAddress};
    Restore<bool, bool> keep2_{gBlnSalesman, gCompDistributor};
    // The rights: the built-in administrator's, whatever a suite before installed.
    Restore<std::function<bool(int, QChar)>, std::function<bool(int)>> keepRights_{RightsHook::buttonRight,
                                                                                    RightsHook::menuRight};
    QList<QPointer<QWidget>> windows_;
};
