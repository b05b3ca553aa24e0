// The registers of the stock documents: shortage, damage, excess and opening
// stock; material and internal receipts; delivery notes. Each as a summary
// (one row per document) and in detail (each document with its lines).

#include "reports/GeneralRegisterParts.h"
#include "reports/GeneralRegisters.h"

#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/stock/ClosingStock.h"
#include "reports/ReportCells.h"

namespace GeneralRegister {

using namespace Parts;

namespace {

QString join(const QStringList& cells) {
    return ReportCells::join(cells);
}

// ---- shortage, damage, excess, opening stock ----------------------------------------------

// The purchase register's opening stock has a report of its own; the sales
// register's damage one for each form; shortage and excess share one.
qint16 stockReportId(const Criteria& c, bool summary) {
    if (c.option == 6) return c.salesSide ? (summary ? 14 : 334) : 150;
    return 13;
}

const char* const kStockCaptions = "VNo|Date|Depot|Qty|CF|Amount|Remarks";

// The documents with at least one line, by date and number: 0 Code, 1 VnoType, 2 TransDate, 3 dname,
// 4 Remarks, 5 Amt, 6 the lines' quantity, 7 a line's cf.
Recordset stockDocuments(Connection& conn, const Criteria& c) {
    const SqlWhere w = filters(c).bills(QStringLiteral("tm"), ReportFilters::Standard);
    return conn.openRecordset(
        QStringLiteral(
            "SELECT tm.Code, CONCAT(tm.TransType, ' - ', tm.VNo), tm.TransDate, d.dname, tm.Remarks, "
            "tm.Amt, SUM(IFNULL(td.Qty, 0)), MIN(td.cf) FROM TransactionMaster tm "
            "JOIN depot d ON d.dcode = tm.dcode JOIN TransactionDetail td ON td.Code = tm.Code "
            "WHERE 1 = 1") +
            w.andText() + QStringLiteral(" GROUP BY tm.Code ORDER BY tm.TransDate, tm.VNo, tm.Code"),
        w.values());
}

} // namespace

Register stockSummary(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    Register out;
    out.layout = frame(stockReportId(c, true), c.heading, kStockCaptions,
                       "1200|1200|1500|1500|1500|1500|3000", "1|1|1|7|7|7|1", 10500, 8000);
    const Recordset rs = stockDocuments(conn, c);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;
    Money amountTotal;
    Quantity qtyTotal;
    for (int r = 0; r < t.rowCount(); ++r) {
        const Money amt = money(t, r, 5);
        const Quantity qty = quantity(t, r, 6);
        amountTotal += amt;
        qtyTotal += qty;
        out.rows.append(
            row(join({t.value(r, 1).toString(), date(t.value(r, 2)), stored(t.value(r, 3)).trimmed(),
                      plain(qty), stored(t.value(r, 7)), amount(amt), stored(t.value(r, 4))})));
        told(tell, r + 1, t.rowCount());
    }
    out.rows.append(row(QStringLiteral("||Total:|") + plain(qtyTotal) + QStringLiteral("||") +
                            amount(amountTotal) + QLatin1Char('|'),
                        kBeige, true));
    return out;
}

Register stockDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    Register out;
    out.emptyMessage = QStringLiteral("No records.");
    out.layout = frame(stockReportId(c, false), c.heading, kStockCaptions,
                       "1200|1200|1500|1500|1500|1500|1500", "1|1|7|7|7|1|7", 13000, 8000);
    const Recordset rs = stockDocuments(conn, c);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;
    const SqlWhere w = filters(c).bills(QStringLiteral("tm"), ReportFilters::Standard);
    // Lines: 0 Code, 1 SlNo, 2 PName, 3 BatchCode, 4 Qty, 5 cf, 6 Rate, 7 Qty x Rate x cf (an empty cf as 1).
    const QString linesSql = documentLinesSql(
        QStringLiteral("td.Code, td.SlNo, p.PName, td.BatchCode, td.Qty, td.cf, td.Rate, td.Qty * td.Rate * %1")
            .arg(storedPackFactorSql(QStringLiteral("td"))),
        false, w, false);
    struct Line {
        QString slNo, name, batch, cf;
        Quantity qty;
        Money rate, amount;
    };
    std::vector<Line> lines;
    const DocumentLines byDocument = readDocumentLines(conn, t, linesSql, w.values(), [&](const TextRow& v) {
        lines.push_back({v.text(1), v.text(2), v.text(3), v.text(5), quantity(v, 4), v.money(6), v.money(7)});
    });
    const QString aligns = QStringLiteral("1$1$1$7$7$7$7");
    const qint32 headingBack = !c.salesSide && c.option == 6 ? kLightBlue : kKhaki;
    Money grandAmount;
    Quantity grandQty;
    for (int r = 0; r < t.rowCount(); ++r) {
        const Money amt = money(t, r, 5);
        grandAmount += amt;
        out.rows.append(row(QString()));
        out.rows.append(
            row(join({t.value(r, 1).toString(), date(t.value(r, 2)), stored(t.value(r, 3)).trimmed(),
                      plain(quantity(t, r, 6)), QString(), amount(amt), stored(t.value(r, 4))}),
                kKhaki));
        if (byDocument.begin(r) == byDocument.end(r)) {
            told(tell, r + 1, t.rowCount());
            continue;
        }
        out.rows.append(
            row(QStringLiteral("SlNo|ProductName|Batch|Quantity|Cf|Rate|Amount"), headingBack, true, aligns));
        Money subtotal;
        Quantity qty;
        for (int i = byDocument.begin(r); i < byDocument.end(r); ++i) {
            const Line& ln = lines[size_t(byDocument.order[size_t(i)])];
            out.rows.append(row(join({ln.slNo, ln.name, ln.batch, plain(ln.qty), ln.cf, amount(ln.rate),
                                      amount(ln.amount)}),
                                0, false, aligns));
            subtotal += ln.amount;
            qty += ln.qty;
        }
        out.rows.append(row(QStringLiteral("|||||Total|") + amount(subtotal), kBeige, true, QString(), 7));
        out.rows.append(row(QString()));
        grandQty += qty;
        told(tell, r + 1, t.rowCount());
    }
    out.rows.append(
        row(QStringLiteral("||Grand Total|") + plain(grandQty) + QStringLiteral("|||") + amount(grandAmount),
            kBeige, true, QStringLiteral("1$1$7$7$7$7$7$7")));
    return out;
}

