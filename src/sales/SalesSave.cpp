#include "sales/SalesSave.h"

#include "platform/MsgBox.h"

#include "core/books/ChequeRows.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/LedgerSql.h"
#include "core/books/StoredVoucherStamp.h"
#include "core/books/VoucherChecks.h"
#include "core/db/CodeKeys.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/SaveLocks.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "core/numbers/Formatting.h"
#include "core/state/TaxSwitches.h"
#include "core/state/ProgramState.h"
#include "core/stock/ClosingStock.h"
#include "core/stock/LockedStock.h"
#include "core/stock/SinglePack.h"
#include "core/stock/StockMovements.h"
#include "masters/frmDoctors.h"
#include "platform/MsgBox.h"
#include "sales/LineFigures.h"
#include "sales/OlderInvoiceFigures.h"
#include "sales/ReturnSetOff.h"
#include "sales/SalesRounding.h"
#include "stock/StockAdjustStore.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <algorithm>
#include <charconv>
#include <functional>
#include <iterator>
#include <vector>

namespace {

// The add/less lines' total: what they add less what they take off.
Money adjustmentsTotal(const SalesDocument& doc) {
    Money total;
    for (const SalesDocument::Adjustment& a : doc.adjustments) total += a.add ? a.amount : -a.amount;
    return total;
}

const QDate kNoExpiry(9999, 1, 1);

QString trimmedUpper(const QString& s) { return s.trimmed().toUpper(); }

// The texts of a short list each once, where first given (as
// removeDuplicates leaves them, without its table).
void dropRepeats(QStringList& texts) {
    qsizetype kept = 0;
    for (qsizetype i = 0; i < texts.size(); ++i)
        if (std::find(texts.cbegin(), texts.cbegin() + kept, texts.at(i)) == texts.cbegin() + kept)
            texts.swapItemsAt(kept++, i);
    texts.resize(kept);
}



// The grid's own form of a date ("dd/MMM/yyyy", the month as the C locale
// names it) read straight off its text: invalid for any other text.
QDate gridDate(QStringView t) {
    static constexpr const char kMonths[12][4] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (t.size() != 11 || t[2] != u'/' || t[6] != u'/') return {};
    const auto digits = [&](qsizetype from, qsizetype n) {
        int v = 0;
        for (qsizetype i = from; i < from + n; ++i) {
            if (t[i] < u'0' || t[i] > u'9') return -1;
            v = v * 10 + (t[i].unicode() - u'0');
        }
        return v;
    };
    const int day = digits(0, 2), year = digits(7, 4);
    if (day < 0 || year < 0) return {};
    for (int m = 0; m < 12; ++m)
        if (t[3] == QLatin1Char(kMonths[m][0]) && t[4] == QLatin1Char(kMonths[m][1]) &&
            t[5] == QLatin1Char(kMonths[m][2]))
            return QDate(year, m + 1, day);
    return {};
}

// A payment row's date as the grid writes it ("dd/MMM/yyyy"), or as typed.
QDate paymentDate(const QString& text) {
    const QString t = text.trimmed();
    // No format reads a date from blanks (a cash row has none).
    if (t.isEmpty()) return {};
    if (const QDate d = gridDate(t); d.isValid()) return d;
    for (const char* f : {"dd/MMM/yyyy", "dd/MM/yyyy", "yyyy-MM-dd", "dd-MM-yyyy"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) return d;
    }
    return {};
}

QString alreadyCancelledText() { return QStringLiteral("This bill is already cancelled."); }

// What an older invoice books: its whole bill. Its net total is what the
// party pays now, the bill less a sales return set off against it; the
// return credited the party and debited the sales return already, so the
// invoice posts the whole bill and the return counts once.
Money olderInvoiceWhole(const SalesDocument& doc) { return doc.netTotal + doc.returnAmount; }

// A document's rows beyond its master, detail and ledger rows: its payments.
// A stored document's RefNo names the delivery note it was made from (whose
// stock moved already) only on an invoice; a return keeps its invoice there.
bool storedFromNote(const QString& type, const QVariant& refNo) {
    return type == QLatin1String("SI") && refNo.toInt() != 0;
}

const QStringList kAlsoStored{QStringLiteral("SELECT * FROM Payments WHERE VNo = ? AND VType = ?")};

// The TransactionDetail columns a sales line fills, in the order of its
// values: true for a number column, false for a text one (PCode, BatchCode,
// Packing, DosCode).
constexpr bool kDetailNumberColumns[] = {true, true, false, true, true, false, true, true, true, true, true,
                                         true, true, true,  true, true, false, true, true, false, true, true,
                                         true, true, true,  true, true, true,  true, true, true,  true};

// One line's values written as their texts straight into the rows (a null
// cell NULL), as executeStrictBatch hands them to the server.
struct DetailCells {
    RawBatch& rows;
    void operator()(const QString& text) { appendBatchValue(rows, QVariant(text)); }
    void operator()(int n) {
        char text[16];
        rows.append(text, std::to_chars(text, text + sizeof text, n).ptr - text);
    }
    template <class Kind>
    void operator()(Decimal4<Kind> figure) {
        appendBatchValue(rows, figure);
    }
    template <class Kind>
    void operator()(const std::optional<Decimal4<Kind>>& figure) {
        if (figure) appendBatchValue(rows, *figure);
        else rows.appendNull();
    }
    void null() { rows.appendNull(); }
};

// Whether a cell is an amount of nought as the amounts give their text ("0.0000").
bool zeroAmountText(const RawBatch& rows, const RawBatch::Cell& c) {
    const char* t = rows.data(c);
    return c.size > 0 && std::all_of(t, t + c.size, [](char ch) { return ch == '0' || ch == '.'; });
}

// The row of values of every line of `rows`: a column that holds the same
// constant on every line (no value, empty text, an amount of nought: columns
// the company's switches or the window leave unfilled) is written as that
// constant in the statement's text and its cells are taken out of `rows`, so
// the server converts none of them; every other column stays a placeholder.
template <size_t N>
QString constantColumnsAsText(RawBatch& rows, const bool (&numberColumns)[N]) {
    const int width = int(N), lines = rows.size();
    QString row = QStringLiteral("(");
    std::vector<bool> bound(N, true);
    for (int c = 0; c < width; ++c) {
        bool none = true, empty = true, zero = numberColumns[c];
        for (int l = 0; l < lines && (none || empty || zero); ++l) {
            const RawBatch::Cell& v = rows.cell(l, c);
            none = none && v.isNull();
            empty = empty && v.size == 0;
            zero = zero && zeroAmountText(rows, v);
        }
        bound[size_t(c)] = lines == 0 || !(none || empty || zero);
        if (c > 0) row += QStringLiteral(", ");
        row += bound[size_t(c)] ? QStringLiteral("?")
               : none           ? QStringLiteral("NULL")
               : empty          ? QStringLiteral("''")
                                : QStringLiteral("0");
    }
    RawBatch kept;
    kept.columns = int(std::count(bound.begin(), bound.end(), true));
    kept.cells.reserve(size_t(lines) * size_t(kept.columns));
    kept.bytes.reserve(rows.bytes.size());
    for (int l = 0; l < lines; ++l)
        for (int c = 0; c < width; ++c)
            if (bound[size_t(c)]) {
                const RawBatch::Cell& v = rows.cell(l, c);
                if (v.isNull()) kept.appendNull();
                else kept.append(rows.data(v), v.size);
            }
    rows = std::move(kept);
    return row + QLatin1Char(')');
}

}  // namespace

SalesSaveSettings SalesSaveSettings::current() {
    const TaxSwitches tax = TaxSwitches::current();
    return {.taxVat = tax.vatEnabled, .taxDiscount = tax.discountEnabled, .roundOff = gRoundOff,
            .salesFree = tax.salesFree, .vatForFree = tax.vatForFree, .dosage = gBlnDosage, .userId = gUserId};
}

QString SalesSave::paymentModeCode(const QString& mode) {
    const QString m = trimmedUpper(mode);
    if (m == QLatin1String("CASH")) return QStringLiteral("CA");
    if (m == QLatin1String("CHEQUE")) return QStringLiteral("CQ");
    if (m == QLatin1String("CREDIT CARD")) return QStringLiteral("CC");
    return m.left(2);
}

QString SalesSave::cardTypeCode(const QString& cardType) {
    const QString c = trimmedUpper(cardType);
    if (c.isEmpty()) return {};
    if (c == QLatin1String("AMERICAN EXPRESS")) return QStringLiteral("AE");
    if (c == QLatin1String("MASTER CARD")) return QStringLiteral("MC");
    if (c == QLatin1String("VISA")) return QStringLiteral("VC");
    if (c == QLatin1String("DISCOVER")) return QStringLiteral("DI");
    return c.left(2);
}

QString SalesSave::salesLedger(const QString& type) {
    return type == QLatin1String("SR") ? QStringLiteral("SR") : QStringLiteral("SA");
}

QString SalesSave::salesLedgerName(const QString& type) {
    return type == QLatin1String("SR") ? QStringLiteral("Sales Return") : QStringLiteral("Sales Account");
}

namespace {
// A ledger row of the read of a save's names: the places (0 the party, then
// the codes in turn) whose code the server finds equal to its own,
// comma-separated, its head and its name (`named` false where it has none).
struct LedgerNameRow {
    QString places;
    qint64 head = 0;
    bool named = false;
    QString name;
};
}  // namespace

// Working state of one save.
struct SalesSave::Posting {
    QString type;
    qint64 vno = 0;
    int code = 0;
    QDate date;
    QString party;
    QString partyName;
    QString remarks;
    QVariant exRate;
    QVariant currency;
    bool cashParty = false;
    QString salesLed;  // the sales ledger the document posts to
    Money partyDue;    // what the party owes of the bill, before its payment rows
    int slNo = 0;
    int partyLineNo = 0;  // the party's line after its payment rows; 0: the next line
    QHash<QString, QString> ledgerCodes;  // add/less and bank names
    QHash<QString, QString> ledgerNames;  // code -> name, for the particulars of receipts
    KeptCheques kept;                     // what the bank said of the cheques of the version re-saved
    QHash<QString, QString> counters;     // the save's counter rows as locked
    CounterTakes takes;                   // the numbers and codes the save takes
    bool paymentsStand = true;            // Payments rows may stand under the number
    QString figures;                      // what a new document's numbers are taken by, read with its locks
    QStringList namesColumns;             // the names read, when read before the transaction
    QVariantList namesParams;
    QList<ReadPart> namesParts;           // the names read with the locks, as rows of their own
    QVariantList namesPartsParams;
    // What the names read with the locks gave: the codes' rows, then each
    // name's code and name (null where no ledger has it).
    std::vector<LedgerNameRow> nameRows;
    QVariantList nameValues;
    // The codes asked for there (the party first), and whether the program
    // finds the places each ledger row answers (plain codes, compared as
    // the key compares them) rather than the server.
    QStringList namesAskedCodes;
    bool namesPlacesHere = false;
    bool stockByWrites = false;           // the stock rows are locked by the stock writes, not with the counters
    // The ledger lines of the save, written together by flushLedger.
    LedgerLines lines{{QStringLiteral("Narration"), QStringLiteral("blnAdjust"), QStringLiteral("TVType"),
                       QStringLiteral("TVNo"), QStringLiteral("ExRate"), QStringLiteral("CurrencyCode")}};
};

