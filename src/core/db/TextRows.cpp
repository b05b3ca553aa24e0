#include "core/db/TextRows.h"

#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/NumberText.h"

#include <QLatin1StringView>

std::optional<QByteArrayView> TextRow::cell(int column) const {
    const RawBatch::Cell& c = batch_.cell(row_, column);
    if (c.isNull()) return std::nullopt;
    return QByteArrayView(batch_.data(c), c.size);
}

int TextRow::whole(int column) const {
    const auto c = cell(column);
    return c ? c->toInt() : 0;
}

Money TextRow::money(int column) const {
    const auto c = cell(column);
    return c ? moneyOf(*c) : Money();
}

QDate TextRow::date(int column) const {
    const auto c = cell(column);
    return c ? dateOf(*c) : QDate();
}

QString TextRow::text(int column) const {
    const auto c = cell(column);
    return c ? QString::fromUtf8(*c) : QString();
}

Money TextRow::moneyOf(QByteArrayView text) {
    if (text.isEmpty()) return Money();
    if (const auto m = parseMoney(QLatin1StringView(text))) return *m;
    throw ConversionError(QStringLiteral("Type mismatch"));
}

QDate TextRow::dateOf(QByteArrayView text) {
    if (text.size() > 10 && text[10] == ' ') text = text.first(10);  // a date and time: its date
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return {};
    const auto number = [&text](int from, int length) {
        int n = 0;
        for (int i = from; i < from + length; ++i) {
            const char c = text[i];
            if (c < '0' || c > '9') return -1;
            n = n * 10 + (c - '0');
        }
        return n;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (y < 0 || m < 0 || d < 0) return {};
    return QDate(y, m, d);
}

void eachTextRow(Connection& conn, const QString& sql, const QVariantList& params,
                 const std::function<void(const TextRow&)>& onRow) {
    RawBatch batch;
    if (conn.readsRawRows()) {
        RawRows rows = conn.readRawRows(sql, params);
        while (rows.next(2000, batch) > 0) {
            for (int r = 0; r < batch.size(); ++r) onRow(TextRow(batch, r));
            batch.bytes.clear();
            batch.cells.clear();
        }
        return;
    }
    conn.streamRows(sql, params, {}, [&](QVector<QVariant>&& values) {
        batch.bytes.clear();
        batch.cells.clear();
        batch.columns = int(values.size());
        for (const QVariant& v : values) {
            RawBatch::Cell c;
            if (!v.isNull()) {
                const QByteArray text = v.metaType() == QMetaType::fromType<QDate>()
                                            ? v.toDate().toString(Qt::ISODate).toUtf8()
                                            : v.toString().toUtf8();
                c.offset = batch.bytes.size();
                c.size = text.size();
                batch.bytes += text;
            }
            batch.cells.push_back(c);
        }
        onRow(TextRow(batch, 0));
    });
}
