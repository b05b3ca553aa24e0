#include "masters/LedgerStore.h"

#include "core/books/CodeCounters.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/OpeningBalanceRows.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"
#include "core/state/ProgramState.h"
#include "masters/AccountChart.h"
#include "masters/SaveRefusal.h"
#include "platform/MsgBox.h"

#include <QStringList>
#include <QVariant>

namespace LedgerStore {

namespace {

const QString kTitle = AccountChart::kTitle;
const QString& kOpening = OpeningBalanceRows::kParticulars;
const QString kImproper = QStringLiteral("Can't Save. Improper input...");

// The settings rows that name a ledger as a default of the voucher windows.
const QString kLedgerDefaults = QStringLiteral(
    "('Cash', 'Bank', 'Sales', 'SalesReturn', 'PurchaseReturn', 'DepotIssue', 'DepotReceipt', 'DepositIssue', "
    "'DepositReceipt')");

bool isLetter(QChar c) {
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'));
}

Money signedBill(const OpeningBill& b) {
    return b.side.trimmed().toUpper() == QLatin1String("CR") ? -b.amount : b.amount;
}

// The ledger's text columns with the member each fills: the save writes them
// and the read fills the page from this one list.
struct TextColumn {
    const char* column;
    QString Ledger::*member;
};
const TextColumn kTextColumns[] = {
    {"Address", &Ledger::address}, {"City", &Ledger::city},       {"PinCode", &Ledger::pinCode},
    {"Cperson", &Ledger::cperson}, {"PhoneNo", &Ledger::phoneNo}, {"FaxNo", &Ledger::faxNo},
    {"CellPhone", &Ledger::cellPhone}, {"Email", &Ledger::email}, {"KGST", &Ledger::kgst},
    {"CST", &Ledger::cst},         {"VATno", &Ledger::vatNo},     {"DLNO", &Ledger::dlno},
    {"DLNO2", &Ledger::dlno2}};

// The text columns in their order, each as `prefix` + name + `suffix`, joined by ", ".
QString textColumnList(const QString& prefix, const QString& suffix) {
    QStringList names;
    for (const TextColumn& c : kTextColumns) names << prefix + QLatin1String(c.column) + suffix;
    return names.join(QStringLiteral(", "));
}

// A refusal inside the ledger's save (SaveRefusal.h), under the ledger's title
// unless it names its own.
using Refusal = SaveRefusal<Outcome>;

// The ledger's opening bills replaced by `bills`. A bill stored again unchanged
// keeps what receipts and payments have settled of it, and its due days; a
// partly settled bill cannot be dropped.
bool replaceBills(Connection& conn, const QString& code, const QList<OpeningBill>& bills, Refusal& refusal) {
    struct Stored {
        OpeningBill bill;
        Money settled;
        QVariant dueDays;
        bool used = false;
    };
    QList<Stored> stored;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT VDate, Vno, VType, CrDr, Amount, Balance, DueDays FROM LedBalanceDet WHERE "
                            "LedCode = ? ORDER BY SlNo FOR UPDATE"),
             {code});
         !rs.eof(); rs.moveNext()) {
        Stored s;
        s.bill.date = rs.value(0).toDate();
        s.bill.vno = rs.text(QStringLiteral("Vno"));
        s.bill.vtype = rs.text(QStringLiteral("VType"));
        s.bill.side = rs.text(QStringLiteral("CrDr"));
        s.bill.amount = rs.money(QStringLiteral("Amount"));
        s.settled = signedBill(s.bill) - rs.money(QStringLiteral("Balance"));
        s.dueDays = rs.value(QStringLiteral("DueDays"));
        stored.append(s);
    }
    auto same = [](const OpeningBill& a, const OpeningBill& b) {
        return a.date == b.date && a.vno.trimmed().compare(b.vno.trimmed(), Qt::CaseInsensitive) == 0 &&
               a.vtype.trimmed().compare(b.vtype.trimmed(), Qt::CaseInsensitive) == 0 &&
               a.side.trimmed().compare(b.side.trimmed(), Qt::CaseInsensitive) == 0 && a.amount == b.amount;
    };
    QList<Money> balances;
    QVariantList dueDays;
    for (const OpeningBill& b : bills) {
        Money balance = signedBill(b);
        QVariant days(QMetaType::fromType<int>());
        for (Stored& s : stored)
            if (!s.used && same(s.bill, b)) {
                s.used = true;
                balance -= s.settled;
                days = s.dueDays;
                break;
            }
        balances.append(balance);
        dueDays.append(days);
    }
    for (const Stored& s : stored)
        if (!s.used && !s.settled.isZero()) {
            return refusal(QStringLiteral("The bill %1 (%2) has been settled in part and cannot be dropped.")
                               .arg(s.bill.vno, s.bill.vtype));
        }
    conn.execute(QStringLiteral("DELETE FROM LedBalanceDet WHERE LedCode = ?"), {code});
    const QVariant top = conn.scalar(QStringLiteral("SELECT MAX(LedBalanceCode) FROM LedBalanceDet FOR UPDATE"));
    qint64 next = top.isNull() ? 1 : top.toLongLong() + 1;
    int slNo = 0;
    for (int i = 0; i < bills.size(); ++i) {
        const OpeningBill& b = bills[i];
        conn.execute(QStringLiteral("INSERT INTO LedBalanceDet (LedBalanceCode, LedCode, SlNo, Vno, VType, CrDr, "
                                    "Amount, VDate, Balance, DueDays) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                     {next++, code, ++slNo, b.vno, b.vtype, b.side, b.amount.toSql(), b.date, balances[i].toSql(),
                      dueDays[i]});
    }
    return true;
}

