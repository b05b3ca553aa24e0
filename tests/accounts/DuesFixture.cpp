#include "DuesFixture.h"

#include "reports/FrmReport.h"
#include "reports/ReportModel.h"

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
    bill(61, "SI", 3, d(4, 15), "D1", "T6", "80");
    line(d(4, 16), "RC", 1, "D1", "", "100");
    line(d(4, 16), "RC", 1, "T1", "100", "");
    bill(62, "SI", 4, d(4, 15), "D2", "T6", "50");
    line(d(4, 16), "RC", 2, "D2", "", "50");
    line(d(4, 16), "RC", 2, "T1", "50", "");
    line(QDate(2026, 3, 20), "JE", 9, "D3", "5", "");
    line(QDate(2026, 3, 20), "JE", 9, "T2", "", "5");
    line(d(4, 1), "JP", 1, "D3", "10", "");
    bill(63, "SI", 5, d(5, 10), "D3", "T6", "70");
    bill(64, "SI", 6, d(4, 15), "D6", "T6", "0.003");
    bill(65, "PI", 2, d(4, 15), "T7", "D4", "40");
    line(d(4, 16), "PY", 1, "D4", "100", "");
    line(d(4, 16), "PY", 1, "T1", "", "100");
    bill(66, "PI", 3, d(4, 15), "T7", "D5", "0.004");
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

QString DuesDbTest::reportHeading() {
    const ReportModel& m = FrmReport::current().model();
    QStringList caps;
    for (int c = 0; c < m.grid.cols(); ++c) caps << m.grid.text(m.bands.groupHeaderStart - 1, c);
    return m.PageCaption + QStringLiteral(" / ") + caps.join(QLatin1Char('|'));
}

QList<int> DuesDbTest::rowBackgrounds() {
    const DetailFile& f = FrmReport::current().model().detailFile();
    QList<int> out;
    for (const QString& line : f.readLines(1, f.count())) out << DetailRecord::parse(line).backColor.toInt();
    return out;
}
