#include "company/UpgradeReports.h"

#include "core/db/Connection.h"

#include <initializer_list>
#include <utility>

namespace {

// One rptdetails row: caption, position, width, default width, print, align,
// tax flag, tax field, display position.
struct Column {
    const char* name;
    int posi;
    int width;
    int defWidth;
    const char* print;
    const char* align;
    int taxFlag;
    int taxField;
    int dispPos;
};

// A column of the usual kind: printed, right-aligned, no tax link, shown at its position.
Column plain(const char* name, int posi, int width, int defWidth, const char* align = "R") {
    return Column{name, posi, width, defWidth, "Y", align, 0, 0, posi};
}

class Reports {
public:
    explicit Reports(Connection& conn) : conn_(conn) {}

    void deleteAll(int id) { conn_.execute(QStringLiteral("DELETE FROM rptdetails WHERE rpt_id = ?"), {id}); }

    void deleteNamed(int id, const char* name) {
        conn_.execute(QStringLiteral("DELETE FROM rptdetails WHERE rpt_id = ? AND fld_name = ?"),
                      {id, QString::fromUtf8(name)});
    }

    void insert(int id, const Column& c) {
        conn_.execute(QStringLiteral("INSERT INTO rptdetails (rpt_id, fld_name, fld_Posi, fld_width, fld_defwidth, "
                                     "fld_toprint, fld_align, TaxFlag, TaxField, DispPos) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {id, QString::fromUtf8(c.name), c.posi, c.width, c.defWidth, QString::fromLatin1(c.print),
                       QString::fromLatin1(c.align), c.taxFlag, c.taxField, c.dispPos});
    }

    void rewrite(int id, std::initializer_list<Column> columns) {
        deleteAll(id);
        for (const Column& c : columns) insert(id, c);
    }

    // Sets position and display position of the named column.
    void move(int id, const char* name, int pos) {
        conn_.execute(QStringLiteral("UPDATE rptdetails SET fld_Posi = ?, DispPos = ? WHERE rpt_id = ? AND fld_name = ?"),
                      {pos, pos, id, QString::fromUtf8(name)});
    }

    void moves(int id, std::initializer_list<std::pair<const char*, int>> list) {
        for (const auto& [name, pos] : list) move(id, name, pos);
    }

    void width(int id, const char* name, int width) {
        conn_.execute(QStringLiteral("UPDATE rptdetails SET fld_width = ? WHERE rpt_id = ? AND fld_name = ?"),
                      {width, id, QString::fromUtf8(name)});
    }

    void align(int id, const char* name, const char* align) {
        conn_.execute(QStringLiteral("UPDATE rptdetails SET fld_align = ? WHERE rpt_id = ? AND fld_name = ?"),
                      {QString::fromLatin1(align), id, QString::fromUtf8(name)});
    }

    // Changes the row that matches all ten values of `from` to the caption and
    // position (and display position) of `to`.
    void updateExact(int id, const Column& from, const char* toName, int toPos) {
        conn_.execute(QStringLiteral("UPDATE rptdetails SET fld_name = ?, fld_Posi = ?, DispPos = ? "
                                     "WHERE rpt_id = ? AND fld_name = ? AND fld_Posi = ? AND fld_width = ? "
                                     "AND fld_defwidth = ? AND fld_toprint = ? AND fld_align = ? AND TaxFlag = ? "
                                     "AND TaxField = ? AND DispPos = ?"),
                      {QString::fromUtf8(toName), toPos, toPos, id, QString::fromUtf8(from.name), from.posi,
                       from.width, from.defWidth, QString::fromLatin1(from.print), QString::fromLatin1(from.align),
                       from.taxFlag, from.taxField, from.dispPos});
    }

    // The cess column: the report's "Cess" rows are replaced by one at p, then the
    // listed columns take their places.
    void cessColumn(int id, int p, int w, std::initializer_list<std::pair<const char*, int>> list) {
        deleteNamed(id, "Cess");
        insert(id, plain("Cess", p, w, w));
        moves(id, list);
    }

private:
    Connection& conn_;
};

}  // namespace

