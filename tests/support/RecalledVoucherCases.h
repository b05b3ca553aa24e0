#pragma once

#include "TableChecksums.h"

#include "core/books/VoucherChecks.h"
#include "core/db/Connection.h"
#include "core/db/Outcome.h"
#include "core/db/Recordset.h"
#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

// Two desks at one kind of voucher: desk A recalls voucher 1, another desk
// meanwhile deletes it, saves a new one that takes its number (and its freed
// Code), or saves it again; then A re-saves or deletes what it recalled. A's
// re-save or deletion goes ahead only while the stored voucher is still the one
// A recalled, and a refusal leaves every stored row, stock and balance as the
// other desk left them.
template <class Stored>
struct RecalledVoucherDesks {
    std::function<void()> reset;  // no voucher of the kind, its counter at 0
    // Saves a new voucher: 0 desk A's, 1 the other desk's. Gives its number.
    std::function<int(int variant)> saveNew;
    std::function<std::optional<Stored>()> recall;  // voucher 1
    // Re-saves voucher 1 (variant 1: the other desk's edit, 2: A's edit) over `recalled`.
    std::function<Outcome(int variant, const Stored* recalled)> resave;
    std::function<Outcome(const Stored* recalled)> remove;  // voucher 1
    std::function<void()> renameElsewhere;  // renames what the voucher's lines name, in their own tables
};

// saveNew for a store whose save(voucher, true, &number) gives the number:
// `save` is called with the variant and the number to fill.
template <class Save>
std::function<int(int)> savesNewVoucher(Save save) {
    return [save](int variant) {
        int n = 0;
        const Outcome out = save(variant, &n);
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        return n;
    };
}

// renameElsewhere for vouchers whose lines name product P1.
inline std::function<void()> renamesProduct(Connection& conn) {
    return [&conn] { conn.execute(QStringLiteral("UPDATE Product SET pName = 'Renamed' WHERE pCode = 'P1'")); };
}

// Every row a voucher writes or moves, as one text.
inline QString storedBooks(Connection& conn) {
    return conn
        .scalar(QStringLiteral(
            "SELECT CONCAT_WS(' # ', "
            "(SELECT GROUP_CONCAT(CONCAT_WS(':', Code, TransType, VNo, TransDate, Amt, CashDisc, Remarks, dcode) "
            "ORDER BY Code) FROM transactionmaster), "
            "(SELECT GROUP_CONCAT(CONCAT_WS(':', Code, SlNo, PCode, BatchCode, Qty, Rate) ORDER BY Code, SlNo) "
            "FROM transactiondetail), "
            "(SELECT GROUP_CONCAT(CONCAT_WS(':', VType, VNo, SlNo, LedCode, DbAmt, CrAmt, Narration) "
            "ORDER BY VType, VNo, SlNo) FROM generalledger), "
            "(SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, BatchCode, dcode, InvDate, OS, Purchase, IReceipt, Sales, "
            "IIssue, SH, DMG, EX) ORDER BY PCode, BatchCode, dcode, InvDate) FROM inventory), "
            "(SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, batchcode, Stock) ORDER BY pcode, batchcode) "
            "FROM productbatch), "
            "(SELECT GROUP_CONCAT(CONCAT_WS(':', LedCode, Balance) ORDER BY LedCode) FROM accountledger))"))
        .toString();
}

