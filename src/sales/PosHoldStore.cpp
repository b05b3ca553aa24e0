#include "sales/PosHoldStore.h"

#include "core/books/StoredVoucherStamp.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "sales/PosBillStore.h"

#include <QDateTime>
#include <QLocale>

namespace {

// The paramlist row that holds take in turn.
const QString kHoldLockRow = QStringLiteral("HoldBill");

// Holds, and removals of held bills, take turns: each first locks the hold row
// of paramlist (made on first use), which another counter's then waits for
// until this transaction ends. (A locking read of the largest code would lock
// only a gap on an empty table, which two holds share and then deadlock on
// when both insert.)
void takeHoldTurn(Connection& conn) {
    executeStrict(conn,
                  QStringLiteral("INSERT INTO paramlist (ParamName, ParamType, ParamValue) VALUES (?, 3, '0') "
                                 "ON DUPLICATE KEY UPDATE ParamName = ParamName"),
                  {kHoldLockRow});
    conn.scalar(QStringLiteral("SELECT ParamValue FROM paramlist WHERE ParamName = ? FOR UPDATE"), {kHoldLockRow});
}

// The held bill's header and lines as stored, as one text; empty when none.
// With `lock` read as they stand now and locked until the transaction ends.
QString heldStamp(Connection& conn, int code, bool lock) {
    const QString tail = lock ? QStringLiteral(" FOR UPDATE") : QString();
    const QString head = storedRowsText(
        conn.openRecordset(QStringLiteral("SELECT * FROM onhold_bi WHERE Issue_Code = ?") + tail, {code}));
    const QString lines = storedRowsText(
        conn.openRecordset(QStringLiteral("SELECT * FROM onhold_id WHERE Issue_Code = ?") + tail, {code}));
    if (head.isEmpty() && lines.isEmpty()) return {};
    return head + QStringLiteral("\n\x03\n") + lines;
}

Outcome failed(const QString& head, const Outcome& o) {
    const QString reason = o.message() == saveFailedText() ? QString() : o.message();
    return Outcome::failure(head + QLatin1Char('\n') + reason, kProductName, MsgBox::Exclamation);
}

}  // namespace

QString heldBillTakenText() {
    return QStringLiteral("Error while removing Bill - \nThe bill on hold was saved or removed at another counter.");
}

void PosHoldStore::removeInCaller(Connection& conn, int code, const QString& stamp) {
    // Claims the held bill: only the first counter to save (or hold again) a
    // bill taken back removes it. A second finds it gone, or finds another
    // counter's bill held since under the freed code, and fails without
    // touching it. The bill is locked (after the turn that holds take, so a
    // hold writing under this code waits) and read again as it stands.
    takeHoldTurn(conn);
    const QString now = heldStamp(conn, code, true);
    if (now.isEmpty() || now != stamp) failStatement(conn, heldBillTakenText());
    executeStrict(conn, QStringLiteral("DELETE FROM onhold_bi WHERE Issue_Code = ?"), {code});
    executeStrict(conn, QStringLiteral("DELETE FROM onhold_id WHERE Issue_Code = ?"), {code});
}

