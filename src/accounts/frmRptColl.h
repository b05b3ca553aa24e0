#pragma once

#include "reports/CriteriaWindow.h"
#include "core/numbers/Money.h"

// "Collection/Payment Report": how bills were settled, by voucher (report 18)
// or by party over a period (report 19), in the report viewer. No menu command
// opens it; the window registry reaches it by name.
class frmRptColl : public CriteriaWindow {
    Q_OBJECT
public:
    explicit frmRptColl(QWidget* parent = nullptr);

    void cmdShow_Click();
    // The two reports, on the controls as they stand.
    void VoucherColl();
    void PartyColl(const QString& ledCode, quint8 kind);
    Money SalesAdjust(int billNo, const QString& billType);
    Money PurchaseAdjust(int billNo, const QString& billType);

    QTabWidget* stOption;
    QLineEdit* TxtVNo;
    BCombo* bcVType;
    BCombo* bcParty;

protected:
    void load() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void matchTyped(BCombo* list);
    void failed(const std::exception& e);
};
