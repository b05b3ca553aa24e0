#pragma once

#include "core/db/Outcome.h"
#include "settings/CompanyDefaults.h"
#include "settings/TaxColumns.h"

#include <QMap>
#include <QString>

class Connection;
class QWidget;

// The save of the settings window: every setting it shows, stored in one
// transaction, then the program state and the main window's menus set from what
// was stored. A failure rolls back every write and leaves the program state and
// the menus as they were.
namespace SettingsSave {

struct Change {
    // Stored text by catalogue key (core/state/SettingsCatalogue.h; any case):
    // the switches and option values (type 2) and the general values (types 0
    // and 7). A type-2 key is stored only where its row exists.
    QMap<QString, QString> values;
    QString printer;  // the printer's name, stored under PRINTERPORT
    TaxColumns::Choice taxes;
    TaxColumns::ReportFlags reportFlags;
    CompanyDefaults::Choice defaults;
};

// Stores the change:
//  1. every type-2 row whose key the change holds (matched by upper-cased key,
//     written into the rows of that name of any type; BLNPOS always "1");
//  2. the tax columns; 3. PRINTERPORT; 4. the general values by key and type
//     (DECIMALPLACES through GiveDecimalPlaces, DEFAULTDEPOT the default depot
//     held before the save, DAYCLOSING "06:00 PM" while day closing is off);
//  5. the defaults.
// A tax name that would merge two report columns is refused before anything
// is written. Then the program state follows, and the main window's menus and
// toolbar button (applyMenus).
Outcome save(Connection& conn, const Change& change);

// Shows, hides, enables or disables the main window's items that follow the
// company's options (manufacturer, doctor, depot, area, salesman, currency
// converter, insurance, dosage, free issues), as the program state now says.
void applyMenus(QWidget* main);

}  // namespace SettingsSave