template <class Stored>
void checkRecalledVoucherOnly(Connection& conn, const RecalledVoucherDesks<Stored>& desks) {
    const struct {
        const char* what;
        std::function<void()> meanwhile;
        QString saveRefusal;    // empty: A's re-save goes ahead
        QString deleteRefusal;  // empty: the deletion is refused with the store's own not-found text
    } cases[] = {
        {"nothing", [] {}, QString(), QString()},
        {"deleted", [&] { ASSERT_TRUE(desks.remove(nullptr).ok()); }, voucherGoneText(1), QString()},
        {"deleted, its number and Code taken by a new voucher",
         [&] {
             ASSERT_TRUE(desks.remove(nullptr).ok());
             ASSERT_EQ(desks.saveNew(1), 1);
         },
         voucherChangedText(1), voucherChangedDeleteText(1)},
        {"saved again",
         [&] {
             const std::optional<Stored> shown = desks.recall();
             ASSERT_TRUE(shown.has_value());
             const Outcome out = desks.resave(1, &*shown);
             ASSERT_TRUE(out.ok()) << out.message().toStdString();
         },
         voucherChangedText(1), voucherChangedDeleteText(1)},
        {"what its lines name renamed", desks.renameElsewhere, QString(), QString()},
    };
    for (const auto& c : cases) {
        if (!c.meanwhile) continue;
        SCOPED_TRACE(c.what);
        desks.reset();
        ASSERT_EQ(desks.saveNew(0), 1);
        const std::optional<Stored> recalled = desks.recall();
        ASSERT_TRUE(recalled.has_value());
        c.meanwhile();
        const QString before = storedBooks(conn);

        if (c.saveRefusal.isEmpty()) {
            const Outcome out = desks.resave(2, &*recalled);
            EXPECT_TRUE(out.ok()) << out.message().toStdString();
            EXPECT_NE(storedBooks(conn), before) << "A's edit saved";
            const std::optional<Stored> shown = desks.recall();
            ASSERT_TRUE(shown.has_value());
            const Outcome gone = desks.remove(&*shown);
            EXPECT_TRUE(gone.ok()) << gone.message().toStdString();
            continue;
        }
        const Outcome removed = desks.remove(&*recalled);
        EXPECT_FALSE(removed.ok());
        if (!c.deleteRefusal.isEmpty()) {
            EXPECT_EQ(removed.message(), c.deleteRefusal);
        }
        EXPECT_EQ(storedBooks(conn), before) << "nothing deleted";
        const Outcome out = desks.resave(2, &*recalled);
        EXPECT_FALSE(out.ok());
        EXPECT_EQ(out.message(), c.saveRefusal);
        EXPECT_EQ(storedBooks(conn), before) << "nothing written";
    }
    desks.reset();
    ASSERT_EQ(desks.saveNew(0), 1);
    const QString before = storedBooks(conn);
    EXPECT_FALSE(desks.resave(2, nullptr).ok()) << "a re-save that names no recalled voucher";
    EXPECT_EQ(storedBooks(conn), before);
}

// ---- a recalled document shows what was saved ---------------------------------------------------

// Every master a document's line figures could be taken from again, changed:
// each batch's taxes, rates, MRP and the units of its packs, each dated slab's rate (and a later
// period of it starting today), each product's tax kind (medicine or not) and
// VAT basis, and every exchange rate.
inline void changeEveryMaster(Connection& conn) {
    for (const char* sql :
         {"UPDATE productbatch SET tax = tax + 7, ast = ast + 11, vat = vat + 5, MRP = MRP + 50, purrate = purrate + 3, "
          "salesrate = salesrate + 10, salesrate2 = salesrate2 + 10, PTR = PTR + 4, cf = IF(cf > 1, cf + 2, cf)",
          "UPDATE slabdet SET Rate = Rate + 3",
          "INSERT IGNORE INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) SELECT Code, 99, CURDATE(), "
          "DATE_ADD(CURDATE(), INTERVAL 1 YEAR), Rate + 2 FROM slabdet WHERE SlNo = 1",
          "UPDATE productslab SET VatOn = IF(VatOn = 1, 0, 1), CessOn = IF(CessOn IS NULL, NULL, 0)",
          "UPDATE product SET Category = IF(Category = 1, 0, 1)",
          "UPDATE ExRates SET Rate = Rate + 1"})
        conn.execute(QString::fromLatin1(sql));
}

// The details window heads each tax column with its taxmaster name: while one
// stands, taxes 1 to 3 are named there as the company names them (gTaxLabel1,
// gTaxLabel2, gTaxInfo.Tax3Label), and the names before come back after.
class TaxesNamedAsLabels {
public:
    explicit TaxesNamedAsLabels(Connection& conn) : conn_(conn) {
        const QStringList labels{gTaxLabel1, gTaxLabel2, gTaxInfo.Tax3Label};
        for (int code = 0; code < 3; ++code) {
            before_ << conn_.scalar(QStringLiteral("SELECT taxname FROM taxmaster WHERE taxcode = ?"), {code}).toString();
            conn_.execute(QStringLiteral("UPDATE taxmaster SET taxname = ? WHERE taxcode = ?"), {labels.at(code), code});
        }
    }
    ~TaxesNamedAsLabels() {
        for (int code = 0; code < 3; ++code)
            conn_.execute(QStringLiteral("UPDATE taxmaster SET taxname = ? WHERE taxcode = ?"), {before_.at(code), code});
    }
    TaxesNamedAsLabels(const TaxesNamedAsLabels&) = delete;
    TaxesNamedAsLabels& operator=(const TaxesNamedAsLabels&) = delete;

private:
    Connection& conn_;
    QStringList before_;
};

