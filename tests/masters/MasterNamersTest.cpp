// Every master whose rows can be deleted, against every table that can name a
// row of it: with one row naming the master's code (or the account that goes
// with it), the delete the window calls is refused in the window's words and
// an edit keeps the code, so no row is left naming a code that is not there;
// with the naming row gone the same delete goes ahead.

#include "PartyFixture.h"

#include "masters/AccountChart.h"
#include "masters/DepotStore.h"
#include "masters/DistributorStore.h"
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
#include "settings/TaxSlabStore.h"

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

    // A product as the product card makes it (with its two slab rows), under
    // a group of the fixture's own.
    static Master product(const char* name, std::function<QString(const QString&)> remove,
                          std::function<QString(const QString& words)> refusal) {
        const auto entry = [](const QString& code, const QString& name) {
            ProductCardEntry e;
            e.code = code;
            e.name = name;
            e.group = QStringLiteral("NG");
            return e;
        };
        return {name,
                [=](int n) {
                    conn().execute(QStringLiteral("INSERT IGNORE INTO productgroup (GpCode, GpName) VALUES ('NG', 'Named products')"));
                    const QString code = QStringLiteral("NP%1").arg(n);
                    const ProductCardResult r = ProductCard::saveProduct(conn(), entry(code, QStringLiteral("Named product %1").arg(n)), true, false);
                    EXPECT_TRUE(r.ok()) << r.outcome.message().toStdString();
                    return Key{code, {}};
                },
                [=](const Key& k) { return remove(k.code); },
                [=](const Key& k) {
                    return message(ProductCard::saveProduct(conn(), entry(k.code, k.code + QStringLiteral(" edited")), false, false).outcome);
                },
                QStringLiteral("SELECT COUNT(*) FROM product WHERE pCode = ?"),
                {},
                [=](const QString& words, bool) { return refusal(words); }};
    }

    static TaxSlabStore::Slab slab(int type, const QString& name, int code = 0) {
        TaxSlabStore::Slab s;
        s.code = code;
        s.taxcode = type;
        s.name = name;
        s.description = QStringLiteral("Named slab");
        s.entries = {{kFrom, Money::fromText(QStringLiteral("5.125"))}};
        return s;
    }
    static inline const QDate kFrom{2026, 4, 1};
    static inline const QDate kTo{2027, 3, 31};

    // A tax slab of the type (0 tax 1, ..., 7 cess).
    static Master taxSlab(const char* name, int type) {
        return {name,
                [=](int n) {
                    int code = 0;
                    const Outcome out = TaxSlabStore::save(conn(), slab(type, QString::number(n)), kFrom, kTo, &code);
                    EXPECT_TRUE(out.ok()) << out.message().toStdString();
                    return Key{QString::number(code), {}};
                },
                [](const Key& k) { return message(TaxSlabStore::remove(conn(), k.code.toInt())); },
                [=](const Key& k) {
                    return message(TaxSlabStore::save(conn(), slab(type, QStringLiteral("E") + k.code, k.code.toInt()), kFrom, kTo));
                },
                QStringLiteral("SELECT COUNT(*) FROM slabmaster WHERE code = ?"),
                {},
                [](const QString&, bool) { return QStringLiteral("This slab is used by 1 product(s) and cannot be deleted."); }};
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
            product("product (product window)",
                    [](const QString& code) { return message(ProductStore::deleteProduct(conn(), code)); },
                    [](const QString& words) {
                        static const QHash<QString, QString> where{
                            {QStringLiteral("document lines"), QStringLiteral("a document line whose document is missing names it")},
                            {QStringLiteral("counter bills not yet posted"), QStringLiteral("a Counter Sales bill not yet posted names it")},
                            {QStringLiteral("bills on hold"), QStringLiteral("the POS bill 813 on hold names it")},
                            {QStringLiteral("costing documents"), QStringLiteral("the Weighted Average Costing document 813 names it")},
                            {QStringLiteral("stock movements"), QStringLiteral("its stock movements name it")},
                            {QStringLiteral("the voucher clipboard"), QStringLiteral("the voucher clipboard names it")}};
                        return QStringLiteral("This product cannot be deleted: %1.").arg(where.value(words, words));
                    }),
            product("product (product card)",
                    [](const QString& code) { return message(ProductCard::deleteProduct(conn(), code).outcome); },
                    [](const QString&) { return QStringLiteral("This product cannot be deleted; Reference exists...."); }),
            {"supplier",
             [](int n) {
                 DistributorEntry e;
                 e.code = QStringLiteral("NS%1").arg(n);
                 e.name = e.ledName = QStringLiteral("Named supplier %1").arg(n);
                 e.ledCode = QStringLiteral("NSL%1").arg(n);
                 const DistributorResult r = DistributorRows::save(conn(), e, true, QString());
                 EXPECT_TRUE(r.ok()) << r.outcome.message().toStdString();
                 return Key{e.code, e.ledCode};
             },
             [](const Key& k) { return message(DistributorRows::remove(conn(), k.code, k.account).outcome); },
             [](const Key& k) {
                 DistributorEntry e;
                 e.code = k.code;
                 e.name = e.ledName = k.code + QStringLiteral(" edited");
                 e.ledCode = k.account;
                 return message(DistributorRows::save(conn(), e, false, QString()).outcome);
             },
             QStringLiteral("SELECT COUNT(*) FROM Distributor WHERE DistCode = ?"),
             QStringLiteral("SELECT COUNT(*) FROM AccountLedger WHERE LedCode = ?"),
             [](const QString&, bool) { return QStringLiteral("Distributor with reference can't delete"); }},
            taxSlab("tax slab (tax 1)", 0),
            taxSlab("tax slab (tax 2)", 1),
            taxSlab("tax slab (tax 3)", 2),
            taxSlab("tax slab (discount)", 3),
            taxSlab("tax slab (surcharge)", 4),
            taxSlab("tax slab (abatement)", 5),
            taxSlab("tax slab (VAT)", 6),
            taxSlab("tax slab (cess)", 7),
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
        {"product (product window)", "document lines",
         "INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES (813, 1, ?, 'NB', 0)", "TransactionDetail", "PCode"},
        {"product (product window)", "counter bills not yet posted", "INSERT INTO countersales (PCode) VALUES (?)", "countersales", "PCode"},
        {"product (product window)", "bills on hold", "INSERT INTO onhold_id (Issue_Code, PCode) VALUES (813, ?)", "onhold_id", "PCode"},
        {"product (product window)", "costing documents", "INSERT INTO tblwacdetails (wacCode, SlNo, PCode) VALUES (813, 1, ?)",
         "tblwacdetails", "PCode"},
        {"product (product window)", "costing documents", "INSERT INTO `tblwac-product` (wacCode, PCode) VALUES (813, ?)",
         "tblwac-product", "PCode"},
        {"product (product window)", "costing documents", "INSERT INTO `tblwac-hist-stock` (wacCode, PCode) VALUES (813, ?)",
         "tblwac-hist-stock", "PCode"},
        {"product (product window)", "stock movements", "INSERT INTO Inventory (InvDate, PCode, BatchCode) VALUES ('2026-04-02', ?, 'NB')",
         "Inventory", "PCode"},
        {"product (product window)", "the voucher clipboard", "INSERT INTO bufferdetails (PCode) VALUES (?)", "bufferdetails", "PCode"},
        {"product (product card)", "document lines",
         "INSERT INTO TransactionDetail (Code, SlNo, PCode, BatchCode, Qty) VALUES (814, 1, ?, 'NB', 0)", "TransactionDetail", "PCode"},
        {"product (product card)", "counter bills not yet posted", "INSERT INTO countersales (PCode) VALUES (?)", "countersales", "PCode"},
        {"product (product card)", "bills on hold", "INSERT INTO onhold_id (Issue_Code, PCode) VALUES (814, ?)", "onhold_id", "PCode"},
        {"product (product card)", "costing documents", "INSERT INTO tblwacdetails (wacCode, SlNo, PCode) VALUES (814, 1, ?)",
         "tblwacdetails", "PCode"},
        {"product (product card)", "costing documents", "INSERT INTO `tblwac-product` (wacCode, PCode) VALUES (814, ?)",
         "tblwac-product", "PCode"},
        {"product (product card)", "costing documents", "INSERT INTO `tblwac-hist-stock` (wacCode, PCode) VALUES (814, ?)",
         "tblwac-hist-stock", "PCode"},
        {"product (product card)", "stock movements", "INSERT INTO Inventory (InvDate, PCode, BatchCode) VALUES ('2026-04-02', ?, 'NB')",
         "Inventory", "PCode"},
        {"product (product card)", "the voucher clipboard", "INSERT INTO bufferdetails (PCode) VALUES (?)", "bufferdetails", "PCode"},
        {"supplier", "products", "INSERT INTO productdistributor (pcode, distcode) VALUES ('NP0', ?)", "productdistributor", "distcode"},
        {"tax slab (tax 1)", "products", "INSERT INTO productslab (pcode, purchase, tax1) VALUES ('NS', 0, ?)", "productslab", "tax1"},
        {"tax slab (tax 2)", "products", "INSERT INTO productslab (pcode, purchase, tax2) VALUES ('NS', 1, ?)", "productslab", "tax2"},
        {"tax slab (tax 3)", "products", "INSERT INTO productslab (pcode, purchase, tax3) VALUES ('NS', 0, ?)", "productslab", "tax3"},
        {"tax slab (discount)", "products", "INSERT INTO productslab (pcode, purchase, discount) VALUES ('NS', 1, ?)", "productslab",
         "discount"},
        {"tax slab (surcharge)", "products", "INSERT INTO productslab (pcode, purchase, surcharge) VALUES ('NS', 0, ?)", "productslab",
         "surcharge"},
        {"tax slab (abatement)", "products", "INSERT INTO productslab (pcode, purchase, abatment) VALUES ('NS', 1, ?)", "productslab",
         "abatment"},
        {"tax slab (VAT)", "products", "INSERT INTO productslab (pcode, purchase, vat) VALUES ('NS', 0, ?)", "productslab", "vat"},
        {"tax slab (cess)", "products", "INSERT INTO productslab (pcode, purchase, Cess) VALUES ('NS', 1, ?)", "productslab", "Cess"},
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
    EXPECT_EQ(listed("product (product window)", false), std::ssize(ProductStore::kProductNamers));
    EXPECT_EQ(listed("product (product card)", false), std::ssize(ProductStore::kProductNamers));
    EXPECT_EQ(listed("supplier", false), std::ssize(DistributorRows::kDistributorNamers));
    int slabCases = 0;
    for (const Namer& c : namers) slabCases += QByteArray(c.master).startsWith("tax slab");
    EXPECT_EQ(slabCases, std::ssize(TaxSlabStore::kSlabNamers));
}