// Takes the next "JP" number for a new opening row and moves the counter when
// it stands just below it.
bool takeJournalNo(Connection& conn, qint64& n, Refusal& refusal) {
    const std::optional<qint64> next = GetjournalVNo(conn);
    if (!next)
        return refusal(
            Outcome::failure(QStringLiteral("The opening-balance journal counter \"JP\" is missing."), fnAppTitle()));
    n = *next;
    conn.execute(QStringLiteral("UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'JP' AND "
                                "TRIM(ParamValue) = ?"),
                 {QString::number(n), QString::number(n - 1)});
    return true;
}

// The opening row under the next "JP" number. The ledger's balance is not moved
// here: a new ledger's insert holds it already, and an edit moves it by the
// change of the row. A new ledger's row keeps 0 on the side without the amount,
// a row an edit inserts NULL.
bool insertOpeningRow(Connection& conn, const SaveRequest& r, const QString& code, Money amount, bool debit,
                      LedgerLines::OtherSide otherSide, Refusal& refusal) {
    qint64 n = 0;
    if (!takeJournalNo(conn, n, refusal)) return false;
    LedgerLines row({QStringLiteral("Narration")}, false, otherSide);
    OpeningBalanceRows::add(row, 1, r.openingDate, n, code, debit ? amount : -amount, {QStringLiteral("")}, false);
    row.write(conn);
    return true;
}