// ---- material and internal receipts, delivery notes -------------------------------------------

namespace {

// The frame these registers share: the company's name without an alignment of
// its own, the title followed by the period's dates.
BookLayout noteFrame(qint16 reportId, const QString& title, const char* captions, const char* widths,
                     const char* alignments, qint16 paperWidth, bool plainAddress) {
    BookLayout l = frame(reportId, title, captions, widths, alignments, paperWidth, 8000);
    l.head = plainAddress ? kPlainCompanyHead : CompanyHead{.nameAlign = 0};
    return l;
}

QString periodDates(const Criteria& c) {
    return date(c.from) + QStringLiteral(" and ") + date(c.to);
}

// The documents of the kind with their depot and party ledger, by number and
// date: 0 Code, 1 VnoType, 2 TransDate, 3 dname, 4 party, 5 Remarks, 6 Amt, 7 CashDisc, 8 FVNo,
// 9 adjustment (receipts), 10 base quantity (notes, summary).
Recordset noteDocuments(Connection& conn, const Criteria& c, const char* partyColumn, bool adjustments,
                        bool lineSums) {
    const ReportFilters f = filters(c);
    const SqlWhere w = f.bills(QStringLiteral("tm"), ReportFilters::Standard);
    SqlCondition gl;
    if (adjustments) gl = ledgerSums(f, voucherAdjSql(QStringLiteral("gl")), QStringLiteral("tm"));
    return conn.openRecordset(
        QStringLiteral(
            "SELECT tm.Code, CONCAT(tm.TransType, ' - ', tm.VNo), tm.TransDate, d.dname, al.LedName, "
            "tm.Remarks, tm.Amt, IFNULL(tm.CashDisc, 0), tm.FVNo, ") +
            (adjustments ? QStringLiteral("gs.Adj") : QStringLiteral("NULL")) +
            (lineSums ? QStringLiteral(", SUM(%1)").arg(lineChargedQuantitySql(QStringLiteral("td"))) : QString()) +
            QStringLiteral(" FROM TransactionMaster tm JOIN AccountLedger al ON al.LedCode = tm.") +
            QLatin1String(partyColumn) + QStringLiteral(" JOIN depot d ON d.dcode = tm.dcode") +
            (lineSums ? QStringLiteral(" JOIN TransactionDetail td ON td.Code = tm.Code") : QString()) +
            gl.text + QStringLiteral(" WHERE 1 = 1") + w.andText() +
            (lineSums ? QStringLiteral(" GROUP BY tm.Code") : QString()) +
            QStringLiteral(" ORDER BY tm.VNo, tm.TransDate, tm.Code"),
        gl.values + w.values());
}

// The lines of the documents of `docs`, each under its document in the order
// of SlNo (read in no order: 0 Code, 1 SlNo, 2 PCode, 3 PName, 4 BatchCode,
// 5 Qty x cf, 6 Rate, 7 cf, 8 Qty x Rate).
struct NoteLines {
    struct Line {
        QString slNo, code, name, batch;
        Quantity qty;
        Money unitRate, amount;
    };
    std::vector<Line> lines;
    DocumentLines byDocument;
};
NoteLines noteLines(Connection& conn, const Criteria& c, const DataTable& docs) {
    const SqlWhere w = filters(c).bills(QStringLiteral("tm"), ReportFilters::Standard);
    const QString sql = documentLinesSql(QStringLiteral("td.Code, td.SlNo, td.PCode, p.PName, td.BatchCode, %1, "
                                                        "td.Rate, %2, td.Qty * td.Rate")
                                             .arg(lineChargedQuantitySql(QStringLiteral("td")),
                                                  storedPackFactorSql(QStringLiteral("td"))),
                                         false, w, false);
    NoteLines out;
    out.byDocument = readDocumentLines(conn, docs, sql, w.values(), [&](const TextRow& v) {
        out.lines.push_back({v.text(1), v.text(2), v.text(3), v.text(4), quantity(v, 5),
                             baseRate(v.money(6), v.whole(7)), v.money(8)});
    });
    return out;
}

// A document's lines (of `doc` in `notes`), their "Total" row and an empty row
// (receipts: `gap` adds an empty cell before the rate).
void noteLineRows(QList<BookRow>& rows, const NoteLines& notes, int doc, const QString& heading,
                  const QString& aligns, const QString& headingAligns, bool gap) {
    rows.append(row(heading, kKhaki, true, headingAligns));
    Money total;
    for (int i = notes.byDocument.begin(doc); i < notes.byDocument.end(doc); ++i) {
        const NoteLines::Line& ln = notes.lines[size_t(notes.byDocument.order[size_t(i)])];
        total += ln.amount;
        QStringList cells{QString(), ln.slNo, ln.code, ln.name, ln.batch, plain(ln.qty)};
        if (gap) cells << QString();
        cells << amount(ln.unitRate) << amount(ln.amount);
        rows.append(row(join(cells), kWhite, false, aligns));
    }
    rows.append(row(QStringLiteral("||||||Total|") + (gap ? QStringLiteral("|") : QString()) + amount(total),
                    kBeige, true));
    rows.append(row(QString()));
}

} // namespace

