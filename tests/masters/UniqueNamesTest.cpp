#include "MastersFixture.h"
#include "support/BooksCheck.h"

#include "masters/DistributorStore.h"
#include "masters/MasterTable.h"
#include "masters/ProductCard.h"
#include "masters/ProductStore.h"
#include "masters/frmManfacturer.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <functional>

// A name another row of a master already has, typed into an edit of a row (or
// a new row): the stores that write a column with a unique key refuse it in
// the user's words, naming the name; the server's own text ("Duplicate entry
// 'Aspirin' for key 'uq_product_name'") never reaches the box, and the row
// keeps its name.
class UniqueNamesTest : public MastersDbTest {
protected:
    void SetUp() override {
        MastersDbTest::SetUp();
        emptyTables({"productdistributor", "productslab", "Inventory", "ProductBatch", "TransactionDetail", "product",
                     "productgroup"});
        conn().execute("INSERT INTO productgroup (GpCode, GpName) VALUES ('G1', 'Tablets'), ('G2', 'Syrups')");
        conn().execute("INSERT INTO product (pCode, pName, GpCode, stock) VALUES ('P1', 'Aspirin', 'G1', 0), "
                       "('P2', 'Paracetamol', 'G1', 0)");
        conn().execute("DELETE FROM Manufacturer WHERE ManfCode IN ('M91', 'M92')");
        conn().execute("INSERT INTO Manufacturer (ManfCode, ManfName) VALUES ('M91', 'Apex Labs'), ('M92', 'Beta Labs')");
        conn().execute("DELETE FROM Distributor WHERE DistCode = 'S91'");
        conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('991', '992')");
        conn().execute("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES ('991', 'Delta Supply', 24), "
                       "('992', 'Omega Traders', 24)");
        conn().execute("INSERT INTO Distributor (DistCode, DistName, LedCode) VALUES ('S91', 'Delta Supply', '991')");
    }
    void TearDown() override {
        conn().execute("DELETE FROM Distributor WHERE DistCode = 'S91'");
        conn().execute("DELETE FROM AccountLedger WHERE LedCode IN ('991', '992')");
        conn().execute("DELETE FROM Manufacturer WHERE ManfCode IN ('M91', 'M92')");
        MastersDbTest::TearDown();
    }
};

TEST_F(UniqueNamesTest, ANameAnotherRowHasIsRefusedInTheUsersWords) {
    const struct {
        const char* store;
        std::function<Outcome()> save;
        const char* message;
        const char* keptSql;  // the row's name as it stands afterwards
        const char* kept;
    } cases[] = {
        {"product card, a product renamed",
         [] {
             ProductCardEntry e;
             e.code = "P2";
             e.name = "Aspirin";
             e.group = "G1";
             return ProductCard::saveProduct(conn(), e, false, false).outcome;
         },
         "Product Name already exists, Please enter another Name", "SELECT pName FROM product WHERE pCode = 'P2'",
         "Paracetamol"},
        {"product card, a group renamed",
         [] { return ProductCard::saveGroup(conn(), "G2", "tablets", "", false).outcome; },
         nullptr, "SELECT GpName FROM productgroup WHERE GpCode = 'G2'", "Syrups"},
        {"product and batch window, a group renamed",
         [] { return ProductStore::saveGroup(conn(), ProductGroupRecord{"G2", "Tablets", ""}, true); },
         "Product group name 'Tablets' already exists.", "SELECT GpName FROM productgroup WHERE GpCode = 'G2'",
         "Syrups"},
        {"manufacturer window, a manufacturer renamed",
         [] {
             return MasterRows::save(conn(), frmManfacturer::manufacturerTable(),
                                           MasterEntry{"M92", "Apex Labs", {}, {}}, false)
                 .outcome;
         },
         nullptr, "SELECT ManfName FROM Manufacturer WHERE ManfCode = 'M92'", "Beta Labs"},
        {"distributor window, a supplier's ledger renamed",
         [] {
             DistributorEntry e;
             e.code = "S91";
             e.name = "Delta Supply";
             e.ledCode = "991";
             e.ledName = "omega traders";
             return DistributorRows::save(conn(), e, false, "Delta Supply").outcome;
         },
         "Ledger name 'omega traders' already exists.", "SELECT LedName FROM AccountLedger WHERE LedCode = '991'", "Delta Supply"},
    };
    for (const auto& c : cases) {
        const Outcome out = c.save();
        EXPECT_FALSE(out.ok()) << c.store;
        EXPECT_FALSE(out.message().contains("for key")) << c.store << ": " << out.message().toStdString();
        EXPECT_FALSE(out.message().contains("Duplicate entry")) << c.store << ": " << out.message().toStdString();
        if (c.message) EXPECT_EQ(out.message(), QString::fromLatin1(c.message)) << c.store;
        else EXPECT_FALSE(out.message().isEmpty()) << c.store;
        EXPECT_EQ(value(QString::fromLatin1(c.keptSql)).toString(), QString::fromLatin1(c.kept)) << c.store;
    }
}
