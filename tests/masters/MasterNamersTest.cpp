// Every master whose rows can be deleted, against every table that can name a
// row of it: with one row naming the master's code (or the account that goes
// with it), the delete the window calls is refused in the window's words and
// an edit keeps the code, so no row is left naming a code that is not there;
// with the naming row gone the same delete goes ahead.

#include "PartyFixture.h"

#include "masters/AccountChart.h"
#include "masters/DepotStore.h"
#include "masters/DosageStore.h"
#include "masters/InsuranceStore.h"
#include "masters/MasterTable.h"
#include "masters/ProductCard.h"
#include "masters/ProductStore.h"
#include "masters/frmArea.h"
#include "masters/frmDoctors.h"
#include "masters/frmGeneric.h"
#include "masters/frmManfacturer.h"
#include "masters/frmShelf.h"

#include <functional>

namespace {

// A master row as a case makes it: its code, and the account (ledger or
// head) that goes with it, if any.
struct Key {
    QString code;
    QString account;
};

// One master: how a fresh row is made (`n` keeps names and codes apart), how
// the window deletes and edits it (the message of a refusal, empty when
// done), where its row and its account stand, and the delete's refusal for
// what names it.
struct Master {
    const char* name;
    std::function<Key(int n)> make;
    std::function<QString(const Key&)> remove;
    std::function<QString(const Key&)> edit;
    QString codeRow;     // counts the row of the code
    QString accountRow;  // counts the row of the account
    std::function<QString(const QString& words, bool onAccount)> refusal;
};

// A row naming the master: the statement that stands it (`?` the code or the
// account), what the store's list calls it, and the table and column it
// names by, to find it again and take it away.
struct Namer {
    const char* master;
    const char* words;
    const char* sql;
    const char* table;
    const char* column;
    bool onAccount = false;
    const char* undo = nullptr;  // instead of deleting the row: a setting put back
};

}  // namespace

class MasterNamersTest : public PartyDbTest {
protected:
    static QString message(const Outcome& o) { return o.ok() ? QString() : o.message(); }

    static Master simple(const char* name, MasterTable (*table)(), QVariantList extra) {
        return {name,
                [=](int n) {
                    const MasterTable t = table();
                    const QString code = QStringLiteral("N%1").arg(n);
                    const MasterResult r =
                        MasterRows::save(conn(), t, {code, QStringLiteral("Named %1").arg(n), extra, {}}, true);
                    EXPECT_TRUE(r.ok()) << r.outcome.message().toStdString();
                    return Key{code, {}};
                },
                [=](const Key& k) { return message(MasterRows::remove(conn(), table(), k.code).outcome); },
                [=](const Key& k) {
                    return message(
                        MasterRows::save(conn(), table(), {k.code, k.code + QStringLiteral(" edited"), extra, {}}, false)
                            .outcome);
                },
                QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                    .arg(Connection::quoteIdentifier(table().table), Connection::quoteIdentifier(table().codeColumn)),
                {},
                [=](const QString& words, bool) {
                    const MasterTable t = table();
                    return t.inUse.contains(QLatin1String("%1")) ? t.inUse.arg(words) : t.inUse;
                }};
    }

    static Master productGroup(const char* name, std::function<QString(const QString&)> remove,
                               std::function<QString(const QString&)> refusal) {
        return {name,
                [](int n) {
                    const QString code = QString::number(9000 + n);  // group codes are numbers
                    EXPECT_TRUE(ProductStore::saveGroup(conn(), {code, QStringLiteral("Named group %1").arg(n), {}}, false).ok());
                    return Key{code, {}};
                },
                [=](const Key& k) { return remove(k.code); },
                [](const Key& k) {
                    return message(ProductStore::saveGroup(conn(), {k.code, k.code + QStringLiteral(" edited"), {}}, true));
                },
                QStringLiteral("SELECT COUNT(*) FROM productgroup WHERE GpCode = ?"),
                {},
                [=](const QString& words, bool) { return refusal(words); }};
    }