// A slab's type is not changed while a product names it under that type: the
// product would name a slab of another kind. With nothing naming it the
// change goes ahead.
TEST_F(MasterNamersTest, ASlabsTypeStaysWhileAProductNamesIt) {
    static const char* const columns[] = {"tax1", "tax2", "tax3", "discount", "surcharge", "abatment", "vat", "Cess"};
    for (int type = 0; type < 8; ++type) {
        SCOPED_TRACE(columns[type]);
        int code = 0;
        ASSERT_TRUE(TaxSlabStore::save(conn(), slab(type, QStringLiteral("T%1").arg(type)), kFrom, kTo, &code).ok());
        conn().execute(QStringLiteral("INSERT INTO productslab (pcode, purchase, %1) VALUES ('NT', 0, ?)").arg(QLatin1String(columns[type])),
                       {code});
        const int other = (type + 1) % 8;
        const Outcome refused = TaxSlabStore::save(conn(), slab(other, QStringLiteral("T%1").arg(type), code), kFrom, kTo);
        EXPECT_EQ(refused.message(), QStringLiteral("The slab's type can't be changed: products name the slab. Nothing was saved."));
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM slabmaster WHERE code = ? AND taxcode = ?"), {code, type}), 1);
        EXPECT_TRUE(TaxSlabStore::save(conn(), slab(type, QStringLiteral("U%1").arg(type), code), kFrom, kTo).ok())
            << "a change that keeps the type goes ahead";

        conn().execute(QStringLiteral("DELETE FROM productslab WHERE pcode = 'NT'"));
        EXPECT_TRUE(TaxSlabStore::save(conn(), slab(other, QStringLiteral("T%1").arg(type), code), kFrom, kTo).ok());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM slabmaster WHERE code = ? AND taxcode = ?"), {code, other}), 1);
    }
}

