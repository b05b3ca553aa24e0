#include "core/books/BillAdjustment.h"

#include "core/db/Outcome.h"
#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"
#include "core/numbers/Conversions.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "core/state/ProgramState.h"
#include "core/hooks/WindowRegistry.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QLocale>
#include <QWidget>

using namespace LedgerSql;

namespace {

bool isReceipt(const QString& vtype) {
    return vtype == QLatin1String("BR") || vtype == QLatin1String("CR");
}

Recordset openBillsQuery(Connection& conn, const QString& partyLedCode, const QString& vtype) {
    return conn.openRecordset(documentBillsSql(isReceipt(vtype), true) +
                                  QStringLiteral(" ORDER BY t.TransDate, t.TransType, t.VNo"),
                              {partyLedCode, partyLedCode});
}

Recordset openingBillsQuery(Connection& conn, const QString& partyLedCode, const QString& vtype) {
    const QStringList types = openingBillTypes(isReceipt(vtype));
    return conn.openRecordset(QStringLiteral("SELECT VType, Vno, VDate, Amount, Balance, CrDr FROM LedBalanceDet "
                                             "WHERE LedCode = ? AND VType IN (?, ?) ORDER BY VDate, LedBalanceCode"),
                              {partyLedCode, types.at(0), types.at(1)});
}

QList<AllocationBill> allocationBills(Recordset docs, Recordset opening) {
    QList<AllocationBill> bills;
    for (docs.moveFirst(); !docs.eof(); docs.moveNext()) {
        const QVariant amt = docs.value(QStringLiteral("AMT"));
        if (amt.isNull()) continue;
        AllocationBill b;
        b.amount = Money::fromVariant(amt);
        b.settled = Money::fromVariant(docs.value(QStringLiteral("Settled")));
        b.due = b.amount - b.settled;
        if (b.due <= Money()) continue;  // fully settled
        b.reference = docs.text(QStringLiteral("transType")) + QLatin1Char('-') + docs.text(QStringLiteral("VNO"));
        b.date = docs.value(QStringLiteral("transDate")).toDate();
        bills << b;
    }
    for (opening.moveFirst(); !opening.eof(); opening.moveNext()) {
        AllocationBill b;
        b.reference = QStringLiteral("OB-") + opening.text(QStringLiteral("VType")) + QLatin1Char('-') +
                      opening.text(QStringLiteral("Vno"));
        b.date = opening.value(QStringLiteral("VDate")).toDate();
        b.amount = Money::fromVariant(opening.value(QStringLiteral("Amount")));
        const Money balance = Money::fromVariant(opening.value(QStringLiteral("Balance")));
        const bool credit = opening.text(QStringLiteral("CrDr")).compare(QLatin1String("CR"), Qt::CaseInsensitive) == 0;
        b.settled = credit ? balance + b.amount : b.amount - balance;
        b.due = balance.abs();
        bills << b;
    }
    return bills;
}

// An amount as the allocation grid shows it: divided by the conversion amount,
// two decimals, no grouping.
QString gridAmount(Money value, Money exchangeRate) {
    return value.dividedHalfAway(exchangeRate, 2).toString(2);
}

// Failures here are titled with the main window's caption (which names the
// user after a login); before a main window exists, the program's title.
QString errorTitle() {
    const QWidget* main = WindowRegistry::mainWindow();
    return main ? main->windowTitle() : fnAppTitle();
}

void showError(const std::exception& e) { Outcome::failure(e, errorTitle(), MsgBox::Information).show(); }

}  // namespace

QString documentBillsSql(bool receipt, bool oneParty) {
    const QString party = receipt ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr");
    // The settling lines are summed per bill in a joined table (through the
    // TVType/TVNo index), of the one party's documents when there is one. An
    // estimation is no bill: it is never offered for settling.
    return QStringLiteral("SELECT t.VNo AS VNO, t.TransType AS transType, t.TransDate AS transDate, t.DueDays, "
                          "t.%4 AS Party, g.%1 AS AMT, s.Settled AS Settled "
                          "FROM TransactionMaster t "
                          "JOIN GeneralLedger g ON g.VNo = t.VNo AND g.VType = t.TransType AND g.LedCode = t.%4 "
                          "LEFT JOIN (SELECT x.TVType, x.TVNo, SUM(x.%2) AS Settled "
                          "FROM TransactionMaster b "
                          "JOIN GeneralLedger x ON x.TVType = b.TransType AND x.TVNo = b.VNo "
                          "WHERE %5x.VType IN (%3) GROUP BY x.TVType, x.TVNo) s "
                          "ON s.TVType = t.TransType AND s.TVNo = t.VNo "
                          "WHERE %7 AND %6")
        .arg(receipt ? QStringLiteral("DbAmt") : QStringLiteral("CrAmt"),
             receipt ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt"),
             receipt ? QStringLiteral("'BR','CR'") : QStringLiteral("'BP','CP'"), party,
             oneParty ? QStringLiteral("b.%1 = ? AND ").arg(party) : QString(),
             oneParty ? QStringLiteral("t.%1 = ?").arg(party) : QStringLiteral("t.%1 <> ''").arg(party),
             countedTypesSql(QStringLiteral("t.TransType")));
}

