#pragma once

#include <QString>
#include <QStringList>

// Statements of the template database's own scripts (db/schema, db/seed, carried
// as resources), so that what the upgrade creates or fills is exactly what a new
// company gets from the template.
namespace TemplateScripts {

// The CREATE TABLE statement of a template table (its schema file, by the
// table's lower-case name). Throws DbException when the program holds none.
QString createTable(const QString& table);

// The INSERT statements of a seed file that fill `table` (those that begin
// "INSERT INTO <table>", compared without regard to case), in file order.
// Throws DbException when the file holds none.
QStringList seedInserts(const QString& seedFile, const QString& table);

}  // namespace TemplateScripts