void SalesSave::ledgerLine(Posting& p, const QString& vtype, qint64 vno, int slNo, const QString& led, Money amount,
                           bool debit, const QString& particulars, const QVariant& tvType, const QVariant& tvNo,
                           bool adjust) {
    p.lines.add({slNo, p.date, vtype, vno, led, particulars, amount, debit,
                 {p.remarks, adjust ? 1 : 0, tvType, tvNo, p.exRate, p.currency}});
}

void SalesSave::flushLedger(Posting& p) {
    p.lines.write(conn_);
}

int SalesSave::takeReceiptNo(Posting& p, const QString& type) {
    // Taken with the save's other numbers; the counter row, locked with the
    // save's other counters before any stock or ledger row, stays locked to
    // the end of the save.
    return int(p.takes.next(CounterTakes::Kind::LedgerVoucherNumber, type));
}

Outcome SalesSave::removeDamageVoucher(int number) {
    // A damage voucher already gone leaves nothing to undo.
    if (!voucherNumberStands(conn_, number, QStringLiteral("DG"))) return Outcome::done();
    return StockAdjustStore(conn_, stockAdjustType(StockAdjustKind::Damage))
        .remove(number, nullptr, nullptr, Transaction::JoinCaller);
}

void SalesSave::removeLedgerLines(const QString& type, qint64 voucherNo) {
    ::removeLedgerLines(conn_, type, voucherNo);
}

Money SalesSave::postedToLedger(const Stored& stored, const QString& ledCode) const {
    if (stored.cancelled) return Money();
    // The document's own lines, then those of the receipts its payment rows
    // made: cash ones are cash receipts, the others bank receipts.
    return Money::fromVariant(conn_.scalar(
        QStringLiteral("SELECT COALESCE(SUM(n), 0) FROM ("
                       "SELECT COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0) AS n FROM TransactionMaster m "
                       "JOIN GeneralLedger g ON g.VType = m.TransType AND g.VNo = m.VNo "
                       "WHERE m.Code = ? AND g.LedCode = ? "
                       "UNION ALL "
                       "SELECT COALESCE(g.DbAmt, 0) - COALESCE(g.CrAmt, 0) FROM TransactionMaster m "
                       "JOIN Payments y ON y.VType = m.TransType AND y.VNo = m.VNo AND y.BRNo > 0 "
                       "JOIN GeneralLedger g ON g.VNo = y.BRNo AND g.VType = IF(TRIM(y.Mode) = 'CA', 'CR', 'BR') "
                       "WHERE m.Code = ? AND g.LedCode = ?) t"),
        {stored.code, ledCode, stored.code, ledCode}));
}

void SalesSave::removePayments(const QString& type, qint64 voucherNo, KeptCheques* kept) {
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT Mode, BRNo FROM Payments WHERE VNo = ? AND VType = ? AND BRNo > 0 "
                       "ORDER BY BRNo DESC FOR UPDATE"),
        {voucherNo, type});
    QList<qint32> bankReceipts;
    for (; !rs.eof(); rs.moveNext()) {
        const qint64 receipt = rs.value(QStringLiteral("BRNo")).toLongLong();
        const QString rtype = rs.text(QStringLiteral("Mode")).trimmed() == QLatin1String("CA") ? QStringLiteral("CR")
                                                                                              : QStringLiteral("BR");
        removeLedgerLines(rtype, receipt);
        conn_.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ? AND ParamValue = ?"),
                      {QString::number(receipt - 1), rtype, QString::number(receipt)});
        if (rtype == QLatin1String("BR")) bankReceipts << qint32(receipt);
    }
    // The cheque records of those bank receipts go with their lines and bounces.
    removeChequeRecords(conn_, QStringLiteral("BR"), bankReceipts, kept);
    conn_.execute(QStringLiteral("DELETE FROM Payments WHERE VNo = ? AND VType = ?"), {voucherNo, type});
}

void SalesSave::takeBackStock(const QString& type, int code, const QDate& date, qint16 depot) {
    const bool sale = type != QLatin1String("SR");
    Recordset rs = conn_.openRecordset(
        QStringLiteral("SELECT d.PCode, d.BatchCode, %1 AS q FROM TransactionDetail d WHERE d.Code = ? "
                       "ORDER BY d.SlNo")
            .arg(lineBaseQuantitySql(QStringLiteral("d"))),
        {code});
    for (; !rs.eof(); rs.moveNext()) {
        const QString p = rs.text(QStringLiteral("PCode")).trimmed();
        const QString b = rs.text(QStringLiteral("BatchCode")).trimmed();
        const Quantity q = rs.quantity(QStringLiteral("q"));
        moveLineStock(conn_, Movement::TakeBack, date, p, b, depot, sale ? InventoryColumn::Sales : InventoryColumn::SR,
                      q, sale ? QStringLiteral("+") : QStringLiteral("-"));
    }
}

// The cash or bank ledger of a payment row: the one the window chose by code,
// else "CA" for cash and the ledger of the bank's name.
static QString paymentLedger(const QHash<QString, QString>& codesByName, const SalesDocument::Payment& pay) {
    if (!pay.ledgerCode.trimmed().isEmpty()) return pay.ledgerCode.trimmed();
    if (pay.mode.trimmed() == QLatin1String("Cash")) return QStringLiteral("CA");
    return codesByName.value(pay.bankOrCash.trimmed());
}

void SalesSave::askPaymentNumbers(Posting& p, const SalesDocument& doc) {
    if (doc.type != QLatin1String("SI")) return;
    // As postPayments takes them: a cash receipt for cash paid by a party, a
    // bank receipt with its cheque record for a cheque or a card.
    int cash = 0, bank = 0;
    for (const SalesDocument::Payment& pay : doc.payments) {
        const QString mode = pay.mode.trimmed();
        if (mode == QLatin1String("Cash") && !p.cashParty) ++cash;
        if (mode == QLatin1String("Cheque") || mode == QLatin1String("Credit Card")) ++bank;
    }
    using Take = CounterTakes::Kind;
    p.takes.ask(Take::LedgerVoucherNumber, cash, QStringLiteral("CR"));
    p.takes.ask(Take::LedgerVoucherNumber, bank, QStringLiteral("BR"));
    // Cheques the bank has spoken of keep their codes: those records take theirs as they are written.
    if (p.kept.isEmpty()) {
        p.takes.ask(Take::ChequeRecordCode, bank);
        p.takes.ask(Take::ChequeCode, bank);
    }
}

