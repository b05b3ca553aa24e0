#include "settings/ExchangeRates.h"

#include "core/db/Connection.h"
#include "core/db/SaveTransaction.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Money.h"

namespace {

bool readsAsNumber(const QString& code) { return Money::parse(code.trimmed()).has_value(); }

}  // namespace

QList<ExchangeRates::Row> ExchangeRates::load(Connection& conn) {
    QList<Row> rows;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT Scode, Dcode, Rate FROM ExRates"));
    for (; !rs.eof(); rs.moveNext())
        rows << Row{rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed(),
                    rs.money(QStringLiteral("Rate")).toString(), QString()};
    return rows;
}

void ExchangeRates::checkRow(QList<Row>& rows, qsizetype r) {
    if (r < 0 || r >= rows.size()) return;
    Row& row = rows[r];
    // Codes are stored upper-cased, so a pair repeated in another letter case is the same pair.
    const auto same = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
    for (qsizetype i = 0; i < r; ++i) {
        const Row& above = rows[i];
        if ((same(above.source, row.source) && same(above.destination, row.destination)) ||
            (same(above.source, row.destination) && same(above.destination, row.source)))
            row.destination.clear();
    }
    const QString s = row.source.trimmed();
    const QString d = row.destination.trimmed();
    if (!s.isEmpty() && same(row.source, row.destination)) {
        row.mark = QStringLiteral("*");
        row.rate.clear();
        return;
    }
    const Money rate = Money::fromLeadingNumber(row.rate.trimmed());
    if (rate <= Money() || s.isEmpty() || d.isEmpty() || same(s, d) || readsAsNumber(s) || readsAsNumber(d)) {
        row.mark = QStringLiteral("*");
        return;
    }
    row.mark.clear();
    row.rate = rate.toString();
}

Outcome ExchangeRates::save(Connection& conn, const QList<Row>& rows) {
    return saveInTransaction(conn, [&] {
        conn.execute(QStringLiteral("DELETE FROM ExRates"));
        for (const Row& row : rows) {
            if (row.source.isEmpty() || row.destination.isEmpty() || row.mark == QLatin1String("*")) continue;
            if (row.source.size() > 3 || row.destination.size() > 3) continue;
            const Money rate = Money::fromLeadingNumber(row.rate.trimmed());
            if (rate <= Money()) continue;
            conn.execute(QStringLiteral("INSERT INTO ExRates (Scode, Dcode, Rate) VALUES (?, ?, ?)"),
                         {row.source.toUpper(), row.destination.toUpper(), rate.toSql()});
        }
    });
}

QList<std::pair<QString, QString>> ExchangeRates::currencies(Connection& conn) {
    QList<std::pair<QString, QString>> list;
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT Code, ISO FROM CurCodes"));
    for (; !rs.eof(); rs.moveNext()) list.append({rs.value(0).toString().trimmed(), rs.value(1).toString().trimmed()});
    return list;
}

QString ExchangeRates::localCurrency(Connection& conn) {
    return conn.scalar(QStringLiteral("SELECT LocalCurrency FROM company LIMIT 1")).toString().trimmed();
}
