#pragma once

#include <QString>

#include <functional>

class Connection;

// The work of the New Company window: checking the name typed for a new
// company and copying the template into a new company database.
namespace NewCompany {

// A company name: at most 25 characters, each a letter, a digit, "-" or a
// blank, and not the template's name. The name is taken trimmed.
enum class NameCheck { Ok, Empty, Invalid };
NameCheck checkName(const QString& typed);

// What the copy reports as it goes.
struct Progress {
    std::function<void(int tables)> begin;                        // number of tables
    std::function<void(const QString& text)> text;                // progress text
    std::function<void(int done, const QString& table)> copied;   // after each table (1 for the first)
};

// Creates the database `name` (quoted) and copies every table of `source` into
// it, table by table: its definition (ENGINE=MyISAM becomes ENGINE=InnoDB) and
// all its rows. Without the catalogue, the products, product groups, generic
// names, manufacturers and pharmacology rows are removed and the product code
// counter starts again at 0. The built-in administrator's login takes the
// installation's initial administrator password. A failure after the database was created drops it
// again, so the name is free at once; then the failure is rethrown.
void createCompanyDatabase(Connection& conn, const QString& source, const QString& name, bool importCatalogue,
                           const Progress& progress = {});

}  // namespace NewCompany