void UpgradeReports::firstGroup(Connection& conn) {
    Reports r(conn);

    // 77: bill total and round-off at the end.
    conn.execute(QStringLiteral("DELETE FROM rptdetails WHERE rpt_id = 77 AND fld_Posi IN (11, 12)"));
    r.insert(77, Column{"Round Off ", 12, 7, 7, "Y", "R", 1, -1, 12});
    r.insert(77, Column{"Bill Total ", 11, 10, 7, "Y", "R", 0, 0, 11});

    // 47: debtor receivables, rewritten whole.
    r.rewrite(47, {plain("Balance", 7, 10, 10), plain("Address", 6, 15, 15), plain("Contact", 5, 15, 15),
                   plain("Under Head", 4, 10, 10), plain("Ledger Name", 3, 12, 12), plain("Led Code", 2, 10, 10),
                   plain("Sl No", 1, 10, 10)});

    // 318: batch-wise stock list, rewritten whole.
    r.rewrite(318, {plain("Sl No", 1, 10, 10, "L"), plain("Product Name", 2, 10, 10, "L"),
                    plain("Batch Code", 3, 10, 10, "L"), plain("Expiry Date", 4, 10, 10, "L"),
                    plain("Stock", 5, 10, 10, "L"), plain("Status", 6, 10, 10, "L")});

    // 250: the old round-off, adjustment and bill columns, then the cess column.
    r.updateExact(250, Column{"Round Off", 17, 5, 5, "Y", "R", 1, -1, 17}, "Round Off", 20);
    r.updateExact(250, Column{"Adjust Amt", 19, 5, 5, "Y", "R", 0, 0, 19}, "Adjust amt", 17);
    r.updateExact(250, Column{"Bill Amt", 18, 7, 10, "Y", "R", 0, 0, 18}, "Bill amt", 19);
    r.updateExact(250, Column{"Round Off", 20, 5, 5, "Y", "R", 1, -1, 20}, "Round Off ", 18);
    r.cessColumn(250, 14, 6,
                 {{"Cess", 15}, {"Net Amt", 16}, {"Add Discount", 17}, {"Adjust Amt", 18}, {"Round Off", 19},
                  {"Bill Amt", 20}});

    r.cessColumn(8, 9, 6, {{"Adjustment", 10}, {"Discount", 11}, {"Round Off", 12}, {"Add Disc", 13}, {"Bill Tot", 14}});

    r.width(19, "VNo", 10);
    r.width(19, "Date", 10);
    r.width(19, "Amount", 14);

    r.moves(233, {{"Opening Balance", 2}, {"Cash Receipt", 3}});

    for (const char* period : {"Period1", "Period2", "Period3", "Period4", "Period5", "Period6", "Period7"})
        r.width(48, period, 8);

    r.cessColumn(317, 10, 10, {{"Discount", 11}, {"Adj amt", 12}, {"BillTotal", 13}, {"remark", 14}});

    r.width(323, "Account", 14);
    r.cessColumn(323, 10, 10, {{"Discount", 11}, {"Adj amount", 12}, {"Bill Total", 13}, {"remark", 14}});

    r.cessColumn(164, 13, 10, {{"Amount", 14}});

    r.align(319, "GrossAmt", "R");
    r.width(319, "Pur Account", 14);
    r.cessColumn(319, 12, 6,
                 {{"Adj Amount", 13}, {"Bill Total", 14}, {"Round Off", 15}, {"Remark", 16}, {"Refno", 17},
                  {"Party`s Voucher No:", 18}});

    // 111: the columns after the cess column keep the order the report sends
    // them in (bill total, round-off, remarks, reference number).
    r.cessColumn(111, 10, 6, {{"Adj Amt", 11}, {"BillTot", 12}, {"Rnd-Off", 13}, {"Remarks", 14}, {"RefNo", 15}});

    // 191 sends no cess amount: its columns stay as they are.

    r.deleteNamed(27, "Dummy");
    r.insert(27, plain("Dummy", 13, 6, 6));

    r.cessColumn(189, 11, 6, {{"Amount", 12}});
    r.cessColumn(107, 12, 6, {{"Net Tot", 13}});
    r.cessColumn(204, 12, 6, {{"Amount", 13}});
    r.cessColumn(205, 12, 6, {{"Amount", 13}});
    r.cessColumn(112, 15, 10, {{"Amt", 16}, {"Ref", 17}});
    r.cessColumn(143, 6, 10, {{"Total", 7}, {"Bill Amt", 8}});
    r.cessColumn(325, 14, 10, {{"NetAmt", 15}, {"AddDisc", 16}, {"Round Off", 17}, {"BillAmt", 18}});
    r.cessColumn(22, 14, 10, {{"Net Amt", 15}, {"Add Disc", 16}, {"Adjust Amt", 17}, {"Round Off", 18}, {"Bill Amt", 19}});
}

