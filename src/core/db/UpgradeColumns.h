#pragma once

#include <QList>
#include <QString>

// The columns that company databases of older versions lack and the schema
// upgrade adds (company/UpgradeScript), each with the template's definition and
// the column it follows. The upgrade takes its definitions from here, and a
// restore accepts a backup of an older version whose tables lack only these.
struct UpgradeColumn {
    const char* table;
    const char* column;
    const char* definition;
    const char* after;
};

namespace UpgradeColumns {

const QList<UpgradeColumn>& all();

// The entry of that table and column (names compare without regard to case);
// throws std::out_of_range for a column the list does not hold.
const UpgradeColumn& of(const QString& table, const QString& column);

// Does the upgrade add that column of that table?
bool added(const QString& table, const QString& column);

}  // namespace UpgradeColumns
