#include "core/db/SaveTransaction.h"

#include "core/db/Connection.h"

QString saveFailedText() { return QStringLiteral("Data saving failed"); }

QString errorTextOf(const std::exception& e) {
    const auto* db = dynamic_cast<const DbException*>(&e);
    return db ? db->description() : QString::fromUtf8(e.what());
}

SaveOutcome saveInTransaction(Connection& conn, const std::function<bool()>& body) {
    SaveOutcome out;
    bool began = false;
    try {
        // A nested save is refused by BeginTrans; the outer save keeps its errors.
        if (!conn.inTransaction()) conn.clearErrors();
        conn.BeginTrans();
        began = true;
        const bool done = body();
        if (!done || conn.hasErrors()) {
            conn.RollbackTrans();
            out.errorText = saveFailedText();
            return out;
        }
        conn.CommitTrans();
        out.ok = true;
    } catch (const std::exception& e) {
        try {
            if (began && conn.inTransaction()) conn.RollbackTrans();
        } catch (const std::exception&) {
        }
        out.errorText = errorTextOf(e);
    }
    return out;
}

void runInTransaction(Connection& conn, const std::function<void()>& work) {
    conn.BeginTrans();
    try {
        work();
        conn.CommitTrans();
    } catch (...) {
        if (conn.inTransaction()) conn.RollbackTrans();
        throw;
    }
}