// Writing the built-in chart again keeps every group of the user's own that
// anything of the group list names (but the groups under it), and the groups
// it is filed under; a group nothing names goes.
TEST_F(MasterNamersTest, TheBuiltInChartKeepsEveryGroupSomethingNames) {
    const Namer namers[] = {
        {"", "ledgers under it", "INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('NL820', 'Filed', ?)", "AccountLedger",
         "HeadCode"},
        {"", "an insurance company",
         "INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) VALUES (820, 'Ins', 'Insurance', '', ?)",
         "insurance", "AccountCode"},
        {"", "budgets", "INSERT INTO BudgetDet (BCode, HeadCode) VALUES (820, ?)", "BudgetDet", "HeadCode"},
    };
    EXPECT_EQ(std::ssize(namers), std::ssize(AccountChart::kGroupNamers) - 1) << "the groups under it aside";
    const auto group = [](const QString& name, qint16 under) {
        qint16 code = 0;
        EXPECT_TRUE(AccountChart::saveGroup(conn(), false, 0, name, under, false, &code).ok());
        return code;
    };
    for (const Namer& c : namers) {
        SCOPED_TRACE(c.words);
        const qint16 outer = group(QStringLiteral("Outer %1").arg(c.words), 40);
        const qint16 named = group(QStringLiteral("Named %1").arg(c.words), outer);
        const qint16 spare = group(QStringLiteral("Spare %1").arg(c.words), outer);
        conn().execute(QString::fromLatin1(c.sql), {named});

        const Outcome out = AccountChart::sbCreateBuiltInAc(conn());
        EXPECT_TRUE(out.ok()) << out.message().toStdString();
        EXPECT_TRUE(AccountChart::readGroup(conn(), named).has_value());
        EXPECT_TRUE(AccountChart::readGroup(conn(), outer).has_value()) << "the group it is filed under";
        EXPECT_FALSE(AccountChart::readGroup(conn(), spare).has_value());
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM AccountHead WHERE BuiltIn <> 0"), {}), 55);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 n LEFT JOIN AccountHead h ON h.HeadCode = n.%2 "
                                       "WHERE h.HeadCode IS NULL AND n.%2 = ?")
                            .arg(QLatin1String(c.table), QLatin1String(c.column)),
                        {named}),
                  0);

        conn().execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(c.table), QLatin1String(c.column)), {named});
        ASSERT_TRUE(AccountChart::sbCreateBuiltInAc(conn()).ok());
        EXPECT_FALSE(AccountChart::readGroup(conn(), named).has_value()) << "nothing names it now";
        EXPECT_FALSE(AccountChart::readGroup(conn(), outer).has_value());
    }
}