Register receiptNoteSummary(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    Register out;
    out.layout = noteFrame(161, c.heading + periodDates(c),
                           "VNo|Date|Depot|Party|Net Amount|Discount|Bill Amount|Remarks|Ref No",
                           "1200|1200|1200|1000|1200|1200|1200|1800|1000", "1|1|1|1|7|7|7|1|7", 12000, false);
    // Live receipts only, as the detail lists them: a cancelled receipt's
    // amount in the total would count goods that were never received.
    const Recordset rs = noteDocuments(conn, c, "LedCodeCr", true, false);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;
    Money total;
    for (int r = 0; r < t.rowCount(); ++r) {
        const Money amt = money(t, r, 6), cashDisc = money(t, r, 7);
        const Money bill = amt - cashDisc + money(t, r, 9);
        total += bill;
        out.rows.append(row(join({t.value(r, 1).toString(), date(t.value(r, 2)), stored(t.value(r, 3)),
                                  stored(t.value(r, 4)), amount(amt), amount(cashDisc), amount(bill),
                                  stored(t.value(r, 5)), stored(t.value(r, 8))})));
        told(tell, r + 1, t.rowCount());
    }
    out.rows.append(row(QStringLiteral("|||||Total|") + amount(total) + QStringLiteral("||"), kBeige, true));
    return out;
}

