#include "reports/SalesRegisterParts.h"
#include "reports/SalesRegisters.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "reports/ReportCells.h"
#include "reports/RowTemplate.h"


namespace SalesRegisters {

namespace {

using namespace SalesRows;

// The register's kinds: the counter-sales register (Counter tab), the
// sales-return register and the sales register.
enum class Kind { Sales, Return, Counter };

enum Field {
    Label, Date, Depot, Party, Customer, DueDays, SalesAc, CashDisc, AddDisc, Adj, VatForFree, BillTotal, Remarks,
    RefNo, SlNo, Product, Batch, Qty, Free, Rate, Disc, Amt, T1, T2, T3, Vat, VatAmt, Net, Account, Amount, FieldCount
};
const QStringList kFields{"label",   "date",   "depot",     "party",   "customer", "dueDays", "salesAc", "cashDisc",
                          "addDisc", "adj",    "vatForFree", "billTotal", "remarks", "refNo",  "slNo",    "product",
                          "batch",   "qty",    "free",      "rate",    "disc",     "amt",     "t1",      "t2",
                          "t3",      "vat",    "vatAmt",    "net",     "account",  "amount"};

// The frame and bill row of one register: its id, columns, and bill row.
struct BillRowLayout {
    qint16 reportId;
    const char* captions;  // "%C": the customer caption; "%1" ... "%3": the tax captions
    const char* widths;
    const char* alignments;
    const char* row;
    qint32 back;
};

// The line section and totals of one register.
struct LineLayout {
    const char* header;  // literal text; "%1" ... "%3": the tax captions
    const char* headerAligns;
    qint32 headerBack;
    const char* line;
    const char* lineAligns;
    const char* total;
    const char* totalAligns;
    const char* net;
    const char* netAligns;
    qint32 netBack;
    // The adjustments block: its title rows, a line with a debit and one with
    // a credit (its ledger in "account", its figure in "amount").
    const char* adjTitle1;
    const char* adjTitle2;
    qint32 adjTitleBack;
    const char* adjDebit;
    const char* adjCredit;
    qint32 adjRowAlign;
};

// ---- without taxes ----------------------------------------------------------------------

const char* const kPartyCaptions = "VNo|Date|Depot|Party|Due days|Sales A/c|Cash Discount|Adj Amt|BillTotal|Remarks|RefNo";
const char* const kPartyRow = "label|date|depot|party|dueDays|salesAc|cashDisc|adj|billTotal|remarks|refNo";

BillRowLayout plainBillLayout(SalesTab tab, Kind kind, bool patient) {
    if (kind == Kind::Counter)
        return {190, "VNo|Date|Depot|BillTotal||||", "1200|1200|1500|1500|1500|900|900|1500", "7|7|1|7|7|7|7|7",
                "label|date|depot|billTotal||||", 0};
    const bool ret = kind == Kind::Return;
    if (tab == SalesTab::Party) {
        if (patient)
            return {ret ? qint16(186) : qint16(300), kPartyCaptions,
                    ret ? "1200|1200|1500|1500|10|1500|900|1000|1500|900|1500"
                        : "1200|1200|1500|1500|1500|1500|900|1000|1500|900|1500",
                    "7|1|1|1|7|1|7|7|7|1|1", kPartyRow, 0};
        return {300, kPartyCaptions, "1200|1200|1500|1500|1500|900|1000|1500|900|1500|1500", "7|7|1|1|7|1|7|7|7|1|1",
                kPartyRow, 0};
    }
    if (patient)
        return {310, "VNo|Date|Depot|Party|Customer|DueDays|Sales A/c|Discount|Adj Amt|BillTotal|Remarks|RefNo",
                ret ? "1200|1200|1500|1500|10|1500|900|1000|1500|900|1500|1500"
                    : "1200|1200|1500|1500|1500|1500|900|1000|1500|900|1500|1500",
                "7|7|1|1|1|7|1|7|7|7|1|1",
                "label|date|depot|party|customer|dueDays|salesAc|cashDisc|adj|billTotal|remarks|refNo", 0};
    if (ret)
        return {198, "VNo|Date|Depot|Party|Sales A/c|Discount|Adj Amt|BillTotal|Remarks|RefNo",
                "1200|1200|1500|1500|1500|1000|1500|900|1500|1500", "7|7|1|1|1|7|7|7|1|1",
                "label|date|depot|party|salesAc|cashDisc|adj|billTotal|remarks|refNo", 0};
    return {313, "VNo|Date|Depot|Party|DueDays|Sales A/c|Discount|Adj Amt|BillTotal|Remarks|RefNo",
            "1200|1200|1500|1500|1500|900|1000|1500|900|1500|1500", "7|7|1|1|7|1|7|7|7|1|1", kPartyRow, 0};
}

LineLayout plainLineLayout(Kind kind, bool patient) {
    const char* salesAdj1 = "||Adjustments||||||||";
    const char* salesAdj2 = "||Account|Less||Add|||||";
    if (kind == Kind::Counter)
        return {"|SlNo|Product|Batch   |Qty|FreeQty|Rate|    Amt", "1$7$1$1$7$7$7$7", kLightBlue,
                "|slNo|product|batch|qty|free|rate|amt", "7$7$1$1$7$7$7$7",
                "|||'Total'|qty|free||amt", "7$7$1$1$1$7$7$7",
                "|||'Net Total'|qty|free||billTotal", "7$7$1$1$1$7$7$7", kTan,
                salesAdj1, salesAdj2, 0, "||account|amount", "||account|||amount", 0};
    if (patient)
        return {"|SlNo|Product|||Batch   |Qty|FreeQty|Rate|Prod Discount|    Amt|", "1$1$1$1$1$1$7$7$7$7$7$7", kLightBlue,
                "|slNo|product|||batch|qty|free|rate|disc|'   'amt", "1$1$1$1$1$1$1$7$7$7$7$7",
                "|||||'Total'|qty|free||disc|amt", "1$1$1$1$1$1$1$7$7$7$7$7",
                "||||||'Net Total'|qty|free||cashDisc|billTotal", "1$1$1$1$1$1$1$7$7$7$7$7", kTan,
                kind == Kind::Return ? "||Adjustments|||||||" : salesAdj1,
                kind == Kind::Return ? "||Account|Less|Add|||||" : salesAdj2, 0,
                kind == Kind::Return ? "||account||amount" : "||account|amount",
                kind == Kind::Return ? "||account|amount" : "||account|||amount", 0};
    if (kind == Kind::Return)
        return {"|SlNo|Product||Batch   |Qty|FreeQty|Rate|Prod Discount|    Amt", "1$1$1$1$1$7$7$7$7$7", kLightBlue,
                "|slNo|product||batch|qty|free|rate|disc|'   'amt", "1$1$1$1$1$7$7$7$7$7",
                "||||'Total'|qty|free||disc|amt", "1$1$1$1$1$1$7$7$7$7",
                "||||'Net Total'|cashDisc|adj|qty|free|billTotal", "1$1$1$1$1$7$7$7$7$7", kTan,
                "||Adjustments|||||||", "||Account|Less|Add|||||", 0, "||account||amount", "||account|amount", 0};
    return {"|SlNo|Product|||Batch   |Qty|FreeQty|Rate|Prod Discount|    Amt", "1$1$1$1$1$1$7$7$7$7$7", kLightBlue,
            "|slNo|product|||batch|qty|free|rate|disc|'   'amt", "1$1$1$1$1$1$7$7$7$7$7",
            "|||||'Total'|qty|free||disc|amt", "1$1$1$1$1$1$7$7$7$7$7",
            "|||||'Net Total'|cashDisc|adj|'TotQty:'qty|'TotFree:'free|billTotal", "1$1$1$1$1$1$7$7$7$7$7", kTan,
            salesAdj1, salesAdj2, 0, "||account|amount", "||account|||amount", 0};
}

// ---- with taxes --------------------------------------------------------------------------

BillRowLayout taxBillLayout(SalesTab tab, Kind kind, bool patient) {
    if (kind == Kind::Counter)
        return {189, "VNo|Date|Depot|BillTotal|||||||", "1200|2000|1500|1500|1500|900|1000|1500|1500|1500|1500",
                "7|7|1|1|7|1|7|7|7|7|7", "label|date|depot|billTotal|||||||", kKhaki};
    const bool ret = kind == Kind::Return;
    if (tab == SalesTab::Party) {
        if (ret && patient)
            return {203, "VNo|Date|Depot|Party|%C|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo|",
                    "1200|1100|1500|1500|1500|2000|2000|1500|2000|1700|2200|1000", "1|1|1|1|1|1|7|7|7|1|1|1",
                    "label|date|depot|party|customer|salesAc|cashDisc|adj|billTotal|remarks|refNo", 0};
        if (ret)
            return {205, "VNo|Date|Depot|Party|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo||",
                    "1000|1200|1100|1500|1500|1500|2000|1500|2000|1700|2200|2000", "1|1|1|1|1|1|7|7|7|1|1|7",
                    "label|date|depot|party|salesAc|cashDisc|adj|billTotal|remarks|refNo|", 0};
        // Each cell under the caption of its meaning.
        if (patient)
            return {402, "VNo|Date|Depot|Party|%C|Sales A/c|Cash Discount|Total tax||Adj Amt|Bill Total|Round Off|Ref No",
                    "1200|1200|1500|1500|1500|1000|1500|900|1500|1500|1500|1500|1500", "7|7|1|1|1|7|7|7|7|1|1|7|7",
                    "label|date|depot|party|customer|salesAc|cashDisc|||adj|billTotal||refNo", kKhaki};
        return {316, "VNo|Date|Depot|Party|Due days|Sales A/c|Cash Discount|Adj Amt|Add Discount|BillTotal|Remarks|RefNo",
                "1200|1200|1500|1500|1500|900|1000|1500|900|1500|1500|1500", "7|7|1|1|7|1|7|7|7|7|1|7",
                "label|date|depot|party|dueDays|salesAc|cashDisc|adj|addDisc|billTotal|remarks|refNo", kKhaki};
    }
    if (ret && patient)
        return {204, "VNo|Date|Depot|Party|%C|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo|",
                "1200|2000|1500|1500|1500|2000|2000|1500|2000|1700|2200|2000", "1|1|1|1|1|1|7|7|7|7|7|7",
                "label|date|depot|party|customer|salesAc|cashDisc|adj|billTotal|remarks|refNo", kKhaki};
    if (ret)
        return {204, "VNo|Date|Depot|Party|Sales Account|Cash Discount|Adj Amt|BillTot|Remarks|RefNo||",
                "1200|2000|1500|1500|1000|2000|2000|1500|2000|1700|2200|1500", "1|1|1|1|1|7|7|7|7|7|7|7",
                "label|date|depot|party|salesAc|cashDisc|adj|billTotal|remarks|refNo", kKhaki};
    // 313's layout with taxes has an id of its own.
    if (patient)
        return {411, "VNo|Date|Depot|Party|DueDays|Sales A/c|Add Discount|Adj Amt||BillTotal|Remarks|RefNo",
                "1200|2000|1500|1500|1500|900|1000|1500|1500|900|1500|1500", "1|1|1|1|1|1|1|7|7|7|7|7",
                "label|date|depot|party|dueDays|salesAc|addDisc|adj|vatForFree|billTotal|remarks|refNo", kKhaki};
    return {191, "VNo|Date|Depot|Party|DueDays|Sales A/c|Discount|Adj Amt||BillTotal|Remarks|RefNo",
            "1200|2000|1500|1500|1500|900|1000|1500|1500|900|1500|1500", "1|1|1|1|1|1|1|7|7|7|7|7",
            "label|date|depot|party|dueDays|salesAc|addDisc|adj||billTotal|remarks|refNo", kKhaki};
}

LineLayout taxLineLayout(Kind kind, bool patient) {
    if (kind == Kind::Counter)
        return {"SlNo|Product|Batch   |Qty|FreeQty|Rate|%1|%2|%3|VAT|Amt", "1$1$1$7$7$7$7$7$7$7$7$7", kKhaki,
                "slNo|product|batch|qty|free|rate|t1|t2|t3|vatAmt|'   'net", "1$1$1$7$7$7$7$7$7$7$7",
                "||'Total'|qty|free||t1|t2|t3|vat|net", "1$7$7$7$7$7$7$7$7$7$7",
                "||'Net Total'|qty|free||t1|t2|t3|vat|net", "1$7$7$7$7$7$7$7$7$7$7$7", kTan,
                "Adjustments||Account|Less||Add|||||", nullptr, kKhaki, "||account|amount||||||||",
                "||account|||amount||||||", 0};
    const bool ret = kind == Kind::Return;
    if (patient && ret)
        return {"        SlNo|Product|Batch   |Qty|FreeQty|Rate|Prod Discount|%1|%2|%3|VAT|NetAmt",
                "1$1$1$1$7$7$7$7$7$7$7$7$7", kKhaki,
                "'        'slNo|product|batch|qty|free|rate|disc|t1|t2|t3|vat|net", "1$1$1$1$7$7$7$7$7$7$7$7$7",
                "||'Total'|qty|free||disc|t1|t2|t3|vat|net", "1$1$1$1$7$7$7$7$7$7$7$7",
                "|'Net Total'||qty|free||cashDisc|t1|t2|t3|vat|billTotal", "1$1$1$1$1$7$7$7$7$7$7$7$7", kTan,
                "Adjustments||Account|Less|Add||||||", nullptr, kKhaki, "||account||amount||||||",
                "||account|amount|||||||", 1};
    if (patient)
        return {"SlNo|Product|Batch   |Qty|FreeQty|Rate|Prod Discount|%1|%2|%3|VAT", "", kKhaki,
                "slNo|product|batch|qty|free|rate|disc|t1|t2|t3|vat", "",
                "||'Total'|qty|free||disc|t1|t2|t3|vat|net", "1$1$1$7$7$7$7$7$7$7$7$7",
                "|'Net Total'||qty|free||cashDisc|t1|t2|t3|vat|billTotal", "", kBeige,
                "Adjustments||Account|Less|Add||||||", nullptr, kKhaki, "||account|amount|||||||",
                "||account||amount||||||", 1};
    if (ret)
        return {"        SlNo|Product|Batch   |Qty|FreeQty|Rate|Prod Discount|%1|%2|%3|VAT|Amt",
                "1$1$1$1$7$7$7$7$7$7$7$7", kKhaki,
                "'        'slNo|product|batch|qty|free|rate|disc|t1|t2|t3|vat|'   'net", "1$1$1$1$7$7$7$7$7$7$7$7$7",
                "|'Total'||qty|free||disc|t1|t2|t3|vat|net", "1$1$1$1$7$7$7$7$7$7$7$7",
                "|'Net Total'||qty|free||cashDisc|t1|t2|t3|vat|billTotal", "1$1$1$1$7$7$7$7$7$7$7$7$7", kTan,
                "Adjustments||Account|Less||Add|||||", nullptr, kKhaki, "||account|||amount|||||",
                "||account|amount|||||||", 0};
    return {"SlNo|Product|Batch   |Qty|FreeQty|Rate|Prod Discount|%1|%2|%3|VAT|Amt", "1$1$1$7$7$7$7$7$7$7$7$7$7",
            kKhaki, "slNo|product|batch|qty|free|rate|disc|t1|t2|t3|vat|'   'net", "1$1$1$7$7$7$7$7$7$7$7$7$7",
            "|'Total'||qty|free||disc|t1|t2|t3|vat", "",
            "|'Net Total'||qty|free||cashDisc|t1|t2|t3|vat|net", "1$1$1$7$7$7$7$7$7$7$7$7$7", kTan,
            "Adjustments||Account|Less||Add|||||", nullptr, kKhaki, "||account|amount|||||||",
            "||account|||amount|||||", 0};
}

// ---- reading ----------------------------------------------------------------------------

struct Voucher {
    int code = 0;
    QStringList cells;  // the bill row's text fields
    Money amt, cashDisc, addDisc, vff, adj;
};

// The fields of a voucher's line sums and the register's (their quantities as
// stored with taxes, else with the company's decimals).
const SumFields kSums{
    .qty = Qty, .free = Free, .disc = Disc, .amt = Amt, .t1 = T1, .t2 = T2, .t3 = T3, .vat = Vat, .net = Net};

QString withTaxCaptions(QString text, const SalesReportCriteria& c) {
    text.replace(QLatin1String("%C"), c.customerCaption());
    return taxNamesIn(text, c.taxLabel1, c.taxLabel2, c.taxLabel3);
}

} // namespace

RegisterReport voucherRegister(Connection& conn, const SalesReportCriteria& c) {
    const bool tax = c.taxApplicable;
    const Kind kind = c.tab == SalesTab::Counter ? Kind::Counter : c.returns ? Kind::Return : Kind::Sales;
    const BillRowLayout bl = tax ? taxBillLayout(c.tab, kind, c.patient) : plainBillLayout(c.tab, kind, c.patient);
    const LineLayout ll = tax ? taxLineLayout(kind, c.patient) : plainLineLayout(kind, c.patient);

    RegisterReport out;
    out.layout = frame(c, bl.reportId, withTaxCaptions(QString::fromLatin1(bl.captions), c),
                       QString::fromLatin1(bl.widths), QString::fromLatin1(bl.alignments), tax ? 22500 : 18000,
                       tax ? 16000 : 8000);
    out.layout.blankPageHeader = tax;

    // The vouchers: a party's, a group's or a cash customer's on the Party
    // tab; one number with "Single"; else every voucher of the period (without
    // taxes only those with a line of an existing product meeting the product
    // criteria). The doctor, salesman, area, depot and expired-return criteria
    // narrow every shape, but for the area of one number without taxes.
    const QString bus = QStringLiteral("Bus");
    unsigned which = ReportFilters::Standard | ReportFilters::People | ReportFilters::Depot | ReportFilters::Expired;
    SqlWhere vouchers;
    if (c.tab == SalesTab::Party) {
        which |= ReportFilters::Party;
        vouchers << c.filters.bills(bus, which);
        if (tax && c.manufacturerWise && c.filters.party == ReportFilters::PartyChoice::Group) {
            ReportFilters m = c.filters;
            m.distributor.clear();
            vouchers << m.hasLine(bus, true);
        }
    } else if (c.tab == SalesTab::Voucher && c.filters.voucherNo) {
        // Without taxes a voucher asked by its number is shown whatever area
        // is ticked; with taxes the ticked area narrows it as every other shape.
        which |= ReportFilters::VoucherNo;
        if (!tax) which &= ~ReportFilters::Area;
        vouchers << c.filters.bills(bus, which);
    } else {
        vouchers << c.filters.bills(bus, which);
        if (!tax) vouchers << c.filters.hasLine(bus);
    }
    const SqlWhere plainBills = c.filters.bills(bus, which);
    const QString order = QStringLiteral(" ORDER BY Bus.TransDate, Bus.VNo, Bus.TransType, Bus.Code");

    // The add/less lines of the bills, each bill's adjustment beside them
    // (one rule, addLessAmountSql), read before the bills.
    const QHash<int, BillAdjustment> adjustments = billAdjustments(
        conn, plainBills, addLessAmountSql(QStringLiteral("g")), QStringLiteral("Bus.LedCodeDr"));

    const QString voucherSql =
        QStringLiteral("SELECT Bus.Code, Bus.VNo, Bus.TransType, Bus.TransDate, Bus.PName, Acc.LedName AS Dr, "
                       "Acc1.LedName AS Cr, Bus.DueDays, Bus.Amt, IFNULL(Bus.CashDisc, 0) AS cashdisc, "
                       "IFNULL(Bus.AddDiscount, 0) AS adddiscount, IFNULL(Bus.VatForFree, 0) AS vatforfree, "
                       "Bus.Remarks, Bus.RefNo, dep.DName AS dname "
                       "FROM TransactionMaster Bus JOIN depot dep ON dep.DCode = Bus.dcode "
                       "JOIN AccountLedger Acc ON Acc.LedCode = Bus.LedCodeDr "
                       "JOIN AccountLedger Acc1 ON Acc1.LedCode = Bus.LedCodeCr WHERE 1 = 1") +
        vouchers.andText() + order;
    QVector<Voucher> list;
    QList<int> codes;
    conn.streamRows(
        voucherSql, vouchers.values(), [&](const QStringList&, int rows) { list.reserve(rows); },
        [&](QVector<QVariant>&& r) {
            Voucher v;
            v.code = r[0].toInt();
            const QString dr = stored(r[5]), cr = stored(r[6]);
            v.cells = QStringList(FieldCount);
            v.cells[Label] = label(r[2].toString(), r[1]);
            v.cells[Date] = date(r[3].toDate());
            v.cells[Customer] = stored(r[4]).trimmed();
            v.cells[Party] = kind == Kind::Return ? cr : dr;
            v.cells[SalesAc] = kind == Kind::Return ? dr : cr;
            v.cells[DueDays] = stored(r[7]);
            v.amt = Money::fromVariant(r[8]);
            v.cashDisc = Money::fromVariant(r[9]);
            v.addDisc = Money::fromVariant(r[10]);
            v.vff = Money::fromVariant(r[11]);
            v.cells[Remarks] = stored(r[12]);
            v.cells[RefNo] = stored(r[13]);
            v.cells[Depot] = stored(r[14]).trimmed();
            v.adj = SalesAdjustments::adjustmentOf(adjustments.value(v.code).amount, c.returns);
            codes.append(v.code);
            list.append(std::move(v));
        });
    if (list.isEmpty()) return out;
    const QHash<int, Money> roundOffs = bookedRoundOffs(conn, c.filters);

    const RowTemplate billT(bl.row, kFields), lineT(ll.line, kFields), totalT(ll.total, kFields),
        netT(ll.net, kFields), adjDebitT(ll.adjDebit, kFields), adjCreditT(ll.adjCredit, kFields);
    const QString header = withTaxCaptions(QString::fromLatin1(ll.header), c);
    const QString headerAligns = QString::fromLatin1(ll.headerAligns), lineAligns = QString::fromLatin1(ll.lineAligns),
                  totalAligns = QString::fromLatin1(ll.totalAligns), netAligns = QString::fromLatin1(ll.netAligns);

    // Register totals.
    Money billTotal, cashDisc, adjTotal;
    LineSums all;
    // Voucher totals.
    LineSums sums;

    const auto start = [&](int i) {
        if (i > 0) out.rows << row(QString());
        Voucher& v = list[i];
        const Money bill = partyTotal(v.amt, v.addDisc, v.adj, roundOffs.value(v.code));
        billTotal += bill;
        cashDisc += v.cashDisc;
        adjTotal += v.adj;
        v.cells[CashDisc] = amount(v.cashDisc);
        v.cells[AddDisc] = amount(v.addDisc);
        v.cells[Adj] = amount(v.adj);
        v.cells[VatForFree] = amount(v.vff);
        v.cells[BillTotal] = amount(bill);
        out.rows << row(billT.fill(v.cells), bl.back);
        out.rows << row(header, ll.headerBack, true, headerAligns);
        sums = LineSums();
    };
    const auto finish = [&](int i) {
        const Voucher& v = list[i];
        appendBillAdjustments(out.rows, {tax, ll.adjTitle1, tax ? ll.adjTitleBack : 0, ll.adjTitle2, 0}, adjustments,
                              v.code, v.adj, adjDebitT, adjCreditT, FieldCount, Account, Amount, ll.adjRowAlign);
        QStringList t(FieldCount);
        fillSums(t, sums, kSums, !tax, !tax);
        out.rows << row(totalT.fill(t), kBeige, true, totalAligns);
        all.add(sums);
    };
    DocumentWalk walk(codes, start, finish, "voucher register: lines out of the vouchers' order");

    // The lines of the listed vouchers in the vouchers' order, those meeting
    // the product criteria.
    SqlWhere lineWhere;
    lineWhere << plainBills << c.filters.productIs(QStringLiteral("b"));
    const QString lineSql =
        QStringLiteral(
            "SELECT a.Code, a.SlNo, a.BatchCode, b.pName, a.Rate, a.Qty, a.cf, IFNULL(a.FreeQty, 0), "
            "IFNULL(a.Discamt, 0), IFNULL(a.tax, 0), IFNULL(a.tax2, 0), IFNULL(a.ast, 0), "
            "IFNULL(a.vatamt, 0), IFNULL(a.taxamt, 0), ") +
        lineFreeVatSql(QStringLiteral("a")) +
        QStringLiteral(" FROM TransactionDetail a "
                       "JOIN Product b ON b.pCode = a.PCode JOIN TransactionMaster Bus ON Bus.Code = a.Code "
                       "WHERE 1 = 1") +
        lineWhere.andText() + order + QStringLiteral(", a.SlNo");
    QStringList l(FieldCount);
    conn.streamRows(lineSql, lineWhere.values(), [](const QStringList&, int) {}, [&](QVector<QVariant>&& r) {
        if (!walk.lineOf(r[0].toInt())) return;
        const Money rate = Money::fromVariant(r[4]), disc = Money::fromVariant(r[8]);
        const Quantity qty = Quantity::fromVariant(r[5]), cf = Quantity::fromVariant(r[6]),
                       free = Quantity::fromVariant(r[7]);
        const Quantity base = Quantity::fromRaw(decimal4::multiply(qty.raw(), cf.raw()));
        const Money gross = rate * qty;
        l[SlNo] = r[1].toString();
        l[Product] = stored(r[3]);
        l[Batch] = stored(r[2]);
        l[Qty] = plain(base);
        l[Free] = plain(free);
        l[Rate] = amount(baseRate(rate, cf));
        l[Disc] = amount(disc);
        sums.qty += base;
        sums.free += free;
        sums.discount += disc;
        if (tax) {
            const Money x1 = Money::fromVariant(r[9]), x2 = Money::fromVariant(r[10]), x3 = Money::fromVariant(r[11]),
                        vatAmt = Money::fromVariant(r[12]), taxAmt = Money::fromVariant(r[13]);
            const Money vat = vatAmt + Money::fromVariant(r[14]);
            const Money net = gross - disc + taxAmt;
            l[T1] = amount(x1);
            l[T2] = amount(x2);
            l[T3] = amount(x3);
            l[Vat] = amount(vat);
            if (kind == Kind::Counter) l[VatAmt] = amount(vatAmt);
            l[Net] = amount(net);
            sums.tax1 += x1;
            sums.tax2 += x2;
            sums.tax3 += x3;
            sums.vat += vat;
            sums.net += net;
        } else {
            const Money a = gross - disc;
            l[Amt] = amount(a);
            sums.amount += a;
        }
        out.rows << row(lineT.fill(l), 0, false, lineAligns);
    });
    walk.finish();

    QStringList n(FieldCount);
    fillSums(n, all, kSums, !tax, !tax);
    n[CashDisc] = amount(cashDisc);
    n[Adj] = amount(adjTotal);
    n[BillTotal] = amount(billTotal);
    if (tax) out.rows << row(QString());
    out.rows << row(netT.fill(n), ll.netBack, true, netAligns);
    return out;
}

} // namespace SalesRegisters