void SalesSave::postPayments(Posting& p, const SalesDocument& doc) {
    const QString salesLed = p.salesLed;
    auto nameOf = [&](const QString& code) {
        auto it = p.ledgerNames.constFind(code);
        if (it != p.ledgerNames.constEnd()) return *it;
        const QString n =
            conn_.scalar(QStringLiteral("SELECT LedName FROM AccountLedger WHERE LedCode = ?"), {code}).toString();
        p.ledgerNames.insert(code, n);
        return n;
    };
    const QVariant siType = QStringLiteral("SI");
    QList<int> receipts;
    QList<QDate> dates;  // each row's date, read once
    QList<ChequeRecord> records;
    Money posted;  // what the rows booked as paid
    for (const SalesDocument::Payment& pay : doc.payments) {
        const QString mode = pay.mode.trimmed();
        const Money amount = pay.amount;
        dates << (mode == QLatin1String("Cash") ? QDate() : paymentDate(pay.date));
        int receipt = 0;
        const QVariant noTv = QString(), noTvNo = 0;
        if (mode == QLatin1String("Cash")) {
            const QString cash = paymentLedger(p.ledgerCodes, pay);
            if (p.cashParty) {
                ledgerLine(p, p.type, p.vno, ++p.slNo, cash, amount, true, nameOf(salesLed), noTv, noTvNo);
            } else {
                receipt = takeReceiptNo(p, QStringLiteral("CR"));
                ledgerLine(p, QStringLiteral("CR"), receipt, 1, cash, amount, true, nameOf(p.party), siType, p.vno);
                ledgerLine(p, QStringLiteral("CR"), receipt, 2, p.party, amount, false, nameOf(cash), siType, p.vno);
            }
        } else if (mode == QLatin1String("Cheque") || mode == QLatin1String("Credit Card")) {
            const bool cheque = mode == QLatin1String("Cheque");
            const QString bank = paymentLedger(p.ledgerCodes, pay);
            const QString clearing = cheque ? QStringLiteral("CHR") : QStringLiteral("CRR");
            const QString credited = p.cashParty ? clearing : p.party;
            if (p.cashParty)
                ledgerLine(p, p.type, p.vno, ++p.slNo, clearing, amount, true, nameOf(salesLed), noTv, noTvNo);
            receipt = takeReceiptNo(p, QStringLiteral("BR"));
            ledgerLine(p, QStringLiteral("BR"), receipt, 1, bank, amount, true, nameOf(credited), siType, p.vno);
            ledgerLine(p, QStringLiteral("BR"), receipt, 2, credited, amount, false, nameOf(bank), siType, p.vno);
            // The cheque or card row; one the bank has already cleared or
            // bounced keeps that state, found by its number, when written anew.
            ChequeRecord record;
            record.transType = QStringLiteral("BR");
            record.vno = receipt;
            record.date = p.date;
            record.bankLedCode = bank;
            record.comments = cheque ? QStringLiteral("Bank Receipt by Cheque") : QStringLiteral("Bank Receipt by CreditCard");
            ChequeLine line;
            line.slNo = 1;
            line.ledCode = credited;
            line.amount = amount;
            line.tvType = QStringLiteral("SI");
            line.tvNo = QString::number(p.vno);
            line.chequeNo = pay.number;
            line.chequeDate = dates.last();
            line.narration = QStringLiteral("");
            line.remark = pay.comment;
            record.lines << line;
            records << record;
        }
        if (mode == QLatin1String("Cash") || mode == QLatin1String("Cheque") || mode == QLatin1String("Credit Card"))
            posted += amount;
        receipts << receipt;
    }
    // The cheque and card rows, one record a bank receipt.
    writeChequeRecords(conn_, records, p.takes, &p.kept);

    // The party owes the bill, settled by the receipts above.
    if (!p.cashParty && !doc.payments.isEmpty() && p.partyDue.isPositive())
        ledgerLine(p, p.type, p.vno, p.partyLineNo > 0 ? p.partyLineNo : ++p.slNo, p.party, p.partyDue, true,
                   nameOf(salesLed), QString(), 0);
    // A cash customer pays the whole bill: what the payment rows leave over
    // is taken in the party's own cash, so the voucher still balances.
    if (p.cashParty && !doc.payments.isEmpty() && (p.partyDue - posted).isPositive())
        ledgerLine(p, p.type, p.vno, ++p.slNo, p.party, p.partyDue - posted, true, nameOf(salesLed), QString(), 0);

    if (p.paymentsStand)
        conn_.execute(QStringLiteral("DELETE FROM Payments WHERE VNo = ? AND VType = ?"), {p.vno, p.type});
    // Every payment row in one statement.
    QStringList rows;
    QVariantList params;
    for (int i = 0; i < doc.payments.size(); ++i) {
        const SalesDocument::Payment& pay = doc.payments.at(i);
        const QString mode = pay.mode.trimmed();
        QVariant expiry;
        if (mode != QLatin1String("Cash")) {
            const QDate d = dates.at(i);
            expiry = (mode == QLatin1String("Cheque") || mode == QLatin1String("Credit Card")) && d.isValid()
                         ? d
                         : kNoExpiry;
        }
        rows << QStringLiteral("(?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        params << p.vno << p.type << paymentModeCode(mode) << pay.number << cardTypeCode(pay.cardType)
               << paymentLedger(p.ledgerCodes, pay)
               << expiry << pay.comment << pay.amount.toSql() << receipts.at(i);
    }
    if (!rows.isEmpty())
        conn_.send(QStringLiteral("INSERT INTO Payments (VNo, VType, Mode, CCNo, CardType, Bank, ExpDate, "
                                  "Verification, Amount, BRNo) VALUES ") +
                       rows.join(QStringLiteral(", ")),
                   params);
}

void SalesSave::writeOlderInvoiceLines(Posting& p, const SalesDocument& doc) {
    const QVariant none = QString(), noNo = 0;
    const Money adjustTotal = adjustmentsTotal(doc);
    const QString salesName = p.ledgerNames.value(p.salesLed);
    if (doc.form == SalesDocument::Form::OlderReturn) {
        // The goods come back: the return account is debited, the party credited.
        ledgerLine(p, p.type, p.vno, 1, p.salesLed, doc.grandTotal - adjustTotal, true, p.partyName, none, noNo);
        ledgerLine(p, p.type, p.vno, 1, p.party, doc.grandTotal, false, salesName, none, noNo);
        int slNo = 0;
        for (const SalesDocument::Adjustment& a : doc.adjustments)
            ledgerLine(p, p.type, p.vno, ++slNo, p.ledgerCodes.value(a.ledgerName.trimmed()), a.amount, a.add,
                       p.partyName, none, noNo, true);
        flushLedger(p);
        return;
    }
    // The sales, company and party lines are line 1; a cash customer's
    // payment rows and the rest it pays in cash are numbered on from it; the
    // add/less lines from 1.
    // The whole bill less the add/less total to the sales account: a return
    // set off is no sale undone (the return booked that), only what the
    // party pays now (olderInvoiceWhole).
    ledgerLine(p, p.type, p.vno, 1, p.salesLed, olderInvoiceWhole(doc) - adjustTotal, false, p.partyName, none, noNo);
    p.slNo = 1;
    p.partyLineNo = 1;
    // The insurance company owes its contribution.
    const QString company = doc.companyLedger.trimmed();
    if (!company.isEmpty() && !doc.companyContribution.isZero())
        ledgerLine(p, p.type, p.vno, 1, company, doc.companyContribution, true, salesName, none, noNo);
    // The party owes the rest: settled by its payment rows' receipts, or, for
    // a cash customer, paid by them and the rest in the customer's cash.
    if (!doc.payments.isEmpty()) postPayments(p, doc);
    else if (!p.partyDue.isZero())
        ledgerLine(p, p.type, p.vno, 1, p.party, p.partyDue, true, salesName, none, noNo);
    int slNo = 0;
    for (const SalesDocument::Adjustment& a : doc.adjustments)
        ledgerLine(p, p.type, p.vno, ++slNo, p.ledgerCodes.value(a.ledgerName.trimmed()), a.amount, !a.add,
                   p.partyName, none, noNo, true);
    flushLedger(p);
}

void SalesSave::writeEstimationLines(Posting& p, const SalesDocument& doc) {
    // An estimation's lines stand in GeneralLedger for the registers only: its
    // type is one no balance counts, so they move none. They balance as the
    // older invoice's do: the party owes the net total, the sales account
    // takes it less the add/less total, the add/less rows their ledgers.
    const Money adjustTotal = adjustmentsTotal(doc);
    const auto line = [&](int slNo, const QString& led, Money amount, bool debit, const QString& particulars,
                          int adjust) {
        LedgerLines::Line l{slNo, p.date, p.type, p.vno, led, particulars, amount, debit,
                            {p.remarks, adjust, QString(), 0, p.exRate, p.currency}};
        p.lines.add(l);
    };
    line(1, p.salesLed, doc.netTotal - adjustTotal, false, p.partyName, 0);
    line(1, p.party, doc.netTotal, true, p.ledgerNames.value(p.salesLed), 0);
    int slNo = 0;
    for (const SalesDocument::Adjustment& a : doc.adjustments)
        line(++slNo, p.ledgerCodes.value(a.ledgerName.trimmed()), a.amount, !a.add, p.partyName, -1);
    flushLedger(p);
}


void SalesSave::writeLines(Posting& p, const SalesDocument& doc) {
    if (doc.form != SalesDocument::Form::SalesWindow) {
        writeOlderInvoiceLines(p, doc);
        return;
    }
    const bool invoice = p.type == QLatin1String("SI");
    const QString salesLed = p.salesLed;
    const QString salesName = salesLedgerName(p.type);
    const QVariant none = QString(), noNo = 0;
    if (invoice) postPayments(p, doc);
    const bool payRows = invoice && !doc.payments.isEmpty();

    // Credit for an invoice, debit for a return, and the other way round.
    auto sales = [&](const QString& led, Money amount, bool creditOnInvoice, bool adjust = false) {
        ledgerLine(p, p.type, p.vno, ++p.slNo, led, amount, invoice ? !creditOnInvoice : creditOnInvoice,
                   p.partyName, none, noNo, adjust);
    };
    sales(salesLed, doc.grossTotal - doc.taxInAmounts, true);
    if (invoice && !payRows)
        ledgerLine(p, p.type, p.vno, ++p.slNo, p.party, doc.grandTotal, true, salesName, none, noNo);
    if (!invoice)
        ledgerLine(p, p.type, p.vno, ++p.slNo, p.party, doc.grandTotal, false, salesName, none, noNo);

    if (settings_.roundOff && !doc.roundAmount.isZero()) {
        if (doc.roundSign == QLatin1String("+")) sales(QStringLiteral("RO"), doc.roundAmount.abs(), true);
        else if (doc.roundSign == QLatin1String("-")) sales(QStringLiteral("RO"), doc.roundAmount.abs(), false);
    }
    Money vat, cess, taxes[3];
    for (const SalesDocument::Line& l : doc.lines) {
        vat += l.vatAmount;
        cess += l.cessAmount;
        taxes[0] += l.tax1;
        taxes[1] += l.tax2;
        taxes[2] += l.tax3;
    }
    // Every amount the lines charge is booked, whatever the company's tax
    // labels and VAT slabs: a line another window priced (an older form
    // charges its batch's percents) may carry a tax the company names not.
    // The VAT of the free goods their Tot. Tax holds goes with the VAT, whatever
    // the switches say now (a recalled line keeps what it was charged).
    vat += doc.vatForFree;
    if (!vat.isZero()) sales(QStringLiteral("VS"), vat, true);
    // A cess slab the product names is charged on the line whatever the cess
    // switch, so the cess the lines hold is booked as they hold it.
    if (!cess.isZero()) sales(QStringLiteral("CES"), cess, true);
    // The discount is booked whenever the document gives one, so the voucher balances.
    const Money discount = doc.totalDiscount + doc.addDiscount;
    if (!discount.isZero()) sales(QStringLiteral("DS"), discount, false);
    static const char* const taxLedgers[3] = {"T1S", "T2S", "T3S"};
    for (int i = 0; i < 3; ++i)
        if (!taxes[i].isZero()) sales(QString::fromLatin1(taxLedgers[i]), taxes[i], true);
    for (const SalesDocument::Adjustment& a : doc.adjustments)
        sales(p.ledgerCodes.value(a.ledgerName.trimmed()), a.amount, a.add, true);
    flushLedger(p);
}

std::optional<std::pair<QString, QString>> SalesSave::lockRowsInOrder(Posting& p, const SalesDocument& doc,
                                                                      bool isNew, int storedCode, bool takesBackStock,
                                                                      bool movesStock, Recordset* batchRows) {
    const bool invoice = doc.type == QLatin1String("SI");
    const bool books = invoice || doc.type == QLatin1String("SR");
    // What the stored document wrote: its receipts and its lines' batches.
    bool cashReceipt = false, bankReceipt = false;
    QStringList ledgers;
    QList<std::pair<QString, QString>> batches;
    if (!isNew && books) {
        ledgers << voucherLedgerCodes(conn_, doc.type, doc.voucherNo);
        Recordset rs = conn_.openRecordset(
            QStringLiteral("SELECT Mode, BRNo FROM Payments WHERE VNo = ? AND VType = ? AND BRNo > 0"),
            {doc.voucherNo, doc.type});
        for (; !rs.eof(); rs.moveNext()) {
            const bool cash = rs.text(QStringLiteral("Mode")).trimmed() == QLatin1String("CA");
            (cash ? cashReceipt : bankReceipt) = true;
            ledgers << voucherLedgerCodes(conn_, cash ? QStringLiteral("CR") : QStringLiteral("BR"),
                                          rs.value(QStringLiteral("BRNo")).toLongLong());
        }
    }
    // What this save writes: its lines' batches first, checked as they are locked.
    if (movesStock)
        for (const SalesDocument::Line& l : doc.lines) batches << std::pair{l.productCode, l.batchCode};
    const qsizetype checked = batches.size();
    if (takesBackStock) batches << storedDocumentBatches(conn_, storedCode);
    bool chequeRecords = false;
    if (invoice)
        for (const SalesDocument::Payment& pay : doc.payments) {
            const QString mode = pay.mode.trimmed();
            if (mode == QLatin1String("Cash") && !p.cashParty) cashReceipt = true;
            if (mode == QLatin1String("Cheque") || mode == QLatin1String("Credit Card")) bankReceipt = chequeRecords = true;
        }
    // A new invoice writes no ledger row before its one balance update, the
    // save's last statement that locks: that update takes its ledgers, in key
    // order, as the last step here would.
    const bool locksLedgers = books && !(isNew && invoice);
    if (locksLedgers) {
        ledgers << p.party << p.salesLed << p.ledgerCodes.values() << doc.companyLedger.trimmed();
        for (const SalesDocument::Payment& pay : doc.payments) ledgers << pay.ledgerCode.trimmed();
        for (const char* fixed : {"CA", "CHR", "CRR", "RO", "VS", "CES", "DS", "T1S", "T2S", "T3S"})
            ledgers << QString::fromLatin1(fixed);
    }

    QStringList counters{doc.type};
    // A return may raise (and its re-save or cancel remove) a damage voucher.
    if (doc.type == QLatin1String("SR")) counters << QStringLiteral("DG");
    if (cashReceipt) counters << QStringLiteral("CR");
    if (bankReceipt) counters << QStringLiteral("BR");
    if (chequeRecords) counters << QStringLiteral("PDCCode") << QStringLiteral("ChqCode");
    // A return's damage voucher takes a Code of its own, a re-saved return's too.
    if (isNew || storedCode == 0 || doc.type == QLatin1String("SR")) counters << QStringLiteral("TransactionCode");
    const QStringList batchColumns{QStringLiteral("cf"), QStringLiteral("MRP"), QStringLiteral("salesrate"),
                                   QStringLiteral("salesrate2"), QStringLiteral("PTR")};
    // A new document has no stored rows between its turn and its other
    // counters: the turn, the other counters and the stock are locked with
    // one statement, in that order.
    std::optional<std::pair<QString, QString>> missing;
    if (isNew) {
        // The figures the numbers are taken by, read once the rows are locked,
        // and whether Payments rows stand at or above the invoice's number.
        QVariantList params;
        const QString figures =
            invoice ? p.takes.figuresSql(params, {QStringLiteral("(SELECT COALESCE(MAX(VNo), 0) FROM Payments WHERE VType = ?)")},
                                         {doc.type})
                    : p.takes.figuresSql(params);
        // A new invoice reads its names with them (into nameRows and nameValues).
        QList<QVector<QVariant>> namesRows;
        // A new invoice, which locks no ledger before its balance update,
        // reads its batches here and locks its stock by its stock writes
        // (p.stockByWrites); the others lock it here.
        p.stockByWrites = invoice && movesStock;
        missing = lockTurnCountersAndStockReading(conn_, doc.type, counters, p.counters, batches, checked,
                                                  batchColumns, batchRows, figures, params, &p.figures,
                                                  p.stockByWrites ? StockRows::ReadOnly : StockRows::Locked,
                                                  p.namesParts, p.namesPartsParams, &namesRows);
        if (!p.namesParts.isEmpty()) {
            // As the read of the names alone gives them: the codes' rows (the
            // places each answers, its head, its name), then each name's code
            // and name (null where no ledger has it).
            const auto text = [](const QVariant& v) {
                if (v.isNull()) return QVariant();
                const QString t = v.toString();
                return QVariant(t.isNull() ? QStringLiteral("") : t);
            };
            p.nameRows.clear();
            p.nameValues.clear();
            std::vector<const QVector<QVariant>*> byName(size_t(p.namesParts.size()), nullptr);
            for (const QVector<QVariant>& r : namesRows) {
                const int part = r.at(0).toInt() - 5;
                if (part == 0) {
                    QString places = r.at(5).toString();
                    if (p.namesPlacesHere) {
                        const QString code = r.at(3).toString();
                        for (qsizetype i = 0; i < p.namesAskedCodes.size(); ++i)
                            if (CodeKeys::comparePlain(p.namesAskedCodes.at(i), code) == 0) {
                                if (!places.isEmpty()) places += QLatin1Char(',');
                                places += QString::number(i);
                            }
                    }
                    p.nameRows.push_back({places, r.at(2).toLongLong(), !r.at(1).isNull(), r.at(1).toString()});
                }
                else if (part > 0 && part < qsizetype(byName.size()))
                    byName[size_t(part)] = &r;
            }
            for (size_t i = 1; i < byName.size(); ++i) {
                p.nameValues << (byName[i] ? text(byName[i]->at(3)) : QVariant());
                p.nameValues << (byName[i] ? text(byName[i]->at(1)) : QVariant());
            }
        }
    } else {
        p.counters = lockCountersReading(conn_, counters);
        missing = lockStockRowsReading(conn_, batches, checked, batchColumns, batchRows);
    }
    if (locksLedgers) lockLedgerRows(conn_, ledgers);
    return missing;
}

namespace {
// Whether the window's lines are the stored document's, each as it was recalled.
bool linesAsStored(const SalesDocument& window, const SalesSave::Stored& stored) {
    if (window.lines.size() != stored.lines.size()) return false;
    for (const SalesDocument::Line& l : window.lines)
        if (!l.recalled.has_value()) return false;
    return true;
}
}  // namespace

SalesDocument SalesSave::inSalesWindowPlan(const SalesDocument& older, const Stored& stored, bool roundOff) {
    SalesDocument d = older;
    d.form = SalesDocument::Form::SalesWindow;
    const Money adjustTotal = adjustmentsTotal(older);
    Money gross, discounts, taxes, lines;
    const bool asStored = linesAsStored(older, stored);
    for (SalesDocument::Line& l : d.lines) {
        gross += l.rate * l.qty;
        discounts += l.discount;
        taxes += l.tax;
        lines += l.amount;
        // The sales window keeps no rate type and no AST amount apart.
        l.rateId = -1;
        l.astAmount = Money();
    }
    d.grossTotal = LineFigures::cellValue(fnFormatNumber(gross));
    d.totalDiscount = discounts;
    d.totalTax = taxes;
    d.netTotal = lines;
    // The older form's grand total is the lines' total plus the add/less
    // total less its bill discount; the invoice's and estimation's net total
    // that rounded. The older return rounds nothing: its grand total is
    // rounded as the sales window rounds it, when the company rounds.
    d.addDiscount = lines + adjustTotal - older.grandTotal;
    if (older.form == SalesDocument::Form::OlderReturn) {
        const std::optional<SalesRounding::Rounded> r =
            roundOff ? SalesRounding::CalcRound(adjustTotal, lines, d.addDiscount) : std::nullopt;
        d.roundAmount = r ? LineFigures::cellValue(r->roundOff) : Money();
        d.roundSign = r && !d.roundAmount.isZero() ? r->strRoundSign : QString();
        d.grandTotal = r ? LineFigures::cellValue(r->grandTotal) : older.grandTotal;
        // Its registration box keeps a number ("0" for none), its invoice
        // number box the invoice the sales window keeps in the estimation number.
        if (leadingWholeNumber(older.regNo) == leadingWholeNumber(stored.regNo)) d.regNo = stored.regNo;
        if (older.invoiceNo > 0) d.estimationNo = QString::number(older.invoiceNo);
        d.deliveryNoteNo = stored.deliveryNoteNo;
    } else {
        const Money round = older.netTotal - older.grandTotal;
        d.roundAmount = round.abs();
        d.roundSign = round.isPositive() ? QStringLiteral("+") : round.isNegative() ? QStringLiteral("-") : QString();
        d.grandTotal = older.netTotal;
    }
    d.vatForFree = asStored ? stored.vatForFree : Money();
    d.companyDiscount = d.companyContribution = Money();
    d.salesAccount = stored.salesAccount;
    if (d.companyLedger.trimmed().isEmpty()) d.companyLedger = stored.companyLedger;
    if (d.estimationNo.trimmed().isEmpty()) d.estimationNo = stored.estimationNo;
    if (d.deliveryNoteNo.trimmed().isEmpty()) d.deliveryNoteNo = stored.deliveryNoteNo;
    if (d.dueDays < 0 && !stored.dueDays.isNull()) d.dueDays = stored.dueDays.toInt();
    return d;
}

QString SalesSave::insuredOlderDocumentText() {
    return QStringLiteral(
        "This bill carries an insurance company's share. Edit it in the sales invoice window it was made in.");
}

SalesDocument SalesSave::inOlderPlan(const SalesDocument& window, const Stored& stored, bool roundOff) {
    SalesDocument d = window;
    d.form = d.type == QLatin1String("SR")   ? SalesDocument::Form::OlderReturn
             : d.type == QLatin1String("PS") ? SalesDocument::Form::OlderEstimation
                                             : SalesDocument::Form::OlderInvoice;
    const Money adjustTotal = adjustmentsTotal(window);
    Money lines;
    const bool asStored = linesAsStored(window, stored);
    for (int i = 0; i < d.lines.size(); ++i) {
        SalesDocument::Line& l = d.lines[i];
        lines += l.amount;
        // The older forms keep the AST amount apart too.
        l.astAmount = l.tax3;
        if (!l.recalled.has_value() || i >= stored.lines.size()) continue;
        // A line standing as stored keeps its whole tax as stored, its rate
        // type, its batch's rate and the insurance company's shares it was
        // priced at.
        l.tax = l.recalled->total;
        const StoredLine& s = stored.lines.at(i);
        l.rateId = s.rateId;
        if (s.salesRate) l.salesRate = *s.salesRate;
        l.companyContribPercent = s.companyContribPercent;
        l.companyDiscPercent = s.companyDiscPercent;
    }
    d.grossTotal = lines;
    // The sales window's bill discount is the older forms' cash discount.
    d.totalDiscount = window.addDiscount;
    d.addDiscount = stored.addDiscount;
    d.grandTotal = OlderInvoiceFigures::grandTotal(lines, adjustTotal, window.addDiscount);
    d.roundAmount = Money();
    d.roundSign.clear();
    // The return set off and the company's figures, which the sales window has
    // no field for, stay as stored while every line does.
    d.returnNo = stored.returnNo;
    d.returnAmount = stored.returnAmount;
    d.companyDiscount = asStored ? stored.companyDiscount : Money();
    d.companyContribution = asStored ? stored.companyContribution : Money();
    // The older invoice's and estimation's net total is the grand total less
    // the return set off, rounded as they round it; the older return's its
    // grand total.
    const Money net = d.grandTotal - d.returnAmount;
    d.netTotal = d.form == SalesDocument::Form::OlderReturn ? d.grandTotal
                 : roundOff                                  ? OlderInvoiceFigures::roundedNet(net)
                                                             : net;
    d.salesAccount = stored.salesAccount;
    // The older forms keep "0" for no company.
    if (d.companyLedger.trimmed().isEmpty() && stored.companyLedger != QLatin1String("0"))
        d.companyLedger = stored.companyLedger;
    if (d.form == SalesDocument::Form::OlderReturn) d.invoiceNo = leadingWholeNumber(stored.deliveryNoteNo);
    return d;
}

Outcome SalesSave::save(const SalesDocument& doc, bool isNew, Result* result, const Stored* recalled) {
    if (!isNew && recalled && !recalled->olderForm && doc.returnNo == 0 && doc.companyContribution.isZero() &&
        doc.form != SalesDocument::Form::SalesWindow)
        return save(inSalesWindowPlan(doc, *recalled, settings_.roundOff), isNew, result, recalled);
    const QString caption = doc.type == QLatin1String("SR")   ? QStringLiteral("Sales Return")
                            : doc.type == QLatin1String("SI") ? QStringLiteral("Sales Invoice")
                                                              : QStringLiteral("Estimation");
    if (!isNew && recalled && recalled->olderForm && doc.form == SalesDocument::Form::SalesWindow) {
        // The sales window prices no insurance company's share: an older
        // form's document carrying one is saved there only with its lines as
        // they were recalled, its company's figures as stored.
        if ((!recalled->companyDiscount.isZero() || !recalled->companyContribution.isZero()) &&
            !linesAsStored(doc, *recalled))
            return Outcome::failure(insuredOlderDocumentText(), caption);
        return save(inOlderPlan(doc, *recalled, settings_.roundOff), isNew, result, recalled);
    }
    if (doc.lines.isEmpty()) return Outcome::failure(QStringLiteral("Please enter valid data on grid"));
    if (doc.partyCode.trimmed().isEmpty())
        return Outcome::failure(QStringLiteral("cahs or party account not selected correctely"));
    if (doc.netTotal.isNegative())
        return Outcome::failure(QStringLiteral("Net Total can not be less than zero"), caption);
    if (!isNew && doc.voucherNo <= 0) return Outcome::failure(QStringLiteral("Enter a Voucher No"), caption);

    for (const SalesDocument::Line& l : doc.lines)
        if (l.qty != l.qty.roundedHalfEven(3) || l.freeQty != l.freeQty.roundedHalfEven(3))
            return Outcome::failure(QStringLiteral("The quantity of ") + l.productCode.trimmed() +
                                        QStringLiteral(" has more than three decimals."),
                                    caption);
    const bool books = doc.type == QLatin1String("SI") || doc.type == QLatin1String("SR");
    // The older estimation window's lines: in the books, on no balance.
    const bool estimationLines =
        doc.type == QLatin1String("PS") && doc.form == SalesDocument::Form::OlderEstimation;
    Posting p;
    p.type = doc.type;
    p.date = doc.date;
    p.party = doc.partyCode.trimmed();
    p.partyName = doc.partyName.trimmed();
    p.remarks = doc.remarks;
    p.exRate = doc.exRate.toSql();
    p.currency = LedgerSql::textOrNull(doc.currencyCode);
    const bool older = doc.form != SalesDocument::Form::SalesWindow;
    const bool olderInvoice = doc.form == SalesDocument::Form::OlderInvoice;
    p.salesLed = doc.salesAccount.trimmed().isEmpty() ? salesLedger(doc.type) : doc.salesAccount.trimmed();
    p.partyDue = olderInvoice ? olderInvoiceWhole(doc) - doc.companyContribution : doc.grandTotal;
    Result res;
    // The party's head, the names the receipts' particulars give, and the
    // ledger of every account named, in one read: before the transaction, or,
    // for a new invoice, with its locks (its statement's last part).
    const bool readsNames = books || estimationLines;
    const bool namesWithLocks = readsNames && isNew && doc.type == QLatin1String("SI");
    QStringList names, namesAsked, codes, chosen;
    if (readsNames) {
        for (const SalesDocument::Adjustment& a : doc.adjustments) names << a.ledgerName.trimmed();
        if (doc.type == QLatin1String("SI"))
            for (const SalesDocument::Payment& pay : doc.payments)
                if (pay.ledgerCode.trimmed().isEmpty() &&
                    (pay.mode.trimmed() == QLatin1String("Cheque") || pay.mode.trimmed() == QLatin1String("Credit Card")))
                    names << pay.bankOrCash.trimmed();
        namesAsked = names;
        dropRepeats(names);
        names.removeAll(QString());
        if (doc.type == QLatin1String("SI") && !doc.payments.isEmpty())
            codes = QStringList{p.party, QStringLiteral("CA"), p.salesLed, QStringLiteral("CHR"), QStringLiteral("CRR")};
        // The ledgers chosen by code must be ledgers too: the older
        // invoice's sales account, insurance company and payment accounts.
        if (older) {
            chosen << p.salesLed;
            if (!doc.companyLedger.trimmed().isEmpty()) chosen << doc.companyLedger.trimmed();
        }
        if (doc.type == QLatin1String("SI"))
            for (const SalesDocument::Payment& pay : doc.payments)
                if (!pay.ledgerCode.trimmed().isEmpty()) chosen << pay.ledgerCode.trimmed();
        codes << chosen;
        dropRepeats(codes);
        // The party's head and the codes' names from one read of their rows:
        // each row read with its head, its name and the places (0 the party,
        // then the codes in turn) whose code the server finds equal to its own.
        QStringList places;
        const QStringList asked = QStringList{p.party} + codes;
        for (qsizetype i = 0; i < asked.size(); ++i)
            places << QStringLiteral("IF(LedCode = ?, '") + QString::number(i) + QStringLiteral("', NULL)");
        // Read before the transaction: the codes' rows as one JSON array,
        // then each name's code and name.
        if (!namesWithLocks) {
            p.namesColumns = QStringList{
                QStringLiteral("(SELECT JSON_ARRAYAGG(JSON_ARRAY(CONCAT_WS(',', ") + places.join(QStringLiteral(", ")) +
                QStringLiteral("), HeadCode, LedName)) FROM AccountLedger WHERE LedCode IN (") +
                QStringList(asked.size(), QStringLiteral("?")).join(QStringLiteral(", ")) + QStringLiteral("))")};
            p.namesParams.clear();
            for (int twice = 0; twice < 2; ++twice)
                for (const QString& code : asked) p.namesParams << code;
            for (const QString& n : names) {
                p.namesColumns
                    << QStringLiteral("(SELECT LedCode FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1)")
                    << QStringLiteral("(SELECT LedName FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1)");
                p.namesParams << n << n;
            }
        }
        if (namesWithLocks) {
            // Read with the locks, as rows of their own: the codes' rows, then
            // a row for each name, its ledger's name and code.
            // The rows are named each once (the party is among the codes too),
            // which the server reads sooner.
            // Where every code is plain the program finds the places each row
            // answers; else the server does, comparing the codes itself.
            QStringList rows = asked;
            dropRepeats(rows);
            p.namesAskedCodes = asked;
            p.namesPlacesHere = CodeKeys::allPlain(asked, [](const QString& c) -> const QString& { return c; });
            p.namesParts = {{p.namesPlacesHere ? QStringLiteral("LedName, HeadCode, LedCode, NULL, NULL")
                                               : QStringLiteral("LedName, HeadCode, LedCode, NULL, CONCAT_WS(',', ") +
                                                     places.join(QStringLiteral(", ")) + QLatin1Char(')'),
                             QStringLiteral("FROM AccountLedger FORCE INDEX (PRIMARY) WHERE LedCode IN (") +
                                 QStringList(rows.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                                 QStringLiteral(") ORDER BY LedCode LIMIT ") + QString::number(rows.size())}};
            if (!p.namesPlacesHere)
                for (const QString& code : asked) p.namesPartsParams << code;
            for (const QString& code : rows) p.namesPartsParams << code;
            for (const QString& n : names) {
                p.namesParts << ReadPart{QStringLiteral("LedName, NULL, LedCode, NULL, NULL"),
                                         QStringLiteral("FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1")};
                p.namesPartsParams << n;
            }
        }
    }
    // What the read gives, taken into the posting; the refusal when an
    // account named is not a ledger.
    // `rows`: the ledger rows of the first column; `value`: the columns after it.
    const auto takeNames = [&](Posting& into, const std::vector<LedgerNameRow>& rows,
                               const std::function<QVariant(int)>& value) -> std::optional<QString> {
        for (const QString& code : codes) into.ledgerNames.insert(code, QString());
        for (const LedgerNameRow& r : rows) {
            for (const QStringView place : QStringView(r.places).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                const int at = place.toInt();
                if (at == 0)
                    into.cashParty = r.head == 11;
                else if (r.named)
                    into.ledgerNames[codes.at(at - 1)] = r.name.isNull() ? QStringLiteral("") : r.name;
            }
        }
        int at = 1;
        for (const QString& n : names) {
            const QString code = value(at++).toString().trimmed();
            const QVariant name = value(at++);
            if (!code.isEmpty()) {
                into.ledgerCodes.insert(n, code);
                if (!into.ledgerNames.contains(code)) into.ledgerNames.insert(code, name.toString());
            }
        }
        const auto notLedger = [](const QString& account) {
            return QStringLiteral("The account \"") + account +
                   QStringLiteral("\" is not in the ledger list. The document is not saved.");
        };
        for (const QString& code : chosen)
            if (into.ledgerNames.value(code).isNull()) return notLedger(code);
        // Every account the adjustments and the bank payments name must be a ledger.
        for (const QString& n : namesAsked)
            if (!into.ledgerCodes.contains(n)) return notLedger(n);
        return std::nullopt;
    };
    if (readsNames && !namesWithLocks) {
        try {
            const Recordset rs =
                conn_.openRecordset(QStringLiteral("SELECT ") + p.namesColumns.join(QStringLiteral(", ")), p.namesParams);
            std::vector<LedgerNameRow> rows;
            for (const QJsonValue& row : QJsonDocument::fromJson(rs.value(0).toString().toUtf8()).array()) {
                const QJsonArray r = row.toArray();
                rows.push_back({r.at(0).toString(), r.at(1).toInteger(), r.at(2).isString(), r.at(2).toString()});
            }
            if (const auto notLedger = takeNames(p, rows, [&](int i) { return rs.value(i); }))
                return Outcome::failure(*notLedger, caption);
        } catch (const std::exception& e) {
            return Outcome::failure(e, caption);
        }
    }
    if (!namesWithLocks) p.namesColumns.clear();

    // Only an invoice is made from a delivery note, which moved its stock already.
    const bool fromNote = doc.type == QLatin1String("SI") && leadingWholeNumber(doc.deliveryNoteNo) > 0;
    const bool movesStock = books && !fromNote;
    bool cancelled = false;
    std::optional<QString> refusal;
    std::optional<Outcome> damageFailure;
    const Posting start = p;
    const Outcome out = saveInTransaction(conn_, [&]() -> bool {
        // Each run starts afresh: the guard runs the save again after a lost lock race.
        p = start;
        res = Result{};
        cancelled = false;
        refusal.reset();
        damageFailure.reset();
        // The type's counter row first: its turn, before the stored document's
        // rows and before the save's other counters (docs/architecture.md). A
        // new document, which has no stored rows, takes it with the other
        // counters (lockRowsInOrder).
        if (!isNew) lockCounters(conn_, {doc.type});
        // A re-save locks what stands under the number before anything else is
        // read in the transaction, so the comparison below reads it as it is.
        std::optional<Recordset> old;
        if (!isNew) {
            p.vno = doc.voucherNo;
            old.emplace(conn_.openRecordset(
                QStringLiteral("SELECT Code, TransDate, dcode, COALESCE(RefNo, 0) AS RefNo, Cancelled, "
                               "COALESCE(DmgVNo, 0) AS DmgVNo FROM TransactionMaster WHERE VNo = ? AND TransType = ? "
                               "ORDER BY Code LIMIT 1 FOR UPDATE"),
                {p.vno, doc.type}));
            if (!old->eof()) {
                // A document cancelled meanwhile (from another desk) gave its stock
                // and books back already: saving over it would give them back twice.
                if (old->value(QStringLiteral("Cancelled")).toInt() == 1) {
                    cancelled = true;
                    return false;
                }
                // Only the document recalled is saved over: not one saved again at
                // another desk, nor one that took its number (and maybe its Code).
                const QString notRecalled = recalledVoucherRefusal(conn_, doc.type, int(p.vno),
                                                                   recalled ? &recalled->stamp : nullptr, false,
                                                                   kAlsoStored);
                if (!notRecalled.isEmpty()) {
                    refusal = notRecalled;
                    return false;
                }
            }
        }
        const bool stored = !isNew && !old->eof();
        // Every number and code the save takes, taken together: the document's
        // number and Code, its receipts' numbers and their cheque records'
        // codes. A new document's are asked before its locks, whose statement
        // reads what they are taken by.
        using Take = CounterTakes::Kind;
        if (isNew) {
            p.takes.ask(Take::VoucherNumber, 1, doc.type);
            p.takes.ask(Take::TransactionCode);
            askPaymentNumbers(p, doc);
        }
        // Goods leave or come back only with a batch on file to hold them.
        // The batches' figures the lines keep are read as they are locked.
        Recordset batchRows;
        const auto missing = lockRowsInOrder(
            p, doc, isNew, stored ? old->value(QStringLiteral("Code")).toInt() : 0,
            stored && books && !storedFromNote(doc.type, old->value(QStringLiteral("RefNo"))), movesStock, &batchRows);
        if (namesWithLocks) {
            // The names read with the locks. A cash customer takes no cash
            // receipt: its counter, locked for any cash payment row, is left as it is.
            if (const auto notLedger = takeNames(p, p.nameRows, [&](int i) { return p.nameValues.value(i - 1); })) {
                refusal = *notLedger;
                return false;
            }
            if (p.cashParty) p.takes.withdraw(Take::LedgerVoucherNumber, QStringLiteral("CR"));
        }
        if (missing) {
            refusal = batchNotOnFileText(*missing, doc.type == QLatin1String("SR") ? QStringLiteral("return")
                                                                                   : QStringLiteral("invoice"));
            return false;
        }
        QString doctor = doc.doctorCode;
        if (!doc.typedDoctor.trimmed().isEmpty()) {
            doctor = DoctorRows::addTypedDoctor(conn_, doc.typedDoctor);
            res.doctorCode = doctor;
        }
        if (!isNew && old->eof()) p.takes.ask(Take::TransactionCode);
        if (isNew) {
            // Payment rows left under the number the document takes (by a
            // store that removed its document and not them) are cleared
            // before its own are written: the figures read with the locks
            // tell whether any stand that high.
            QVariantList standing;
            p.takes.take(conn_, p.counters, p.figures, &standing);
            p.vno = p.takes.next(Take::VoucherNumber, doc.type);
            p.code = int(p.takes.next(Take::TransactionCode));
            const std::optional<qint64> next = CounterTakes::plainNext(p.counters, doc.type);
            p.paymentsStand = !next || p.vno != *next || standing.value(0).toLongLong() >= p.vno;
        } else {
            if (books) {
                removeLedgerLines(doc.type, p.vno);
                removePayments(doc.type, p.vno, &p.kept);
            } else if (doc.type == QLatin1String("PS")) {
                removeLedgerLines(doc.type, p.vno);
            }
            // The removal above may have stepped counters back: read again as they stand.
            askPaymentNumbers(p, doc);
            if (!p.takes.isEmpty()) p.takes.take(conn_, lockCountersReading(conn_, p.takes.counters()));
            if (old->eof()) {
                // The stored document is gone: written anew under a fresh Code.
                p.code = int(p.takes.next(Take::TransactionCode));
            } else {
                p.code = old->value(QStringLiteral("Code")).toInt();
                const QVariant d = old->value(QStringLiteral("dcode"));
                if (books && !storedFromNote(doc.type, old->value(QStringLiteral("RefNo"))))
                    takeBackStock(doc.type, p.code, old->value(QStringLiteral("TransDate")).toDate(),
                                  d.isNull() ? gDefaultDepot : qint16(d.toInt()));
                // The damage voucher the stored return raised goes with it.
                const int damageNo = old->value(QStringLiteral("DmgVNo")).toInt();
                if (damageNo > 0) {
                    const Outcome gone = removeDamageVoucher(damageNo);
                    if (!gone.ok()) {
                        damageFailure = gone;
                        return false;
                    }
                }
                conn_.execute(QStringLiteral("DELETE FROM TransactionMaster WHERE Code = ? AND TransType = ?"),
                              {p.code, doc.type});
                conn_.execute(QStringLiteral("DELETE FROM TransactionDetail WHERE Code = ?"), {p.code});
            }
        }

        // The conversion factor, MRP and rates of every batch of the lines, in one query.
        struct Batch {
            QString product, batch;  // the codes as stored, trimmed
            int cf = 1;
            QVariant mrp, salesRate, salesRate2, ptr;
        };
        std::vector<Batch> batches;
        const auto takeBatches = [&](Recordset& rs) {
            const int pcode = rs.table().columnIndex(QStringLiteral("pcode")),
                      batchcode = rs.table().columnIndex(QStringLiteral("batchcode")),
                      cf = rs.table().columnIndex(QStringLiteral("cf")), mrp = rs.table().columnIndex(QStringLiteral("MRP")),
                      rate = rs.table().columnIndex(QStringLiteral("salesrate")),
                      rate2 = rs.table().columnIndex(QStringLiteral("salesrate2")),
                      ptr = rs.table().columnIndex(QStringLiteral("PTR"));
            batches.reserve(size_t(rs.recordCount()));
            for (; !rs.eof(); rs.moveNext()) {
                const int f = rs.value(cf).toInt();
                batches.push_back({rs.value(pcode).toString().trimmed(), rs.value(batchcode).toString().trimmed(), f > 0 ? f : 1, rs.value(mrp),
                                   rs.value(rate), rs.value(rate2), rs.value(ptr)});
            }
        };
        if (movesStock) {
            takeBatches(batchRows);
        } else {
            QStringList pairs;
            QVariantList params;
            for (const SalesDocument::Line& l : doc.lines) {
                pairs << QStringLiteral("(pcode = ? AND batchcode = ?)");
                params << l.productCode.trimmed() << l.batchCode.trimmed();
            }
            Recordset rs = conn_.openRecordset(
                QStringLiteral("SELECT pcode, batchcode, cf, MRP, salesrate, salesrate2, PTR FROM ProductBatch WHERE ") +
                    pairs.join(QStringLiteral(" OR ")),
                params);
            takeBatches(rs);
        }
        // Each line's batch as read (its codes as stored, trimmed; none when
        // not read) and whether it sells single units, found once.
        const auto codeOrder = [](const Batch& b, const QString& product, const QString& batch) {
            const int c = b.product.compare(product);
            return c != 0 ? c : b.batch.compare(batch);
        };
        std::sort(batches.begin(), batches.end(),
                  [&](const Batch& a, const Batch& b) { return codeOrder(a, b.product, b.batch) < 0; });
        struct LineBatch {
            const Batch* batch = nullptr;
            bool single = false;
        };
        std::vector<LineBatch> lineBatches;
        lineBatches.reserve(size_t(doc.lines.size()));
        for (const SalesDocument::Line& l : doc.lines) {
            const QString product = l.productCode.trimmed(), batch = l.batchCode.trimmed();
            const auto it = std::lower_bound(batches.begin(), batches.end(), 0, [&](const Batch& b, int) {
                return codeOrder(b, product, batch) < 0;
            });
            const bool found = it != batches.end() && codeOrder(*it, product, batch) == 0;
            lineBatches.push_back({found ? &*it : nullptr, isSinglePack(l.packing)});
        }
        // `l` is one of doc.lines.
        const auto lineBatch = [&](const SalesDocument::Line& l) -> const LineBatch& {
            return lineBatches[size_t(&l - doc.lines.constData())];
        };
        const auto batchOf = [&](const SalesDocument::Line& l) { return lineBatch(l).batch; };
        const auto single = [&](const SalesDocument::Line& l) { return lineBatch(l).single; };
        // A recalled line saved again unchanged moves and keeps the cf it was
        // saved with, so its stock taken back and moved again are the same units.
        auto cfOf = [&](const SalesDocument::Line& l) {
            if (l.recalled) return l.recalled->cf;
            if (single(l)) return 1;
            if (l.cf > 0) return l.cf;
            const Batch* b = batchOf(l);
            return b ? b->cf : 1;
        };
        // The batch's rates a line keeps beside it (its PTR in the line's unit):
        // a recalled line's as stored.
        auto keptRate = [&](const SalesDocument::Line& l, std::optional<Money> ChargedTaxes::*kept,
                            QVariant Batch::*now) -> std::optional<Money> {
            if (l.recalled) return (*l.recalled).*kept;
            const Batch* b = batchOf(l);
            if (!b || (b->*now).isNull()) return std::nullopt;
            const Money rate = Money::fromVariant(b->*now);
            return now == &Batch::ptr && single(l) ? rate / b->cf : rate;
        };

        if (movesStock) {
            // Every line's movement, and the running stock of its product and
            // batch, in one statement each.
            const bool sale = doc.type == QLatin1String("SI");
            QList<StockChange> moves;
            moves.reserve(doc.lines.size());
            for (const SalesDocument::Line& l : doc.lines)
                moves << StockChange{l.productCode.trimmed(), l.batchCode.trimmed(),
                                     baseQuantity(l.qty, cfOf(l), settings_.salesFree ? l.freeQty : Quantity())};
            const InventoryColumn column = sale ? InventoryColumn::Sales : InventoryColumn::SR;
            const QString sign = sale ? QStringLiteral("-") : QStringLiteral("+");
            if (!p.stockByWrites) {
                moveLinesStock(conn_, doc.date, doc.depotCode, column, moves, sign);
            } else if (const auto gone = lockAndMoveLinesStock(conn_, doc.date, doc.depotCode, column, moves, sign)) {
                // A batch read on file a moment ago, removed at another desk since.
                refusal = batchNotOnFileText(*gone, QStringLiteral("invoice"));
                return false;
            }
        }

        // The damaged lines leave stock again on the return's damage voucher.
        int damageNo = 0;
        if (doc.type == QLatin1String("SR")) {
            StockAdjustVoucher damage;
            damage.date = doc.date;
            damage.depot = doc.depotCode;
            damage.remarks = QStringLiteral("[Damage Entry Through SR - ") + QString::number(p.vno) +
                             QStringLiteral("]");
            for (const SalesDocument::Line& l : doc.lines)
                if (l.damaged)
                    damage.lines << StockAdjustLine{l.productCode.trimmed(), l.batchCode.trimmed(),
                                                    l.qty * cfOf(l), l.rate,
                                                    Money::fromRaw((settings_.salesFree ? l.freeQty : Quantity()).raw())};
            if (!damage.lines.isEmpty()) {
                // The damage voucher keeps the return's net amount, invoice and salesman.
                const RaisingDocument raisedBy{doc.grossTotal, doc.invoiceNo, doc.salesmanCode.trimmed()};
                const Outcome made = StockAdjustStore(conn_, stockAdjustType(StockAdjustKind::Damage))
                                         .save(damage, true, &damageNo, nullptr, Transaction::JoinCaller, &raisedBy);
                if (!made.ok()) {
                    damageFailure = made;
                    return false;
                }
            }
        }

        const bool invoice = doc.type == QLatin1String("SI");
        const QString salesLed = p.salesLed;
        // The older forms show no total-tax box: their master keeps the sum of
        // the lines' taxes, as the sales window's box holds it, so that every
        // register reading tottax (the value before tax as Amt less tottax)
        // reads their documents alike.
        Money totalTax = doc.totalTax;
        if (older) {
            totalTax = Money();
            for (const SalesDocument::Line& l : doc.lines) totalTax += l.tax;
        }
        // Sent: the lines are made while the server writes the master.
        sendStrict(
            conn_,
            QStringLiteral("INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, RegNo, RegYear, RefNo, "
                           "PName, DoctCode, LedCodeDr, LedCodeCr, Amt, CashDisc, Remarks, UserId, Repcode, dcode, "
                           "DueDays, AreaCode, ExRate, CurrencyCode, AddDiscount, FVNo, CompanyLed, tottax, vatforfree, "
                           "RetVno, RetAmt, CompDisc, CompContribution, DmgVNo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?)"),
            {p.code, doc.type, p.vno, doc.date, doc.regNo, doc.regYear,
             doc.form == SalesDocument::Form::OlderReturn ? doc.invoiceNo : leadingWholeNumber(doc.deliveryNoteNo),
             doc.patientName, doctor, invoice || estimationLines ? p.party : salesLed,
             invoice || estimationLines ? salesLed : p.party,
             (older ? doc.grossTotal : doc.netTotal).toSql(), doc.totalDiscount.toSql(), doc.remarks,
             settings_.userId, doc.salesmanCode.trimmed(), doc.depotCode,
             doc.dueDays >= 0 ? QVariant(doc.dueDays) : QVariant(), doc.areaCode, doc.exRate.toSql(),
             LedgerSql::textOrNull(doc.currencyCode), doc.addDiscount.toSql(), QString::number(leadingWholeNumber(doc.estimationNo)),
             older && doc.companyLedger.trimmed().isEmpty() ? QStringLiteral("0") : doc.companyLedger,
             totalTax.toSql(), doc.vatForFree.toSql(), older ? QVariant(doc.returnNo) : QVariant(),
             older ? QVariant(doc.returnAmount.toSql()) : QVariant(),
             older ? QVariant(doc.companyDiscount.toSql()) : QVariant(),
             older ? QVariant(doc.companyContribution.toSql()) : QVariant(), damageNo});

        RawBatch detail;
        detail.columns = int(std::size(kDetailNumberColumns));
        detail.cells.reserve(size_t(doc.lines.size()) * size_t(detail.columns));
        detail.bytes.reserve(doc.lines.size() * detail.columns * 6);
        DetailCells cell{detail};
        int slNo = 0;
        for (const SalesDocument::Line& l : doc.lines) {
            cell(p.code);
            cell(++slNo);
            cell(l.productCode.trimmed());
            cell(l.qty);
            cell(settings_.salesFree ? l.freeQty : Quantity());
            cell(l.batchCode.trimmed());
            cell(l.rate);
            cell(l.discPer);
            cell(l.discount);
            cell(l.amount);
            cell(l.tax);
            cell(l.tax1);
            cell(l.tax2);
            cell(l.tax3);
            cell(l.vatRate);
            cell(cfOf(l));
            cell(l.packing.trimmed());
            if (older) {
                // The cess of a recalled line that keeps one (a line the sales window saved); null otherwise.
                const bool cessKept = l.recalled && l.recalled->cessKept;
                // Taxed by the line's own percents: GST/CST is the first tax, AST the
                // third (its amount in astamt too), as the older purchase return keeps them.
                cell(l.mrp);
                cell(l.vatAmount);
                cell(QString());
                cell(cessKept ? std::optional<Money>(l.cessRate) : std::nullopt);
                cell(cessKept ? std::optional<Money>(l.cessAmount) : std::nullopt);
                if (l.rateId >= 0) cell(l.rateId);
                else cell.null();
                cell(l.salesRate);
                cell(keptRate(l, &ChargedTaxes::salesRate2, &Batch::salesRate2));
                cell(keptRate(l, &ChargedTaxes::ptr, &Batch::ptr));
                cell(l.astAmount);
            } else {
                // A pack line takes its batch's MRP, unless it is a recalled line
                // saved again unchanged: that keeps the MRP it was saved with.
                const Batch* batch = batchOf(l);
                cell(!l.recalled && !single(l) && batch ? Money::fromVariant(batch->mrp) : l.mrp);
                cell(l.vatAmount);
                cell(settings_.dosage ? l.dosageCode.trimmed() : QString());
                cell(l.cessRate);
                cell(l.cessAmount);
                cell.null();
                cell(keptRate(l, &ChargedTaxes::salesRate, &Batch::salesRate));
                cell(keptRate(l, &ChargedTaxes::salesRate2, &Batch::salesRate2));
                cell(keptRate(l, &ChargedTaxes::ptr, &Batch::ptr));
                cell(Money());
            }
            // The percents taxes 1 to 3 were charged at; null where the line has none kept.
            for (const std::optional<Money>& percent : l.taxPercent) cell(percent);
            cell(l.companyContribPercent);
            cell(l.companyDiscPercent);
        }
        const QString rowText = constantColumnsAsText(detail, kDetailNumberColumns);
        // Sent: the ledger lines are made while the server writes the lines.
        sendStrictBatch(conn_,
                        QStringLiteral("INSERT INTO TransactionDetail (Code, SlNo, PCode, Qty, FreeQty, BatchCode, Rate, "
                                       "Discper, Discamt, grsamt, taxamt, tax, tax2, ast, vat, cf, Packing, mrp, vatamt, "
                                       "DosCode, cess, cessamt, RateID, SalesRate, SalesRate2, PTR, astamt, tax1per, "
                                       "tax2per, tax3per, CompContribPer, CompDiscPer) VALUES ") +
                            rowText,
                        std::move(detail));

        if (books) {
            writeLines(p, doc);
        } else if (estimationLines) {
            writeEstimationLines(p, doc);
        }
        if (const auto setOff = ReturnSetOff::saveRefusal(conn_, doc, p.vno, isNew)) {
            refusal = *setOff;
            return false;
        }

        // The counter row was locked with the others; the largest number is an
        // indexed read that locks nothing.
        if (!isNew)
            executeStrict(conn_, QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = ?"),
                          {conn_.scalar(QStringLiteral("SELECT CAST(MAX(VNo) AS CHAR) FROM TransactionMaster "
                                                       "WHERE TransType = ?"),
                                        {doc.type}),
                           doc.type});
        return true;
    });
    if (cancelled) return Outcome::failure(alreadyCancelledText(), caption);
    if (refusal && !out.ok()) return Outcome::failure(*refusal, caption);
    if (damageFailure && !out.ok()) return failedWithReason(*damageFailure, saveFailedText(), caption);
    if (!out.ok()) return failedWithReason(out, saveFailedText());
    res.voucherNo = p.vno;
    res.code = p.code;
    if (result) *result = res;
    return out;
}

QString SalesSave::paymentModeWord(const QString& code) {
    const QString c = code.trimmed();
    if (c == QLatin1String("CA")) return QStringLiteral("Cash");
    if (c == QLatin1String("CC") || c == QLatin1String("CR")) return QStringLiteral("Credit Card");
    return QStringLiteral("Cheque");
}

QString SalesSave::cardTypeWord(const QString& code) {
    const QString c = code.trimmed();
    if (c == QLatin1String("AE") || c == QLatin1String("AM")) return QStringLiteral("American Express");
    if (c == QLatin1String("DI")) return QStringLiteral("Discover");
    if (c == QLatin1String("VC") || c == QLatin1String("VI")) return QStringLiteral("Visa");
    if (c == QLatin1String("MC") || c == QLatin1String("MA")) return QStringLiteral("Master Card");
    return {};
}

Outcome SalesSave::cancel(const QString& type, qint64 voucherNo, QStringList* productCodes, const Stored* recalled) {
    const QString caption = type == QLatin1String("SR")   ? QStringLiteral("Sales Return")
                            : type == QLatin1String("SI") ? QStringLiteral("Sales Invoice")
                                                          : QStringLiteral("Sales Estimation");
    bool already = false;
    bool changed = false;
    std::optional<QString> refusal;
    QStringList codes;
    const Outcome out = saveInTransaction(conn_, [&]() -> bool {
        already = changed = false;
        refusal.reset();
        codes.clear();
        // The type's counter row first: its turn, before the stored document's rows.
        lockCounters(conn_, {type});
        // Locked before anything else is read in the transaction.
        Recordset m = conn_.openRecordset(
            QStringLiteral("SELECT Code, TransDate, dcode, COALESCE(RefNo, 0) AS RefNo, Cancelled, "
                           "COALESCE(DmgVNo, 0) AS DmgVNo FROM TransactionMaster WHERE VNo = ? AND TransType = ? "
                           "ORDER BY Code LIMIT 1 FOR UPDATE"),
            {voucherNo, type});
        if (m.eof()) {
            changed = recalled != nullptr;
            return !changed;
        }
        if (m.value(QStringLiteral("Cancelled")).toInt() == 1) {
            already = true;
            return false;
        }
        // Only the document recalled is cancelled, not one that took its number.
        if (!recalledVoucherRefusal(conn_, type, int(voucherNo), recalled ? &recalled->stamp : nullptr, true,
                                    kAlsoStored)
                 .isEmpty()) {
            changed = true;
            return false;
        }
        if ((refusal = ReturnSetOff::cancelRefusal(conn_, type, voucherNo))) return false;
        const bool books = type == QLatin1String("SI") || type == QLatin1String("SR");
        {
            SalesDocument gone;
            gone.type = type;
            gone.voucherNo = voucherNo;
            Posting none;
            lockRowsInOrder(none, gone, false, m.value(QStringLiteral("Code")).toInt(),
                            books && !storedFromNote(type, m.value(QStringLiteral("RefNo"))), false);
        }
        if (books && !storedFromNote(type, m.value(QStringLiteral("RefNo")))) {
            const int code = m.value(QStringLiteral("Code")).toInt();
            const QVariant d = m.value(QStringLiteral("dcode"));
            Recordset lines = conn_.openRecordset(
                QStringLiteral("SELECT DISTINCT PCode FROM TransactionDetail WHERE Code = ?"), {code});
            for (; !lines.eof(); lines.moveNext()) codes << lines.text(QStringLiteral("PCode")).trimmed();
            takeBackStock(type, code, m.value(QStringLiteral("TransDate")).toDate(),
                          d.isNull() ? gDefaultDepot : qint16(d.toInt()));
        }
        // The damage voucher a return raised is undone with it.
        const int damageNo = m.value(QStringLiteral("DmgVNo")).toInt();
        if (damageNo > 0 && !removeDamageVoucher(damageNo).ok()) return false;
        // The cancelled return names no damage voucher any more: its number may
        // be given again to a later return's.
        executeStrict(conn_,
                      QStringLiteral("UPDATE TransactionMaster SET Cancelled = 1%1 WHERE VNo = ? AND TransType = ?")
                          .arg(damageNo > 0 ? QStringLiteral(", DmgVNo = 0") : QString()),
                      {voucherNo, type});
        removeLedgerLines(type, voucherNo);
        removePayments(type, voucherNo);
        return true;
    });
    if (already) return Outcome::failure(alreadyCancelledText(), caption);
    if (refusal && !out.ok()) return Outcome::failure(*refusal, caption);
    if (changed && !out.ok()) return Outcome::failure(voucherChangedDeleteText(int(voucherNo)), caption);
    // An estimation's failure is told in its own words, without an icon.
    if (!out.ok() && type == QLatin1String("PS"))
        return failedWithReason(out, QStringLiteral("Data Deletion failed..."), QStringLiteral("Failed"), MsgBox::NoIcon);
    if (!out.ok()) return failedWithReason(out, QStringLiteral("Data Deletion failed"), caption);
    if (productCodes) *productCodes = codes;
    return out;
}

std::optional<SalesSave::Stored> SalesSave::recall(const QString& type, qint64 voucherNo) const {
    Recordset m = conn_.openRecordset(
        QStringLiteral("SELECT Code, TransDate, RegNo, FVNo, RefNo, PName, dcode, Repcode, LedCodeDr, LedCodeCr, "
                       "DoctCode, AreaCode, Remarks, DueDays, Amt, CashDisc, AddDiscount, tottax, vatforfree, "
                       "CompanyLed, CurrencyCode, ExRate, Cancelled, RegYear, RetVno, RetAmt, CompDisc, CompContribution, "
                       "COALESCE(DmgVNo, 0) AS DmgVNo, "
                       "(SELECT COALESCE(SUM(COALESCE(CrAmt, 0)) - "
                       "SUM(COALESCE(DbAmt, 0)), 0) FROM GeneralLedger WHERE VType = ? AND VNo = ? AND LedCode = 'RO') "
                       "AS rndof FROM TransactionMaster WHERE VNo = ? AND TransType = ? ORDER BY Code LIMIT 1"),
        {type, voucherNo, voucherNo, type});
    if (m.eof()) return std::nullopt;
    Stored s;
    s.code = m.value(QStringLiteral("Code")).toInt();
    s.date = m.value(QStringLiteral("TransDate")).toDate();
    s.regNo = m.text(QStringLiteral("RegNo"));
    s.estimationNo = m.text(QStringLiteral("FVNo"));
    s.deliveryNoteNo = m.text(QStringLiteral("RefNo"));
    s.patientName = m.text(QStringLiteral("PName"));
    s.depot = m.value(QStringLiteral("dcode"));
    s.salesmanCode = m.text(QStringLiteral("Repcode")).trimmed();
    // The older forms write the company figures, which the sales window
    // leaves null; the older estimation keeps the party as the debit side.
    s.olderForm = !m.value(QStringLiteral("CompContribution")).isNull();
    const bool partyDebit = type == QLatin1String("SI") || (type == QLatin1String("PS") && s.olderForm);
    s.partyCode = m.text(partyDebit ? QStringLiteral("LedCodeDr") : QStringLiteral("LedCodeCr")).trimmed();
    s.doctorCode = m.text(QStringLiteral("DoctCode")).trimmed();
    s.areaCode = m.text(QStringLiteral("AreaCode")).trimmed();
    s.remarks = m.text(QStringLiteral("Remarks"));
    s.dueDays = m.value(QStringLiteral("DueDays"));
    s.netTotal = m.money(QStringLiteral("Amt"));
    s.totalDiscount = m.money(QStringLiteral("CashDisc"));
    s.addDiscount = m.money(QStringLiteral("AddDiscount"));
    s.totalTax = m.money(QStringLiteral("tottax"));
    s.vatForFree = m.money(QStringLiteral("vatforfree"));
    s.companyLedger = m.text(QStringLiteral("CompanyLed")).trimmed();
    s.currencyCode = m.text(QStringLiteral("CurrencyCode"));
    s.exRate = m.money(QStringLiteral("ExRate"));
    s.cancelled = m.value(QStringLiteral("Cancelled")).toInt() == 1;
    s.roundOff = m.money(QStringLiteral("rndof"));
    s.salesAccount = m.text(partyDebit ? QStringLiteral("LedCodeCr") : QStringLiteral("LedCodeDr")).trimmed();
    s.regYear = m.value(QStringLiteral("RegYear")).toInt();
    s.returnNo = m.value(QStringLiteral("RetVno")).toLongLong();
    s.returnAmount = m.money(QStringLiteral("RetAmt"));
    s.companyDiscount = m.money(QStringLiteral("CompDisc"));
    s.companyContribution = m.money(QStringLiteral("CompContribution"));
    s.damageNo = m.value(QStringLiteral("DmgVNo")).toLongLong();

    Recordset d = conn_.openRecordset(
        QStringLiteral("SELECT d.SlNo, d.PCode, p.pName, d.BatchCode, d.Qty, d.FreeQty, d.Packing, d.Rate, d.mrp, "
                       "d.grsamt, d.DosCode, d.astamt, d.RateID, d.CompContribPer, d.CompDiscPer, ") +
            ChargedTaxes::columns(QStringLiteral("d")) +
            QStringLiteral(" FROM TransactionDetail d LEFT JOIN Product p ON p.pCode = d.PCode WHERE d.Code = ? "
                           "ORDER BY d.SlNo"),
        {s.code});
    for (; !d.eof(); d.moveNext()) {
        StoredLine l;
        l.read(d);
        l.dosageCode = d.text(QStringLiteral("DosCode"));
        l.discPer = d.money(QStringLiteral("Discper"));
        l.vatPercent = d.money(QStringLiteral("vat"));
        l.astAmount = d.money(QStringLiteral("astamt"));
        l.vatAmount = d.money(QStringLiteral("vatamt"));
        if (!d.value(QStringLiteral("SalesRate")).isNull()) l.salesRate = d.money(QStringLiteral("SalesRate"));
        const QVariant rateId = d.value(QStringLiteral("RateID"));
        l.rateId = rateId.isNull() ? -1 : rateId.toInt();
        l.cf = d.value(QStringLiteral("cf")).isNull() ? 1 : d.value(QStringLiteral("cf")).toInt();
        if (!d.value(QStringLiteral("CompContribPer")).isNull())
            l.companyContribPercent = d.money(QStringLiteral("CompContribPer"));
        if (!d.value(QStringLiteral("CompDiscPer")).isNull())
            l.companyDiscPercent = d.money(QStringLiteral("CompDiscPer"));
        s.lines << l;
    }
    {
        // An add/less line is flagged (1, or -1 in an estimation), never on the party.
        Recordset a = conn_.openRecordset(
            QStringLiteral("SELECT g.LedCode, l.LedName, g.DbAmt, g.CrAmt FROM GeneralLedger g LEFT JOIN AccountLedger "
                           "l ON l.LedCode = g.LedCode WHERE g.VType = ? AND g.VNo = ? AND g.blnAdjust <> 0 "
                           "AND g.LedCode <> ? ORDER BY g.SlNo"),
            {type, voucherNo, s.partyCode});
        for (; !a.eof(); a.moveNext()) {
            StoredAdjustment adj;
            const bool credit = a.value(QStringLiteral("DbAmt")).isNull();
            adj.add = (type == QLatin1String("SR")) != credit;
            adj.ledgerCode = a.text(QStringLiteral("LedCode")).trimmed();
            adj.ledgerName = a.text(QStringLiteral("LedName"));
            adj.amount = a.money(credit ? QStringLiteral("CrAmt") : QStringLiteral("DbAmt"));
            s.adjustments << adj;
        }
    }
    Recordset p = conn_.openRecordset(
        QStringLiteral("SELECT y.Mode, y.CCNo, y.CardType, y.Bank, l.LedName, y.ExpDate, y.Verification, y.Amount "
                       "FROM Payments y "
                       "LEFT JOIN AccountLedger l ON l.LedCode = y.Bank WHERE y.VType = ? AND y.VNo = ?"),
        {type, voucherNo});
    for (; !p.eof(); p.moveNext()) {
        StoredPayment pay;
        pay.mode = paymentModeWord(p.text(QStringLiteral("Mode")));
        pay.number = p.text(QStringLiteral("CCNo"));
        pay.cardType = cardTypeWord(p.text(QStringLiteral("CardType")));
        pay.bankName = p.text(QStringLiteral("LedName"));
        pay.bankCode = p.text(QStringLiteral("Bank")).trimmed();
        pay.expiry = p.value(QStringLiteral("ExpDate")).toDate();
        pay.verification = p.text(QStringLiteral("Verification"));
        pay.amount = p.money(QStringLiteral("Amount"));
        s.payments << pay;
    }
    s.stamp = storedVoucherStamp(conn_, type, int(voucherNo), kAlsoStored);
    return s;
}
