#include "core/db/ServerLock.h"
#include "support/TestDatabase.h"

class ServerLockTest : public CompanyDbTest {};

TEST_F(ServerLockTest, HeldUntilReleasedAndRefusedMeanwhile) {
    Connection other;
    other.open(connectionString());
    const QString name = QStringLiteral("corvena.test.%1").arg(dbName());
    {
        ServerLock lock(conn(), name, 5, QStringLiteral("busy"));
        try {
            ServerLock second(other, name, 0, QStringLiteral("Another desk holds it."));
            FAIL() << "the lock was taken twice";
        } catch (const DbException& e) {
            EXPECT_EQ(e.description(), "Another desk holds it.");
        }
    }
    // Given back when the first holder went out of scope.
    EXPECT_NO_THROW(ServerLock(other, name, 0, QStringLiteral("busy")));

    ServerLock early(conn(), name, 5, QStringLiteral("busy"));
    early.release();
    EXPECT_NO_THROW(ServerLock(other, name, 0, QStringLiteral("busy")));
    EXPECT_FALSE(conn().hasErrors());
}
