#include "DuesFixture.h"

#include "reports/FrmReport.h"
#include "support/BooksCheck.h"

void DuesDbTest::SetUpTestSuite() {
    FinalAccountsDbTest::SetUpTestSuite();
    Connection& c = conn();
    const struct {
        const char* code;
        const char* name;
        int head;
    } ledgers[] = {{"D1", "Delta Stores", 62}, {"D2", "Echo Chemists", 9}, {"D3", "Fine Drugs", 9},
                   {"D4", "Gamma Labs", 24},   {"D5", "Tiny Supply", 24},  {"D6", "Hair Line", 9}};
    for (const auto& l : ledgers)
        c.execute(QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES (?, ?, ?)"),
                  {QString::fromLatin1(l.code), QString::fromLatin1(l.name), l.head});
    c.execute(QStringLiteral("UPDATE AccountLedger SET CPerson = ?, Address = ? WHERE LedCode = ?"),
              {QStringLiteral("Ravi"), QStringLiteral("Main Road"), QStringLiteral("D1")});
    line(d(4, 15), "SI", 3, "D1", "80", "");
    line(d(4, 16), "RC", 1, "D1", "", "100");
    line(d(4, 15), "SI", 4, "D2", "50", "");
    line(d(4, 16), "RC", 2, "D2", "", "50");
    line(QDate(2026, 3, 20), "JE", 9, "D3", "5", "");
    line(d(4, 1), "JP", 1, "D3", "10", "");
    line(d(5, 10), "SI", 5, "D3", "70", "");
    line(d(4, 15), "SI", 6, "D6", "0.003", "");
    line(d(4, 15), "PI", 2, "D4", "", "40");
    line(d(4, 16), "PY", 1, "D4", "100", "");
    line(d(4, 15), "PI", 3, "D5", "", "0.004");
}

QStringList DuesDbTest::reportRows() {
    const DetailFile& f = FrmReport::current().model().detailFile();
    QStringList rows;
    for (const QString& line : f.readLines(1, f.count())) {
        const DetailRecord rec = DetailRecord::parse(line);
        rows << rec.cells.join(QLatin1Char('|')) + (rec.bold ? QStringLiteral(" [bold]") : QString());
    }
    return rows;
}

void DuesDbTest::SetUp() {
    FinalAccountsDbTest::SetUp();
    BooksCheck::leaveUnchecked("TEMPORARY");
}
