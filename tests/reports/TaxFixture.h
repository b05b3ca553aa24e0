#pragma once

#include "ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "reports/TaxRegisters.h"
#include "support/Restore.h"

#include <QStringList>

// A company database per suite (also gConn) holding a small book of taxed
// documents in May 2009 (financial period 01/Apr/2009 to 31/Mar/2010, two
// decimal places; TaxFixture.cpp lists them): a sales invoice with a cash
// discount over lines at three VAT rates; a purchase invoice with VAT on free
// goods whose first two lines are identical; a counter sale, a sales return
// and a purchase return; an invoice whose lines carry no tax values; a
// cancelled invoice and one in June. The VAT slabs hold rates 4, 12.5 (14.5
// from June) and 5 twice (two slabs of one rate).
class TaxFixture : public ReportWindowFixture {
public:
    static void SetUpTestSuite();
    using ReportWindowFixture::pump;

protected:
    void SetUp() override;

    // May 2009, every side, summary, the switches off (discount before tax, no VAT on free goods).
    static TaxReportCriteria may(qint16 mode = TaxMode::VatReport);
    static QStringList texts(const RegisterReport& r);

    // The window in its mode (set before it loads), shown under the menu id.
    template <typename W>
    W* open(W* w, int mode, int menuId) {
        w->setProperty("intRptDiscStatus", mode);
        return ReportWindowFixture::open(w, menuId);
    }

private:
    Restore<QDate, QDate, qint16, bool, bool, bool, QString, QString, QString, QString> keep_{
        gPeriodFrom, gPeriodTo,    gDecimalPlaces, gBlnDiscAfter, gBlnVatForFree,
        gBlnVatOnMrp, gCompName,   gCompAddress,   gTaxLabel1,    gTaxLabel2};
};
