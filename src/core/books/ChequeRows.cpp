#include "core/books/ChequeRows.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"

#include <algorithm>
#include <utility>

namespace {

using LedgerSql::dateOrNull;
using LedgerSql::placeholders;


}  // namespace

std::optional<qint32> chequeRecordCode(Connection& conn, const QString& transType, qint32 vno) {
    const QVariant code = conn.scalar(
        QStringLiteral("SELECT PDCCode FROM PDCheques WHERE VNo = ? AND TransType = ? FOR UPDATE"), {vno, transType});
    if (code.isNull()) return std::nullopt;
    return code.toInt();
}

void removeChequeRecords(Connection& conn, const QString& transType, const QList<qint32>& vnos, KeptCheques* kept) {
    if (vnos.isEmpty()) return;
    QVariantList params{transType};
    for (qint32 v : vnos) params << v;
    const QString records = QStringLiteral("SELECT PDCCode FROM PDCheques WHERE TransType = ? AND VNo IN (") +
                            placeholders(vnos.size()) + QLatin1Char(')');
    if (kept) {
        Recordset rs = conn.openRecordset(
            QStringLiteral("SELECT p.VNo, d.ChqNo, d.ChqCode, d.ChqStatus, d.ClearDate, d.GVNo, "
                           "(SELECT b.BouncedDate FROM BouncedCheques b WHERE b.PDCCode = d.PDCCode AND "
                           "b.SlNo = d.SlNo AND b.ChqNo = d.ChqNo ORDER BY b.BouncedDate LIMIT 1) AS BouncedDate, "
                           "EXISTS (SELECT 1 FROM BouncedCheques b WHERE b.PDCCode = d.PDCCode AND "
                           "b.SlNo = d.SlNo AND b.ChqNo = d.ChqNo) AS Bounced "
                           "FROM PDChequeDetail d JOIN PDCheques p ON p.PDCCode = d.PDCCode "
                           "WHERE p.TransType = ? AND p.VNo IN (") +
                placeholders(vnos.size()) + QStringLiteral(") AND d.ChqNo IS NOT NULL ORDER BY p.PDCCode, d.SlNo"),
            params);
        for (; !rs.eof(); rs.moveNext()) {
            KeptCheques::State s;
            s.vno = rs.value(QStringLiteral("VNo")).toInt();
            s.chqCode = rs.value(QStringLiteral("ChqCode"));
            s.status = rs.value(QStringLiteral("ChqStatus"));
            s.clearDate = rs.value(QStringLiteral("ClearDate"));
            s.gvno = rs.value(QStringLiteral("GVNo"));
            if (rs.value(QStringLiteral("Bounced")).toInt() != 0) {
                s.bouncedDate = rs.value(QStringLiteral("BouncedDate"));
                // A bounce without a date is still a bounce.
                if (s.bouncedDate.isNull()) s.bouncedDate = QVariant(QDate());
            }
            kept->byNumber_[rs.text(QStringLiteral("ChqNo"))].append(s);
        }
    }
    executeStrict(conn, QStringLiteral("DELETE FROM BouncedCheques WHERE PDCCode IN (") + records + QLatin1Char(')'),
                  params);
    executeStrict(conn, QStringLiteral("DELETE FROM PDChequeDetail WHERE PDCCode IN (") + records + QLatin1Char(')'),
                  params);
    executeStrict(conn,
                  QStringLiteral("DELETE FROM PDCheques WHERE TransType = ? AND VNo IN (") + placeholders(vnos.size()) +
                      QLatin1Char(')'),
                  params);
}

