// Estimations ("PP", "PS") are outside the books: saved, edited and cancelled
// through their own stores, they move no running balance, and the reports of
// balances (account balances, receivables and payables, party balances, the
// balance sheets, the trial balance) read the same as without them.
#include "accounts/AccountBalances.h"
#include "accounts/BalanceSheet.h"
#include "accounts/PartyBalances.h"
#include "accounts/TrialBalance.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "purchase/PurchaseStore.h"
#include "sales/OlderInvoiceStore.h"
#include "support/Restore.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

const QDate kFrom(2026, 4, 1);
const QDate kTo(2027, 3, 31);

PurchaseSaveSettings purchaseSettings() {
    PurchaseSaveSettings s;
    s.roundOff = true;
    s.freeGoods = true;
    s.userId = QStringLiteral("admin");
    return s;
}

// A purchase of P1 from S1: `packs` of 10 at 100, rounded up by 0.50.
PurchaseDocument purchase(const char* type, int number, const char* packs) {
    PurchaseDocument d;
    d.type = QString::fromLatin1(type);
    d.number = number;
    d.date = QDate(2026, 6, 10);
    d.depot = 1;
    d.partyCode = QStringLiteral("S1");
    d.partyName = QStringLiteral("Supplier One");
    d.invoiceNo = QStringLiteral("INV-%1").arg(number);
    PurchaseDocLine l;
    l.gridRow = 1;
    l.productCode = QStringLiteral("P1");
    l.batchCode = QStringLiteral("B1");
    l.expiry = QDate(2028, 6, 30);
    l.qty = q(packs);
    l.cf = q("10");
    l.packing = QStringLiteral("10's");
    l.purRate = m("100");
    l.salesRate = m("120");
    l.mrp = m("150");
    l.amount = l.purRate * l.qty;
    d.lines = {l};
    d.total = d.net = l.amount;
    d.roundOff = m("0.5");
    d.roundSign = QStringLiteral("+");
    d.grand = d.total + d.roundOff;
    return d;
}

// An older-form sales estimation for C1: `packs` of P1 at 150, 10 freight added.
SalesDocument estimation(const char* packs) {
    SalesDocument d;
    d.form = SalesDocument::Form::OlderEstimation;
    d.type = QStringLiteral("PS");
    d.date = QDate(2026, 6, 12);
    d.partyCode = QStringLiteral("C1");
    d.partyName = QStringLiteral("Customer One");
    d.salesAccount = QStringLiteral("SA");
    d.depotCode = 1;
    SalesDocument::Line l;
    l.productCode = QStringLiteral("P1");
    l.batchCode = QStringLiteral("B1");
    l.packing = QStringLiteral("10's");
    l.qty = q(packs);
    l.rate = l.salesRate = m("150");
    l.amount = l.rate * l.qty;
    d.lines = {l};
    d.adjustments = {{true, QStringLiteral("Freight"), m("10")}};
    d.grossTotal = l.amount;
    d.netTotal = d.grandTotal = l.amount + m("10");
    return d;
}