QString OpeningBill::reference() const { return QStringLiteral("OB-") + type + QLatin1Char('-') + number; }

QList<OpeningBill> readOpeningBills(Connection& conn, const QString& condition, const QVariantList& values) {
    QList<OpeningBill> out;
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT l.LedCode, l.LedName, TRIM(ob.VType) AS VType, TRIM(ob.Vno) AS Vno, ob.VDate, "
                       "ob.DueDays, UPPER(TRIM(ob.CrDr)) = 'CR' AS Credit, ob.Amount, ob.Balance FROM LedBalanceDet ob "
                       "JOIN AccountLedger l ON l.LedCode = ob.LedCode") +
            (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition) +
            QStringLiteral(" ORDER BY ob.VDate, ob.SlNo, ob.LedBalanceCode"),
        values);
    out.reserve(rs.recordCount());
    for (; !rs.eof(); rs.moveNext()) {
        OpeningBill b;
        b.ledCode = rs.text(QStringLiteral("LedCode"));
        b.ledName = rs.text(QStringLiteral("LedName"));
        b.type = rs.text(QStringLiteral("VType"));
        b.number = rs.text(QStringLiteral("Vno"));
        b.date = rs.value(QStringLiteral("VDate")).toDate();
        const QVariant due = rs.value(QStringLiteral("DueDays"));
        if (!due.isNull()) b.dueDays = due.toInt();
        b.credit = rs.value(QStringLiteral("Credit")).toInt() != 0;
        b.amount = rs.money(QStringLiteral("Amount"));
        b.balance = rs.money(QStringLiteral("Balance"));
        out << b;
    }
    return out;
}

QStringList openingBillTypes(bool receipt) {
    return receipt ? QStringList{QStringLiteral("PR"), QStringLiteral("SI")}
                   : QStringList{QStringLiteral("PI"), QStringLiteral("SR")};
}

std::optional<Recordset> GiveOpenBills(const QString& partyLedCode, const QString& vtype) {
    return GiveOpenBills(gConn, partyLedCode, vtype);
}

std::optional<Recordset> GiveOpenBills(Connection& conn, const QString& partyLedCode, const QString& vtype) {
    try {
        return openBillsQuery(conn, partyLedCode, vtype);
    } catch (const std::exception& e) {
        showError(e);
        return std::nullopt;
    }
}

QList<AllocationBill> giveAllocationBills(Connection& conn, const QString& partyLedCode, const QString& vtype) {
    return allocationBills(openBillsQuery(conn, partyLedCode, vtype), openingBillsQuery(conn, partyLedCode, vtype));
}

Money windowExchangeRate(QWidget* window) {
    const Money one(1);
    if (!window) return one;
    const QObject* control = window->findChild<QObject*>(QStringLiteral("CurrencyCvtr"));
    if (!control) return one;
    try {
        const QVariant chosen = control->property("ListIndex");
        if (!chosen.isValid() || chosen.toInt() < 0) return one;
        const Money rate = Money::fromVariant(control->property("ConvertionRate"));
        return rate.isPositive() ? rate : one;
    } catch (const ConversionError&) {
        return one;
    }
}

bool sbAdjustBills(const QString& vtype, QWidget* window) { return sbAdjustBills(gConn, vtype, window); }

bool sbAdjustBills(Connection& conn, const QString& vtype, QWidget* window) {
    FlexGrid* flxCash = window ? window->findChild<FlexGrid*>(QStringLiteral("flxCash")) : nullptr;
    FlexGrid* allocate = window ? window->findChild<FlexGrid*>(QStringLiteral("msfgallocate")) : nullptr;
    if (!flxCash || !allocate) {
        MsgBox::show(QStringLiteral("Object doesn't support this property or method"), MsgBox::Information,
                     errorTitle());
        return false;
    }
    return sbAdjustBills(conn, vtype, *flxCash, *allocate, windowExchangeRate(window));
}

bool sbAdjustBills(Connection& conn, const QString& vtype, FlexGrid& flxCash, FlexGrid& grid, Money exchangeRate) {
    if (!exchangeRate.isPositive()) exchangeRate = Money(1);
    try {
        grid.update();
        const QString party = flxCash.TextMatrix(flxCash.Row(), 2);
        if (party.isEmpty()) {
            grid.setRows(1);
            return true;
        }
        const QString code = ledgerCodeOfName(conn, party);
        std::optional<Recordset> docs = GiveOpenBills(conn, code, vtype);
        if (!docs) throw ConversionError(QStringLiteral("Object variable or With block variable not set"));
        const QList<AllocationBill> bills = allocationBills(*docs, openingBillsQuery(conn, code, vtype));

        const QLocale c = QLocale::c();
        int row = 1;
        for (const AllocationBill& b : bills) {
            if (row > grid.Rows() - 1) grid.setRows(row + 1);
            grid.setTextMatrix(row, 1, QString::number(row));
            grid.setTextMatrix(row, 2, b.reference);
            grid.setTextMatrix(row, 3, c.toString(b.date, QStringLiteral("dd/MMM/yy")));
            grid.setTextMatrix(row, 4, gridAmount(b.amount, exchangeRate));
            grid.setTextMatrix(row, 5, gridAmount(b.settled, exchangeRate));
            grid.setTextMatrix(row, 6, gridAmount(b.due, exchangeRate));
            ++row;
        }
        if (bills.isEmpty()) {
            grid.setRows(2);
            for (int col = 1; col <= 6 && col < grid.Cols(); ++col) grid.setTextMatrix(1, col, QString());
        } else {
            grid.setRows(int(bills.size()) + 1);
        }
        return true;
    } catch (const std::exception& e) {
        showError(e);
        return false;
    }
}

