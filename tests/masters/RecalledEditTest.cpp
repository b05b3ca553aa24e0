#include "MastersFixture.h"

#include "core/db/RecalledRecord.h"
#include "core/numbers/Money.h"
#include "masters/AccountChart.h"
#include "masters/BatchStore.h"
#include "masters/BudgetStore.h"
#include "masters/DepotStore.h"
#include "masters/DistributorStore.h"
#include "masters/DosageStore.h"
#include "masters/InsuranceStore.h"
#include "masters/LedgerStore.h"
#include "masters/MasterTable.h"
#include "masters/PharmacologyStore.h"
#include "masters/ProductCard.h"
#include "masters/ProductDetailsStore.h"
#include "masters/ProductStore.h"
#include "masters/frmGeneric.h"
#include "settings/TaxSlabStore.h"
#include "users/EmployeeStore.h"
#include "users/RoleStore.h"

#include <gtest/gtest.h>

#include <functional>

// Every store that saves an edit over a recalled record: saving it again
// unchanged finds its row and succeeds; once the row is deleted or its key
// renamed at another desk, the save fails with the store's words and writes
// nothing (no row brought back, the renamed row as it was).
class RecalledEditTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"pharmachology", "productdistributor", "productslab", "productbatch", "product", "GenericNames",
                     "tblDosage", "slabdet", "slabmaster", "discount", "insurance", "Depot", "ManuDist",
                     "Distributor", "BudgetDet", "BudgetMaster"});
        conn().execute(QStringLiteral("DELETE FROM AccountLedger WHERE LedCode IN ('776', '777', '778', '779', '786', '796')"));
        conn().execute(QStringLiteral("DELETE FROM AccountHead WHERE HeadCode IN (907, 908)"));
        conn().execute(QStringLiteral("DELETE FROM productgroup WHERE GpCode IN ('G6', 'G7', 'G8')"));
        conn().execute(QStringLiteral("INSERT INTO productgroup (GpCode, GpName) SELECT 'PG', 'Pharma' FROM DUAL "
                                      "WHERE NOT EXISTS (SELECT 1 FROM productgroup WHERE GpCode = 'PG')"));
    }
};

