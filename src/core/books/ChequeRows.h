#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class Connection;

// The cheque and card rows of documents: a bank voucher's cheque record
// (PDCheques) with its lines (PDChequeDetail), and the bounces of those lines
// (BouncedCheques, keyed by the line's PDCCode, SlNo and cheque number). The
// bank reconciliation marks a line cleared (ChqStatus, ClearDate, GVNo) or
// bounced; a document saved again keeps that word of the bank with the cheque
// number. Every store that writes cheque rows (the receipt and payment
// vouchers, the sales invoice's payments, the cheque register) writes and
// removes them here, inside its own transaction; the statements follow the
// warning rule (core/db/StrictStatements.h).
//
// Every store that writes cheque rows (receipts and payments, the sales invoice's payments, the register's
// postings) writes and removes them through `core/books/ChequeRows` (`writeChequeRecord`,
// `removeChequeRecords`, with the warning rule; `writeChequeRecords` writes a save's records with one
// statement a table, its codes asked of `CounterTakes` beforehand, while no kept cheque is met): a cheque
// written anew with a number its removed record had keeps its code, status, clear date, posting voucher
// and bounce (`KeptCheques`).

// One line of a cheque record.
struct ChequeLine {
    int slNo = 0;                     // the line's number in the record
    QString ledCode;                  // the party
    Money amount;
    QString tvType;                   // the bill the line settles, as its voucher names it
    QString tvNo;
    std::optional<QString> chequeNo;  // none: a line without a cheque (no code, number or date)
    QDate chequeDate;                 // null: none
    QString narration;
    QString remark;
};

struct ChequeRecord {
    QString transType;    // "BR" or "BP"
    qint32 vno = 0;       // the voucher's number
    QDate date;
    QString bankLedCode;
    QString comments;
    QList<ChequeLine> lines;
};

// What the bank said of the cheques of records a save removed, by cheque
// number, for the records it writes anew.
class KeptCheques {
public:
    bool isEmpty() const { return byNumber_.isEmpty(); }

private:
    friend void removeChequeRecords(Connection&, const QString&, const QList<qint32>&, KeptCheques*);
    friend qint32 writeChequeRecord(Connection&, const ChequeRecord&, KeptCheques*, std::optional<qint32>);
    struct State {
        qint32 vno = 0;  // the voucher of the record it stood on
        QVariant chqCode;
        QVariant status;
        QVariant clearDate;
        QVariant gvno;
        QVariant bouncedDate;  // null: not bounced
    };
    QHash<QString, QList<State>> byNumber_;  // in the order the lines stood
};

// The code of the voucher's cheque record, locked for the caller's
// transaction; none when the voucher has none. Errors reach the caller.
std::optional<qint32> chequeRecordCode(Connection& conn, const QString& transType, qint32 vno);

// Removes the cheque records of those vouchers of the type, their lines and
// the bounces of their lines (other records' bounces stay). With `kept`, what
// the bank said of their cheques (code, status, clear date, posting voucher,
// bounce) is added to it first. Errors reach the caller.
void removeChequeRecords(Connection& conn, const QString& transType, const QList<qint32>& vnos,
                         KeptCheques* kept = nullptr);

// Writes the record under `pdcCode` (none: the largest code plus 1) with its
// lines, and answers its code. A line whose cheque number `kept` holds takes
// that cheque's code, status, clear date and posting voucher (the number of
// the voucher it stood on becoming this record's) and its bounce, under the
// line's number now; each kept cheque serves once. Other cheques take the next
// free cheque codes. Errors reach the caller.
qint32 writeChequeRecord(Connection& conn, const ChequeRecord& record, KeptCheques* kept = nullptr,
                         std::optional<qint32> pdcCode = std::nullopt);

class CounterTakes;

// Writes the records, with one statement for all their PDCheques rows and one
// for all their lines, the codes each record and each line with a cheque would
// take one record after the other through writeChequeRecord taken from
// `codes` (a ChequeRecordCode for each record, a ChequeCode for each line with
// a cheque, asked for before). Only where no kept cheque is met (`kept` none or
// empty): with kept cheques each record goes through writeChequeRecord, which
// takes its codes itself, so `codes` must then hold none for them. Errors
// reach the caller: the two statements are sent (sendStrict), so inside a
// transaction at its next statement or its commit.
void writeChequeRecords(Connection& conn, const QList<ChequeRecord>& records, CounterTakes& codes,
                        KeptCheques* kept = nullptr);
