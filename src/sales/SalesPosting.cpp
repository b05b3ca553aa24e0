// The ledger lines a sales save posts, with an invoice's receipts, cheque
// records and payment rows: the sales window's plan, the older invoice's and
// the older estimation's.

#include "sales/SalesPosting.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/Recordset.h"
#include "core/db/StrictStatements.h"

namespace {

const QDate kNoExpiry(9999, 1, 1);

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

}  // namespace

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
    const Money adjustTotal = doc.adjustmentsTotal();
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
    const Money adjustTotal = doc.adjustmentsTotal();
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