Register receiptNoteDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    Register out;
    out.layout =
        noteFrame(160, c.heading + periodDates(c), "VNo|Date|Depot|Party|Remarks|Ref No|Discount||BillAmount",
                  "1200|1200|1200|2000|1200|1200|1200|1200|1200", "7|7|1|1|1|1|7|7|7", 14000, true);
    const Recordset rs = noteDocuments(conn, c, "LedCodeCr", true, false);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;
    const NoteLines notes = noteLines(conn, c, t);
    const QString heading = QStringLiteral("|SlNo|Code|Name|Batch|Qty||Rate|Amount");
    const QString headingAligns = QStringLiteral("7$7$1$1$1$7$7$7$7$7$7"),
                  aligns = QStringLiteral("1$7$1$1$1$7$7$7$7$7$7");
    Money total;
    for (int r = 0; r < t.rowCount(); ++r) {
        const Money cashDisc = money(t, r, 7);
        const Money bill = money(t, r, 6) - cashDisc + money(t, r, 9);
        total += bill;
        out.rows.append(row(
            join({t.value(r, 1).toString(), date(t.value(r, 2)), stored(t.value(r, 3)), stored(t.value(r, 4)),
                  stored(t.value(r, 5)), stored(t.value(r, 8)), plain(cashDisc), QString(), amount(bill)}),
            kWhite));
        noteLineRows(out.rows, notes, r, heading, aligns, headingAligns, true);
        told(tell, r + 1, t.rowCount());
    }
    out.rows.append(row(QStringLiteral("||||||Grand Total||") + amount(total), kKhaki, true));
    return out;
}

Register deliveryNoteSummary(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    Register out;
    out.layout =
        noteFrame(309, QStringLiteral("Delivery Note Summary ") + c.heading,
                  "VNo|Date|Depot|Party|Qty|Net Amount|Discount|Bill Amount|Remarks|Ref No",
                  "1200|1200|1200|1000|1200|1200|1200|1200|1800|1000", "1|1|1|1|7|7|7|7|1|1", 12000, true);
    const Recordset rs = noteDocuments(conn, c, "LedCodeDr", false, true);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;
    Money total;
    for (int r = 0; r < t.rowCount(); ++r) {
        const Money amt = money(t, r, 6), cashDisc = money(t, r, 7);
        const Money bill = amt - cashDisc;
        total += bill;
        out.rows.append(
            row(join({t.value(r, 1).toString(), date(t.value(r, 2)), stored(t.value(r, 3)),
                      stored(t.value(r, 4)), plain(quantity(t, r, 10)), amount(amt), amount(cashDisc),
                      amount(bill), stored(t.value(r, 5)), stored(t.value(r, 8))})));
        told(tell, r + 1, t.rowCount());
    }
    out.rows.append(row(QStringLiteral("||||||Total|") + amount(total) + QStringLiteral("||"), kBeige, true));
    return out;
}

Register deliveryNoteDetail(Connection& conn, const Criteria& c, const ReportProgress::Tell& tell) {
    Register out;
    out.layout = noteFrame(328, QStringLiteral("Delivery Note detail ") + c.heading,
                           "VNo|Date|Depot|Party|Remarks|Ref No|TotalAmt|Discount|BillAmount",
                           "1200|1200|2000|1200|1200|1200|1200|1500|1500", "7|1|1|1|1|7|7|7|7", 15000, true);
    const Recordset rs = noteDocuments(conn, c, "LedCodeDr", false, false);
    const DataTable& t = rs.table();
    if (t.rowCount() == 0) return out;
    const NoteLines notes = noteLines(conn, c, t);
    const QString heading = QStringLiteral("|SlNo|Code|Name|Batch|Qty|Rate|Amount|");
    const QString aligns = QStringLiteral("7$1$1$1$1$7$7$7$7$");
    Money total;
    for (int r = 0; r < t.rowCount(); ++r) {
        const Money amt = money(t, r, 6), cashDisc = money(t, r, 7);
        const Money bill = amt - cashDisc;
        total += bill;
        out.rows.append(row(
            join({t.value(r, 1).toString(), date(t.value(r, 2)), stored(t.value(r, 3)), stored(t.value(r, 4)),
                  stored(t.value(r, 5)), stored(t.value(r, 8)), plain(amt), plain(cashDisc), amount(bill)}),
            kKhaki));
        noteLineRows(out.rows, notes, r, heading, aligns, aligns, false);
        told(tell, r + 1, t.rowCount());
    }
    out.rows.append(row(QString()));
    out.rows.append(row(QStringLiteral("||||||Bill Total||") + amount(total), kTan, true));
    return out;
}

} // namespace GeneralRegister