namespace {

using Step = std::function<void(Connection&)>;
Step sql(const char* statement) {
    return [statement](Connection& c) { c.execute(QString::fromLatin1(statement)); };
}

struct Case {
    const char* store;
    Step stand;          // the stored record, as recalled
    const char* vanish;  // another desk deletes it or renames its key
    const char* left;    // what must read the same after the failed save
    std::function<Outcome(Connection&)> save;
    QString gone;  // the failure's text (under the store's own first line)
};

PharmacologyStore::Note dosage(const QString& text) {
    PharmacologyStore::Note n;
    n[PharmacologyStore::Dosage] = text;
    return n;
}

ProductCardEntry card() {
    ProductCardEntry e;
    e.code = QStringLiteral("P7");
    e.name = QStringLiteral("Calpol");
    e.group = QStringLiteral("PG");
    return e;
}

EmployeeRecord employee() {
    EmployeeRecord e;
    e.empId = QStringLiteral("E7");
    e.name = QStringLiteral("Asha");
    e.dept = QStringLiteral("Counter");
    e.sm = QStringLiteral("M");
    e.dateJoin = QDate::currentDate().addDays(-10);
    e.passportExpDate = QDate(2030, 1, 1);
    return e;
}

BatchEntry batchEdit() {
    BatchEntry e;
    e.productCode = QStringLiteral("P3");
    e.batchCode = e.oldBatch = QStringLiteral("B3");
    e.isNew = false;
    e.expiry = QDate(2028, 9, 10);
    e.purRate = Money::fromText(QStringLiteral("41.37"));
    e.salesRate = e.salesRate2 = e.mrp = Money::fromText(QStringLiteral("60.15"));
    e.existing = true;
    return e;
}

CompanyEntry workingCompany() {
    CompanyEntry e;
    e.id = 7;
    e.name = QStringLiteral("Star Works");
    e.type = InsuranceRows::kWorking;
    e.loadedType = InsuranceRows::kWorking;
    e.accountName = QStringLiteral("Star Works");
    return e;
}

DepotEntry depot() {
    DepotEntry e;
    e.name = e.ledName = QStringLiteral("Store West");
    e.city = QStringLiteral("Goa");
    e.ledCode = QStringLiteral("777");
    return e;
}

DistributorEntry supplier(const char* code, const char* ledCode) {
    DistributorEntry e;
    e.code = QString::fromLatin1(code);
    e.name = e.ledName = QStringLiteral("Medi Dist ") + e.code;
    e.ledCode = QString::fromLatin1(ledCode);
    return e;
}

LedgerStore::SaveRequest ledgerEdit() {
    LedgerStore::SaveRequest r;
    r.isEdit = true;
    r.ledger.code = QStringLiteral("779");
    r.ledger.name = QStringLiteral("Asha Traders");
    r.ledger.head = 24;
    r.openingDate = QDate(2026, 4, 1);
    r.today = QDate(2026, 12, 1);
    return r;
}

BudgetStore::Allocation budget() {
    BudgetStore::Allocation a;
    a.budget = 77;
    a.from = QDate(2026, 4, 1);
    a.to = QDate(2026, 6, 30);
    a.head = 24;
    a.assigned = Money::fromText(QStringLiteral("300.35"));
    a.ledgers = {{QStringLiteral("779"), Money::fromText(QStringLiteral("300.35"))}};
    return a;
}

TaxSlabStore::Slab slab() {
    TaxSlabStore::Slab s;
    s.taxcode = 6;
    s.name = QStringLiteral("VAT 5");
    s.entries = {{QDate(2024, 4, 1), Money::fromText(QStringLiteral("5.25"))}};
    return s;
}

}  // namespace

