#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <atomic>

class Connection;

// One condition of an export's master filter: column, comparison and a value
// that travels bound. The column is checked against the table.
//
// Backups: `Backup` (`libs/backup/Backup.h`) writes a company to a dump file (one moment of it: consistent
// snapshots begun together), writes an export with bound filter conditions, and runs a dump back. Its
// files: `Backup.cpp` the progress, scratch names and the full dump (`Arcbox`, its `TableReaders`);
// `BackupExport.cpp` the export; `BackupRestore.cpp` the restore and import (the file's check, the row
// batches); `BackupTableRows` a table's rows into the file, which the dump and the export share;
// `BackupParts.h` what they all share. A table the server puts up to `Backup::wholeTableBytes()` (128 MB)
// is read and encoded at once, its lines held until its last row gave the row count (which the file format
// writes ahead of the rows); a larger one is taken as its rows come, never held whole: its count is asked
// first in the same snapshot, and a table whose rows then differ from it fails the dump.
struct ExportCondition {
    QString column;
    QString op;  // "=", "<>", "<", "<=", ">", ">="
    QVariant value;
};

// One entry of an export: a master table, optionally a detail table whose rows
// belong to the master rows by a key, and the conditions that choose master rows
// (all of them must hold; none: every row).
struct ExportEntry {
    QString master;
    QString detail;
    QString keyColumn;        // the master's key column, also the detail's unless detailKeyColumn
    QString detailKeyColumn;  // when the detail names the key differently
    QList<ExportCondition> filter;
};

// Writes a company database to a dump file, writes chosen tables to an export
// file, and runs a dump back. Works on the connection its holder gives it (the
// full dump reads on a few more of its own, opened and closed with the dump,
// to the same company). Methods run on the caller's thread (the GUI's, or one
// of the caller's own with a connection of its own: company/BackupJob.h),
// report progress through the three signals and on the GUI's thread let the
// event loop run now and then; failures
// reach the caller as DbException after the file is closed and any transaction
// rolled back.
class Backup : public QObject {
    Q_OBJECT
public:
    explicit Backup(QObject* parent = nullptr);

    void setDBConnection(Connection* conn) { conn_ = conn; }
    Connection* DBConnection() const { return conn_; }
    void setProgressMaxVal(qint16 value) { maxVal_ = value; }
    qint16 ProgressMaxVal() const { return maxVal_; }
    void setBackupFileName(const QString& name) { fileName_ = name; }
    QString BackupFileName() const { return fileName_; }
    // How the messages name the file, quoted: the archive the user chose and
    // its entry ("x.BAK" in the archive "/p/x.tqh", ExtractedDump::shownName)
    // when the file is one unpacked from it into a private folder; the file's
    // own path unless set.
    void setShownName(const QString& name) { shownName_ = name; }
    QString shownName() const {
        return shownName_.isEmpty() ? QLatin1Char('"') + fileName_ + QLatin1Char('"') : shownName_;
    }
    // The tables an import (RestoreDB(true)) may write, letter case aside: a
    // file with a statement on any other table is refused whole before anything
    // runs. Empty (as made): every table of the company's schema.
    void setImportTables(const QStringList& tables);

    // Full dump of every table of the connection's current database, read in
    // one moment of it. True once the file is written and closed.
    // - It runs on connections of its own to the company (opened with the
    //   program's settings for the dump alone), so nothing on the program's
    //   connection meets its snapshot or its unread rows: the dump's own and a
    //   few readers beside it (TableReaders, each on a thread and a connection
    //   of its own), which read tables one after another in the file's order
    //   while the dump's thread writes each table's part in its turn (parts of
    //   a few hundred megabytes at most wait; a table no reader took when its
    //   turn comes is read on the dump's connection).
    // - They all read one moment: while one more connection holds every table
    //   against writes (`LOCK TABLES ... READ`, waiting a second at most for
    //   the saves writing them to end), each starts its snapshot, and the hold
    //   ends before anything is written; a save on a desk waits for the hold at
    //   most that long. Where the tables cannot be held, or no reader opens,
    //   the dump's connection reads every table alone, giving the same file.
    //
    // A table the server puts up to wholeTableBytes() (128 MB) is read and
    // encoded at once and its lines held until its last row gave the count the
    // dump writes ahead of them; a larger one is never held whole: its row
    // count is asked first in the dump's snapshot, then its rows go into the
    // dump as they come.
    bool Arcbox();
    void setWholeTableBytes(qint64 bytes) { wholeTableBytes_ = bytes; }
    qint64 wholeTableBytes() const { return wholeTableBytes_; }
    // The limit of a dump that holds a bounded amount whatever the company's
    // size (the quick and automatic backups, which run beside the clerk's
    // work): every table larger goes into the file as its rows come, a batch
    // at a time, and the readers beside hold a few such tables at most. The
    // file is the same.
    static constexpr qint64 kBoundedTableBytes = qint64(2) << 20;