void UpgradeReports::secondGroup(Connection& conn) {
    Reports r(conn);

    conn.execute(QStringLiteral("UPDATE rptdetails SET fld_name = 'Group Name' WHERE rpt_id = 141 AND fld_Posi = 1"));

    // 117: stock valuation, in the order the report sends its cells.
    r.rewrite(117, {plain("Group / Product", 1, 10, 15), plain("Batch", 2, 10, 10), plain("Quantity", 3, 10, 5),
                    plain("Pack", 4, 10, 15), plain("Rate", 5, 10, 10), plain("Amount", 6, 10, 10)});

    // 402: party-wise sales detail, with its master row.
    conn.execute(QStringLiteral("DELETE FROM rptMaster WHERE rpt_id = 402"));
    r.deleteAll(402);
    conn.execute(QStringLiteral("INSERT INTO rptMaster (rpt_id, rpt_name, rpt_printHeader, rpt_printFooter, "
                                "rpt_printPageNo, rpt_skipHeader, rpt_skipFooter, Rpt_PageSize, rpt_Printmode) "
                                "VALUES (402, 'Party Wise Sales Report (Detail)', 1, 1, 1, 0, 0, 20, 0)"));
    for (const Column& c : {plain("VNo", 1, 10, 10), plain("Date", 2, 8, 8), plain("Depot", 3, 10, 10),
                            plain("Party", 4, 10, 10), plain("Customer", 5, 10, 10), plain("Sales A/c", 6, 10, 10),
                            plain("Cash Discount", 7, 8, 8), plain("Total tax", 8, 10, 10),
                            plain("Vat For Free", 9, 10, 10), plain("Adj Amt", 10, 10, 10),
                            plain("Bill Total", 11, 10, 10), plain("Round Off", 12, 10, 10),
                            plain("Ref No", 13, 10, 10)})
        r.insert(402, c);

    // 41: bounced cheques, amount last.
    r.rewrite(41, {plain("SlNo", 1, 8, 8), plain("Party", 2, 8, 8), plain("Bank", 3, 8, 8), plain("Chq No", 4, 8, 8),
                   plain("Chq Date", 5, 8, 8), plain("Bounced Date", 6, 8, 8), plain("Amount", 7, 8, 8)});

    // 129: the quantity column goes, the columns behind it close up.
    conn.execute(QStringLiteral("DELETE FROM rptdetails WHERE rpt_id = 129 AND fld_Posi = 6 AND fld_name = 'Qty'"));
    const std::pair<const char*, int> shifted[] = {{"IR", 7},  {"SR", 8},  {"EX", 9},  {"SI", 10}, {"DN", 11},
                                                   {"II", 12}, {"PR", 13}, {"SH", 14}, {"DMG", 15}, {"Closing Stock", 16}};
    for (const auto& [name, oldPos] : shifted)
        r.updateExact(129, plain(name, oldPos, 5, 5), name, oldPos - 1);
}

void UpgradeReports::partyVoucherNoColumn(Connection& conn) {
    // At its final place (after "Refno"), and only once.
    const QVariant have = conn.scalar(
        QStringLiteral("SELECT COUNT(*) FROM rptdetails WHERE rpt_id = 319 AND fld_name = 'Party`s Voucher No:'"));
    if (have.toInt() > 0) return;
    Reports(conn).insert(319, Column{"Party`s Voucher No:", 18, 10, 10, "Y", "L", 1, -1, 18});
}

void UpgradeReports::hideVatForFree(Connection& conn) {
    conn.execute(QStringLiteral("UPDATE rptdetails SET fld_width = 0, fld_toprint = 'N' WHERE fld_name = 'VatForFree'"));
}
