#pragma once

#include "core/db/Outcome.h"
#include "core/db/SaveTransaction.h"

#include <QString>

#include <functional>
#include <utility>

// A master window's Result refused: the message under the title, and the box
// it concerns (Result's `outcome` and `focus`).
//
// Their stores (depot, supplier, simple master, product card) refuse from inside the save's transaction
// through `masters/SaveRefusal.h`: the message and the box it concerns, which win over the rollback's own
// message; its plain-Outcome form (core's `OutcomeRefusal`) serves the ledger, account chart, budget and
// insurance saves (a refusal's own title, as the ledger's missing "JP" counter under the program's, goes
// with it).
template <class Result>
Result refusedResult(const QString& message, const QString& title, typename Result::Field focus) {
    Result r;
    r.outcome = Outcome::failure(message, title);
    r.focus = focus;
    return r;
}

// A master window's save or delete that may refuse from inside its
// transaction (saveInTransaction): the body calls the refusal with the message
// and the box it concerns and returns what it gives (false, so the save rolls
// back); orSaved then gives the refusal, which wins over the rollback's own
// message, or else the save's outcome. Result is the window's result: its
// `outcome`, its `focus` (a Field) and ok(). The body runs through
// inTransaction, which clears the refusal at every run: a run repeated after a
// lost lock race is judged on its own.
template <class Result>
struct SaveRefusal {
    QString title;  // the refusal's box title
    Result result{};

    bool operator()(const QString& message, typename Result::Field field) {
        result = refusedResult<Result>(message, title, field);
        return false;
    }

    Outcome inTransaction(Connection& conn, const std::function<bool()>& body,
                          Transaction::Policy policy = Transaction::Own) {
        return saveInTransaction(
            conn,
            [&]() -> bool {
                result = Result{};
                return body();
            },
            policy);
    }

    Result orSaved(Outcome saved) const {
        if (!result.ok()) return result;
        Result done;
        done.outcome = std::move(saved);
        return done;
    }
};

// The same for a save or delete that reports a plain Outcome: the core form
// (OutcomeRefusal), the body calling the refusal with the message (under the
// refusal's title) or with an Outcome of its own.
template <>
struct SaveRefusal<Outcome> : OutcomeRefusal {};
