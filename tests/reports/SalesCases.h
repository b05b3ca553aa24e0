#pragma once

#include "SalesFixture.h"

#include "reports/SalesRegisters.h"

// Criteria of the sales registers over May 2009 for the window's kinds ("SI",
// "CS" or "SR": the return report), the company switches off, tax captions
// "GST", "Surcharge" and "AST", and the row texts of a register.
class SalesCases : public SalesFixture {
protected:
    static SalesReportCriteria may(QStringList kinds = {QStringLiteral("SI"), QStringLiteral("CS")}) {
        SalesReportCriteria c;
        c.filters = mayFilters(std::move(kinds));
        c.returns = c.filters.kinds == QStringList{QStringLiteral("SR")};
        c.heading = QStringLiteral("Heading");
        c.taxLabel1 = QStringLiteral("GST");
        c.taxLabel2 = QStringLiteral("Surcharge");
        c.taxLabel3 = QStringLiteral("AST");
        return c;
    }
    static QStringList texts(const RegisterReport& r) {
        QStringList out;
        for (const BookRow& row : r.rows) out << row.text;
        return out;
    }
};
