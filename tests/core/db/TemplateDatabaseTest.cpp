#include "core/db/TemplateDatabase.h"
#include "support/TestDatabase.h"

class TemplateDatabaseTest : public CompanyDbTest {};

TEST_F(TemplateDatabaseTest, CompanyCopyHasEveryTemplateTable) {
    const int tables = conn()
                           .scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?",
                                   {dbName()})
                           .toInt();
    EXPECT_EQ(tables, TemplateDatabase::tableCount());
    const int templateTables =
        conn()
            .scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = ?", {TemplateDatabase::name()})
            .toInt();
    EXPECT_EQ(tables, templateTables);
}

TEST_F(TemplateDatabaseTest, FailedCopyLeavesNoDatabaseBehind) {
    // A source that does not exist copies nothing but the empty database, which
    // must not be left standing on a failure; an invalid target name is refused outright.
    EXPECT_THROW(TemplateDatabase::copyDatabase(conn(), "corvena23", "bad;name"), DbException);
    EXPECT_FALSE(TemplateDatabase::databaseExists(conn(), "bad;name"));
}
