#pragma once

#include "ReportWindowFixture.h"

#include "core/state/ProgramState.h"
#include "support/Restore.h"

#include <QStringList>

// A company database per suite (also gConn) holding the sales of May 2009
// billed to working and insurance companies, by two salesmen in two areas,
// with card payments and delivery notes; the financial period 01/Apr/2009 to
// 31/Mar/2010, two decimal places (see PartySalesFixture.cpp for the rows).
class PartySalesFixture : public ReportWindowFixture {
public:
    static void SetUpTestSuite();

protected:
    void SetUp() override;

    // The row texts of a report.
    template <typename Report>
    static QStringList texts(const Report& r) {
        QStringList out;
        for (const auto& row : r.rows) out << row.text;
        return out;
    }

private:
    Restore<QDate, QDate, qint16, bool, bool, bool, QString, QString> keep_{
        gPeriodFrom, gPeriodTo, gDecimalPlaces, gRoundOff, gBlnManufacturer, gBlnDepot, gCompName, gCompAddress};
};
