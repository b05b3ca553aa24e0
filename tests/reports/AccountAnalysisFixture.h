#pragma once

#include "ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "support/Restore.h"

#include <QStringList>

// A company database per suite (also gConn) with a small book for the account
// analyses, two decimal places; see AccountAnalysisFixture.cpp for the rows.
class AccountAnalysisFixture : public ReportWindowFixture {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    template <typename Report>
    static QStringList texts(const Report& r) {
        QStringList out;
        for (const auto& row : r.rows) out << row.text;
        return out;
    }

private:
    Restore<QDate, QDate, qint16, QString, QString> keep_{gPeriodFrom, gPeriodTo, gDecimalPlaces, gCompName, gCompAddress};
};