Outcome PosHoldStore::hold(const HeldBill& b, const HeldBill* replaces, int* newCode, QString* doctorCode) {
    int code = 0;
    QString doctor = b.doctorCode;
    const Outcome o = saveInTransaction(conn_, [&] {
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        doctor = b.doctorCode;
        // Holds take their codes one at a time; the largest code is read after
        // the wait for another counter's hold, so it counts that bill.
        takeHoldTurn(conn_);
        const QVariant top = conn_.scalar(QStringLiteral("SELECT MAX(Issue_Code) FROM onhold_bi"));
        code = top.isNull() ? 1 : top.toInt() + 1;
        if (code <= 0) failStatement(conn_, QStringLiteral("No held-bill code could be given."));
        // The copy taken back is claimed before the new one is written: were
        // it gone, the new copy could take its freed code and be removed in
        // its place. Claimed, its code lies below the new one.
        if (replaces) removeInCaller(conn_, replaces->code, replaces->stamp);
        if (doctor.isEmpty() && !b.newDoctorName.trimmed().isEmpty()) {
            doctor = PosBillStore::newDoctorCode(conn_);
            executeStrict(conn_, QStringLiteral("INSERT INTO doctors (DoctCode, DoctName) VALUES (?, ?)"),
                          {doctor, b.newDoctorName});
        }
        // The moment of the hold as the list shows it: the desk's short date and
        // the time to the second.
        const QDateTime now = QDateTime::currentDateTime();
        const QString mode =
            formatShortDate(now.date()) + QLatin1Char(' ') + QLocale::c().toString(now.time(), QStringLiteral("hh:mm:ss AP"));
        executeStrict(
            conn_,
            QStringLiteral("INSERT INTO onhold_bi (Issue_Code, VNo, Prefix, Suffix, IssueType, DCode, SaleOrderNo, "
                           "IssueDate, LedCodeDr, LedCodeCr, Amt, DueDays, ChkDep, EmpId, Remarks, PartyName, Mode, "
                           "Transport, RRNo, Cases, DocThru, Notes, DVNo, Note1, Note2, Note3, Note4, Note5, "
                           "SplDiscBill, AddDiscBill, ExRate, CurrencyCode, DNSIRequired, salescounter, isRevCalc, POS) "
                           "VALUES (?, ?, 0, 0, 'SI', ?, '', ?, ?, 'SA', ?, -1, ?, ?, ?, ?, ?, '', '', '', '', '', '', "
                           "?, '', '', '', '', ?, ?, 0, '', 'N', 0, 0, 1)"),
            {code, QString::number(code), b.depot, b.date, b.partyCode, b.amount.toSql(), b.depotSwitch ? 1 : 0,
             b.salesman, b.remarks, b.partyName.trimmed(), mode, doctor, b.billDiscount.toSql(),
             b.billDiscount.toString()});
        int slNo = 0;
        for (const PosLine& l : b.lines)
            executeStrict(
                conn_,
                QStringLiteral("INSERT INTO onhold_id (Issue_Code, SlNo, PCode, ItemDesc, Qty, FreeQty, Rate, AddDisc, "
                               "NetAmt, TaxableAmt, MRP, Packing, DVNo, DiscRate, CSTRate, STRate, ASTRate, VATRate, "
                               "CessPer, DiscAmt, CSTAmt, STAmt, ASTAmt, VATAmt, Cess, PIssueCode, UnitId, BatchId, cf, "
                               "RateFC) VALUES (?, ?, ?, '', ?, 0, ?, ?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, 0, 0, ?, ?, ?)"),
                {code, ++slNo, l.code, l.qty.toSql(), l.rate.toSql(), b.billDiscount.toSql(), l.netAmt.toSql(),
                 l.totalTax.toSql(), l.mrp.toSql(), l.packing, l.tradePct.toSql(), l.taxPct[0].toSql(),
                 l.taxPct[1].toSql(), l.taxPct[2].toSql(), l.vatPct.toSql(), l.cessPct.toSql(), l.totalDisc.toSql(),
                 l.tax[0].toSql(), l.tax[1].toSql(), l.tax[2].toSql(), l.vat.toSql(), l.cess.toSql(), l.batch, l.cf,
                 l.rate.toString()});
    });
    if (!o) return failed(QStringLiteral("Error while saving record"), o);
    if (newCode) *newCode = code;
    if (doctorCode) *doctorCode = doctor;
    return o;
}