qint32 writeChequeRecord(Connection& conn, const ChequeRecord& r, KeptCheques* kept, std::optional<qint32> pdcCode) {
    if (!pdcCode) pdcCode = takeChequeRecordCode(conn);
    executeStrict(conn,
                  QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount, Comments) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {*pdcCode, r.vno, r.date, r.transType, r.bankLedCode, r.comments});

    // New cheques take the next codes of the cheque counter, passing the codes
    // of the kept cheques, which come back with their own.
    auto nextCode = [&]() -> qint64 {
        qint64 code = 0;
        do code = takeChequeCode(conn);
        while (kept && std::any_of(kept->byNumber_.cbegin(), kept->byNumber_.cend(),
                                   [code](const QList<KeptCheques::State>& states) {
                                       return std::any_of(states.cbegin(), states.cend(), [code](const KeptCheques::State& s) {
                                           return s.chqCode.toLongLong() == code;
                                       });
                                   }));
        return code;
    };

    for (const ChequeLine& line : r.lines) {
        QVariant chqCode, chqNo, chqDate, status = 0, clearDate, gvno, bounced;
        if (line.chequeNo) {
            chqNo = *line.chequeNo;
            chqDate = dateOrNull(line.chequeDate);
            std::optional<KeptCheques::State> was;
            if (kept)
                if (auto it = kept->byNumber_.find(*line.chequeNo); it != kept->byNumber_.end()) {
                    was = it->takeFirst();
                    if (it->isEmpty()) kept->byNumber_.erase(it);
                }
            if (was) {
                const KeptCheques::State& s = *was;
                chqCode = s.chqCode.isNull() ? QVariant(nextCode()) : s.chqCode;
                status = s.status.isNull() ? QVariant(0) : s.status;
                clearDate = s.clearDate;
                gvno = !s.gvno.isNull() && s.gvno.toInt() == s.vno ? QVariant(r.vno) : s.gvno;
                bounced = s.bouncedDate;
            } else {
                chqCode = nextCode();
            }
        }
        executeStrict(conn,
                      QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, TVType, TVNo, "
                                     "ChqCode, ChqNo, ChqDate, ChqStatus, ClearDate, GVNo, Narration, Remark) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                      {*pdcCode, line.slNo, line.ledCode, line.amount.toSql(), line.tvType, line.tvNo, chqCode, chqNo,
                       chqDate, status, clearDate, gvno, line.narration, line.remark});
        if (bounced.isValid())
            executeStrict(conn,
                          QStringLiteral("INSERT INTO BouncedCheques (ChqNo, SlNo, PDCCode, BouncedDate) "
                                         "VALUES (?, ?, ?, ?)"),
                          {*line.chequeNo, line.slNo, *pdcCode, bounced.toDate().isValid() ? bounced : QVariant()});
    }
    return *pdcCode;
}

void writeChequeRecords(Connection& conn, const QList<ChequeRecord>& records, CounterTakes& codes, KeptCheques* kept) {
    if (records.isEmpty()) return;
    if (kept && !kept->isEmpty()) {
        for (const ChequeRecord& r : records) writeChequeRecord(conn, r, kept);
        return;
    }
    QStringList heads, lines;
    QVariantList headValues, lineValues;
    for (const ChequeRecord& r : records) {
        const qint64 pdcCode = codes.next(CounterTakes::Kind::ChequeRecordCode);
        heads << QStringLiteral("(?, ?, ?, ?, ?, ?)");
        headValues << pdcCode << r.vno << r.date << r.transType << r.bankLedCode << r.comments;
        for (const ChequeLine& line : r.lines) {
            QVariant chqCode, chqNo, chqDate;
            if (line.chequeNo) {
                chqNo = *line.chequeNo;
                chqDate = dateOrNull(line.chequeDate);
                chqCode = codes.next(CounterTakes::Kind::ChequeCode);
            }
            lines << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, 0, NULL, NULL, ?, ?)");
            lineValues << pdcCode << line.slNo << line.ledCode << line.amount.toSql() << line.tvType << line.tvNo
                       << chqCode << chqNo << chqDate << line.narration << line.remark;
        }
    }
    // Sent, both: nothing of their answers is read, and a failure is raised
    // at the save's next statement, inside its transaction.
    sendStrict(conn,
               QStringLiteral("INSERT INTO PDCheques (PDCCode, VNo, DateRcvd, TransType, BankAccount, Comments) "
                              "VALUES ") +
                   heads.join(QStringLiteral(", ")),
               headValues);
    if (!lines.isEmpty())
        sendStrict(conn,
                   QStringLiteral("INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode, Amount, TVType, TVNo, "
                                  "ChqCode, ChqNo, ChqDate, ChqStatus, ClearDate, GVNo, Narration, Remark) VALUES ") +
                       lines.join(QStringLiteral(", ")),
                   lineValues);
}