// A supplier S1 and a customer C1 with their purchase invoice of 2 packs of P1,
// and the freight ledger FR.
class EstimationsOutOfBooksTest : public ProgramCompanyDbTest {
protected:
    static void SetUpTestSuite() {
        ProgramCompanyDbTest::SetUpTestSuite();
        Restore keep(gDecimalPlaces, gDefaultDepot);
        gDecimalPlaces = 2;
        gDefaultDepot = 1;
        Connection& c = conn();
        c.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance, BuiltIn) VALUES "
                  "('S1', 'Supplier One', 24, 0, 0), ('C1', 'Customer One', 9, 0, 0), ('FR', 'Freight', 40, 0, 0)");
        c.execute("INSERT INTO Product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 0)");
        const Outcome bought = PurchaseStore(c, purchaseSettings()).save(purchase("PI", 1, "2"), true,
                                                                         QStringLiteral("Purchase Invoice"));
        ASSERT_TRUE(bought.ok()) << bought.message().toStdString();
    }
    void SetUp() override {
        gDecimalPlaces = 2;
        gDefaultDepot = 1;
    }

    // Every running balance and the rows of every report of balances.
    static QStringList books() {
        Connection& c = conn();
        QStringList out;
        for (Recordset rs = c.openRecordset("SELECT LedCode, Balance FROM AccountLedger ORDER BY LedCode"); !rs.eof();
             rs.moveNext())
            out << "balance " + rs.text("LedCode") + " " + rs.money("Balance").toString(2);
        using AccountBalances::Variant;
        for (const AccountBalances::Row& r : AccountBalances::all(c, kFrom, kTo))
            out << "all " + AccountBalances::rowText(r, Variant::All);
        for (const qint16 head : {PartyBalances::kDebtorsHead, PartyBalances::kCreditorsHead}) {
            for (const AccountBalances::Row& r : AccountBalances::group(c, head, kFrom, kTo))
                out << "group " + AccountBalances::rowText(r, Variant::Group);
            for (const PartyBalances::Row& r : PartyBalances::schedule(c, head, kTo).rows)
                out << "schedule " + r.ledName + " " + PartyBalances::drCr(r.balance);
        }
        for (const PartyBalances::Row& r :
             PartyBalances::build(c, PartyBalances::Side::Debtors, PartyBalances::kDebtorsHead, kTo, 2).rows)
            out << "debtors " + PartyBalances::rowText(PartyBalances::Side::Debtors, 1, r);
        for (const PartyBalances::Row& r :
             PartyBalances::build(c, PartyBalances::Side::Creditors, PartyBalances::kCreditorsHead, kTo, 2).rows)
            out << "creditors " + PartyBalances::rowText(PartyBalances::Side::Creditors, 1, r);
        const BalanceSheet::Books sheet = BalanceSheet::Books::read(c, kFrom, kTo);
        for (const QString& row : BalanceSheet::summary(sheet, Money()).rows()) out << "summary " + row;
        for (const QString& row : BalanceSheet::detail(sheet, Money()).rows()) out << "detail " + row;
        for (const QString& row : BalanceSheet::simple(sheet, Money()).rows) out << "simple " + row;
        for (const TrialBalance::Row& r : TrialBalance::build(c, kTo).rows) out << "trial " + r.text();
        return out;
    }
    static int estimationLines() {
        return conn().scalar("SELECT COUNT(*) FROM GeneralLedger WHERE VType IN ('PP', 'PS')").toInt();
    }
};

TEST_F(EstimationsOutOfBooksTest, SavedEditedOrCancelledTheyMoveNoBalanceAndNoReport) {
    const QStringList without = books();
    // The invoice stands in the reports: the estimations would show.
    ASSERT_TRUE(without.contains("balance S1 -200.50"));
    ASSERT_TRUE(without.contains("schedule Supplier One 200.50 Cr"));

    struct Step {
        const char* what;
        std::function<Outcome()> run;
        bool linesStay;  // the estimations' lines stand for the registers
    };
    const auto savePurchase = [](const char* packs, bool isNew) {
        PurchaseStore store(conn(), purchaseSettings());
        const auto shown = isNew ? std::nullopt : store.recall(QStringLiteral("PP"), 1);
        return store.save(purchase("PP", 1, packs), isNew, QStringLiteral("Purchase Estimation"), nullptr,
                          shown ? &*shown : nullptr);
    };
    const auto saveEstimation = [](const char* packs, bool isNew) {
        OlderInvoiceStore store(conn(), OlderInvoiceStore::kEstimationType);
        const auto shown = isNew ? std::nullopt : store.recall(1);
        SalesDocument d = estimation(packs);
        d.voucherNo = 1;
        SalesSave::Result r;
        return store.save(d, isNew, &r, shown ? &*shown : nullptr);
    };
    const Step steps[] = {
        {"purchase estimation saved", [&] { return savePurchase("3", true); }, true},
        {"sales estimation saved", [&] { return saveEstimation("1", true); }, true},
        {"purchase estimation edited", [&] { return savePurchase("7", false); }, true},
        {"sales estimation edited", [&] { return saveEstimation("4", false); }, true},
        {"purchase estimation cancelled",
         [] { return PurchaseStore(conn(), purchaseSettings()).cancel(QStringLiteral("PP"), 1); }, true},
        {"sales estimation cancelled",
         [] {
             OlderInvoiceStore store(conn(), OlderInvoiceStore::kEstimationType);
             const auto shown = store.recall(1);
             return store.remove(1, nullptr, shown ? &*shown : nullptr);
         },
         false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        const Outcome out = s.run();
        ASSERT_TRUE(out.ok()) << out.message().toStdString();
        EXPECT_EQ(estimationLines() > 0, s.linesStay);
        EXPECT_EQ(books(), without);
    }
}

}  // namespace
