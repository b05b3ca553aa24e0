#include "masters/PharmacologyStore.h"

#include "core/books/LedgerSql.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"

#include <QStringList>

namespace {

// The text columns by Text, also their order in the table from the third column on.
const QStringList& textColumns() {
    static const QStringList columns{
        QStringLiteral("GenInformation"),     QStringLiteral("PharmacoKinetics"), QStringLiteral("AdverseEffects"),
        QStringLiteral("ControlIndications"), QStringLiteral("SpecialPrecautions"), QStringLiteral("BreastFeeding"),
        QStringLiteral("Pregnency"),          QStringLiteral("Elderly"),          QStringLiteral("Indications"),
        QStringLiteral("Interactions"),       QStringLiteral("Dosage"),           QStringLiteral("MechanismOfAction")};
    return columns;
}

constexpr int kFirstTextPosition = 2;  // the third column

QList<PharmacologyStore::Named> named(Connection& conn, const QString& sql) {
    QList<PharmacologyStore::Named> out;
    for (Recordset r = conn.openRecordset(sql); !r.eof(); r.moveNext())
        out.append({r.value(0).toString(), r.value(1).toString()});
    return out;
}

QVariantList textValues(const PharmacologyStore::Note& texts) {
    QVariantList values;
    for (const QString& t : texts) values << t;
    return values;
}

}  // namespace

namespace PharmacologyStore {

QList<Named> products(Connection& conn) { return named(conn, QStringLiteral("SELECT PCode, PName FROM Product")); }

QList<Named> genericNames(Connection& conn) {
    return named(conn, QStringLiteral("SELECT GenericID, GenericName FROM GenericNames"));
}

std::optional<Named> genericOfProduct(Connection& conn, const QString& productCode) {
    Recordset r = conn.openRecordset(QStringLiteral("SELECT g.GenericID, g.GenericName FROM Product p "
                                                    "JOIN GenericNames g ON g.GenericID = p.GenericID WHERE p.PCode = ?"),
                                     {productCode});
    if (r.eof()) return std::nullopt;
    return Named{r.value(0).toString(), r.value(1).toString()};
}

int noteCount(Connection& conn, const QString& genericId) {
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM pharmachology WHERE GenericId = ?"), {genericId}).toInt();
}

std::optional<Note> note(Connection& conn, const QString& genericId) {
    Recordset r = conn.openRecordset(QStringLiteral("SELECT * FROM pharmachology WHERE GenericId = ?"), {genericId});
    if (r.eof()) return std::nullopt;
    Note texts;
    for (int i = 0; i < TextCount; ++i) texts[size_t(i)] = r.value(kFirstTextPosition + i).toString();
    return texts;
}

Outcome insert(Connection& conn, const QString& genericId, const Note& texts) {
    const QString sql = QStringLiteral("INSERT INTO pharmachology (GenericId, %1) VALUES (%2)")
                            .arg(textColumns().join(QStringLiteral(", ")), LedgerSql::placeholders(TextCount + 1));
    return saveInTransaction(conn, [&] { conn.execute(sql, QVariantList{genericId} + textValues(texts)); });
}

Outcome update(Connection& conn, const QString& oldGenericId, const QString& genericId, const Note& texts) {
    const QString sql = QStringLiteral("UPDATE pharmachology SET GenericId = ?, %1 = ? WHERE GenericId = ?")
                            .arg(textColumns().join(QStringLiteral(" = ?, ")));
    return saveInTransaction(conn, [&] {
        changeRecalled(conn, sql, QVariantList{genericId} + textValues(texts) + QVariantList{oldGenericId},
                       recalledGoneText());
    });
}

}  // namespace PharmacologyStore
