#include "ProgramFixture.h"

#include "core/hooks/WindowRegistry.h"
#include "shell/FormAccess.h"

#include <QMdiSubWindow>
#include <QPushButton>

#include <map>

// Every entry window, opened fresh, shows enabled what it shows enabled once
// Clear has run on it: a button (F2's change calculator, Print, Edit) or a box
// is live in a fresh window exactly when it is live in a cleared one.
class FreshAndClearedWindows : public ProgramWindows {
protected:
    // Whether each named control the window shows is enabled.
    static std::map<QString, bool> enabledControls(QWidget* window) {
        std::map<QString, bool> out;
        for (QWidget* c : window->findChildren<QWidget*>()) {
            const QString name = c->objectName();
            if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || !c->isVisibleTo(window)) continue;
            out[name] = c->isEnabledTo(window) && c->isEnabled();
        }
        return out;
    }
};

TEST_F(FreshAndClearedWindows, EveryEntryWindowShowsFreshWhatItShowsCleared) {
    const struct {
        const char* item;  // none: the window is shown on its own
        const char* window;
    } windows[] = {
        {"mnuSalesInvoice", "frmnewsales"},
        {"mnuSalesReturns", "frmnewsales"},
        {"mnuSalesEstimation", "frmnewsales"},
        {"mnuPurchaseInvoice", "frmNewPurchaseInvoice"},
        {"mnuPurchaseReturns", "frmNewPurchaseInvoice"},
        {"mnuEstimation", "frmNewPurchaseInvoice"},
        {"MnuCounterSales", "frmCounterSales"},
        {"mnuPOS", "frmPOS"},
        {"mnuDeliveryNote", "frmDeliveryNote"},
        {"mnuMaterialRcpt", "frmMR"},
        {"mnuOpStk", "frmOS"},
        {"mnuExcess", "frmExcess"},
        {"mnuShortage", "frmShortage"},
        {"mnuDamage", "frmDamage"},
        {"mnuStockTrans", "frmStockTransfer"},
        {"mnuStkRcpts", "frmInwardFlow"},
        {"mnuStkIssues", "frmOutwardFlow"},
        {"mnuCashReceipt", "frmCashRcpt"},
        {"mnuCashPayment", "frmCashPay"},
        {"mnuBankReceipt", "frmCashRcpt"},
        {"mnuBankPayment", "frmCashPay"},
        {"mnuJournalEntry", "frmJourEntry"},
        {"mnuCrNote", "frmCrNote"},
        {"mnuDebitNote", "frmDbNote"},
        {"mnuJournalProper", "frmJournalPro"},
        {nullptr, "frmSalesInvoice"},
        {nullptr, "frmSalesReturn"},
        {nullptr, "frmSalesEstimation"},
        {nullptr, "frmPurchaseReturn"},
        // The masters (the dosage, tax slab and depot windows open as their
        // own loading has them: Edit or Delete live, the ledger code closed).
        {"mnuAccount", "frmAccounts"},
        {"mnuProductBatch", "frmProductBatch"},
        {"mnuShelf", "frmShelf"},
        {"mnuGenericNames", "frmGeneric"},
        {"mnuManufacturer", "frmManfacturer"},
        {"mnuDistributor", "frmDistributor"},
        {"mnuDoctor", "frmDoctors"},
        {"mnuArea", "frmArea"},
        {"mnuInsuranceCompanies", "frmInsurance"},
        {"mnuBudget", "frmBudget"},
        // The user administration windows and the search. Create User stays out:
        // opened, its Add Privilege is live (while Roles is on the menu) for the
        // employee passed in, where Clear starts a new user, who has no rights yet.
        {"mnuMultiUser", "frmEmployee"},
        {"mnuRoles", "frmRoles"},
        {"mnutoolssearch", "frmsearch"},
    };
    QStringList differing;
    for (const auto& win : windows) {
        const QString what = QString::fromLatin1(win.item ? win.item : win.window);
        SCOPED_TRACE(what.toStdString());
        QPointer<QWidget> w = openWindow(win.item, win.window);
        if (!w) {
            ADD_FAILURE() << win.window << " did not open";
            continue;
        }
        const std::map<QString, bool> fresh = enabledControls(w);
        auto* clear = w->findChild<QPushButton*>(QStringLiteral("CmdClear"));
        if (!clear)  // a window whose command buttons are one array (the account master's)
            for (auto* b : w->findChildren<QPushButton*>())
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("Clear")) clear = b;
        if (!clear || !clear->isVisible() || !clear->isEnabled()) {
            ADD_FAILURE() << win.window << " has no Clear to press";
            closeEveryWindow();
            continue;
        }
        messages.clear();
        QTest::mouseClick(clear, Qt::LeftButton);
        QTest::qWait(30);
        ASSERT_TRUE(w);
        EXPECT_TRUE(messages.empty()) << "Clear on a fresh window asks nothing: " << messages.front().text.toStdString();
        const std::map<QString, bool> cleared = enabledControls(w);
        for (const auto& [name, enabled] : fresh) {
            const auto after = cleared.find(name);
            if (after != cleared.end() && after->second != enabled)
                differing << QStringLiteral("%1: %2 %3 fresh, %4 cleared")
                                 .arg(what, name, enabled ? QStringLiteral("enabled") : QStringLiteral("disabled"),
                                      after->second ? QStringLiteral("enabled") : QStringLiteral("disabled"));
        }
        closeEveryWindow();
    }
    EXPECT_TRUE(differing.isEmpty()) << differing.join(QLatin1Char('\n')).toStdString();
}
