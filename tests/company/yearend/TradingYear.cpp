#include "TradingYear.h"

#include "accounts/BankReconciliation.h"
#include "accounts/JournalStore.h"
#include "masters/BatchStore.h"
#include "masters/LedgerStore.h"
#include "core/db/SaveTransaction.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "purchase/PurchaseStore.h"
#include "sales/CounterSalesStore.h"
#include "sales/DeliveryNoteStore.h"
#include "sales/PosBillStore.h"
#include "sales/SalesSave.h"
#include "shell/LineTaxDetails.h"
#include "stock/InternalVoucherStore.h"
#include "stock/InternalVoucherTypes.h"
#include "stock/MaterialReceiptStore.h"
#include "stock/OpeningStockStore.h"
#include "stock/StockAdjustStore.h"
#include "stock/StockAdjustTypes.h"
#include "stock/StockTransferStore.h"

#include <gtest/gtest.h>

namespace TradingYear {

namespace {

Money m(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
Quantity q(const char* t) { return Quantity::fromText(QString::fromLatin1(t)); }

void saved(const char* what, const Outcome& out) { EXPECT_TRUE(out.ok()) << what << ": " << out.message().toStdString(); }

}  // namespace

OpeningStockLine osLine(const char* p, const char* b, int cf, const char* packing, const char* qty, const char* rate,
                        const char* sales, const char* mrp, const QDate& expiry) {
    OpeningStockLine l;
    l.productCode = QString::fromLatin1(p);
    l.batchCode = QString::fromLatin1(b);
    l.cf = Quantity(cf);
    l.packing = QString::fromLatin1(packing);
    l.qty = q(qty);
    l.purRate = m(rate);
    l.salesRate = m(sales);
    l.mrp = m(mrp);
    l.expiry = expiry;
    return l;
}

PurchaseDocLine purchaseLine(int row, const char* p, const char* b, const char* qty, const char* free, int cf,
                             const char* packing, const char* rate, const QDate& expiry) {
    PurchaseDocLine l;
    l.gridRow = row;
    l.productCode = QString::fromLatin1(p);
    l.batchCode = QString::fromLatin1(b);
    l.qty = q(qty);
    l.freeQty = q(free);
    l.cf = Quantity(cf);
    l.packing = QString::fromLatin1(packing);
    l.purRate = m(rate);
    l.salesRate = l.purRate * Quantity(2);
    l.mrp = l.salesRate;
    l.amount = (l.purRate * l.qty).roundedHalfAway(2);
    l.expiry = expiry;
    return l;
}

PurchaseDocument purchase(const char* type, const QDate& date, QList<PurchaseDocLine> lines, int mrNo) {
    PurchaseDocument d;
    d.type = QString::fromLatin1(type);
    d.date = date;
    d.depot = 1;
    d.partyCode = QStringLiteral("S1");
    d.partyName = QStringLiteral("Supplier One");
    d.invoiceNo = QStringLiteral("INV-%1").arg(date.dayOfYear());
    d.mrNo = mrNo;
    for (const PurchaseDocLine& l : lines) d.total += l.amount;
    d.net = d.grand = d.total;
    d.lines = std::move(lines);
    return d;
}

namespace {

int nextNumber(Connection& conn, const char* type) {
    return conn.scalar(QStringLiteral("SELECT COALESCE(MAX(VNo), 0) + 1 FROM transactionmaster WHERE TransType = ?"),
                       {QString::fromLatin1(type)})
        .toInt();
}

}  // namespace

void purchaseSave(Connection& conn, const PurchaseDocument& doc, int* number) {
    PurchaseSaveSettings s;
    s.freeGoods = true;
    s.userId = QStringLiteral("year");
    PurchaseDocument d = doc;
    d.number = nextNumber(conn, doc.type.toLatin1().constData());
    int n = 0;
    saved("purchase", PurchaseStore(conn, s).save(d, true, QStringLiteral("Purchase Invoice"), &n));
    if (number) *number = n;
}

namespace {

SalesDocument::Line saleLine(const char* p, const char* b, const char* packing, const char* qty, const char* free,
                             const char* rate) {
    SalesDocument::Line l;
    l.productCode = QString::fromLatin1(p);
    l.batchCode = QString::fromLatin1(b);
    l.packing = QString::fromLatin1(packing);
    l.qty = q(qty);
    l.freeQty = q(free);
    l.rate = m(rate);
    l.amount = (l.rate * l.qty).roundedHalfAway(2);
    l.mrp = l.rate;
    return l;
}

qint64 sale(Connection& conn, const char* type, const QDate& date, QList<SalesDocument::Line> lines,
            const QString& fromNote = QString(), const std::function<void(SalesDocument&)>& more = {}) {
    SalesSaveSettings s;
    s.salesFree = true;
    s.userId = QStringLiteral("year");
    SalesDocument d;
    d.type = QString::fromLatin1(type);
    d.date = date;
    d.partyCode = QStringLiteral("D1");
    d.partyName = QStringLiteral("Party One");
    d.depotCode = 1;
    d.deliveryNoteNo = fromNote;
    for (const SalesDocument::Line& l : lines) d.grossTotal += l.amount;
    d.netTotal = d.grandTotal = d.grossTotal;
    d.lines = std::move(lines);
    if (more) more(d);
    SalesSave::Result res;
    saved("sale", SalesSave(conn, s).save(d, true, &res));
    return res.voucherNo;
}

CounterSalesLine counterLine(const char* qty, const char* free = "0", const char* product = "P2",
                             const char* batch = "B2", const char* packing = "Single", int cf = 1,
                             const char* rate = "2") {
    CounterSalesLine l;
    l.productCode = QString::fromLatin1(product);
    l.batchCode = QString::fromLatin1(batch);
    l.packing = QString::fromLatin1(packing);
    l.cf = Quantity(cf);
    l.qty = q(qty);
    l.freeQty = q(free);
    l.rate = m(rate);
    l.amount = (l.rate * l.qty).roundedHalfAway(2);
    return l;
}

Money total(const QList<CounterSalesLine>& lines) {
    Money t;
    for (const CounterSalesLine& l : lines) t += l.amount;
    return t;
}

// The waiting lines as the post grid shows them, each with its amount (its
// value, less its discount, and its taxes); `only` narrows them.
QList<CounterSalesLine> pendingWithAmounts(CounterSalesStore& store,
                                           const std::function<bool(const CounterSalesLine&)>& only = {}) {
    QList<CounterSalesLine> lines;
    for (CounterSalesLine l : store.pendingLines()) {
        if (only && !only(l)) continue;
        l.amount = (l.rate * l.qty - l.discAmt + l.tax1Amt + l.tax2Amt + l.tax3Amt + l.vatAmt + l.cessAmt)
                       .roundedHalfAway(2);
        lines << l;
    }
    return lines;
}

void postLines(Connection& conn, const QDate& date, QList<CounterSalesLine> lines) {
    CounterSalesStore store(conn);
    CounterPost p;
    p.date = date;
    p.lines = std::move(lines);
    p.total = total(p.lines);
    p.userId = QStringLiteral("year");
    p.depot = 1;
    p.salesLedgerName = QStringLiteral("Sales Account");
    p.cashLedgerName = QStringLiteral("Cash");
    saved("counter post", store.post(p));
}

}  // namespace

void post(Connection& conn, const QDate& date) {
    CounterSalesStore store(conn);
    postLines(conn, date, pendingWithAmounts(store));
}

ReceiptRow receiptRow(const QString& party, const char* amount, const char* billType, const char* billNo,
                      const char* cheque, const QDate& chequeDate) {
    ReceiptRow r;
    r.ledCode = party;
    r.amount = m(amount);
    r.billType = QString::fromLatin1(billType);
    r.billNo = QString::fromLatin1(billNo);
    r.chequeNo = QString::fromLatin1(cheque);
    r.chequeDate = chequeDate;
    return r;
}

qint32 receive(Connection& conn, const char* type, const QDate& date, const QString& account, QList<ReceiptRow> rows) {
    Receipt r;
    r.transType = QString::fromLatin1(type);
    r.date = date;
    r.cashLedCode = account;
    r.rows = std::move(rows);
    ReceiptSaveResult res;
    saved(type, saveReceipt(conn, r, ReceiptSaveOptions{}, &res));
    return res.vno;
}

void build(Connection& conn) {
    gDecimalPlaces = 2;
    gDefaultDepot = 1;
    conn.execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets')");
    conn.execute("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Paracetamol', 'G1', 0), "
                 "('P2', 'Zinc Syrup', 'G1', 0), ('P3', 'Lost Group', 'G9', 0)");
    conn.execute("INSERT INTO depot (DCode, DName, LedCode) VALUES (2, 'Second Depot', 'DEP2')");
    conn.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('D1', 'Party One', 9, 0), "
                 "('S1', 'Supplier One', 24, 0), ('RENT', 'Rent Paid', 51, 0), ('INT', 'Interest Earned', 35, 0), "
                 "('DEP2', 'Second Depot', 58, 0), ('BNK', 'State Bank', 10, 0)");
    // A group put straight under "Profit and Loss Account", as older data has it.
    conn.execute("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead, BuiltIn) VALUES (70, 'Trade Extras', 28, 0)");
    conn.execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, Balance) VALUES ('FRT', 'Freight Outward', "
                 "70, 0)");
    // Through the ledger master: a second customer brought in with two bills,
    // and the owners' capital, the other side of the opening balances and stock.
    const auto ledger = [&](const char* name, qint16 head, std::optional<Money> debit, std::optional<Money> credit,
                            QList<LedgerStore::OpeningBill> bills) {
        LedgerStore::SaveRequest r;
        r.ledger.code = QStringLiteral("0");
        r.ledger.name = QString::fromLatin1(name);
        r.ledger.head = head;
        r.debit = debit;
        r.credit = credit;
        r.openingDate = kFrom;
        r.today = kTo;
        r.bills = std::move(bills);
        saved("ledger", LedgerStore::saveLedger(conn, r));
    };
    ledger(kPartyTwo, 9, m("350"), std::nullopt,
           {{QDate(2026, 3, 20), QStringLiteral("OB7"), QStringLiteral("SI"), QStringLiteral("Dr"), m("300"), {}},
            {QDate(2026, 3, 25), QStringLiteral("OB8"), QStringLiteral("SI"), QStringLiteral("Dr"), m("50"), {}}});
    ledger("Capital", 17, std::nullopt, m("516.2"), {});