// The opening row of an edited ledger and its running balance.
bool postEditedOpening(Connection& conn, const SaveRequest& r, const QString& code, Refusal& refusal) {
    const Money debit = r.debit.value_or(Money());
    const Money credit = r.credit.value_or(Money());
    const bool typed = debit.isPositive() || credit.isPositive();
    Recordset found = conn.openRecordset(
        QStringLiteral("SELECT VType, VNo, DbAmt, CrAmt FROM GeneralLedger WHERE LedCode = ? AND Particulars = ? "
                       "ORDER BY VDate, VNo LIMIT 1 FOR UPDATE"),
        {code, kOpening});
    Money before;
    Money after;
    if (found.eof()) {
        if (typed) {
            // As a row found below: the credit when one is typed, else the debit.
            const bool onCredit = !credit.isZero();
            if (!insertOpeningRow(conn, r, code, onCredit ? credit : debit, !onCredit, LedgerLines::OtherSide::Null,
                                  refusal))
                return false;
            after = onCredit ? -credit : debit;
        }
    } else {
        before = found.money(QStringLiteral("DbAmt")) - found.money(QStringLiteral("CrAmt"));
        const QVariantList key{code, kOpening, found.value(0), found.value(1)};
        const QString where =
            QStringLiteral(" WHERE LedCode = ? AND Particulars = ? AND VType = ? AND VNo = ? ORDER BY VDate LIMIT 1");
        if (!typed) {
            conn.execute(QStringLiteral("DELETE FROM GeneralLedger") + where, key);
        } else {
            const bool onCredit = !credit.isZero();
            QVariantList params{onCredit ? QVariant() : debit.toSql(), onCredit ? credit.toSql() : QVariant(),
                                r.openingDate};
            params += key;
            conn.execute(QStringLiteral("UPDATE GeneralLedger SET DbAmt = ?, CrAmt = ?, VDate = ?") + where, params);
            after = onCredit ? -credit : debit;
        }
    }
    const Money move = after - before;
    if (!move.isZero()) {
        const Outcome moved = sbUpdateLedBalance(conn, move.abs(), code,
                                                 move.isNegative() ? QStringLiteral("-") : QStringLiteral("+"));
        if (!moved) return refusal(moved.message());
    }
    return true;
}

}  // namespace

int fnCheckMail(const QString& address) {
    const QString s = address.trimmed();
    if (s.isEmpty()) return 0;
    if (!isLetter(s.front())) return 1;
    if (!isLetter(s.back()) && !(s.back() >= QLatin1Char('0') && s.back() <= QLatin1Char('9'))) return 2;
    const qsizetype at = s.indexOf(QLatin1Char('@'));
    if (at < 0) return 3;
    if (s.indexOf(QLatin1Char('@'), at + 1) >= 0) return 4;
    if (s.contains(QLatin1String("@."))) return 5;
    if (s.contains(QLatin1String(".@"))) return 6;
    if (s.indexOf(QLatin1Char('.'), at + 2) < 0) return 7;
    if (s.contains(QLatin1String(".."))) return 8;
    return 0;
}

QString mailMessage(int rule) {
    static const char* const kMessages[] = {
        "Begining letter must be an alphabet",   "Ending Letter Must be Alphabets or Numbers",
        " '@' is Needed",                        " Only one '@' is allowed",
        " '@' and dot cannot be adjacent",       " Dot and '@' cannot be adjacent",
        " After '@', dot is needed",             " Concecutive dots are not allowed"};
    return rule >= 1 && rule <= 8 ? QString::fromLatin1(kMessages[rule - 1]) : QString();
}

