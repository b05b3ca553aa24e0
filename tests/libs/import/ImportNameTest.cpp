// A map naming a field the chosen import does not write is refused before
// anything is written, the box naming that import by the master's own name.

#include "ImportFixture.h"

class ImportNameTest : public ImportFixture {};

TEST_F(ImportNameTest, AFieldTheImportDoesNotWriteIsRefusedNamingTheImport) {
    const struct {
        Method method;
        const char* name; // a field the import writes
        const char* import;
    } cases[] = {
        {&DependProcessers::ImportOS, "pname", "Opening Stock"},
        {&DependProcessers::ImportProducts, "pname", "Product"},
        {&DependProcessers::ImportBatch, "batchcode", "Batches"},
        {&DependProcessers::ImportProductGr, "gpname", "Product Group"},
        {&DependProcessers::ImportAccountGroups, "headname", "Account Group"},
        {&DependProcessers::ImportDepot, "dname", "Depot"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.import);
        boxes.clear();
        const int products = count(QStringLiteral("SELECT COUNT(*) FROM product"));
        DependProcessers& d = run(c.method, {{QStringLiteral("Name"), QStringLiteral("Note")},
                                             {QStringLiteral("Named Once"), QStringLiteral("a note")}},
                                  mapOf({{"Name", c.name}, {"Note", "remarkz"}}));
        EXPECT_FALSE(d.lastOutcome().ok());
        EXPECT_EQ(boxes, QStringList{QStringLiteral("The column map names \"remarkz\" for the sheet's column \"Note\", "
                                                    "which the %1 import does not write.")
                                         .arg(QLatin1String(c.import))});
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM product")), products);
    }
}