    // Opening stock: P1 5 packs of 10 at 20 a pack, P2 30 singles at 1.50.
    OpeningStockVoucher os;
    os.date = kFrom;
    os.depot = 1;
    os.remarks = QStringLiteral("brought in");
    os.lines = {osLine("P1", "B1", 10, "10's", "5", "20", "30", "35", QDate(2028, 6, 30)),
                osLine("P2", "B2", 1, "Single", "30", "1.5", "2", "2.5", QDate(2027, 5, 31))};
    saved("opening stock", OpeningStockStore(conn).save(os, true));

    // Purchases: 10 packs of P1 at 24 with 5 free, 40 of the new batch P3/B3;
    // one cancelled; a return of 5 of P3.
    {
        PurchaseDocument first = purchase("PI", QDate(2026, 5, 10),
                                          {purchaseLine(1, "P1", "B1", "10", "5", 10, "10's", "24"),
                                           purchaseLine(2, "P3", "B3", "40", "0", 1, "Single", "2", QDate(2027, 1, 20))});
        first.dueDays = 30;
        purchaseSave(conn, first);
    }
    int cancelled = 0;
    purchaseSave(conn, purchase("PI", QDate(2026, 5, 12), {purchaseLine(1, "P1", "B1", "2", "0", 10, "10's", "30")}),
                 &cancelled);
    {
        PurchaseSaveSettings s;
        s.freeGoods = true;
        PurchaseStore store(conn, s);
        const auto shown = store.recall(QStringLiteral("PI"), cancelled);
        saved("purchase cancel", store.cancel(QStringLiteral("PI"), cancelled, nullptr, shown ? &*shown : nullptr));
    }
    // The older return's: posted to the return account, the party's voucher number (digits) in FVNo.
    PurchaseDocument ret =
        purchase("PR", QDate(2026, 5, 20), {purchaseLine(1, "P3", "B3", "5", "0", 1, "Single", "2")});
    ret.returnAccount = QStringLiteral("PR");
    ret.returnAccountName = QStringLiteral("Purchase Return");
    ret.invoiceNo = QStringLiteral("55");
    purchaseSave(conn, ret);
    conn.execute("UPDATE ProductBatch SET purrate = 2.2 WHERE pcode = 'P3' AND batchcode = 'B3'");

