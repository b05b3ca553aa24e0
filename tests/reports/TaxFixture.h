#pragma once

#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "reports/TaxRegisters.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>

// A company database per suite (also gConn) holding a small book of taxed
// documents in May 2009 (financial period 01/Apr/2009 to 31/Mar/2010, two
// decimal places; TaxFixture.cpp lists them): a sales invoice with a cash
// discount over lines at three VAT rates; a purchase invoice with VAT on free
// goods whose first two lines are identical; a counter sale, a sales return
// and a purchase return; an invoice whose lines carry no tax values; a
// cancelled invoice and one in June. The VAT slabs hold rates 4, 12.5 (14.5
// from June) and 5 twice (two slabs of one rate). Message boxes are recorded.
class TaxFixture : public ProgramCompanyDbTest {
public:
    static void SetUpTestSuite();
    static void pump();

protected:
    void SetUp() override;
    void TearDown() override;

    // May 2009, every side, summary, the switches off (discount before tax, no VAT on free goods).
    static TaxReportCriteria may(qint16 mode = TaxMode::VatReport);
    static QStringList texts(const RegisterReport& r);

    template <typename W>
    W* open(W* w, int mode, int menuId) {
        windows_.append(w);
        w->setProperty("intRptDiscStatus", mode);
        w->setProperty("menuId", menuId);
        w->Form_Load();
        w->show();
        w->activateWindow();
        pump();
        return w;
    }

    QStringList messages;
    QStringList titles;

private:
    Restore<QDate, QDate, qint16, bool, bool, bool, QString, QString, QString, QString, QString, QString> keep_{
        gPeriodFrom, gPeriodTo, gDecimalPlaces, gBlnDiscAfter, gBlnVatForFree, gBlnVatOnMrp,
        gCompName,   gCompAddress, gUserId,    gEmpId,        gTaxLabel1,    gTaxLabel2};
    Restore<std::function<bool(int, QChar)>, std::function<bool(int)>> keepRights_{RightsHook::buttonRight,
                                                                                    RightsHook::menuRight};
    QList<QPointer<QWidget>> windows_;
};