    // A run (Arcbox, ExportData, RestoreDB) whose `stop` turns true ends at
    // its next batch of rows with a failure (stoppedText()), its file closed
    // and any transaction rolled back, as for any failure. None as made.
    void setStop(const std::atomic<bool>* stop) { stop_ = stop; }
    static QString stoppedText();

    // Export of chosen tables or rows. True when the file was completed; false
    // when the user stopped it at a missing table.
    bool ExportData(const QList<ExportEntry>& entries, const QString& period);

    // An import (RestoreDB(true)) into a company that has documents, ledgers
    // and stock of its own: the file is staged and merged by ExportMerge
    // (nothing of the company's overwritten, its books moved by exactly what the
    // export adds, documents numbered where they meet the company's, or the
    // whole file refused naming what collides) instead of replacing rows by
    // their keys; the import window shows mergeReport under "Data Import
    // Completed." and loads the look-up lists again. Off as made.
    void setMergeIntoCompany(bool on) { mergeIntoCompany_ = on; }
    // What the last merge told of its own choices (ExportMerge::merge), one line each.
    const QStringList& mergeReport() const { return mergeReport_; }

    // Runs a dump file back after reading all of it: any line that is not one of
    // the dump's own forms, or names a table outside the company's schema, refuses
    // the whole file before anything runs. A full dump is run into a scratch
    // database and swapped in with one RENAME TABLE only when every statement has
    // run, so a failure leaves the company as it was. An export file (and every
    // file in import mode) is merged in one transaction; there a row replaced
    // into a table without a primary or unique key goes in only when no row equal
    // in every column it names stands already, so a row the file holds twice (the
    // ledger whole and a kind's ledger lines) or merged again is there once.
    // False when the file is not for import or the user said No. A restore
    // (Import false) refuses an export file (exportNotRestoredText()).
    bool RestoreDB(bool Import = false);

    // Whether the file at `path` opens with an export file's first line (an
    // export of chosen tables, not a full dump).
    static bool isExportFile(const QString& path);
    // Why a restore refuses an export (its rows would replace the company's by
    // their keys), naming the import that merges it.
    static QString exportNotRestoredText();

    // The scratch databases a restore of `database` uses (restored tables, and the
    // tables it replaced until they are dropped).
    static QString restoreScratchName(const QString& database);
    static QString replacedScratchName(const QString& database);

signals:
    void TableProgress(qint16 value, qint32 TotalRows, qint32 RowsCompleted);
    void DBProgress(qint16 value);
    void TableChange(qint16 TotalTables, qint16 TablesCompleted, const QString& CurrentTable);

private:
    Connection& connection() const;
    // Lets the event loop run now and then (only on the application's thread:
    // a run on a thread of its own has none to let run), and ends the run
    // when it was told to stop.
    void yieldNow(bool force = false);
    qint16 rounded(double value) const;
    // `written` more of a table's `rows` are in the file (`done` counts them):
    // the table's bar follows its rows, the whole's the tables before it
    // (`overall`) and this table's share of `tables`.
    void rowsWritten(int written, int rows, int& done, qint16 tables, qint16 overall, double max);

    Connection* conn_ = nullptr;
    qint16 maxVal_ = 1000;
    qint64 wholeTableBytes_ = qint64(128) << 20;
    QString fileName_;
    QString shownName_;
    QSet<QString> importTables_;  // lower case
    bool mergeIntoCompany_ = false;
    QStringList mergeReport_;
    qint64 lastYield_ = 0;
    const std::atomic<bool>* stop_ = nullptr;
};