    // Material receipts: 12 of P2 with its invoice, 8 of P3 without one.
    {
        MaterialReceiptStore store(conn);
        MaterialReceipt r;
        r.date = QDate(2026, 6, 5);
        r.depot = 1;
        r.supplierLedger = QStringLiteral("S1");
        r.refNo = QStringLiteral("DC-1");
        r.lines = {MaterialReceiptLine{QStringLiteral("P2"), QStringLiteral("B2"), QDate(2027, 5, 31), 1, q("12"), m("1.8")}};
        int first = 0;
        saved("material receipt", store.save(r, true, &first));
        r.date = QDate(2026, 6, 6);
        r.refNo = QStringLiteral("DC-2");
        r.lines = {MaterialReceiptLine{QStringLiteral("P3"), QStringLiteral("B3"), QDate(2027, 1, 20), 1, q("8"), m("2.5")}};
        saved("material receipt", store.save(r, true));
        purchaseSave(conn, purchase("PI", QDate(2026, 6, 7), {purchaseLine(1, "P2", "B2", "12", "0", 1, "Single", "1.8")},
                                    first));
    }

    // Opening stock typed in the product master for P3's batch, bought on the
    // first invoice, and in the batch master for a batch of P2 first bought
    // on an invoice of its own: both join the batch's invoice row.
    {
        const BatchOpeningStock typed{QStringLiteral("P3"), QStringLiteral("B3"), q("6"), m("2.2"), {}, {}, m("4"), m("4")};
        saved("product master opening stock", saveInTransaction(conn, [&] {
                  OpeningStockStore::setBatchOpeningStock(conn, typed, QDate(2026, 6, 8));
              }));
        purchaseSave(conn, purchase("PI", QDate(2026, 5, 11),
                                    {purchaseLine(1, "P2", "B4", "20", "0", 1, "Single", "1.6", QDate(2027, 8, 31))}));
        BatchEntry e;
        e.productCode = QStringLiteral("P2");
        e.batchCode = e.oldBatch = QStringLiteral("B4");
        e.isNew = false;
        e.editing = true;
        e.expiry = QDate(2027, 8, 31);
        e.purRate = m("1.6");
        e.salesRate = e.mrp = m("3.2");
        e.packing = QStringLiteral("Single");
        e.existing = true;
        e.singles = q("5");
        saved("batch master opening stock", BatchStore::save(conn, e, QDate(2026, 6, 9)));
    }

