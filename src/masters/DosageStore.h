#pragma once

#include "core/db/Outcome.h"
#include "core/db/CodeNamers.h"

#include <QList>
#include <QString>

#include <optional>

class Connection;

// The dosage instructions (tblDosage): a code and the instruction in English and
// in Arabic. Texts are stored as given (the caller trims them); the table is
// utf8mb4, so Arabic comes back exactly as saved.
namespace DosageStore {

struct Dosage {
    QString code, english, arabic;
};

// Every instruction, by code; a NULL text reads as empty.
QList<Dosage> all(Connection& conn);
// The stored instruction whose code equals `code` as the server compares codes.
std::optional<Dosage> find(Connection& conn, const QString& code);
// Inserts a new instruction. A code the table already holds is refused with
// "dosage code already exists"; any other failure reports its own error.
Outcome insert(Connection& conn, const Dosage& d);
// Replaces the stored instruction of the code (delete and insert in one
// transaction: a failed insert leaves the old row). A code no longer stored
// (deleted since it was shown) is refused: nothing is written.
Outcome replace(Connection& conn, const Dosage& d);

// Every column that can name an instruction by its code: the document lines
// that carry it. The code never changes (an edit replaces the row under the
// same code), so only the delete reads the list.
extern const CodeNamer kDosageNamers[1];
inline const QString kInUseText =
    QStringLiteral("The dosage instruction can't be deleted: %1 name it. Nothing was deleted.");
// Deletes the instruction in one transaction, refused (kInUseText, titled
// "Dosage") while anything of kDosageNamers names it.
Outcome remove(Connection& conn, const QString& code);

}  // namespace DosageStore
