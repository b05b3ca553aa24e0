#include "core/db/SqlScript.h"

#include <gtest/gtest.h>

TEST(SqlScript, SplitsOnSemicolonsOutsideQuotesAndComments) {
    struct Case {
        const char* script;
        QStringList expected;
    } cases[] = {
        {"select 1; select 2;", {"select 1", "select 2"}},
        {"select 1", {"select 1"}},
        {"insert into t values ('a;b');", {"insert into t values ('a;b')"}},
        {"insert into t values ('it''s; ok');", {"insert into t values ('it''s; ok')"}},
        {"insert into t values ('back\\'; slash');", {"insert into t values ('back\\'; slash')"}},
        {"create table `a;b` (x int);", {"create table `a;b` (x int)"}},
        {"-- a comment; still comment\nselect 1;", {"select 1"}},
        {"# hash comment;\nselect 1;", {"select 1"}},
        {"select /* ; */ 1;", {"select   1"}},
        {"select 5--3;", {"select 5--3"}},
        {" ; ;\n", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitSqlStatements(QString::fromUtf8(c.script)), c.expected) << c.script;
    }
}