    // 3 packs of P1 to depot 2.
    StockTransferVoucher st;
    st.date = QDate(2026, 6, 10);
    st.fromDepot = 1;
    st.toDepot = 2;
    st.lines = {StockTransferLine{QStringLiteral("P1"), QStringLiteral("B1"), QStringLiteral("10's"), q("3"), m("20"), 10}};
    saved("stock transfer", StockTransferStore(conn).save(st, true));

    // Sales: 40 of P1 and 10 of P2 with 2 free; one cancelled; a return of 4;
    // a delivery note of a pack of P1 and its invoice.
    const qint64 firstSale =
        sale(conn, "SI", QDate(2026, 7, 1),
             {saleLine("P1", "B1", "Single", "40", "0", "3"), saleLine("P2", "B2", "Single", "10", "2", "2")}, QString(),
             [](SalesDocument& d) { d.dueDays = 15; });
    {
        const qint64 vno = sale(conn, "SI", QDate(2026, 7, 2), {saleLine("P2", "B2", "Single", "5", "0", "2")});
        SalesSaveSettings s;
        s.salesFree = true;
        SalesSave store(conn, s);
        const auto shown = store.recall(QStringLiteral("SI"), vno);
        saved("sales cancel", store.cancel(QStringLiteral("SI"), vno, nullptr, shown ? &*shown : nullptr));
    }
    sale(conn, "SR", QDate(2026, 7, 5), {saleLine("P1", "B1", "Single", "4", "0", "3")});
    {
        DeliveryNote note;
        note.date = QDate(2026, 7, 10);
        note.depot = 1;
        note.partyCode = QStringLiteral("D1");
        DeliveryNoteLine l;
        l.productCode = QStringLiteral("P1");
        l.batchCode = QStringLiteral("B1");
        l.qty = q("1");
        l.cf = 10;
        l.rate = m("30");
        note.lines = {l};
        int number = 0;
        saved("delivery note", DeliveryNoteStore(conn).save(note, true, &number));
        sale(conn, "SI", QDate(2026, 7, 11), {saleLine("P1", "B1", "10's", "1", "0", "30")}, QString::number(number));
    }