std::optional<HeldBill> PosHoldStore::load(int code) const {
    Recordset h = conn_.openRecordset(
        QStringLiteral("SELECT DCode, IssueDate, LedCodeDr, Amt, EmpId, Remarks, PartyName, Note1, AddDiscBill "
                       "FROM onhold_bi WHERE Issue_Code = ? LIMIT 1"),
        {code});
    if (h.eof()) return std::nullopt;
    HeldBill b;
    b.code = code;
    b.stamp = heldStamp(conn_, code, false);
    b.depot = h.value(QStringLiteral("DCode")).isNull() ? qint16(1) : qint16(h.value(QStringLiteral("DCode")).toInt());
    b.date = h.value(QStringLiteral("IssueDate")).toDate();
    b.partyCode = h.text(QStringLiteral("LedCodeDr")).trimmed();
    b.amount = h.money(QStringLiteral("Amt"));
    b.salesman = h.text(QStringLiteral("EmpId")).trimmed();
    b.remarks = h.text(QStringLiteral("Remarks"));
    b.partyName = h.text(QStringLiteral("PartyName"));
    b.doctorCode = h.text(QStringLiteral("Note1")).trimmed();
    b.billDiscount = Money::fromLeadingNumber(h.text(QStringLiteral("AddDiscBill")));
    // Names and expiry joined on the exact codes, in the same query.
    Recordset d = conn_.openRecordset(
        QStringLiteral("SELECT i.PCode, p.PName, i.BatchId, i.Qty, i.Rate, i.DiscAmt, i.TaxableAmt, i.MRP, i.Packing, "
                       "i.DiscRate, i.CSTRate, i.STRate, i.ASTRate, i.VATRate, i.CessPer, i.Cess, i.CSTAmt, i.STAmt, "
                       "i.ASTAmt, i.VATAmt, COALESCE(i.cf, 1) AS cf, b.pcode AS bp, b.expirydate "
                       "FROM onhold_id i LEFT JOIN product p ON p.PCode = i.PCode "
                       "LEFT JOIN productbatch b ON b.pcode = i.PCode AND b.batchcode = i.BatchId "
                       "WHERE i.Issue_Code = ? ORDER BY i.SlNo"),
        {code});
    for (; !d.eof(); d.moveNext()) {
        PosLine l;
        l.code = d.text(QStringLiteral("PCode"));
        l.name = d.text(QStringLiteral("PName"));
        l.batch = d.text(QStringLiteral("BatchId"));
        l.qty = d.quantity(QStringLiteral("Qty"));
        l.rate = d.money(QStringLiteral("Rate"));
        l.amount = (l.rate * l.qty).roundedHalfEven(2);  // as the pricing rounds it
        l.totalDisc = d.money(QStringLiteral("DiscAmt"));
        l.tradeDisc = l.totalDisc;
        l.mrp = d.money(QStringLiteral("MRP"));
        l.packing = d.text(QStringLiteral("Packing"));
        l.tradePct = d.money(QStringLiteral("DiscRate"));
        l.taxPct[0] = d.money(QStringLiteral("CSTRate"));
        l.taxPct[1] = d.money(QStringLiteral("STRate"));
        l.taxPct[2] = d.money(QStringLiteral("ASTRate"));
        l.vatPct = d.money(QStringLiteral("VATRate"));
        l.cessPct = d.money(QStringLiteral("CessPer"));
        l.cess = d.money(QStringLiteral("Cess"));
        l.tax[0] = d.money(QStringLiteral("CSTAmt"));
        l.tax[1] = d.money(QStringLiteral("STAmt"));
        l.tax[2] = d.money(QStringLiteral("ASTAmt"));
        l.vat = d.money(QStringLiteral("VATAmt"));
        // The tax total is its parts, as the pricing left it.
        l.totalTax = l.tax[0] + l.tax[1] + l.tax[2] + l.vat + l.cess;
        l.cf = std::max(1, leadingWholeNumber(d.value(QStringLiteral("cf"))));
        l.netAmt = l.amount + l.totalTax - l.totalDisc;
        if (!d.value(QStringLiteral("bp")).isNull()) {
            const QDate e = d.value(QStringLiteral("expirydate")).toDate();
            l.expiry = e.isValid() ? e : QDate::currentDate();
        }
        b.lines << l;
    }
    return b;
}

QList<HeldBillRow> PosHoldStore::list(bool allCounters) const {
    QList<HeldBillRow> out;
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT Issue_Code, PartyName, Amt, Mode FROM onhold_bi %1 ORDER BY Issue_Code DESC")
            .arg(allCounters ? QString() : QStringLiteral("WHERE salescounter = 0")));
    for (; !rs.eof(); rs.moveNext())
        out << HeldBillRow{rs.value(0).toInt(), rs.text(QStringLiteral("PartyName")), rs.money(QStringLiteral("Amt")),
                           rs.text(QStringLiteral("Mode"))};
    return out;
}

Outcome PosHoldStore::remove(int code, const HeldBillRow* listed) {
    bool other = false;
    const Outcome o = saveInTransaction(conn_, [&]() -> bool {
        if (listed) {
            takeHoldTurn(conn_);
            Recordset now = conn_.openRecordset(
                QStringLiteral("SELECT PartyName, Amt, Mode FROM onhold_bi WHERE Issue_Code = ? FOR UPDATE"), {code});
            for (; !now.eof(); now.moveNext())
                if (now.text(QStringLiteral("PartyName")) != listed->partyName ||
                    now.money(QStringLiteral("Amt")) != listed->amount ||
                    now.text(QStringLiteral("Mode")) != listed->mode)
                    other = true;
            if (other) return false;
        }
        executeStrict(conn_, QStringLiteral("DELETE FROM onhold_bi WHERE Issue_Code = ?"), {code});
        executeStrict(conn_, QStringLiteral("DELETE FROM onhold_id WHERE Issue_Code = ?"), {code});
        return true;
    });
    if (other) return Outcome::failure(heldBillTakenText(), kProductName, MsgBox::Exclamation);
    if (!o) return failed(QStringLiteral("Error while removing Bill - "), o);
    return o;
}
