#include "accounts/ChequeReports.h"
#include "reports/ReportCells.h"

#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/numbers/Formatting.h"

#include <QHash>
#include <QVariant>

namespace {

const QString kDate = QStringLiteral("dd/MMM/yyyy");

QString dateText(const QVariant& v) { return v.isNull() ? QString() : v.toDate().toString(kDate); }

QString statusText(const QVariant& v) {
    if (v.isNull()) return {};
    const int s = v.toInt();
    return s == 1 ? QStringLiteral("Yes") : s == 0 ? QStringLiteral("No") : QString();
}

}  // namespace

namespace ChequeReports {

PdcReport postDatedCheques(Connection& conn, const QString& transType, std::optional<bool> status,
                           bool chequeDateBasis, const QDate& from, const QDate& to) {
    PdcReport r;
    const bool oneType = !transType.isEmpty();
    const bool oneState = status.has_value();
    // Bank receipts taken by card in a sales invoice are not cheques.
    const QString notCard = QStringLiteral(
        " AND NOT (p.TransType = 'BR' AND EXISTS (SELECT 1 FROM Payments y WHERE y.Mode = 'CC' AND y.BRNo = p.VNo))");
    QString pick = QStringLiteral("SELECT DISTINCT p.PDCCode FROM PDCheques p JOIN PDChequeDetail d ON d.PDCCode = p.PDCCode "
                                  "WHERE d.ChqNo IS NOT NULL AND d.ChqNo <> '' AND ") +
                   (chequeDateBasis ? QStringLiteral("d.ChqDate") : QStringLiteral("p.DateRcvd")) +
                   QStringLiteral(" >= ? AND ") +
                   (chequeDateBasis ? QStringLiteral("d.ChqDate") : QStringLiteral("p.DateRcvd")) +
                   QStringLiteral(" <= ?");
    QVariantList pickParams{from, to};
    if (oneType) {
        pick += QStringLiteral(" AND p.TransType = ?");
        pickParams << transType;
    }
    if (oneState) {
        pick += QStringLiteral(" AND d.ChqStatus = ?");
        pickParams << (*status ? 1 : 0);
    }
    const bool cardInPick = !oneType && !oneState && !chequeDateBasis;
    if (cardInPick) pick += notCard;
    r.selected = !conn.scalar(pick + QStringLiteral(" LIMIT 1"), pickParams).isNull();
    if (!r.selected) return r;

    // The layout of the four forms.
    const bool elevenColumns = !oneState;
    if (oneType && oneState) {
        r.reportId = 326;
        r.paperWidth = 12100;
        r.pageHeaderPrefix = QStringLiteral("Post Dated Cheques ");
    } else if (oneType) {
        r.reportId = 327;
        r.idPaperWidth = 65;
        r.paperWidth = 10000;
        r.pageHeaderPrefix = QStringLiteral("PDC ");
        r.pageHeaderBack = 16777215;
    } else if (oneState) {
        r.reportId = 326;
        r.paperWidth = 13000;
        r.pageHeaderPrefix = QStringLiteral("Post Dated Cheques ");
    } else {
        r.reportId = 327;
        r.paperWidth = 13000;
        r.pageHeaderPrefix = QStringLiteral("Post Dated Cheques ");
        r.pageHeaderBack = 16777215;
    }
    if (elevenColumns) {
        r.captions = QStringLiteral("VNo|Account|Amount|V Type|T VNo|Chq No|Chq Date|Clear|Clear Date|Narration|Remark");
        r.widths = QStringLiteral("1000|1200|1200|1400|1300|1300|1200|1200|1200|1200|1200");
        r.alignments = QStringLiteral("7|7|1|1|1|1|1|7|1|1|1");
    } else {
        r.captions = QStringLiteral("VNo|Account|Amount|V Type|T VNo|Chq No|Chq Date|Clear Date|Narration|Remark");
        r.widths = QStringLiteral("1000|1200|1200|1400|1300|1300|1200|1200|1200|1200");
        r.alignments = QStringLiteral("7|7|1|1|1|1|7|1|1|1");
    }

    // The records, then all their cheques in one query.
    const QString blanks = oneType ? QString() : (chequeDateBasis && oneState ? QStringLiteral("   ") : QStringLiteral(" "));
    QString vouchers = QStringLiteral(
        "SELECT p.PDCCode, p.VNo, p.TransType, p.DateRcvd, p.Comments, p.Remark, a.LedName AS Ledger FROM PDCheques p "
        "JOIN AccountLedger a ON a.LedCode = p.BankAccount WHERE p.PDCCode IN (") + pick + QStringLiteral(")");
    if (!cardInPick) vouchers += notCard;
    vouchers += oneType ? QStringLiteral(" ORDER BY p.VNo, p.DateRcvd")
                        : QStringLiteral(" ORDER BY CONCAT(p.TransType, ?, p.VNo), p.DateRcvd");
    QVariantList voucherParams = pickParams;
    if (!oneType) voucherParams << blanks;

    QString cheques = QStringLiteral(
        "SELECT d.PDCCode, a.LedName, d.TVType, d.TVNo, d.ChqNo, d.ChqDate, d.Amount, d.ClearDate, d.Narration, d.Remark, "
        "d.ChqStatus FROM PDChequeDetail d JOIN AccountLedger a ON a.LedCode = d.LedCode WHERE d.PDCCode IN (") +
                      pick + QStringLiteral(")");
    QVariantList chequeParams = pickParams;
    // The cheques listed under a record: one kind in one state lists those
    // with a cheque code; both kinds or both states list the numbered ones,
    // whether or not a code was ever given them (an older or imported row has none).
    cheques += oneType && oneState ? QStringLiteral(" AND d.ChqCode IS NOT NULL")
                                   : QStringLiteral(" AND d.ChqNo IS NOT NULL AND d.ChqNo <> ''");
    if (oneState) {
        cheques += QStringLiteral(" AND d.ChqStatus = ?");
        chequeParams << (*status ? 1 : 0);
    }
    cheques += QStringLiteral(" ORDER BY d.PDCCode, d.SlNo");
    QHash<int, QList<Row>> lines;
    for (Recordset rs = conn.openRecordset(cheques, chequeParams); !rs.eof(); rs.moveNext()) {
        QStringList cells{QString(),
                          rs.text(QStringLiteral("LedName")),
                          fnFormatNumber(rs.money(QStringLiteral("Amount"))),
                          rs.text(QStringLiteral("TVType")),
                          rs.text(QStringLiteral("TVNo")),
                          rs.text(QStringLiteral("ChqNo")),
                          dateText(rs.value(QStringLiteral("ChqDate")))};
        Row row;
        if (oneState) {
            cells << (*status ? dateText(rs.value(QStringLiteral("ClearDate"))) : QString());
            row.colAlign = *status ? QStringLiteral("1$1$7$1$7$1$1$1$1$1") : QStringLiteral("1$1$7$1$7$1$1$1$1$1$1");
        } else {
            cells << statusText(rs.value(QStringLiteral("ChqStatus"))) << dateText(rs.value(QStringLiteral("ClearDate")));
            row.colAlign = QStringLiteral("1$1$7$1$1$1$1$1$1$1$1");
        }
        cells << rs.text(QStringLiteral("Narration")) << rs.text(QStringLiteral("Remark"));
        row.text = ReportCells::join(cells);
        lines[rs.value(QStringLiteral("PDCCode")).toInt()] << row;
    }

    bool first = true;
    for (Recordset rs = conn.openRecordset(vouchers, voucherParams); !rs.eof(); rs.moveNext()) {
        if (!first) r.rows << Row{};
        first = false;
        const QString vno = rs.value(QStringLiteral("VNo")).toString().trimmed();
        const QString head = oneType ? vno : rs.text(QStringLiteral("TransType")) + blanks + vno;
        QStringList cells{head, dateText(rs.value(QStringLiteral("DateRcvd"))), rs.text(QStringLiteral("Ledger")),
                          rs.text(QStringLiteral("Comments"))};
        for (int i = 0; i < (elevenColumns ? 6 : 5); ++i) cells << QString();
        cells << rs.text(QStringLiteral("Remark"));
        r.rows << Row{ReportCells::join(cells), true, 0, QString()};
        if (!oneType && oneState && !*status)
            r.rows << Row{QStringLiteral("|Account|Amount|V Type|Towards VNo|Chq No|Chq Date||Narration|Remark"), true,
                          14609389, QStringLiteral("1$1$7$1$7$1$1$1$1$1")};
        r.rows << lines.value(rs.value(QStringLiteral("PDCCode")).toInt());
    }
    return r;
}

QList<QStringList> chequesInHand(Connection& conn, const QString& mode, const Filter& f, Money* total) {
    QString sql = QStringLiteral(
        "SELECT c.rcvddate, p.LedName AS Party, b.LedName AS Bank, c.amount, c.chequeno, c.chequedate, c.remarks, "
        "c.currencycode, c.Exrate FROM chequesrcvd c JOIN AccountLedger p ON p.LedCode = c.partyledcode "
        "JOIN AccountLedger b ON b.LedCode = c.bankledcode WHERE c.transtype = ?");
    QVariantList params{mode};
    if (!f.partyCode.isEmpty()) {
        sql += QStringLiteral(" AND c.partyledcode = ?");
        params << f.partyCode;
    }
    if (!f.bankCode.isEmpty()) {
        sql += QStringLiteral(" AND c.bankledcode = ?");
        params << f.bankCode;
    }
    if (f.chequeFrom && f.chequeTo) {
        sql += QStringLiteral(" AND c.chequedate >= ? AND c.chequedate <= ?");
        params << *f.chequeFrom << *f.chequeTo;
    }
    if (f.rcvdFrom && f.rcvdTo) {
        sql += QStringLiteral(" AND c.rcvddate >= ? AND c.rcvddate <= ?");
        params << *f.rcvdFrom << *f.rcvdTo;
    }
    sql += QStringLiteral(" ORDER BY c.chequedate, c.rcvddate");
    QList<QStringList> out;
    Money sum;
    for (Recordset rs = conn.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
        const QVariant rate = rs.value(QStringLiteral("Exrate"));
        out << QStringList{dateText(rs.value(QStringLiteral("rcvddate"))),
                           rs.text(QStringLiteral("Party")).trimmed(),
                           rs.text(QStringLiteral("Bank")).trimmed(),
                           rs.money(QStringLiteral("amount")).toString(2),
                           rs.text(QStringLiteral("chequeno")),
                           dateText(rs.value(QStringLiteral("chequedate"))),
                           rs.text(QStringLiteral("remarks")).trimmed(),
                           rs.text(QStringLiteral("currencycode")),
                           rate.isNull() ? QString() : Money::fromVariant(rate).toString(2)};
        sum += rs.money(QStringLiteral("amount"));
    }
    if (total) *total = sum;
    return out;
}

QList<QStringList> bouncedCheques(Connection& conn, const QString& transType, const QDate& from, const QDate& to,
                                  const QString& partyCode, Money* total) {
    // A bounce belongs to its own cheque line (record, line number and cheque
    // number), never to every cheque that shares its number, nor to a later
    // cheque that took over the code of a removed record.
    QString sql = QStringLiteral(
        "SELECT x.ChqNo, x.BouncedDate, d.ChqDate, d.Amount, b.LedName AS Bank, a.LedName AS Party "
        "FROM BouncedCheques x JOIN PDChequeDetail d ON d.PDCCode = x.PDCCode AND d.SlNo = x.SlNo AND d.ChqNo = x.ChqNo "
        "JOIN PDCheques p ON p.PDCCode = d.PDCCode JOIN AccountLedger a ON a.LedCode = d.LedCode "
        "JOIN AccountLedger b ON b.LedCode = p.BankAccount "
        "WHERE d.ChqStatus = 0 AND p.TransType = ? AND x.BouncedDate >= ? AND x.BouncedDate <= ?");
    QVariantList params{transType, from, to};
    if (!partyCode.isEmpty()) {
        sql += QStringLiteral(" AND d.LedCode = ?");
        params << partyCode;
    }
    sql += QStringLiteral(" ORDER BY a.LedName, x.BouncedDate, d.PDCCode, d.SlNo");
    QList<QStringList> out;
    Money sum;
    int n = 0;
    for (Recordset rs = conn.openRecordset(sql, params); !rs.eof(); rs.moveNext()) {
        out << QStringList{QString::number(++n),
                           rs.text(QStringLiteral("Party")).trimmed(),
                           rs.text(QStringLiteral("Bank")).trimmed(),
                           rs.text(QStringLiteral("ChqNo")).trimmed(),
                           dateText(rs.value(QStringLiteral("ChqDate"))),
                           dateText(rs.value(QStringLiteral("BouncedDate"))),
                           fnFormatNumber(rs.money(QStringLiteral("Amount")))};
        sum += rs.money(QStringLiteral("Amount"));
    }
    if (total) *total = sum;
    return out;
}

}  // namespace ChequeReports