    // A point-of-sale bill of 3 of P2.
    {
        PosBill b;
        b.date = QDate(2026, 7, 15);
        b.depot = 1;
        b.partyCode = QStringLiteral("D1");
        b.partyName = QStringLiteral("Party One");
        PosLine l;
        l.code = QStringLiteral("P2");
        l.batch = QStringLiteral("B2");
        l.qty = q("3");
        l.rate = m("2");
        l.packing = QStringLiteral("Single");
        l.amount = l.netAmt = m("6");
        b.lines = {l};
        saved("point-of-sale bill", PosBillStore(conn).save(b));
    }

    // Counter sales: a bill of 2 of P2 and a pack of P1 with a pack free,
    // posted the day after, and a bill of 1 of P2 waiting.
    {
        CounterSalesStore store(conn);
        const QList<CounterSalesLine> bill{counterLine("2"), counterLine("1", "1", "P1", "B1", "10's", 10, "30")};
        saved("counter bill", store.saveBill(bill, QDate(2026, 7, 19), 1, total(bill)));
        post(conn, QDate(2026, 7, 20));
        saved("counter bill", store.saveBill({counterLine("1")}, QDate::currentDate(), 1, m("2")));
    }

    // Excess of 1 of P2, shortage of 2 of P1, damage of 5 of P1 at depot 2.
    const auto adjust = [&](StockAdjustKind kind, qint16 depot, const char* p, const char* b, const char* qty,
                            const char* rate) {
        StockAdjustVoucher v;
        v.date = QDate(2026, 8, 1);
        v.depot = depot;
        v.lines = {StockAdjustLine{QString::fromLatin1(p), QString::fromLatin1(b), q(qty), m(rate), Money()}};
        saved("stock adjustment", StockAdjustStore(conn, stockAdjustType(kind)).save(v, true));
    };
    adjust(StockAdjustKind::Excess, 1, "P2", "B2", "1", "1.5");
    adjust(StockAdjustKind::Shortage, 1, "P1", "B1", "2", "2");
    adjust(StockAdjustKind::Damage, 2, "P1", "B1", "5", "2");

    // An internal issue of 2 of P2 and a receipt of a pack of P1.
    const auto internal = [&](InternalKind kind, const char* p, const char* b, const char* qty, int cf,
                              const char* rate) {
        const InternalVoucherType& type = internalVoucherType(kind);
        InternalVoucher v;
        v.date = QDate(2026, 8, 10);
        v.depot = 1;
        v.depotName = QStringLiteral("Main Depot");
        v.depotLedger = QStringLiteral("Depot");
        v.salesAcc = kind == InternalKind::Issue ? QStringLiteral("TTD") : QStringLiteral("TFD");
        v.salesName = QStringLiteral("Transfer");
        v.lines = {InternalLine{QString::fromLatin1(p), QString::fromLatin1(b), q(qty), m(rate), Quantity(cf)}};
        saved("internal voucher", InternalVoucherStore(conn, type).save(v, true));
    };
    internal(InternalKind::Issue, "P2", "B2", "2", 1, "1.5");
    internal(InternalKind::Receipt, "P1", "B1", "1", 10, "20");

