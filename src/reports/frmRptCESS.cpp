#include "reports/frmRptCESS.h"

#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QRadioButton>

frmRptCESS::frmRptCESS(QWidget* parent)
    : TaxCriteriaWindow("frmRptCESS", QStringLiteral("CESS Report"), QStringLiteral("CESS On"),
                        QStringLiteral("Billwise CESS Allocation"), false, parent) {
    // Each time the window becomes the active one, Summary is chosen again.
    whenActivated(this, [this] {
        if (loaded()) optSum->setChecked(true);
    });
    optTax1 = addBasisOption("optTax1", QStringLiteral("TAX1"), TaxBasis::Tax1);
    optTax2 = addBasisOption("optTax2", QStringLiteral("TAX2"), TaxBasis::Tax2);
    optTax3 = addBasisOption("optTax3", QStringLiteral("TAX3"), TaxBasis::Tax3);
    optVat = addBasisOption("optVat", QStringLiteral("VAT"), TaxBasis::Vat);
    optAmt = addBasisOption("optAmt", QStringLiteral("AMT"), TaxBasis::Amount);
    // Here the sides come before Summary and Detail.
    const QList<QWidget*> order{OptGeneral, ChkCollected, ChkPaid, optSum, optDet, OptBillwise};
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

void frmRptCESS::setModeLayout() {
    if (intRptDiscStatus == TaxMode::CessReport)
        for (QWidget* w : {static_cast<QWidget*>(Frame1), static_cast<QWidget*>(ChkCollected),
                           static_cast<QWidget*>(ChkPaid), static_cast<QWidget*>(OptGeneral),
                           static_cast<QWidget*>(OptBillwise)})
            w->show();
    optSum->setChecked(true);
    adjustSize();
}

void frmRptCESS::dispatch() {
    TaxReportCriteria c = criteria();
    if (OptBillwise->isChecked()) {
        billwise(c);
        return;
    }
    if (!periodInOrder() || !sideChosen()) return;
    Screen::setMousePointer(Screen::vbHourglass);
    c.summary = !optDet->isChecked();
    present(TaxRegisters::cessRegister(gConn, c));
}

void frmRptCESS::TaxReportByType(const QString& strSide) {
    if (!holdsButton(QLatin1Char('H'))) return;
    attempt([&] {
        TaxReportCriteria c = criteria();
        c.summary = optSum->isChecked();
        present(TaxRegisters::byType(gConn, c, strSide == QLatin1String("Pur") ? TradeSide::Purchase : TradeSide::Sales,
                                     ByTypeLayout::CessWindowVat));
    });
    Screen::setMousePointer(Screen::vbDefault);
}
