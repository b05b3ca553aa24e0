#pragma once

#include "core/db/Outcome.h"

#include <QList>
#include <QString>

#include <array>
#include <optional>

class Connection;

// The pharmacology notes (`pharmachology`): one note of twelve free texts per
// generic name, keyed by the generic name's code. The texts are read by their
// position in the row (third to fourteenth column) and written by column name.
namespace PharmacologyStore {

// The twelve texts in the table's column order.
enum Text {
    GenInformation, PharmacoKinetics, AdverseEffects, ControlIndications, SpecialPrecautions, BreastFeeding,
    Pregnency, Elderly, Indications, Interactions, Dosage, MechanismOfAction, TextCount
};
using Note = std::array<QString, TextCount>;

// A code with its shown name (a product or a generic name), in the server's order.
struct Named {
    QString code, name;
};
QList<Named> products(Connection& conn);
QList<Named> genericNames(Connection& conn);
// The generic name of the product whose code equals `productCode`; none when the
// product has none or names a code that GenericNames lacks.
std::optional<Named> genericOfProduct(Connection& conn, const QString& productCode);

// The number of notes stored for the generic name.
int noteCount(Connection& conn, const QString& genericId);
// The first stored note of the generic name; a NULL text reads as empty.
std::optional<Note> note(Connection& conn, const QString& genericId);

// Stores a new note as typed (untrimmed).
Outcome insert(Connection& conn, const QString& genericId, const Note& texts);
// Rewrites every note keyed `oldGenericId`: its key becomes `genericId`, its texts `texts`.
// No note keyed so (deleted or rekeyed since it was shown) is a failure: nothing is written.
Outcome update(Connection& conn, const QString& oldGenericId, const QString& genericId, const Note& texts);

}  // namespace PharmacologyStore