Outcome checkLedger(Connection& conn, const SaveRequest& r, Field* field) {
    auto refuse = [field](Field f, const QString& text, const QString& title = kTitle, int icon = MsgBox::Information) {
        if (field) *field = f;
        return Outcome::failure(text, title, icon);
    };
    if (field) *field = Field::None;
    if (const int rule = fnCheckMail(r.ledger.email)) return refuse(Field::Email, mailMessage(rule));
    const QString name = r.ledger.name.trimmed();
    if (r.ledger.code.trimmed().isEmpty() || name.isEmpty() || r.ledger.head < 0)
        return refuse(Field::None, kImproper);
    const QString lower = r.ledger.name.toLower();
    if (lower == QLatin1String("closing stock") || lower == QLatin1String("closingstock"))
        return refuse(Field::Name, QStringLiteral("Reserved ledger name can't assign. Try anothe name."));
    if (r.openingDate.isValid() && r.openingDate > r.today)
        return refuse(Field::Date, QStringLiteral("System date should be within the current financial periode ...!"),
                      fnAppTitle(), MsgBox::NoIcon);
    if (!r.restricted && AccountChart::isClosedHead(r.ledger.head)) {
        const QString head =
            conn.scalar(QStringLiteral("SELECT HeadName FROM AccountHead WHERE HeadCode = ?"), {r.ledger.head})
                .toString();
        return refuse(Field::None, QStringLiteral("Can not create Group\\Ledger under ") + head);
    }
    const QVariant clash = conn.scalar(
        QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1"), {name});
    if (!clash.isNull()) {
        if (!r.isEdit) return refuse(Field::Name, QStringLiteral("Ledger ") + name + QStringLiteral("  already exists"));
        if (clash.toString().compare(r.ledger.code.trimmed(), Qt::CaseInsensitive) != 0)
            return refuse(Field::Name,
                          QStringLiteral("A ledger with ") + name + QStringLiteral("   already exists..."));
    }
    return Outcome::done();
}

Outcome saveLedger(Connection& conn, const SaveRequest& r, QString* savedCode, Field* field) {
    if (Outcome checked = checkLedger(conn, r, field); !checked) return checked;
    const Ledger& l = r.ledger;
    QString code = l.code.trimmed();
    const QString name = l.name.trimmed();
    Refusal refusal{kTitle};
    Outcome out = refusal.inTransaction(conn, [&]() -> bool {
        qint16 head = l.head;
        if (r.isEdit) {
            Recordset row = conn.openRecordset(
                QStringLiteral("SELECT LedCode, HeadCode FROM AccountLedger WHERE LedCode = ? FOR UPDATE"), {code});
            if (row.eof()) return refusal(QStringLiteral("Unable to locate the record..."));
            code = row.text(QStringLiteral("LedCode"));
            if (r.restricted) head = qint16(row.value(1).toInt());
        } else {
            // The code is fixed here, under a lock on the ledgers, whatever the box proposed.
            code = takeNextLedCode(conn);
        }
        if (r.bills && !replaceBills(conn, code, *r.bills, refusal)) return false;

        QVariantList texts;
        for (const TextColumn& c : kTextColumns) texts << (l.*c.member).trimmed();
        const QString textColumns = textColumnList(QString(), QStringLiteral(" = ?"));
        if (!r.isEdit) {
            const Money opening = r.debit && !r.debit->isZero() ? *r.debit
                                  : r.credit                     ? -*r.credit
                                                                 : Money();
            QVariantList params{code, name, head};
            params += texts;
            params += QVariantList{(r.merchantVisible && l.flag) ? 1 : 0, l.crlimit.toSql(), opening.toSql()};
            conn.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode, ") +
                             textColumnList(QString(), QString()) +
                             QStringLiteral(", FLAG, crlimit, Balance) "
                                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         params);
        } else if (r.restricted) {
            QVariantList params{name};
            params += texts;
            params += QVariantList{l.crlimit.toSql(), code};
            conn.execute(QStringLiteral("UPDATE AccountLedger SET LedName = ?, ") + textColumns +
                             QStringLiteral(", crlimit = ? WHERE LedCode = ?"),
                         params);
        } else {
            QVariantList params{name, head};
            params += texts;
            params += QVariantList{l.crlimit.toSql(), l.flag ? 1 : 0, code};
            conn.execute(QStringLiteral("UPDATE AccountLedger SET LedName = ?, HeadCode = ?, ") + textColumns +
                             QStringLiteral(", crlimit = ?, FLAG = ? WHERE LedCode = ?"),
                         params);
        }

        // A depot's ledger and a supplier's ledger carry the depot's and the supplier's name.
        if (head == 58) {
            if (r.isEdit) {
                conn.execute(QStringLiteral("UPDATE Depot SET DName = ? WHERE LedCode = ?"), {name, code});
            } else {
                const int exists = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM Depot WHERE LedCode = ? AND "
                                                              "DName = ?"),
                                               {code, name})
                                       .toInt();
                if (exists == 0) {
                    const QVariant top = conn.scalar(QStringLiteral("SELECT MAX(DCode) FROM Depot FOR UPDATE"));
                    const int dcode = top.isNull() ? 1 : top.toInt() + 1;
                    conn.execute(QStringLiteral("INSERT INTO Depot (DCode, LedCode, DName) VALUES (?, ?, ?)"),
                                 {dcode, code, name});
                }
            }
        }
        conn.execute(QStringLiteral("UPDATE distributor SET DistName = ? WHERE LedCode = ?"), {name, code});

        // The opening-balance journal row.
        if (!r.isEdit) {
            const Money debit = r.debit.value_or(Money());
            const Money credit = r.credit.value_or(Money());
            if (debit.isPositive() || credit.isPositive()) {
                // The side without the amount keeps 0.
                const bool onDebit = debit.isPositive();
                if (!insertOpeningRow(conn, r, code, onDebit ? debit : credit, onDebit, LedgerLines::OtherSide::Zero,
                                      refusal))
                    return false;
            }
        } else if (!postEditedOpening(conn, r, code, refusal)) {
            return false;
        }
        return true;
    });
    out = refusal.orSaved(std::move(out));
    if (out && savedCode) *savedCode = code;
    return out;
}