bool isOpeningBillType(const QString& billType) { return billType.trimmed().startsWith(QLatin1String("OB")); }

BillReferenceColumns billReferenceColumns(const QString& billType, const QString& billNo) {
    const QString number = billNo.trimmed();
    BillReferenceColumns c;
    c.tvNo = leadingWholeNumber(number);
    if (isOpeningBillType(billType) && !number.isEmpty()) c.tvBillNo = number;
    return c;
}

QString storedBillNo(const QVariant& tvNo, const QVariant& tvBillNo) {
    if (!tvBillNo.isNull()) return tvBillNo.toString().trimmed();
    const int n = leadingWholeNumber(tvNo);
    return n == 0 ? QString() : QString::number(n);
}

namespace {

// Moves one opening bill's balance: the first bill of the ledger under that
// type and number, compared as text (the server's collation, blanks at the
// ends left out).
void moveOpeningBill(Connection& conn, const QString& ledCode, const QString& type, const QString& number,
                     Money change) {
    executeStrict(conn,
                  QStringLiteral("UPDATE LedBalanceDet SET Balance = Balance + CAST(? AS DECIMAL(18,4)) "
                                 "WHERE LedCode = ? AND VType = ? AND TRIM(Vno) = ? "
                                 "ORDER BY VDate, SlNo, LedBalanceCode LIMIT 1"),
                  {change.toSql(), ledCode, type, number});
}

}  // namespace

void settleOpeningBill(Connection& conn, const QString& ledCode, const QString& billType, const QString& billNo,
                       Money amount, bool payment) {
    const QVariant number = billReferenceColumns(billType, billNo).tvBillNo;
    if (number.isNull()) return;
    moveOpeningBill(conn, ledCode, billType.trimmed().right(2), number.toString(), payment ? amount : -amount);
}

void unsettleOpeningBills(Connection& conn, const QString& vtype, qint32 vno, bool payment) {
    // The party lines: credit lines of a receipt (which lowered the bill), debit
    // lines of a payment (which raised it).
    const QString side = payment ? QStringLiteral("SUM(DbAmt) AS Amt FROM GeneralLedger WHERE CrAmt IS NULL")
                                 : QStringLiteral("SUM(CrAmt) AS Amt FROM GeneralLedger WHERE DbAmt IS NULL");
    Recordset named = conn.openRecordset(
        QStringLiteral("SELECT LedCode, RIGHT(TVType, 2) AS BillType, TRIM(TVBillNo) AS BillNo, ") + side +
            QStringLiteral(" AND VType = ? AND VNo = ? AND TVType LIKE 'OB%' AND TVBillNo IS NOT NULL "
                           "GROUP BY LedCode, RIGHT(TVType, 2), TRIM(TVBillNo)"),
        {vtype, vno});
    for (; !named.eof(); named.moveNext()) {
        const Money amt = named.money(QStringLiteral("Amt"));
        moveOpeningBill(conn, named.text(QStringLiteral("LedCode")), named.text(QStringLiteral("BillType")),
                        named.text(QStringLiteral("BillNo")), payment ? -amt : amt);
    }
    // Lines written before the number was kept as typed: the bill whose number
    // reads as TVNo, every such bill, as those saves lowered them all.
    Recordset older = conn.openRecordset(
        QStringLiteral("SELECT LedCode, RIGHT(TVType, 2) AS BillType, TVNo, ") + side +
            QStringLiteral(" AND VType = ? AND VNo = ? AND TVType LIKE 'OB%' AND TVBillNo IS NULL AND TVNo <> 0 "
                           "GROUP BY LedCode, RIGHT(TVType, 2), TVNo"),
        {vtype, vno});
    for (; !older.eof(); older.moveNext()) {
        const Money amt = older.money(QStringLiteral("Amt"));
        executeStrict(conn,
                      QStringLiteral("UPDATE LedBalanceDet SET Balance = Balance + CAST(? AS DECIMAL(18,4)) "
                                     "WHERE LedCode = ? AND VType = ? AND TRIM(Vno) = ?"),
                      {(payment ? -amt : amt).toSql(), older.value(QStringLiteral("LedCode")),
                       older.value(QStringLiteral("BillType")), older.value(QStringLiteral("TVNo")).toString()});
    }
}
