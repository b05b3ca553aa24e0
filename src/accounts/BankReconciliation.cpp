#include "accounts/BankReconciliation.h"

#include "core/books/LedgerBalances.h"
#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"

#include <QHash>
#include <QPair>
#include <QVariant>

namespace {

using LedgerSql::dateOrNull;

bool isNo(const QString& s) { return s.trimmed().compare(QLatin1String("No"), Qt::CaseInsensitive) == 0; }

QString centred(const QString& text, int width) {
    const QString t = text.left(width);
    const int spare = width - int(t.size());
    const int left = spare / 2;
    return QString(left, QLatin1Char(' ')) + t + QString(spare - left, QLatin1Char(' '));
}

}  // namespace

namespace BankReconciliation {

bool isYes(const QString& cell) { return cell.trimmed().compare(QLatin1String("Yes"), Qt::CaseInsensitive) == 0; }

QList<BankCheque> list(Connection& conn, const QString& bankCode, const QDate& from, const QDate& to, Kinds kinds,
                       const QString& partyCode) {
    QString sql = QStringLiteral(
        "SELECT d.PDCCode, d.SlNo, p.TransType, p.VNo, d.ChqDate, a.LedName, d.Amount, d.ChqNo, d.ChqStatus, "
        "d.ClearDate, b.BouncedDate FROM PDChequeDetail d "
        "JOIN PDCheques p ON p.PDCCode = d.PDCCode "
        "JOIN AccountLedger a ON a.LedCode = d.LedCode "
        "LEFT JOIN BouncedCheques b ON b.PDCCode = d.PDCCode AND b.SlNo = d.SlNo AND b.ChqNo = d.ChqNo "
        "WHERE p.BankAccount = ? AND p.DateRcvd >= ? AND p.DateRcvd <= ? AND p.TransType IN (?, ?) "
        "AND NOT (p.TransType = 'BR' AND EXISTS (SELECT 1 FROM Payments y WHERE y.Mode = 'CC' AND y.BRNo = p.VNo))");
    QVariantList params{bankCode, from, to};
    switch (kinds) {
    case Kinds::All: params << QStringLiteral("BR") << QStringLiteral("BP"); break;
    case Kinds::Receipts: params << QStringLiteral("BR") << QStringLiteral("BR"); break;
    case Kinds::Payments: params << QStringLiteral("BP") << QStringLiteral("BP"); break;
    }
    if (!partyCode.isEmpty()) {
        sql += QStringLiteral(" AND d.LedCode = ?");
        params << partyCode;
    }
    sql += QStringLiteral(" ORDER BY d.ChqDate, d.PDCCode, d.SlNo");
    QList<BankCheque> out;
    for (Recordset rs = conn.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
        BankCheque c;
        c.pdcCode = rs.value(QStringLiteral("PDCCode")).toInt();
        c.slNo = rs.value(QStringLiteral("SlNo")).toInt();
        c.transType = rs.text(QStringLiteral("TransType")).trimmed().toUpper();
        c.vno = rs.value(QStringLiteral("VNo")).toInt();
        c.chequeDate = rs.value(QStringLiteral("ChqDate")).toDate();
        c.partyName = rs.text(QStringLiteral("LedName"));
        c.amount = rs.money(QStringLiteral("Amount"));
        c.chequeNo = rs.text(QStringLiteral("ChqNo"));
        c.cleared = rs.value(QStringLiteral("ChqStatus")).toInt() != 0;
        c.clearDate = rs.value(QStringLiteral("ClearDate")).toDate();
        c.bouncedDate = rs.value(QStringLiteral("BouncedDate")).toDate();
        c.bounced = c.bouncedDate.isValid();
        out << c;
    }
    return out;
}

Money openingBalance(Connection& conn, const QString& bankCode, const QDate& from, const QDate& to) {
    const QVariant net = conn.scalar(
        QStringLiteral("SELECT COALESCE(SUM(COALESCE(DbAmt, 0) - COALESCE(CrAmt, 0)), 0) FROM GeneralLedger "
                       "WHERE LedCode = ? AND ((VDate < ? AND ") + countedTypesSql(QStringLiteral("VType")) +
            QStringLiteral(") OR (VType = 'JP' AND VDate >= ? AND VDate <= ?))"),
        {bankCode, from, from, to});
    return Money::fromVariant(net).roundedHalfAway(2);
}

QDate openingBalanceDate(Connection& conn, const QString& bankCode, const QDate& from, const QDate& to) {
    const QVariant latest = conn.scalar(
        QStringLiteral("SELECT MAX(VDate) FROM GeneralLedger WHERE LedCode = ? AND VType = 'JP' AND VDate > ? AND VDate <= ?"),
        {bankCode, from, to});
    return latest.isNull() ? from : latest.toDate();
}

QString goneText(int rows) {
    return rows == 1 ? QStringLiteral("1 cheque shown is no longer stored as shown (removed at another desk): nothing "
                                      "of it was saved. The other cheques are saved.")
                     : QStringLiteral("%1 cheques shown are no longer stored as shown (removed at another desk): "
                                      "nothing of theirs was saved. The other cheques are saved.")
                           .arg(rows);
}

Outcome save(Connection& conn, const QList<BankCheque>& cheques, QList<bool>* storedCleared, int* goneRows,
             QStringList* clearingFailures) {
    QList<bool> stored;
    int gone = 0;
    // Row by row, each row's writes committed before the next: a row that
    // fails stops the save there, and the rows before it stay saved.
    for (const BankCheque& c : cheques) {
        // The clearing in a short transaction of its own: cleared only with
        // its record, bank and party ledgers in place. A failure is kept to be
        // said, and the row goes on with its status.
        bool nowCleared = false;
        if (c.cleared) {
            const Outcome cleared = saveInTransaction(conn, [&] {
                nowCleared = false;
                const bool found = !conn.scalar(QStringLiteral(
                                                    "SELECT 1 FROM PDChequeDetail d JOIN PDCheques p ON p.PDCCode = d.PDCCode "
                                                    "JOIN AccountLedger b ON b.LedCode = p.BankAccount "
                                                    "JOIN AccountLedger a ON a.LedCode = d.LedCode "
                                                    "WHERE d.PDCCode = ? AND d.SlNo = ? AND TRIM(d.ChqNo) = ? FOR UPDATE"),
                                                {c.pdcCode, c.slNo, c.chequeNo.trimmed()})
                                         .isNull();
                if (!found) return;
                conn.execute(QStringLiteral("UPDATE PDChequeDetail SET ChqStatus = 1, GVNo = ?, "
                                            "ClearDate = COALESCE(?, ClearDate) WHERE PDCCode = ? AND SlNo = ?"),
                             {c.vno, dateOrNull(c.clearDate), c.pdcCode, c.slNo});
                nowCleared = true;
            });
            if (!cleared.ok()) {
                nowCleared = false;
                if (clearingFailures) *clearingFailures << cleared.message();
            }
        }
        // The row's status and bounce record. A line no longer stored as shown
        // (removed at another desk since Show, or its code now another
        // cheque's) is counted and nothing of it written.
        bool lineGone = false;
        const Outcome row = saveInTransaction(conn, [&] {
            const QVariant number = conn.scalar(
                QStringLiteral("SELECT ChqNo FROM PDChequeDetail WHERE PDCCode = ? AND SlNo = ? FOR UPDATE"),
                {c.pdcCode, c.slNo});
            lineGone = number.isNull() || number.toString().trimmed() != c.chequeNo.trimmed();
            if (lineGone) return;
            if (!c.cleared)
                conn.execute(QStringLiteral("UPDATE PDChequeDetail SET ChqStatus = 0 WHERE PDCCode = ? AND SlNo = ?"),
                             {c.pdcCode, c.slNo});
            else if (!nowCleared)
                conn.execute(QStringLiteral("UPDATE PDChequeDetail SET ClearDate = COALESCE(?, ClearDate) "
                                            "WHERE PDCCode = ? AND SlNo = ?"),
                             {dateOrNull(c.clearDate), c.pdcCode, c.slNo});
            conn.execute(QStringLiteral("DELETE FROM BouncedCheques WHERE PDCCode = ? AND SlNo = ?"), {c.pdcCode, c.slNo});
            if (c.bounced)
                conn.execute(QStringLiteral("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) "
                                            "VALUES (?, ?, ?, ?)"),
                             {c.chequeNo, c.slNo, c.pdcCode, dateOrNull(c.bouncedDate)});
        });
        if (!row.ok()) {
            if (storedCleared) *storedCleared = stored;
            if (goneRows) *goneRows = gone;
            return row;
        }
        if (lineGone) {
            ++gone;
            nowCleared = false;
        }
        stored << nowCleared;
    }
    if (storedCleared) *storedCleared = stored;
    if (goneRows) *goneRows = gone;
    return Outcome::done();
}

Counts countsOf(const QList<BankCheque>& cheques) {
    Counts n;
    for (const BankCheque& c : cheques) {
        if (c.cleared) ++n.cleared;
        if (c.bounced) ++n.bounced;
        if (!c.cleared && !c.bounced) ++n.open;
    }
    return n;
}

QList<PrintLine> printLines(const QDate& from, const QDate& to, const QList<QStringList>& gridRows,
                            const PrintFooter& f) {
    const QString fmt = QStringLiteral("dd/MMM/yyyy");
    QList<PrintLine> out;
    out << PrintLine{10, QString()}
        << PrintLine{10, QStringLiteral("Cheque Details ") + from.toString(fmt) + QStringLiteral(" - ") + to.toString(fmt)}
        << PrintLine{12, QStringLiteral("Cheque Date  PartyName                    Cheque Amount     Cheque No  Status       "
                                        "Clr/Bncd Dt")}
        << PrintLine{12, QString(95, QLatin1Char('_'))};
    for (const QStringList& r : gridRows) {
        auto cell = [&r](int c) { return c < r.size() ? r.at(c) : QString(); };
        if (cell(1).isEmpty()) continue;
        QString status, date;
        if (isYes(cell(4))) {
            status = QStringLiteral("Cleared");
            date = cell(5);
        } else if (isYes(cell(11))) {
            status = QStringLiteral("Bounced");
            date = cell(12);
        } else if (isNo(cell(4))) {
            status = QStringLiteral("Not Cleared");
            date = cell(5);
        } else {
            status = QString(10, QLatin1Char(' '));
            date = QString(8, QLatin1Char(' '));
        }
        out << PrintLine{12, cell(0).leftJustified(13) + cell(1).left(28).leftJustified(29) +
                                 cell(2).left(13).rightJustified(13) + cell(3).left(14).rightJustified(14) +
                                 centred(status, 14) + date};
    }
    out << PrintLine{10, QString(79, QLatin1Char('_'))} << PrintLine{10, QString()}
        << PrintLine{10, QStringLiteral("Cleared ") + f.cleared + QStringLiteral(";  Non Cleared ") + f.open +
                             QStringLiteral(";  Bounced ") + f.bounced}
        << PrintLine{10, QString()}
        << PrintLine{10, QStringLiteral("Balance as per Bank Book :  ") + f.bankBook}
        << PrintLine{10, QStringLiteral("Balance as per Bank Statement :  ") + f.statement}
        << PrintLine{10, QStringLiteral("Bank Reconciliation Difference :  ") + f.difference}
        << PrintLine{10, QString(79, QLatin1Char('_'))};
    return out;
}

}  // namespace BankReconciliation
