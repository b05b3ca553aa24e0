#include "reports/frmRptTaxDateEntry.h"

#include "core/state/ProgramState.h"
#include "platform/Screen.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

frmRptTaxDateEntry::frmRptTaxDateEntry(QWidget* parent)
    : TaxCriteriaWindow("frmRptTaxDateEntry", QStringLiteral("Tax Details"), QStringLiteral("VAT On"),
                        QStringLiteral("Billwise VAT Allocation"), true, parent) {
    optptr = addBasisOption("optptr", QStringLiteral("PTR"), TaxBasis::Ptr);
    optmrp = addBasisOption("optmrp", QStringLiteral("MRP"), TaxBasis::Mrp);
    optSales = addBasisOption("optSales", QStringLiteral("Sales Rate"), TaxBasis::SalesRate);
}

void frmRptTaxDateEntry::setModeLayout() {
    const qint16 m = intRptDiscStatus;
    const bool vat = m == TaxMode::VatReport;
    if (m == TaxMode::DiscountGiven || m == TaxMode::DiscountReceived) {
        // The period alone.
        Frame4->hide();
    } else if (vat) {
        for (QWidget* w : {static_cast<QWidget*>(ChkCollected), static_cast<QWidget*>(ChkPaid),
                           static_cast<QWidget*>(chkConsolidated), static_cast<QWidget*>(OptGeneral),
                           static_cast<QWidget*>(OptBillwise), static_cast<QWidget*>(Frame1)})
            w->show();
    } else {
        // Summary and Detail alone.
        for (QWidget* w : {static_cast<QWidget*>(Line1), static_cast<QWidget*>(Line2)}) w->hide();
    }
    // The VAT basis belongs to the VAT report.
    frafilt->setVisible(vat);
    if (m >= TaxMode::SalesTaxSales && m <= TaxMode::SalesCess) optSum->setChecked(true);
    adjustSize();
}

void frmRptTaxDateEntry::showEvent(QShowEvent* e) {
    TaxCriteriaWindow::showEvent(e);
    // Summary, first in the tab order, takes the focus when the window opens.
    if (!focused_ && Frame4->isVisibleTo(this)) {
        focused_ = true;
        optSum->setFocus(Qt::OtherFocusReason);
    }
}

void frmRptTaxDateEntry::dispatch() {
    const TaxReportCriteria c = criteria();
    const qint16 m = intRptDiscStatus;
    if (m == TaxMode::VatReport && OptBillwise->isChecked()) {
        billwise(c);
        return;
    }
    // From after To is refused in every mode, the consolidated statement's
    // too, though it reads the month alone.
    const bool consolidated = m == TaxMode::VatReport && chkConsolidated->isChecked();
    if (!periodInOrder()) return;
    if (m == TaxMode::VatReport && !consolidated && !sideChosen()) return;
    Screen::setMousePointer(Screen::vbHourglass);
    switch (m) {
    case TaxMode::DiscountGiven: present(TaxRegisters::discountGiven(gConn, c)); break;
    case TaxMode::DiscountReceived: present(TaxRegisters::discountReceived(gConn, c)); break;
    case TaxMode::SalesTaxSales:
    case TaxMode::SalesTaxPurchase: present(TaxRegisters::salesTax(gConn, c)); break;
    case TaxMode::VatReport:
        present(consolidated ? TaxRegisters::vatConsolidated(gConn, c) : TaxRegisters::vatRegister(gConn, c));
        break;
    case TaxMode::PurchaseVat: present(TaxRegisters::byType(gConn, c, TradeSide::Purchase, ByTypeLayout::Vat)); break;
    case TaxMode::SalesVat: present(TaxRegisters::byType(gConn, c, TradeSide::Sales, ByTypeLayout::Vat)); break;
    case TaxMode::PurchaseCess: present(TaxRegisters::byType(gConn, c, TradeSide::Purchase, ByTypeLayout::Cess)); break;
    case TaxMode::SalesCess: present(TaxRegisters::byType(gConn, c, TradeSide::Sales, ByTypeLayout::Cess)); break;
    default: break;
    }
}