    // Rent paid and interest earned.
    const auto journal = [&](const char* dr, const char* cr, const char* amount) {
        JournalVoucher v;
        v.type = QStringLiteral("JE");
        v.date = QDate(2026, 9, 1);
        v.lines = {JournalLine{QString::fromLatin1(dr), QString(), m(amount), Money(), QString(), 1},
                   JournalLine{QString::fromLatin1(cr), QString(), Money(), m(amount), QString(), 2}};
        saved("journal", saveJournal(conn, v, true));
    };
    journal("RENT", "CA", "100");
    journal("CA", "INT", "50");

    // Estimations: a purchase estimation (it posts) and a sales one.
    purchaseSave(conn, purchase("PP", QDate(2026, 10, 1), {purchaseLine(1, "P1", "B1", "1", "0", 10, "10's", "25")}));
    sale(conn, "PS", QDate(2026, 10, 2), {saleLine("P2", "B2", "Single", "1", "0", "2")});

    // An older return of the first sale's goods, its pack expired and written
    // off again on the damage voucher it raises.
    sale(conn, "SR", QDate(2026, 10, 5),
         {[] {
              SalesDocument::Line l = saleLine("P1", "B1", "10's", "1", "0", "30");
              l.damaged = true;
              return l;
          }(),
          saleLine("P2", "B2", "Single", "2", "0", "2")},
         QString(), [&](SalesDocument& d) {
             d.form = SalesDocument::Form::OlderReturn;
             d.invoiceNo = firstSale;
         });

    // At depot 2, more of P1 is sold than it holds: 40 singles, paid by a
    // cheque dated after the year, by card and in cash.
    sale(conn, "SI", QDate(2026, 11, 2), {saleLine("P1", "B1", "Single", "40", "1", "3")}, QString(),
         [](SalesDocument& d) {
             d.depotCode = 2;
             d.payments = {{QStringLiteral("Cheque"), QStringLiteral("CHQ-9"), QString(), QString(),
                            QStringLiteral("15/Apr/2027"), QString(), m("60"), QStringLiteral("BNK")},
                           {QStringLiteral("Credit Card"), QStringLiteral("4111"), QStringLiteral("Visa"), QString(),
                            QStringLiteral("31/Dec/2028"), QString(), m("50"), QStringLiteral("BNK")},
                           {QStringLiteral("Cash"), QString(), QString(), QString(), QString(), QString(), m("10")}};
         });

    // Freight, booked under the group beneath "Profit and Loss Account".
    journal("FRT", "CA", "30");

    // Receipts and payments: part of the first sale and of the first
    // purchase, part of the second customer's first opening bill; cheques of
    // that customer into the bank, one dated after the year, one the bank
    // cleared, one it returned.
    const QString partyTwo = LedgerStore::getLedgerCode(conn, kPartyTwo);
    receive(conn, "CR", QDate(2026, 12, 1), QStringLiteral("CA"),
            {receiptRow(QStringLiteral("D1"), "50", "SI", QByteArray::number(firstSale).constData())});
    receive(conn, "CR", QDate(2026, 12, 2), QStringLiteral("CA"), {receiptRow(partyTwo, "100", "OB-SI", "OB7")});
    receive(conn, "CP", QDate(2026, 12, 3), QStringLiteral("CA"), {receiptRow(QStringLiteral("S1"), "120", "PI", "1")});
    const qint32 bank = receive(conn, "BR", QDate(2027, 3, 20), QStringLiteral("BNK"),
                                {receiptRow(partyTwo, "80", "", "", "CHQ-1", QDate(2027, 4, 5)),
                                 receiptRow(partyTwo, "60", "", "", "CHQ-2", QDate(2027, 2, 1)),
                                 receiptRow(partyTwo, "40", "", "", "CHQ-3", QDate(2027, 2, 2))});
    QList<BankCheque> cheques = BankReconciliation::list(conn, QStringLiteral("BNK"), kFrom, kTo,
                                                         BankReconciliation::Kinds::Receipts);
    for (BankCheque& c : cheques) {
        if (c.vno != bank) continue;
        if (c.chequeNo == QLatin1String("CHQ-2")) {
            c.cleared = true;
            c.clearDate = QDate(2027, 3, 22);
        } else if (c.chequeNo == QLatin1String("CHQ-3")) {
            c.bounced = true;
            c.bouncedDate = QDate(2027, 3, 23);
        }
    }
    saved("bank reconciliation", BankReconciliation::save(conn, cheques));
}