    static Master company(const char* name, const QString& type) {
        const auto entry = [type](const Key& k, const QString& name) {
            CompanyEntry e;
            e.id = k.code.toInt();
            e.name = e.accountName = name;
            e.type = e.loadedType = type;
            e.accountCode = k.account;
            return e;
        };
        return {name,
                [=](int n) {
                    CompanyEntry e = entry({}, QStringLiteral("Named company %1").arg(n));
                    e.loadedType.clear();
                    int id = 0;
                    const Outcome out = InsuranceRows::save(conn(), e, &id);
                    EXPECT_TRUE(out.ok()) << out.message().toStdString();
                    return Key{QString::number(id),
                               value(QStringLiteral("SELECT AccountCode FROM insurance WHERE CompanyID = ?"), {id}).toString()};
                },
                [=](const Key& k) { return message(InsuranceRows::remove(conn(), k.code.toInt(), type, k.account)); },
                [=](const Key& k) { return message(InsuranceRows::save(conn(), entry(k, k.code + QStringLiteral(" edited")))); },
                QStringLiteral("SELECT COUNT(*) FROM insurance WHERE CompanyID = ?"),
                type == InsuranceRows::kWorking ? QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?")
                                                : QStringLiteral("SELECT COUNT(*) FROM AccountHead WHERE HeadCode = ?"),
                [](const QString&, bool) { return QStringLiteral("Company with reference can't delete"); }};
    }

    static QList<Master> masters() {
        return {
            {"depot",
             [](int n) {
                 DepotEntry e;
                 e.name = e.ledName = QStringLiteral("Named depot %1").arg(n);
                 e.ledCode = QStringLiteral("ND%1").arg(n);
                 int code = 0;
                 EXPECT_TRUE(DepotRows::save(conn(), e, true, 0, &code).ok());
                 return Key{QString::number(code), e.ledCode};
             },
             [](const Key& k) { return message(DepotRows::remove(conn(), k.code.toInt(), k.account).outcome); },
             [](const Key& k) {
                 DepotEntry e;
                 e.name = e.ledName = k.account + QStringLiteral(" edited");
                 e.ledCode = k.account;
                 return message(DepotRows::save(conn(), e, false, k.code.toInt()).outcome);
             },
             QStringLiteral("SELECT COUNT(*) FROM Depot WHERE DCode = ?"),
             QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?"),
             [](const QString&, bool onAccount) {
                 return onAccount ? QStringLiteral("Data is in use...... So you can't Delete Now")
                                  : QStringLiteral("Depot with reference cannot be deleted");
             }},
            company("working company", InsuranceRows::kWorking),
            company("insurance company", InsuranceRows::kInsurance),
            {"account group",
             [](int n) {
                 qint16 code = 0;
                 EXPECT_TRUE(AccountChart::saveGroup(conn(), false, 0, QStringLiteral("Named group %1").arg(n), 7, false, &code).ok());
                 return Key{QString::number(code), {}};
             },
             [](const Key& k) { return message(AccountChart::deleteGroup(conn(), qint16(k.code.toInt()))); },
             [](const Key& k) {
                 return message(AccountChart::saveGroup(conn(), true, qint16(k.code.toInt()), k.code + QStringLiteral(" edited"), 7, false));
             },
             QStringLiteral("SELECT COUNT(*) FROM AccountHead WHERE HeadCode = ?"), {},
             [](const QString&, bool) { return QStringLiteral("Group with reference cannot be deleted"); }},
            productGroup("product group (product window)",
                         [](const QString& code) { return message(ProductStore::deleteGroup(conn(), code)); },
                         [](const QString&) { return QStringLiteral("Data is in Use. "); }),
            productGroup("product group (product card)",
                         [](const QString& code) { return message(ProductCard::deleteGroup(conn(), code).outcome); },
                         [](const QString& words) {
                             return words == QLatin1String("products")
                                        ? QStringLiteral("The Group can't be deleted !! \n Products present in this group.")
                                        : QStringLiteral("The Group can't be deleted: %1 name the group. Nothing was deleted.")
                                              .arg(words);
                         }),
            simple("area", &frmArea::areaTable, {}),
            simple("doctor", &frmDoctors::doctorTable, {QString(), QString()}),
            simple("manufacturer", &frmManfacturer::manufacturerTable,
                   QVariantList(frmManfacturer::manufacturerTable().extraColumns.size(), QString())),
            simple("shelf", &frmShelf::shelfTable, {}),
            simple("generic name", &frmGeneric::genericTable, {0}),
            {"dosage",
             [](int n) {
                 const QString code = QStringLiteral("ND%1").arg(n);
                 EXPECT_TRUE(DosageStore::insert(conn(), {code, QStringLiteral("Twice a day"), QString()}).ok());
                 return Key{code, {}};
             },
             [](const Key& k) { return message(DosageStore::remove(conn(), k.code)); },
             [](const Key& k) { return message(DosageStore::replace(conn(), {k.code, QStringLiteral("Once a day"), QString()})); },
             QStringLiteral("SELECT COUNT(*) FROM tblDosage WHERE DosageCode = ?"), {},
             [](const QString& words, bool) {
                 return QStringLiteral("The dosage instruction can't be deleted: %1 name it. Nothing was deleted.").arg(words);
             }},
        };
    }
};

