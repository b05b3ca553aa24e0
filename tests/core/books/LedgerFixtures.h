#pragma once

// Small helpers that put heads, ledgers, ledger lines, documents and opening
// bills into a test company database, and a message-box recorder that answers.

#include "core/db/Connection.h"
#include "platform/MsgBox.h"
#include "support/BooksCheck.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace ledgerfx {

// SQL NULL (a null text would be bound as empty text).
inline QVariant sqlNull() { return QVariant(QMetaType(QMetaType::Int)); }

// Removes what these tests write; the template's heads (1-62) and built-in
// ledgers stay, their running balances 0 with their lines gone.
inline void clearLedgerTables(Connection& c) {
    for (const char* t : {"generalledger", "transactiondetail", "transactionmaster", "ledbalancedet", "budgetdet", "budgetmaster",
                          "pdcheques", "pdchequedetail", "productgroup", "insurance"})
        c.execute(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
    c.execute("DELETE FROM accountledger WHERE BuiltIn = 0");
    c.execute("UPDATE accountledger SET Balance = 0");
    c.execute("DELETE FROM accounthead WHERE HeadCode NOT BETWEEN 1 AND 62");
}

inline void addHead(Connection& c, int code, const QString& name, int under) {
    c.execute("INSERT INTO accounthead (HeadCode, HeadName, UnderHead) VALUES (?, ?, ?)", {code, name, under});
}

struct LedgerRow {
    QString code{};
    QString name{};
    int head = 9;
    QVariant balance = 0;  // sqlNull() for NULL
    QString crlimit = "0";
    QString address{};
    QString city{};
    QString pin{};
};

inline void addLedger(Connection& c, const LedgerRow& l) {
    c.execute("INSERT INTO accountledger (LedCode, LedName, HeadCode, Balance, crlimit, Address, City, PinCode) "
              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {l.code, l.name, l.head, l.balance, l.crlimit, l.address, l.city, l.pin});
}

// One GeneralLedger line; an empty amount text is NULL.
struct Line {
    QDate date = QDate(2024, 4, 10);
    QString type = "JV";
    int no = 1;
    QString led{};
    QString dr{};
    QString cr{};
    QString tvType{};  // empty: NULL
    int tvNo = 0;
    QVariant adjust = 0;  // sqlNull() for NULL
};

inline void addLine(Connection& c, const Line& l) {
    auto amt = [](const QString& s) { return s.isEmpty() ? sqlNull() : QVariant(s); };
    c.execute("INSERT INTO generalledger (VDate, SlNo, VType, VNo, LedCode, DbAmt, CrAmt, TVType, TVNo, blnAdjust) "
              "VALUES (?, 1, ?, ?, ?, ?, ?, ?, ?, ?)",
              {l.date, l.type, l.no, l.led, amt(l.dr), amt(l.cr), l.tvType.isEmpty() ? sqlNull() : QVariant(l.tvType),
               l.tvNo, l.adjust});
}

inline int nextDocCode = 1;

// One TransactionMaster document.
inline void addDocument(Connection& c, const QString& type, int vno, const QDate& date, const QString& ledDr,
                        const QString& ledCr) {
    c.execute("INSERT INTO transactionmaster (Code, TransType, VNo, TransDate, LedCodeDr, LedCodeCr) "
              "VALUES (?, ?, ?, ?, ?, ?)",
              {nextDocCode++, type, vno, date, ledDr, ledCr});
    BooksCheck::standDocumentsByHand(c);
}

inline int nextOpeningCode = 1;

inline void addOpeningBill(Connection& c, const QString& led, const QString& type, const QString& no,
                           const QDate& date, const QString& amount, double balance, const QString& crDr) {
    c.execute("INSERT INTO ledbalancedet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, Amount, VDate, Balance) "
              "VALUES (?, ?, 1, ?, ?, ?, ?, ?, ?)",
              {nextOpeningCode++, led, no, type, crDr, amount, date, balance});
}

inline double number(Connection& c, const QString& sql, const QVariantList& params = {}) {
    return c.scalar(sql, params).toDouble();
}

// Records every message box and answers it with `answer`.
struct MsgRecorder {
    QList<MsgBox::Request> requests;
    int answer = MsgBox::Ok;
    MsgBox::Handler previous;
    MsgRecorder() {
        previous = MsgBox::setHandler([this](const MsgBox::Request& r) {
            requests << r;
            return answer;
        });
    }
    ~MsgRecorder() { MsgBox::setHandler(previous); }
    MsgRecorder(const MsgRecorder&) = delete;
    MsgRecorder& operator=(const MsgRecorder&) = delete;
};

}  // namespace ledgerfx