void buildTaxedMonth(Connection& conn) {
    gDecimalPlaces = 2;
    gDefaultDepot = 1;
    // The company charges VAT by slabs.
    Restore keep(gTaxInfo);
    gTaxInfo.VatSlabs = true;
    conn.execute("INSERT INTO product (pCode, pName, GpCode, category, stock) VALUES ('P4', 'Cough Syrup', 'G1', 1, 0), "
                 "('P5', 'Iron Tonic', 'G1', 1, 0)");
    conn.execute("INSERT INTO slabmaster (code, taxcode, name) VALUES (91, 6, 'V5'), (92, 7, 'C1')");
    conn.execute("INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (91, 1, '2026-04-01', "
                 "'2027-03-31', 5), (92, 1, '2026-04-01', '2027-03-31', 1)");
    for (const int side : {0, 1})
        conn.execute("INSERT INTO productslab (pcode, purchase, vat, VatOn, Cess, CessOn) VALUES "
                     "('P4', ?, 91, -1, NULL, NULL), ('P5', ?, 91, -1, 92, 0)",
                     {side, side});
    // The batches as the batch master keeps them, so the lines are priced as
    // the products' (not as medicines').
    conn.execute("INSERT INTO ProductBatch (pcode, batchcode, expirydate, purrate, salesrate, MRP, cf, Packing, Stock, "
                 "OPS) VALUES ('P4', 'B5', '2028-01-31', 10, 15, 18, 1, 'Single', 0, 0), "
                 "('P5', 'B6', '2028-03-31', 100, 150, 180, 10, '10''s', 0, 0)");

    // Purchases, their taxes as the save's engine works them out.
    PurchaseSaveSettings ps;
    ps.details.taxApplicable = true;
    ps.details.vatEnabled = true;
    ps.details.decimals = 2;
    ps.freeGoods = true;
    ps.userId = QStringLiteral("year");
    const auto buy = [&](const QDate& date, QList<PurchaseDocLine> lines) {
        PurchaseDocument d = purchase("PI", date, {});
        d.dueDays = 30;
        LineTaxDetails taxes(conn, ps.details, d.type, date);
        QList<VoucherLine> cells;
        for (const PurchaseDocLine& l : lines) cells << l.builtCells();
        taxes.prefetch(cells);
        for (qsizetype i = 0; i < lines.size(); ++i) {
            PurchaseDocLine& l = lines[i];
            const LineDetails det = taxes.load(cells[i]);
            for (const int column : {DetailColumn::Vat, DetailColumn::Cess})
                if (const auto c = TaxCell::parse(det.cells.value(column))) l.tax += c->amount;
            l.amount += l.tax;
            d.total += l.purRate * l.qty;
            d.totalTax += l.tax;
            d.net += l.amount;
        }
        d.grand = d.net;
        d.lines = std::move(lines);
        d.number = nextNumber(conn, "PI");
        saved("taxed purchase", PurchaseStore(conn, ps).save(d, true, QStringLiteral("Purchase Invoice")));
    };
    buy(QDate(2027, 2, 5), {purchaseLine(1, "P4", "B5", "100", "0", 1, "Single", "10", QDate(2028, 1, 31))});
    buy(QDate(2027, 2, 6), {purchaseLine(1, "P4", "B5", "50", "10", 1, "Single", "12", QDate(2028, 1, 31)),
                            purchaseLine(2, "P5", "B6", "5", "5", 10, "10's", "100", QDate(2028, 3, 31))});

    // Sales: VAT 5% of each line's value, P5's cess 1% of it.
    SalesSaveSettings ss;
    ss.taxVat = true;
    ss.salesFree = true;
    ss.userId = QStringLiteral("year");
    const auto taxed = [](const char* p, const char* b, const char* packing, const char* qty, const char* free,
                          const char* rate) {
        SalesDocument::Line l = saleLine(p, b, packing, qty, free, rate);
        const Money value = l.rate * l.qty;
        l.vatRate = m("5");
        l.vatAmount = (value * m("5") / 100).roundedHalfAway(2);
        if (l.productCode == QLatin1String("P5")) {
            l.cessRate = m("1");
            l.cessAmount = (value / 100).roundedHalfAway(2);
        }
        l.tax = l.vatAmount + l.cessAmount;
        l.amount = value + l.tax;
        return l;
    };
    const auto sell = [&](const char* type, SalesDocument::Form form, const QDate& date,
                          QList<SalesDocument::Line> lines, qint64 invoice = 0) {
        SalesDocument d;
        d.form = form;
        d.type = QString::fromLatin1(type);
        d.date = date;
        d.partyCode = QStringLiteral("D1");
        d.partyName = QStringLiteral("Party One");
        d.depotCode = 1;
        d.invoiceNo = invoice;
        if (type == QLatin1String("SI")) d.dueDays = 30;
        const bool older = form != SalesDocument::Form::SalesWindow;
        for (const SalesDocument::Line& l : lines) {
            // The older forms' total is their lines' (tax included); the sales window's gross is quantity x rate.
            d.grossTotal += older ? l.amount : l.rate * l.qty;
            d.totalTax += l.tax;
            d.netTotal += l.amount;
        }
        d.grandTotal = d.netTotal;
        d.lines = std::move(lines);
        SalesSave::Result r;
        saved("taxed sale", SalesSave(conn, ss).save(d, true, &r));
        return r.voucherNo;
    };
    sell("SI", SalesDocument::Form::SalesWindow, QDate(2027, 2, 10),
         {taxed("P4", "B5", "Single", "20", "2", "15"), taxed("P5", "B6", "10's", "1", "5", "150")});
    {
        CounterSalesLine l = counterLine("10", "0", "P4", "B5", "Single", 1, "15");
        l.vatPer = m("5");
        l.vatAmt = m("7.5");
        l.amount = m("157.5");
        CounterSalesStore store(conn);
        saved("taxed counter bill", store.saveBill({l}, QDate(2027, 2, 12), 1, l.amount));
        postLines(conn, QDate(2027, 2, 12),
                  pendingWithAmounts(store, [](const CounterSalesLine& w) { return w.productCode == "P4"; }));
    }
    const qint64 older =
        sell("SI", SalesDocument::Form::OlderInvoice, QDate(2027, 2, 15), {taxed("P4", "B5", "Single", "8", "0", "15")});
    sell("SR", SalesDocument::Form::OlderReturn, QDate(2027, 2, 20), {taxed("P4", "B5", "Single", "2", "0", "15")},
         older);
}

QStringList inventoryRows(Connection& conn) {
    QStringList rows;
    for (Recordset rs = conn.openRecordset(
             "SELECT InvDate, PCode, BatchCode, dcode, OS + 0, Purchase + 0, SR + 0, EX + 0, IReceipt + 0, "
             "Sales + 0, PR + 0, SH + 0, DMG + 0, IIssue + 0 FROM Inventory WHERE OS <> 0 OR Purchase <> 0 OR "
             "SR <> 0 OR EX <> 0 OR IReceipt <> 0 OR Sales <> 0 OR PR <> 0 OR SH <> 0 OR DMG <> 0 OR IIssue <> 0 "
             "ORDER BY PCode, BatchCode, dcode, InvDate");
         !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (int c = 0; c < rs.fieldCount(); ++c) cells << rs.value(c).toString();
        rows << cells.join(QLatin1Char(' '));
    }
    return rows;
}

}  // namespace TradingYear
