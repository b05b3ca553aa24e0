#pragma once

#include "reports/BookRows.h"

#include <QDate>
#include <QList>
#include <QString>

class Connection;

// The journal register: the ledger lines of one kind of accounting voucher
// (journal entries, debit notes, credit notes, opening-balance journals) over a
// period, one row per line, and the "Current Total" row.
namespace JournalRegister {

enum class Kind { Journal = 0, DebitNotes = 1, CreditNotes = 2, OpeningBalances = 3 };

struct KindInfo {
    QString vType;
    QString title;
    qint16 reportId;
    bool sevenColumns;
};
KindInfo info(Kind kind);

QString captions(Kind kind);
QString widths(Kind kind);
QString alignments(Kind kind);

// The rows; empty when no line matches. The party (a ledger code) filters the
// notes only. Notes come by number as a number, journals by date and number.
// Each line read is told as "Loading...(i of n records)" with its percent.
QList<BookRow> rows(Connection& conn, Kind kind, const QDate& from, const QDate& to, const QString& partyCode,
                    const ReportProgress::Tell& tell = {});

} // namespace JournalRegister