TEST_F(RecalledEditTest, AnEditOfARecordGoneSinceItsRecallIsNeverSaved) {
    const Case cases[] = {
        {"pharmacology note",
         sql("INSERT INTO pharmachology (GenericId, Dosage) VALUES ('G1', '500 mg')"),
         "UPDATE pharmachology SET GenericId = 'G9' WHERE GenericId = 'G1'",
         "SELECT GROUP_CONCAT(GenericId, '=', Dosage) FROM pharmachology",
         [](Connection& c) { return PharmacologyStore::update(c, QStringLiteral("G1"), QStringLiteral("G1"), dosage(QStringLiteral("500 mg"))); },
         recalledGoneText()},
        {"generic name (master table)",
         sql("INSERT INTO GenericNames (GenericID, GenericName, chemical) VALUES ('G1', 'Paracetamol', 0)"),
         "DELETE FROM GenericNames WHERE GenericID = 'G1'",
         "SELECT COUNT(*) FROM GenericNames",
         [](Connection& c) {
             return MasterRows::save(c, frmGeneric::genericTable(), {QStringLiteral("G1"), QStringLiteral("Paracetamol"), {0}, {}}, false)
                 .outcome;
         },
         recalledGoneText()},
        {"dosage instruction",
         sql("INSERT INTO tblDosage (DosageCode, DosEnglish, DosArabic) VALUES ('D1', 'Twice a day', 'x')"),
         "DELETE FROM tblDosage WHERE DosageCode = 'D1'",
         "SELECT COUNT(*) FROM tblDosage",
         [](Connection& c) {
             return DosageStore::replace(c, {QStringLiteral("D1"), QStringLiteral("Twice a day"), QStringLiteral("x")});
         },
         recalledGoneText()},
        {"role",
         sql("INSERT INTO RoleMain (Roleid, RoleName) VALUES ('R7', 'Night')"),
         "DELETE FROM RoleMain WHERE Roleid = 'R7'",
         "SELECT COUNT(*) FROM RoleMain",
         [](Connection& c) { return RoleStore::save(c, QStringLiteral("R7"), false, QStringLiteral("Night"), {}, {}); },
         recalledGoneText()},
        {"employee",
         sql("INSERT INTO Employee (Empid, EmpName, Dept, SM) VALUES ('E7', 'Asha', 'Counter', 'M')"),
         "UPDATE Employee SET Empid = 'E8' WHERE Empid = 'E7'",
         "SELECT GROUP_CONCAT(Empid, '=', EmpName ORDER BY Empid) FROM Employee",
         [](Connection& c) { return EmployeeStore::save(c, employee(), false); },
         QStringLiteral("The employee no longer exists.")},
        {"tax slab",
         [](Connection& c) { ASSERT_TRUE(TaxSlabStore::save(c, slab(), QDate(2024, 4, 1), QDate(2025, 3, 31)).ok()); },
         "DELETE FROM slabmaster",
         "SELECT COUNT(*) FROM slabmaster",
         [](Connection& c) {
             TaxSlabStore::Slab s = slab();
             s.code = c.scalar(QStringLiteral("SELECT MAX(code) FROM slabmaster")).toInt();
             if (s.code == 0) s.code = 1;
             return TaxSlabStore::save(c, s, QDate(2024, 4, 1), QDate(2025, 3, 31));
         },
         QStringLiteral("The slab no longer exists.")},
        {"product card",
         sql("INSERT INTO product (pCode, pName, GpCode) VALUES ('P7', 'Calpol', 'PG')"),
         "UPDATE product SET pCode = 'P8', pName = 'Calpol Plus' WHERE pCode = 'P7'",
         "SELECT GROUP_CONCAT(pCode, '=', pName) FROM product",
         [](Connection& c) { return ProductCard::saveProduct(c, card(), false, false).outcome; },
         QStringLiteral("The product P7 is no longer stored; nothing was saved.")},
        {"product card's group",
         sql("INSERT INTO productgroup (GpCode, GpName) VALUES ('G7', 'Drops')"),
         "DELETE FROM productgroup WHERE GpCode = 'G7'",
         "SELECT COUNT(*) FROM productgroup",
         [](Connection& c) { return ProductCard::saveGroup(c, QStringLiteral("G7"), QStringLiteral("Drops"), QString(), false).outcome; },
         QStringLiteral("The group G7 is no longer stored; nothing was saved.")},
        {"product details",
         sql("INSERT INTO product (pCode, pName, GpCode) VALUES ('P5', 'Panadol', 'PG')"),
         "DELETE FROM product WHERE pCode = 'P5'",
         "SELECT COUNT(*) FROM product",
         [](Connection& c) {
             return ProductDetails::save(c, {QStringLiteral("P5"), QStringLiteral("Panadol"), QStringLiteral("PG"), QString()},
                                         true, false, false)
                 .outcome;
         },
         QStringLiteral("The product P5 is no longer stored; nothing was saved.")},
        {"product master's group",
         sql("INSERT INTO productgroup (GpCode, GpName) VALUES ('G6', 'Syrups')"),
         "UPDATE productgroup SET GpCode = 'G8' WHERE GpCode = 'G6'",
         "SELECT GROUP_CONCAT(GpCode, '=', GpName ORDER BY GpCode) FROM productgroup",
         [](Connection& c) {
             ProductGroupRecord g;
             g.code = QStringLiteral("G6");
             g.name = QStringLiteral("Syrups");
             return ProductStore::saveGroup(c, g, true);
         },
         QStringLiteral("The group G6 is no longer stored; nothing was saved.")},
        {"product master",
         sql("INSERT INTO product (pCode, pName, GpCode) VALUES ('P6', 'Crocin', 'PG')"),
         "DELETE FROM product WHERE pCode = 'P6'",
         "SELECT COUNT(*) FROM product",
         [](Connection& c) {
             ProductRecord p;
             p.code = QStringLiteral("P6");
             p.name = QStringLiteral("Crocin");
             p.groupCode = QStringLiteral("PG");
             return ProductStore::saveProduct(c, p, true);
         },
         QStringLiteral("The product P6 is no longer stored; nothing was saved.")},
        {"batch",
         [](Connection& c) {
             c.execute(QStringLiteral("INSERT INTO product (pCode, pName, GpCode) VALUES ('P3', 'Dolo', 'PG')"));
             c.execute(QStringLiteral("INSERT INTO productbatch (pcode, batchcode, expirydate, cf, Stock, OPS) "
                                      "VALUES ('P3', 'B3', '2028-09-30', 1, 0, 0)"));
         },
         "UPDATE productbatch SET batchcode = 'B4' WHERE pcode = 'P3' AND batchcode = 'B3'",
         "SELECT GROUP_CONCAT(batchcode, '=', purrate) FROM productbatch WHERE pcode = 'P3'",
         [](Connection& c) { return BatchStore::save(c, batchEdit(), QDate(2026, 4, 2)); },
         QStringLiteral("The batch B3 is no longer stored; nothing was saved.")},
        {"insurance company",
         sql("INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) VALUES (7, 'Star Works', 'Working', '', '')"),
         "DELETE FROM insurance WHERE CompanyID = 7",
         "SELECT (SELECT COUNT(*) FROM insurance) + (SELECT COUNT(*) FROM AccountLedger)",
         [](Connection& c) {
             CompanyEntry e = workingCompany();
             e.accountCode = c.scalar(QStringLiteral("SELECT LedCode FROM AccountLedger WHERE LedName = 'Star Works'")).toString();
             return InsuranceRows::save(c, e);
         },
         QStringLiteral("The company no longer exists.")},
        {"depot",
         [](Connection& c) {
             c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('777', 'Store West', 58)"));
             c.execute(QStringLiteral("INSERT INTO Depot (DCode, DName, City, LedCode) VALUES (77, 'Store West', 'Pune', '777')"));
         },
         "DELETE FROM Depot WHERE DCode = 77",
         "SELECT COUNT(*) FROM Depot",
         [](Connection& c) { return DepotRows::save(c, depot(), false, 77).outcome; },
         QStringLiteral("Record not found")},
        {"supplier",
         [](Connection& c) {
             c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('778', 'Medi Dist S77', 24)"));
             c.execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('S77', 'Medi Dist S77', '778')"));
             c.execute(QStringLiteral("INSERT INTO ManuDist (ManfCode, DistCode) VALUES ('M1', 'S77')"));
         },
         "DELETE FROM Distributor WHERE DistCode = 'S77'",
         "SELECT CONCAT((SELECT COUNT(*) FROM Distributor), '/', (SELECT COUNT(*) FROM ManuDist))",
         [](Connection& c) { return DistributorRows::save(c, supplier("S77", "778"), false, QStringLiteral("Medi Dist S77")).outcome; },
         QStringLiteral("The Distributor S77 no longer exists.")},
        {"supplier's ledger",
         [](Connection& c) {
             c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('776', 'Medi Dist S76', 24)"));
             c.execute(QStringLiteral("INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('S76', 'Medi Dist S76', '776')"));
         },
         "UPDATE AccountLedger SET LedCode = '786' WHERE LedCode = '776'",
         "SELECT GROUP_CONCAT(LedCode) FROM AccountLedger WHERE LedName = 'Medi Dist S76'",
         [](Connection& c) { return DistributorRows::save(c, supplier("S76", "776"), false, QStringLiteral("Medi Dist S76")).outcome; },
         QStringLiteral("The ledger 776 of the Distributor no longer exists.")},
        {"ledger",
         sql("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('779', 'Asha Traders', 24)"),
         "DELETE FROM AccountLedger WHERE LedCode = '779'",
         "SELECT COUNT(*) FROM AccountLedger WHERE LedName = 'Asha Traders'",
         [](Connection& c) { return LedgerStore::saveLedger(c, ledgerEdit()); },
         QStringLiteral("Unable to locate the record...")},
        {"ledger moved to another group",
         sql("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('779', 'Asha Traders', 24)"),
         "UPDATE AccountLedger SET LedCode = '796' WHERE LedCode = '779'",
         "SELECT GROUP_CONCAT(LedCode, '=', HeadCode) FROM AccountLedger WHERE LedName = 'Asha Traders'",
         [](Connection& c) { return AccountChart::moveItem(c, 2, QStringLiteral("779"), 24); },
         QStringLiteral("Unable to locate the record...")},
        {"budget",
         sql("INSERT INTO BudgetMaster (BCode, BName) VALUES (77, 'YEAR')"),
         "DELETE FROM BudgetMaster WHERE BCode = 77",
         "SELECT (SELECT COUNT(*) FROM BudgetMaster) + (SELECT COUNT(*) FROM BudgetDet WHERE BCode = 77)",
         [](Connection& c) { return BudgetStore::save(c, budget()); },
         QStringLiteral("The budget no longer exists.")},
        {"account group",
         sql("INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (907, 'Wholesale Debtors', 9)"),
         "DELETE FROM AccountHead WHERE HeadCode = 907",
         "SELECT COUNT(*) FROM AccountHead WHERE HeadCode = 907",
         [](Connection& c) { return AccountChart::saveGroup(c, true, 907, QStringLiteral("Wholesale Debtors"), 9, false); },
         QStringLiteral("Unable to locate the record...")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        c.stand(conn());
        const Outcome again = c.save(conn());
        EXPECT_TRUE(again.ok()) << "an unchanged re-save finds its row: " << again.message().toStdString();

        conn().execute(QString::fromLatin1(c.vanish));
        const QVariant before = value(QString::fromLatin1(c.left));
        const Outcome out = c.save(conn());
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().contains(c.gone)) << out.message().toStdString();
        EXPECT_EQ(value(QString::fromLatin1(c.left)), before) << "nothing written";
        EXPECT_FALSE(conn().inTransaction());
        conn().clearErrors();
    }
}

