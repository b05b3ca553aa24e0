#include "masters/DosageStore.h"

#include "core/db/Connection.h"
#include "core/db/DbError.h"
#include "core/db/RecalledRecord.h"
#include "core/db/Recordset.h"
#include "core/db/SaveTransaction.h"

namespace {

constexpr int kDuplicateKey = 1062;

void insertRow(Connection& conn, const DosageStore::Dosage& d) {
    conn.execute(QStringLiteral("INSERT INTO tblDosage (DosageCode, DosEnglish, DosArabic) VALUES (?, ?, ?)"),
                 {d.code, d.english, d.arabic});
}

// Runs the save; a duplicate key is told apart from any other failure.
Outcome save(Connection& conn, const std::function<void()>& work) {
    bool duplicate = false;
    const Outcome out = saveInTransaction(conn, [&] {
        try {
            work();
        } catch (const DbException& e) {
            duplicate = e.number() == kDuplicateKey;
            throw;
        }
    });
    if (!out.ok() && duplicate) return Outcome::failure(QStringLiteral("dosage code already exists"));
    return out;
}

}  // namespace

namespace DosageStore {

QList<Dosage> all(Connection& conn) {
    QList<Dosage> out;
    for (Recordset r = conn.openRecordset(QStringLiteral(
             "SELECT DosageCode, COALESCE(DosEnglish, ''), COALESCE(DosArabic, '') FROM tblDosage ORDER BY DosageCode"));
         !r.eof(); r.moveNext())
        out.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
    return out;
}

std::optional<Dosage> find(Connection& conn, const QString& code) {
    Recordset r = conn.openRecordset(QStringLiteral("SELECT DosageCode, COALESCE(DosEnglish, ''), COALESCE(DosArabic, '') "
                                                    "FROM tblDosage WHERE DosageCode = ?"),
                                     {code});
    if (r.eof()) return std::nullopt;
    return Dosage{r.value(0).toString(), r.value(1).toString(), r.value(2).toString()};
}

Outcome insert(Connection& conn, const Dosage& d) {
    return save(conn, [&] { insertRow(conn, d); });
}

Outcome replace(Connection& conn, const Dosage& d) {
    return save(conn, [&] {
        changeRecalled(conn, QStringLiteral("DELETE FROM tblDosage WHERE DosageCode = ?"), {d.code}, recalledGoneText());
        insertRow(conn, d);
    });
}

const CodeNamer kDosageNamers[1] = {{"TransactionDetail", "DosCode", "document lines"}};

Outcome remove(Connection& conn, const QString& code) {
    OutcomeRefusal refuse{QStringLiteral("Dosage")};
    return refuse.orSaved(refuse.inTransaction(conn, [&]() -> bool {
        conn.scalar(QStringLiteral("SELECT DosageCode FROM tblDosage WHERE DosageCode = ? FOR UPDATE"), {code});
        if (const QStringList names = CodeNamers::namedBy(conn, kDosageNamers, code); !names.isEmpty())
            return refuse(kInUseText.arg(CodeNamers::joined(names)));
        changeRecalled(conn, QStringLiteral("DELETE FROM tblDosage WHERE DosageCode = ?"), {code}, recalledGoneDeleteText());
        return true;
    }));
}

}  // namespace DosageStore