TEST_F(MasterNamersTest, NoDeleteLeavesARowNamingACodeThatIsNotThere) {
    const QString defaultDepot =
        value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = 'DEFAULTDEPOT' AND ParamType = 0")).toString();
    const Namer namers[] = {
        {"depot", "stock movements", "INSERT INTO Inventory (InvDate, PCode, BatchCode, DCode) VALUES ('2026-04-02', 'NP', 'NB', ?)",
         "Inventory", "DCode"},
        {"depot", "documents",
         "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, DCode, Cancelled) VALUES (801, 'SI', 801, '2026-04-02', ?, 1)",
         "TransactionMaster", "DCode"},
        {"depot", "bills on hold", "INSERT INTO onhold_bi (Issue_Code, DCode) VALUES (801, ?)", "onhold_bi", "DCode"},
        {"depot", "the voucher clipboard", "INSERT INTO bufferheader (depot) VALUES (?)", "bufferheader", "depot"},
        {"depot", "the default depot setting",
         "UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'DEFAULTDEPOT' AND ParamType = 0", "ParamList", "ParamValue",
         false, "UPDATE ParamList SET ParamValue = ? WHERE ParamName = 'DEFAULTDEPOT' AND ParamType = 0"},
        {"depot", "a post-dated cheque's line", "INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode) VALUES (801, 1, ?)",
         "PDChequeDetail", "LedCode", true},
        {"depot", "a budget line", "INSERT INTO BudgetDet (BCode, LedCode) VALUES (801, ?)", "BudgetDet", "LedCode", true},
        {"working company", "a post-dated cheque's line", "INSERT INTO PDChequeDetail (PDCCode, SlNo, LedCode) VALUES (802, 1, ?)",
         "PDChequeDetail", "LedCode", true},
        {"working company", "a document's company ledger",
         "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, CompanyLed) VALUES (802, 'SI', 802, '2026-04-02', ?)",
         "TransactionMaster", "CompanyLed", true},
        {"insurance company", "companies insured under it",
         "INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode, InsuranceID) VALUES (803, 'Under', 'Working', '', '', ?)",
         "insurance", "InsuranceID"},
        {"insurance company", "ledgers under it", "INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('NL803', 'Under', ?)",
         "AccountLedger", "HeadCode", true},
        {"insurance company", "groups under it",
         "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (3803, 'Under head', ?)", "AccountHead", "UnderHead", true},
        {"insurance company", "budgets", "INSERT INTO BudgetDet (BCode, HeadCode) VALUES (803, ?)", "BudgetDet", "HeadCode", true},
        {"account group", "groups under it",
         "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (3804, 'Under head', ?)", "AccountHead", "UnderHead"},
        {"account group", "ledgers under it", "INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('NL804', 'Under', ?)",
         "AccountLedger", "HeadCode"},
        {"account group", "an insurance company",
         "INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) VALUES (804, 'Ins', 'Insurance', '', ?)",
         "insurance", "AccountCode"},
        {"account group", "budgets", "INSERT INTO BudgetDet (BCode, HeadCode) VALUES (804, ?)", "BudgetDet", "HeadCode"},
        {"product group (product window)", "products", "INSERT INTO product (pCode, pName, GpCode) VALUES ('NP805', 'Named 805', ?)",
         "product", "GpCode"},
        {"product group (product window)", "groups under it",
         "INSERT INTO productgroup (GpCode, GpName, GpUnder) VALUES ('NGU805', 'Under 805', ?)", "productgroup", "GpUnder"},
        {"product group (product window)", "insurance discounts",
         "INSERT INTO discount (DiscID, CompanyID, ProdGroup) VALUES (805, 1, ?)", "discount", "ProdGroup"},
        {"product group (product card)", "products", "INSERT INTO product (pCode, pName, GpCode) VALUES ('NP806', 'Named 806', ?)",
         "product", "GpCode"},
        {"product group (product card)", "groups under it",
         "INSERT INTO productgroup (GpCode, GpName, GpUnder) VALUES ('NGU806', 'Under 806', ?)", "productgroup", "GpUnder"},
        {"product group (product card)", "insurance discounts",
         "INSERT INTO discount (DiscID, CompanyID, ProdGroup) VALUES (806, 1, ?)", "discount", "ProdGroup"},
        {"area", "documents",
         "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, AreaCode) VALUES (807, 'SI', 807, '2026-04-02', ?)",
         "TransactionMaster", "AreaCode"},
        {"area", "the voucher clipboard", "INSERT INTO bufferheader (AreaCode) VALUES (?)", "bufferheader", "AreaCode"},
        {"doctor", "documents",
         "INSERT INTO TransactionMaster (Code, TransType, VNo, TransDate, DoctCode) VALUES (808, 'SI', 808, '2026-04-02', ?)",
         "TransactionMaster", "DoctCode"},
        {"doctor", "the voucher clipboard", "INSERT INTO bufferheader (DoctCode) VALUES (?)", "bufferheader", "DoctCode"},
        {"manufacturer", "products",
         "INSERT INTO product (pCode, pName, GpCode, manfcode) VALUES ('NP809', 'Named 809', '', ?)", "product", "manfcode"},
        {"shelf", "products", "INSERT INTO product (pCode, pName, GpCode, shelfcode) VALUES ('NP810', 'Named 810', '', ?)",
         "product", "shelfcode"},
        {"generic name", "products",
         "INSERT INTO product (pCode, pName, GpCode, genericID) VALUES ('NP811', 'Named 811', '', ?)", "product", "genericID"},
        {"generic name", "pharmacology notes", "INSERT INTO pharmachology (GenericId) VALUES (?)", "pharmachology", "GenericId"},
        {"dosage", "document lines",
         "INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty, DosCode) VALUES (812, 1, '', '', 0, ?)",
         "TransactionDetail", "DosCode"},
    };
    const QList<Master> all = masters();
    int n = 0;
    for (const Master& m : all) {
        SCOPED_TRACE(m.name);
        int cases = 0;
        for (const Namer& c : namers) {
            if (qstrcmp(c.master, m.name) != 0) continue;
            SCOPED_TRACE(c.words);
            ++cases;
            const Key k = m.make(++n);
            const QString key = c.onAccount ? k.account : k.code;
            ASSERT_FALSE(key.isEmpty());
            const QString named = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?")
                                      .arg(Connection::quoteIdentifier(QString::fromLatin1(c.table)),
                                           Connection::quoteIdentifier(QString::fromLatin1(c.column)));
            const int naming = count(named, {key}) + 1;
            conn().execute(QString::fromLatin1(c.sql), {key});
            ASSERT_EQ(count(named, {key}), naming);

            EXPECT_EQ(m.remove(k), m.refusal(QString::fromLatin1(c.words), c.onAccount));
            EXPECT_EQ(m.edit(k), QString());
            // Whatever names the row, or its account, still finds it.
            EXPECT_EQ(count(m.codeRow, {k.code}), 1);
            if (c.onAccount) {
                EXPECT_EQ(count(m.accountRow, {k.account}), 1);
            }
            EXPECT_EQ(count(named, {key}), naming);

            // Nothing else names it: the delete goes ahead.
            if (c.undo) conn().execute(QString::fromLatin1(c.undo), {defaultDepot});
            else conn().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?")
                                    .arg(Connection::quoteIdentifier(QString::fromLatin1(c.table)),
                                         Connection::quoteIdentifier(QString::fromLatin1(c.column))),
                                {key});
            EXPECT_EQ(m.remove(k), QString());
            EXPECT_EQ(count(m.codeRow, {k.code}), 0);
        }
        EXPECT_GT(cases, 0) << "every master has its namers";
    }
    // Every list entry has its case above (a depot's and a company's ledger
    // have their own list, LedgerStore::kLedgerNamers, tested with the ledger).
    const auto listed = [&](const char* master, bool onAccount) {
        return std::count_if(std::begin(namers), std::end(namers),
                             [&](const Namer& c) { return qstrcmp(c.master, master) == 0 && c.onAccount == onAccount; });
    };
    EXPECT_EQ(listed("depot", false), std::ssize(DepotRows::kDepotNamers));
    EXPECT_EQ(listed("insurance company", false), std::ssize(InsuranceRows::kInsuranceNamers));
    EXPECT_EQ(listed("insurance company", true), std::ssize(AccountChart::kGroupNamers) - 1) << "its own row aside";
    EXPECT_EQ(listed("account group", false), std::ssize(AccountChart::kGroupNamers));
    EXPECT_EQ(listed("product group (product card)", false), std::ssize(ProductStore::kProductGroupNamers));
    EXPECT_EQ(listed("area", false), std::ssize(MasterNamers::kArea));
    EXPECT_EQ(listed("doctor", false), std::ssize(MasterNamers::kDoctor));
    EXPECT_EQ(listed("manufacturer", false), std::ssize(MasterNamers::kManufacturer));
    EXPECT_EQ(listed("shelf", false), std::ssize(MasterNamers::kShelf));
    EXPECT_EQ(listed("generic name", false), std::ssize(MasterNamers::kGeneric));
    EXPECT_EQ(listed("dosage", false), std::ssize(DosageStore::kDosageNamers));
}
