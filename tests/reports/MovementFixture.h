#pragma once

#include "ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "support/Restore.h"

#include <QStringList>

// A company database per suite (also gConn) for the movement reports: depots
// 1 "Main Depot", 2 "Branch" and 3 "Store"; stock transfers of May 2009 (two
// sharing number 1, a cancelled one, one without a sending depot, one to a
// depot that has no row, one in June); the financial period 01/Apr/2009 to
// 31/Mar/2010, two decimal places (see MovementFixture.cpp for the rows).
class MovementFixture : public ReportWindowFixture {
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
    Restore<QDate, QDate, qint16, bool, QString, QString> keep_{gPeriodFrom, gPeriodTo, gDecimalPlaces,
                                                               gRoundOff,   gCompName, gCompAddress};
};
