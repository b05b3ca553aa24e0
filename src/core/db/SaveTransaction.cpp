#include "core/db/SaveTransaction.h"

#include "core/db/Connection.h"

QString saveFailedText() { return QStringLiteral("Data saving failed"); }

Outcome saveInTransaction(Connection& conn, const std::function<bool()>& body, Transaction::Policy policy) {
    try {
        Transaction t(conn, policy);
        if (!body()) {
            t.rollback();
            return Outcome::failure(saveFailedText());
        }
        if (!t.commit()) return Outcome::failure(saveFailedText());
        return Outcome::done();
    } catch (const std::exception& e) {
        return Outcome::failure(e);
    }
}

void runInTransaction(Connection& conn, const std::function<void()>& work, Transaction::Policy policy) {
    Transaction t(conn, policy);
    work();
    if (!t.commit()) throw DbException(DbError{0, saveFailedText(), QString()});
}
