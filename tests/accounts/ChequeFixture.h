#pragma once

#include "AccountsFixture.h"

// The accounts fixture with the cheque tables empty as well: no held cheques, no
// cheque records, no bounces, and no failing trigger left from a case before.
class ChequeDbTest : public AccountsDbTest {
protected:
    void SetUp() override {
        AccountsDbTest::SetUp();
        for (const char* t : {"chequesrcvd", "BouncedCheques"})
            conn().execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_cheque_fails"));
    }
    void TearDown() override {
        conn().execute(QStringLiteral("DROP TRIGGER IF EXISTS t_cheque_fails"));
        AccountsDbTest::TearDown();
    }
    static Money money(const char* t) { return Money::fromText(QString::fromLatin1(t)); }
    static QString counter(const char* type) {
        return value(QStringLiteral("SELECT ParamValue FROM ParamList WHERE ParamName = ?"), {QString::fromLatin1(type)})
            .toString();
    }
};
