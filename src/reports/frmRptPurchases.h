#pragma once

#include "core/numbers/Money.h"
#include "reports/PurchaseDispatch.h"
#include "reports/PurchaseRegisters.h"
#include "reports/RegisterWindow.h"

#include <optional>

// "Purchase Report" and "Purchase Return": the criteria of the purchase
// registers (existing or cancelled bills, the period, one depot, replacement
// purchases only, and the register chosen on the criteria tabs) and the
// dispatcher on Show, which builds the filter set and the title and shows the
// one register the tab and options choose (PurchaseDispatch, PurchaseRegisters).
//
// The main window opens the shared instance for purchases (p_rptType "'PI'")
// and keeps an instance of its own for purchase returns ("'PR'"); each keeps
// its kind for its life. The kind decides the caption, the cash-purchase
// suppliers listed and whether replacement purchases are offered; the window
// lays itself out for it when it loads, and again when the kind is set after
// it loaded (the main window sets its own instance's kind late on the first
// opening).
//
// The purchase register (`reports/frmRptPurchases`, Reports > Purchase Report and Purchase Return) is one
// window class for both kinds: the main window's shared instance reports purchase invoices ("'PI'"), its
// own instance purchase returns ("'PR'"); the kind is read when the window loads and, set later (the
// command sets its own instance's kind after the first load), lays the window out again.
class frmRptPurchases : public RegisterWindow {
    Q_OBJECT
public:
    explicit frmRptPurchases(QWidget* parent = nullptr);

    // The criteria back to their start values.
    void ResetAll();
    void cmdshow_Click() override;
    // The adjustment total of one voucher of the window's kind, the lines on
    // `ledCode` left out; also kept in curAdjAmount.
    Money PurAdjAmt(qint32 vno, const QString& ledCode);

    void setRptType(const QString& value) override;
    bool isReturnWindow() const;

    // What the last Show ran: the register, its title and its criteria.
    std::optional<PurchaseDispatch::Register> lastRegister() const { return lastRegister_; }
    const PurchaseReportCriteria& lastCriteria() const { return lastCriteria_; }

    Money curAdjAmount;

    QGroupBox* fraBills;
    QGroupBox* fraFilters;
    QCheckBox* chkReplacePurchase;
    QLineEdit* TxtVNo;
    QLabel* lblProduct;
    BCombo* bcCashPur;
    QPushButton* cmdclose;

protected:
    void load() override;
    void activated() override;
    bool browsesOnF2(QWidget* w) override;

private:
    void applyKind();
    void loadLists();
    void fillCashSuppliers();
    void productOption();
    std::optional<PurchaseReportCriteria> criteria(PurchaseDispatch::Register& reg);

    QString kindLaidOut_;
    std::optional<PurchaseDispatch::Register> lastRegister_;
    PurchaseReportCriteria lastCriteria_;
};