// Every store that deletes the shown record: once another desk has deleted it
// or renamed its key, the deletion fails with the store's words and deletes
// nothing, the record under its new key and what goes with it as they were.
TEST_F(RecalledEditTest, ADeletionOfARecordGoneSinceItsRecallIsNeverReportedDone) {
    struct Deletion {
        const char* store;
        const char* stand;   // the stored record, as shown (statements split at ';')
        const char* vanish;  // another desk renames its key or deletes it
        const char* left;    // what must read the same after the failed deletion
        std::function<Outcome(Connection&)> remove;
        QString gone;
    };
    const Deletion cases[] = {
        {"generic name (master table)", "INSERT INTO GenericNames (GenericID, GenericName, chemical) VALUES ('G1', 'Paracetamol', 0)",
         "UPDATE GenericNames SET GenericID = 'G2' WHERE GenericID = 'G1'", "SELECT GROUP_CONCAT(GenericID) FROM GenericNames",
         [](Connection& c) { return MasterRows::remove(c, frmGeneric::genericTable(), QStringLiteral("G1")).outcome; },
         recalledGoneDeleteText()},
        {"dosage instruction", "INSERT INTO tblDosage (DosageCode, DosEnglish, DosArabic) VALUES ('D1', 'Twice a day', 'x')",
         "UPDATE tblDosage SET DosageCode = 'D2' WHERE DosageCode = 'D1'", "SELECT GROUP_CONCAT(DosageCode) FROM tblDosage",
         [](Connection& c) { return DosageStore::remove(c, QStringLiteral("D1")); }, recalledGoneDeleteText()},
        {"product card",
         "INSERT INTO product (pCode, pName, GpCode) VALUES ('P7', 'Calpol', 'PG');"
         "INSERT INTO productdistributor (pcode, distcode) VALUES ('P7', 'S1')",
         "UPDATE product SET pCode = 'P8' WHERE pCode = 'P7'",
         "SELECT CONCAT(GROUP_CONCAT(pCode), '/', (SELECT COUNT(*) FROM productdistributor)) FROM product",
         [](Connection& c) { return ProductCard::deleteProduct(c, QStringLiteral("P7")).outcome; }, recalledGoneDeleteText()},
        {"product card's group", "INSERT INTO productgroup (GpCode, GpName) VALUES ('G7', 'Drops')",
         "UPDATE productgroup SET GpCode = 'G8' WHERE GpCode = 'G7'",
         "SELECT GROUP_CONCAT(GpCode ORDER BY GpCode) FROM productgroup",
         [](Connection& c) { return ProductCard::deleteGroup(c, QStringLiteral("G7")).outcome; }, recalledGoneDeleteText()},
        {"product master",
         "INSERT INTO product (pCode, pName, GpCode) VALUES ('P6', 'Crocin', 'PG');"
         "INSERT INTO productdistributor (pcode, distcode) VALUES ('P6', 'S1')",
         "UPDATE product SET pCode = 'P9' WHERE pCode = 'P6'",
         "SELECT CONCAT(GROUP_CONCAT(pCode), '/', (SELECT COUNT(*) FROM productdistributor)) FROM product",
         [](Connection& c) { return ProductStore::deleteProduct(c, QStringLiteral("P6")); }, recalledGoneDeleteText()},
        {"product master's group", "INSERT INTO productgroup (GpCode, GpName) VALUES ('G6', 'Syrups')",
         "DELETE FROM productgroup WHERE GpCode = 'G6'", "SELECT GROUP_CONCAT(GpCode ORDER BY GpCode) FROM productgroup",
         [](Connection& c) { return ProductStore::deleteGroup(c, QStringLiteral("G6")); }, recalledGoneDeleteText()},
        {"batch",
         "INSERT INTO product (pCode, pName, GpCode) VALUES ('P3', 'Dolo', 'PG');"
         "INSERT INTO productbatch (pcode, batchcode, expirydate, cf, Stock, OPS) VALUES ('P3', 'B3', '2028-09-30', 1, 0, 0)",
         "UPDATE productbatch SET batchcode = 'B4' WHERE pcode = 'P3' AND batchcode = 'B3'",
         "SELECT GROUP_CONCAT(batchcode) FROM productbatch WHERE pcode = 'P3'",
         [](Connection& c) { return BatchStore::remove(c, QStringLiteral("P3"), QStringLiteral("B3")); }, recalledGoneDeleteText()},
        {"insurance company",
         "INSERT INTO insurance (CompanyID, CompanyName, CompanyType, companyaddress, AccountCode) VALUES (7, 'Star Works', 'Working', '', '');"
         "INSERT INTO discount (DiscID, CompanyID, ProdGroup, CompContribution, Disc) VALUES (1, 7, 'PG', 0, 5)",
         "UPDATE insurance SET CompanyID = 8 WHERE CompanyID = 7",
         "SELECT CONCAT(GROUP_CONCAT(CompanyID), '/', (SELECT COUNT(*) FROM discount)) FROM insurance",
         [](Connection& c) { return InsuranceRows::remove(c, 7, InsuranceRows::kWorking, QString()); },
         QStringLiteral("The company no longer exists.")},
        {"tax slab",
         "INSERT INTO slabmaster (code, taxcode, name) VALUES (5, 6, 'VAT 5');"
         "INSERT INTO slabdet (Code, SlNo, StartDate, EndDate, Rate) VALUES (5, 1, '2024-04-01', '2025-03-31', 5.25)",
         "UPDATE slabmaster SET code = 6 WHERE code = 5",
         "SELECT CONCAT(GROUP_CONCAT(code), '/', (SELECT COUNT(*) FROM slabdet)) FROM slabmaster",
         [](Connection& c) { return TaxSlabStore::remove(c, 5); }, QStringLiteral("The slab no longer exists.")},
        {"depot",
         "INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('777', 'Store West', 58);"
         "INSERT INTO Depot (DCode, DName, City, LedCode) VALUES (77, 'Store West', 'Pune', '777')",
         "UPDATE Depot SET DCode = 78 WHERE DCode = 77",
         "SELECT CONCAT(GROUP_CONCAT(DCode), '/', (SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '777')) FROM Depot",
         [](Connection& c) { return DepotRows::remove(c, 77, QStringLiteral("777")).outcome; }, QStringLiteral("Record not found")},
        {"supplier",
         "INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('778', 'Medi Dist S77', 24);"
         "INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('S77', 'Medi Dist S77', '778');"
         "INSERT INTO ManuDist (ManfCode, DistCode) VALUES ('M1', 'S77')",
         "UPDATE Distributor SET DistCode = 'S78' WHERE DistCode = 'S77'",
         "SELECT CONCAT(GROUP_CONCAT(DistCode), '/', (SELECT COUNT(*) FROM ManuDist), '/', "
         "(SELECT COUNT(*) FROM AccountLedger WHERE LedCode = '778')) FROM Distributor",
         [](Connection& c) { return DistributorRows::remove(c, QStringLiteral("S77"), QStringLiteral("778")).outcome; },
         QStringLiteral("The Distributor S77 no longer exists.")},
        {"budget",
         "INSERT INTO BudgetMaster (BCode, BName) VALUES (77, 'YEAR');"
         "INSERT INTO BudgetDet (BCode, SlNo, LedCode, HeadCode, Amount) VALUES (77, 0, NULL, 24, 300.35)",
         "UPDATE BudgetMaster SET BCode = 78 WHERE BCode = 77",
         "SELECT CONCAT(GROUP_CONCAT(BCode), '/', (SELECT COUNT(*) FROM BudgetDet)) FROM BudgetMaster",
         [](Connection& c) { return BudgetStore::remove(c, 77); }, QStringLiteral("The budget no longer exists.")},
        {"account group", "INSERT INTO AccountHead (HeadCode, HeadName, UnderHead) VALUES (907, 'Wholesale Debtors', 9)",
         "UPDATE AccountHead SET HeadCode = 908 WHERE HeadCode = 907",
         "SELECT GROUP_CONCAT(HeadCode) FROM AccountHead WHERE HeadName = 'Wholesale Debtors'",
         [](Connection& c) { return AccountChart::deleteGroup(c, 907); }, QStringLiteral("deletion  cancelled...")},
        {"ledger", "INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('779', 'Asha Traders', 24)",
         "UPDATE AccountLedger SET LedCode = '796' WHERE LedCode = '779'",
         "SELECT GROUP_CONCAT(LedCode) FROM AccountLedger WHERE LedName = 'Asha Traders'",
         [](Connection& c) { return LedgerStore::deleteLedger(c, QStringLiteral("779")); }, QStringLiteral("deletion  cancelled...")},
    };
    for (const Deletion& d : cases) {
        SCOPED_TRACE(d.store);
        for (const QString& statement : QString::fromLatin1(d.stand).split(QLatin1Char(';'))) conn().execute(statement);
        conn().execute(QString::fromLatin1(d.vanish));
        const QVariant before = value(QString::fromLatin1(d.left));
        const Outcome out = d.remove(conn());
        EXPECT_FALSE(out.ok());
        EXPECT_TRUE(out.message().contains(d.gone)) << out.message().toStdString();
        EXPECT_EQ(value(QString::fromLatin1(d.left)), before) << "nothing deleted";
        EXPECT_FALSE(conn().inTransaction());
        conn().clearErrors();
    }
}