std::optional<Shown> readLedger(Connection& conn, const QString& code) {
    Recordset rs = conn.openRecordset(
        QStringLiteral("SELECT L.LedCode, L.LedName, L.HeadCode, L.crlimit, H.HeadName, L.BuiltIn, L.FLAG, ") +
            textColumnList(QStringLiteral("L."), QString()) +
            QStringLiteral(" FROM AccountLedger L LEFT JOIN AccountHead H ON L.HeadCode = H.HeadCode "
                           "WHERE L.LedCode = ?"),
        {code.trimmed()});
    if (rs.eof()) return std::nullopt;
    Shown s;
    auto t = [&rs](const char* c) { return rs.text(QString::fromLatin1(c)).trimmed(); };
    s.ledger.code = t("LedCode");
    s.ledger.name = t("LedName");
    s.ledger.head = qint16(rs.value(QStringLiteral("HeadCode")).toInt());
    s.ledger.crlimit = rs.money(QStringLiteral("crlimit"));
    s.headName = t("HeadName");
    for (const TextColumn& c : kTextColumns) s.ledger.*c.member = t(c.column);
    s.ledger.flag = rs.value(QStringLiteral("FLAG")).toInt() != 0;
    s.builtIn = rs.value(QStringLiteral("BuiltIn")).toInt() != 0;

    Recordset op = conn.openRecordset(
        QStringLiteral("SELECT VDate, DbAmt, CrAmt FROM GeneralLedger WHERE LedCode = ? AND Particulars = ? "
                       "ORDER BY VDate, VNo"),
        {s.ledger.code, kOpening});
    if (!op.eof()) {
        s.hasOpening = true;
        s.openingDate = op.value(0).toDate();
        for (; !op.eof(); op.moveNext())
            s.openingNet += op.money(QStringLiteral("DbAmt")) - op.money(QStringLiteral("CrAmt"));
    }
    return s;
}

bool fnIsPartyLedger(Connection& conn, const QString& code) {
    const QString c = code.trimmed();
    return conn.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM distributor WHERE LedCode = ?) + "
                                      "(SELECT COUNT(*) FROM Depot WHERE LedCode = ?) + "
                                      "(SELECT COUNT(*) FROM Insurance WHERE AccountCode = ?)"),
                       {c, c, c})
               .toInt() > 0;
}

const LedgerNamer kLedgerNamers[kLedgerNamerCount] = {
    {"GeneralLedger", "LedCode"},        {"TransactionMaster", "LedCodeDr"}, {"TransactionMaster", "LedCodeCr"},
    {"TransactionMaster", "CompanyLed"}, {"Depot", "LedCode"},               {"distributor", "LedCode"},
    {"Insurance", "AccountCode"},        {"PDCheques", "BankAccount"},       {"PDChequeDetail", "LedCode"},
    {"chequesrcvd", "bankledcode"},      {"chequesrcvd", "partyledcode"},    {"BudgetDet", "LedCode"},
    {"bufferheader", "LedCodeDr"},       {"bufferheader", "LedCodeCr"},      {"bufferledger", "LedCode"},
    {"onhold_bi", "LedCodeDr"},          {"onhold_bi", "LedCodeCr"},
};

