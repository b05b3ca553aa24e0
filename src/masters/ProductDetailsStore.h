#pragma once

#include "core/db/Outcome.h"

#include <QString>

#include <optional>

class Connection;

// A product as the short product window (frmProductdetails) enters it.
struct ProductDetailsEntry {
    QString code;
    QString name;
    QString group;         // code of the chosen group, empty for none
    QString manufacturer;  // code of the chosen manufacturer, empty for none
};

// A stored product as that window shows it, with the shelf description and
// generic name it keeps aside.
struct StoredProductDetails {
    QString name;
    QString group;
    QString manufacturer;  // empty when none is stored
    QString shelf;
    QString generic;
};

struct ProductDetailsResult {
    enum Field { None, Code, Name, Group, Manufacturer };
    Outcome outcome = Outcome::done();
    Field focus = None;
    QString savedCode;  // the code the product was saved under
    bool ok() const { return outcome.ok(); }
};

namespace ProductDetails {

inline const QString kCaption = QStringLiteral("Product Details");

// The stored product of that code (compared by equality), or none.
std::optional<StoredProductDetails> find(Connection& conn, const QString& code);

// Checks and saves the product in one transaction. A new one is refused while
// a product has its name (letter case and blanks around it aside), and takes
// its code from the "PCode" counter when codes are numbered automatically
// (`autoCode`: the counter's next free code, taken under its lock, so two desks
// never get the same), else the code typed, which the counter then records
// (emptied for a code that does not end in a digit). An edit changes the name,
// group and manufacturer; without manufacturers (`manufacturers` false: the
// company uses none, the window shows none) it keeps the stored manufacturer.
ProductDetailsResult save(Connection& conn, const ProductDetailsEntry& entry, bool edit, bool manufacturers,
                          bool autoCode);

}  // namespace ProductDetails
