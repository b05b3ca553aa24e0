#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Connection;
class ServerLock;

// The work of the New Company window: checking the name typed for a new
// company and copying the template into a new company database.
//
// A copy is made under a staging name ("corvena_new_" + the company name,
// which no company can carry since company names hold no "_") and moves to the
// company's own name only when it is whole. Until then the database carries
// the comment unfinishedMark(), and a server lock named after the company is
// held while it is made. A copy cut off part-way (the program killed, the
// connection lost) is therefore never listed as a company; removeUnfinished()
// clears it away (or completes it when only the last move was missing).
//
// The staged copy is one class, `company/NewCompany`'s `StagedCompany` (the company's lock, the staging
// database, table definitions and rows copied with qualified names, so the copying connection never leaves
// its database, the move by `finish`, everything dropped when it is left unfinished); New Company and the
// year end both stand on it.
namespace NewCompany {

// A company name: at most 25 characters, each a letter, a digit, "-" or a
// blank, and not the template's name. The name is taken trimmed.
enum class NameCheck { Ok, Empty, Invalid };
NameCheck checkName(const QString& typed);

// The comment on a database whose company copy is not finished.
QString unfinishedMark();
// The server lock held while company `name` is copied.
QString lockName(const QString& name);
// The database a copy of company `name` is made in.
QString stagingName(const QString& name);

// What stands in the way of creating company `name` on the server. A copy of
// that name left unfinished by a run that is gone is cleared first.
enum class NameState {
    Free,
    Taken,      // a database of that name exists
    BeingMade,  // another desk is creating a company of that name right now
    Blocked,    // a database that is not the program's holds the staging name
};
NameState nameState(Connection& server, const QString& name);
// The message for a name that is not Free.
QString nameStateMessage(NameState state, const QString& name);

// Every unfinished company copy that no running program is making is either
// completed (its tables had all reached the company's name) or dropped. Only
// databases carrying unfinishedMark() are touched. Returns the names of the
// companies completed.
QStringList removeUnfinished(Connection& server);

// What the copy reports as it goes.
struct Progress {
    std::function<void(int tables)> begin;                        // number of tables
    std::function<void(const QString& text)> text;                // progress text
    std::function<void(int done, const QString& table)> copied;   // after each table (1 for the first)
};

// A company database being made (by New Company and by the year end): made
// under the staging name, marked unfinished, while the company's server lock
// is held, and moved to the company's own name by finish(), whole or not at
// all. Left without finish() (a refusal, a failure, an exception), everything
// it made goes, so the name is free at once. Names go into SQL quoted; the
// connection's current database is never changed.
class StagedCompany {
public:
    // Takes the lock and clears a copy left by a run that is gone. Throws
    // (DbException) with nameStateMessage when the name is not Free, and for a
    // name no database may carry.
    StagedCompany(Connection& conn, const QString& name);
    ~StagedCompany();
    StagedCompany(const StagedCompany&) = delete;
    StagedCompany& operator=(const StagedCompany&) = delete;

    const QString& name() const { return name_; }
    const QString& staging() const { return staging_; }

    // The tables of `source` in the order the server lists them, views left out.
    static QStringList tablesOf(Connection& conn, const QString& source);
    // Makes table `table` of `source` in the staging database under the name
    // `as` (its own when empty): its definition with keys, indexes and
    // auto-increments (ENGINE=MyISAM becomes ENGINE=InnoDB), no rows.
    void createTable(const QString& source, const QString& table, const QString& as = QString());
    // Copies every row of `source`.`table` into the staging table `into` (the
    // same name when empty), through the caller's transaction when one is open.
    void copyRows(const QString& source, const QString& table, const QString& into = QString());
    // Moves every table to the company's name and takes the mark off.
    void finish();

private:
    Connection& conn_;
    QString name_;
    QString staging_;
    std::unique_ptr<ServerLock> lock_;
    bool finished_ = false;
};

// Creates the company database `name` as a copy of every table of `source`:
// its definition (ENGINE=MyISAM becomes ENGINE=InnoDB) and all its rows.
// Without the catalogue, the products, product groups, generic names,
// manufacturers and pharmacology rows are removed and the product code counter
// starts again at 0. The built-in administrator's login takes the installation's
// initial administrator password. The copy is made under the staging name and
// takes the company's name only when whole. Throws (DbException) when the name
// is not Free (nameStateMessage) or the copy fails; a failed copy leaves nothing
// behind, so the name is free at once.
void createCompanyDatabase(Connection& conn, const QString& source, const QString& name, bool importCatalogue,
                           const Progress& progress = {});

}  // namespace NewCompany