bool namedAnywhere(Connection& conn, const QString& code, const char* owner) {
    const QString k = code.trimmed();
    QStringList parts{QStringLiteral("SELECT 1 FROM ParamList WHERE ParamType = 4 AND ParamName IN ") + kLedgerDefaults +
                      QStringLiteral(" AND TRIM(ParamValue) = ?")};
    QVariantList params{k};
    for (const LedgerNamer& n : kLedgerNamers) {
        if (owner && qstricmp(owner, n.table) == 0) continue;
        parts << QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?")
                     .arg(Connection::quoteIdentifier(QString::fromLatin1(n.table)),
                          Connection::quoteIdentifier(QString::fromLatin1(n.column)));
        params << k;
    }
    return !conn
                .scalar(QStringLiteral("SELECT 1 FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
                            QStringLiteral(") named LIMIT 1"),
                        params)
                .isNull();
}

QString deleteRefusal(Connection& conn, const QString& code) {
    return namedAnywhere(conn, code) ? QStringLiteral("Account with reference cannot be edited/ deleted") : QString();
}

Outcome deleteLedger(Connection& conn, const QString& code) {
    const QString k = code.trimmed();
    Refusal refuse{kTitle};
    Outcome out = refuse.inTransaction(conn, [&]() -> bool {
        conn.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedCode = ? FOR UPDATE"), {k});
        if (const QString why = deleteRefusal(conn, k); !why.isEmpty()) return refuse(why);
        changeRecalled(conn, QStringLiteral("DELETE FROM AccountLedger WHERE LedCode = ?"), {k},
                       QStringLiteral("deletion  cancelled..."));
        conn.execute(QStringLiteral("DELETE FROM LedBalanceDet WHERE LedCode = ?"), {k});
        return true;
    });
    return refuse.orSaved(std::move(out));
}

QString getLedgerCode(Connection& conn, const QString& name) {
    return conn.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = ? ORDER BY LedCode LIMIT 1"),
                       {name})
        .toString();
}

QList<OpeningBill> GetBalanceDet(Connection& conn, const QString& code) {
    QList<OpeningBill> out;
    for (Recordset rs = conn.openRecordset(
             QStringLiteral("SELECT VDate, Vno, VType, CrDr, Amount, Balance FROM LedBalanceDet WHERE LedCode = ? "
                            "ORDER BY SlNo"),
             {code.trimmed()});
         !rs.eof(); rs.moveNext()) {
        OpeningBill b;
        b.date = rs.value(0).toDate();
        b.vno = rs.text(QStringLiteral("Vno"));
        b.vtype = rs.text(QStringLiteral("VType"));
        b.side = rs.text(QStringLiteral("CrDr"));
        b.amount = rs.money(QStringLiteral("Amount"));
        b.balance = rs.money(QStringLiteral("Balance"));
        out.append(b);
    }
    return out;
}

std::optional<qint64> GetjournalVNo(Connection& conn) {
    const QString lock = conn.inTransaction() ? QStringLiteral(" FOR UPDATE") : QString();
    Recordset counter = conn.openRecordset(
        QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'JP'") + lock);
    if (counter.eof()) return std::nullopt;
    const qint64 n = qint64(Money::fromLeadingNumber(counter.text(QStringLiteral("ParamValue"))).toDouble());
    // Inside a save the numbers in use are read as they stand now, not as the
    // transaction first saw them.
    const QString latest = conn.inTransaction() ? QStringLiteral(" LOCK IN SHARE MODE") : QString();
    const int taken = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM GeneralLedger WHERE VType = 'JP' AND VNo = ?") +
                                      latest,
                                  {n + 1})
                          .toInt();
    if (taken == 0) return n + 1;
    return conn.scalar(QStringLiteral("SELECT MAX(VNo) FROM GeneralLedger WHERE VType = 'JP'") + latest).toLongLong() +
           1;
}

bool limitBroken(Connection& conn, const QString& code, Money limit) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT Balance FROM AccountLedger WHERE LedCode = ?"),
                                      {code.trimmed()});
    if (rs.eof()) return false;
    const Money balance = rs.money(QStringLiteral("Balance"));
    if (limit.isPositive()) return balance > limit;
    if (limit.isNegative()) return balance < limit;
    return false;
}

}  // namespace LedgerStore