// One kind of document of one window: saves it (its lines taxed every way the
// window taxes), recalls it and reads everything the window then shows and
// prints of it, and saves the recalled document again unchanged.
struct RecalledDocument {
    const char* what;
    std::function<void()> save;
    std::function<QStringList()> recallShown;
    std::function<void()> saveAgainUnchanged;
};

// Every cell of a grid, header row too, one "name[row,col]=text" each.
inline QStringList gridShown(const FlexGrid& grid, const QString& name = QString()) {
    QStringList out;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            out << QStringLiteral("%1[%2,%3]=%4").arg(name).arg(r).arg(c).arg(grid.TextMatrix(r, c));
    return out;
}

// What one reading shows that the other does not ("-" saved, "+" shown).
inline QString differences(const QStringList& saved, const QStringList& shown) {
    QStringList out;
    for (const QString& s : saved)
        if (!shown.contains(s)) out << QStringLiteral("- ") + s;
    for (const QString& s : shown)
        if (!saved.contains(s)) out << QStringLiteral("+ ") + s;
    return out.join(QLatin1Char('\n'));
}

// Runs `act` and expects every table of the company as it was before ("what"
// names the act in the failure, with each changed table's checksums before and
// after, and once more read again: a table that differs only in the first
// reading was not changed by the act but could not be read at that moment).
inline void expectTablesUnchanged(Connection& conn, const std::function<void()>& act, const char* what) {
    const QMap<QString, QString> before = tableChecksums(conn);
    act();
    const QMap<QString, QString> after = tableChecksums(conn);
    const QStringList changed = changedTables(before, after);
    if (changed.isEmpty()) return;
    const QMap<QString, QString> again = tableChecksums(conn);
    const auto shown = [](const QMap<QString, QString>& sums, const QString& t) {
        if (!sums.contains(t)) return QStringLiteral("missing");
        return sums.value(t).isEmpty() ? QStringLiteral("NULL") : sums.value(t);
    };
    QStringList lines;
    for (const QString& t : changed)
        lines << QStringLiteral("%1: %2 -> %3 (read again: %4)")
                     .arg(t, shown(before, t), shown(after, t), shown(again, t));
    ADD_FAILURE() << what << ":\n" << lines.join(QLatin1Char('\n')).toStdString();
}

// The document recalled after every master changed shows and prints what it
// showed when recalled right after its save, and saved again unchanged leaves
// every table of the company as it was.
inline void checkRecalledAsSaved(Connection& conn, const RecalledDocument& d) {
    SCOPED_TRACE(d.what);
    d.save();
    const QStringList saved = d.recallShown();
    ASSERT_FALSE(saved.isEmpty());
    changeEveryMaster(conn);
    const QStringList changed = d.recallShown();
    EXPECT_TRUE(changed == saved) << "recalled after the masters changed:\n" << differences(saved, changed).toStdString();
    expectTablesUnchanged(conn, d.saveAgainUnchanged, "saved again unchanged");
    const QStringList again = d.recallShown();
    EXPECT_TRUE(again == saved) << "recalled after it was saved again:\n" << differences(saved, again).toStdString();
    // Its lines of one unit a pack stored without their pack factor (as older
    // or imported rows hold them), recalled and saved again unchanged: every
    // batch's stock and movements stay where they stood.
    if (conn.execute(QStringLiteral("UPDATE transactiondetail SET cf = NULL WHERE cf = 1")) > 0) {
        const auto stock = [&conn] {
            return conn
                .scalar(QStringLiteral(
                    "SELECT CONCAT_WS(' # ', (SELECT GROUP_CONCAT(CONCAT_WS(':', PCode, BatchCode, dcode, InvDate, OS, "
                    "Purchase, IReceipt, Sales, IIssue, SH, DMG, EX) ORDER BY PCode, BatchCode, dcode, InvDate) "
                    "FROM inventory), (SELECT GROUP_CONCAT(CONCAT_WS(':', pcode, batchcode, Stock) "
                    "ORDER BY pcode, batchcode) FROM productbatch))"))
                .toString();
        };
        const QString before = stock();
        ASSERT_FALSE(d.recallShown().isEmpty());
        d.saveAgainUnchanged();
        EXPECT_EQ(stock(), before) << "saved again with its lines' pack factors empty";
    }
}
