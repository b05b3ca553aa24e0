#pragma once

#include "core/db/Outcome.h"
#include "libs/import/ImportRun.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class Connection;

// The kinds of source an import reads; only Excel workbooks are handled.
//
// Excel import: `DependProcessers` (`libs/import`, the shared library Travix)
// reads the first worksheet of a workbook through `ImportSheet`: the file's
// first bytes tell its kind, whatever its name (an .xls through FreeXL in a
// process of its own, an .xlsx through core/files/XlsxReader.h, whose
// `Xlsx::SheetReader` gives a row at a time as it is asked and tells its
// `Progress` the bytes unpacked, stopping with `ReadCancelled` when told to).
// The reader's bounds, each refused as it is met (`Xlsx::ReadRefused`, which
// tells a limit a large sound sheet may pass from a damaged file), are its
// header's: every part through expat (XmlParser.h), the shared strings held as
// `SharedTexts`, a text over `kMaxCellCharacters`, a run over `kMaxRunBytes`.
//
// `ImportSheet::read`, which holds a sheet whole, also refuses a sheet of more
// than `kMaxCells` cells or `kMaxCharacters` characters of its own texts; the
// import's scan and record reading hold a row at a time and take any sheet
// the reader takes (bench/import's `import_sheet_read` prints the time and
// peak of each file it reads). Every such refusal is an `UnreadableWorkbook`:
// its box says "The file is damaged, or is not a workbook that can be
// imported:" and the file's name (a bound a large sheet may reach says how to
// split the sheet), and the reader's own words go to the import's log, never
// to a box.
enum enumSourceType { srcEXCEL = 1 };

// Imports master data and opening stock from the first worksheet of an Excel
// workbook (.xls or .xlsx, told by its content) into the open company. The
// data-exchange window makes one object per import, sets SourceType,
// TargetDataBase, MapInfo, Server and SourceFile (and whether stored products
// are updated), calls the one Import method of the chosen master and then
// reads the failure record, the counts and the refused rows.
//
// The object works on the connection its caller gives it (the company
// connection when none is given) and never opens one. The sheet is measured
// once before anything is written (ImportSheet::scan, or the shape its
// caller's check found: setSheet), and its records are then read a row at a
// time as the import reaches them, so an import's memory grows with the
// sheet's columns, not its rows. Each sheet record is
// saved with all its writes together (a party and its ledger; a ledger, its
// opening-balance line and its running balance; a product, its batch and its
// stock), in one transaction, or in the opening-stock import under its own
// savepoint in a transaction of a group of records: a refused record (a cell
// that does not fit its column among the reasons) leaves nothing, is listed,
// and the import goes on; a record that fails otherwise leaves nothing, is
// logged, and ends the import with a message naming its sheet row (the records
// before it saved). An import broken off leaves no part of a record, and its
// log holds the records that were committed. Every target of the column map is
// checked against the target tables and the worker's own targets before the
// first record, every character of a cell is stored as it stands, and every
// value reaches the server bound.
//
// Every import ends: a code or name an earlier row of the sheet took refuses
// the later row alone, naming the row that took it first, in every kind and
// across the groups the product and opening-stock imports write in; a group
// runs again a bounded number of times (a lost lock race, writes that met
// stored keys), then stops the import at it with its reason; the caller's
// setProgress is asked before each record of a group too, so a cancel is
// heard within a record's work and takes the group back whole.
//
// Each method writes its master's log in the per-user data folder (made anew
// at each run) and shows its failure in a message box once every transaction
// is over; lastOutcome() tells the same. Nothing is raised to the caller.
class DependProcessers {
public:
    DependProcessers();

    QString TargetDataBase() const { return targetDataBase_; }
    void setTargetDataBase(const QString& name) { targetDataBase_ = name; }
    QString SourceFile() const { return sourceFile_; }
    void setSourceFile(const QString& path) { sourceFile_ = path; }
    int SourceType() const { return sourceType_; }
    void setSourceType(int type) { sourceType_ = type; }
    ColumnMap MapInfo() const { return map_; }
    void setMapInfo(const ColumnMap& map) { map_ = map; }
    // The sheet headers a column map names (its entries' second texts): the
    // columns whose values a scan for its import reads (ImportSheet::scan).
    static QStringList mappedHeaders(const ColumnMap& map) {
        QStringList headers;
        for (qsizetype i = 1; i < map.size(); ++i) headers << map[i].value(1);
        return headers;
    }
    // The captions of the master's fields (by lower-cased target name), as the
    // user chose them: the messages name a field by its caption (by its target
    // name where none is given).
    void setCaptions(const QHash<QString, QString>& captions) { captions_ = captions; }
    // The database server's name as the caller knows it; kept as text, not used
    // (the import works on the caller's connection).
    QVariant Server() const { return QVariant(server_); }
    void setServer(const QVariant& vNewValue) { server_ = vNewValue.toString(); }

    // The connection to import into; none: the company connection gConn.
    void setConnection(Connection* conn) { conn_ = conn; }
    Connection& connection() const;
    // Where the logs go: the per-user data folder unless set.
    void setLogFolder(const QString& folder) { logFolder_ = folder; }
    QString logFolder() const;

    void ImportAccounts();
    void ImportProducts();
    void ImportAccountGroups();
    void ImportProductGr();
    void ImportDepot();
    void ImportArea();
    void ImportDistr();
    void ImportDoctor();
    void ImportGeneric();
    void ImportManf();
    // Batches, and when no batch was refused with the failure record, the
    // opening-stock pass (which finds the sheet read to its end and writes nothing).
    void ImportBatch();
    void ImportShelf();
    void ImportOS();

    // What the batch import's refusals leave for the caller: number 7624 and
    // the description of the last one ("Product code ... does not exists!",
    // "Batch ... already exists!"); number 0 when none.
    const ImportFailureRecord& failureRecord() const { return failure_; }
    // The last Import method's outcome: done, or the message its box showed.
    const Outcome& lastOutcome() const { return outcome_; }
    // The log the last Import method wrote.
    QString lastLogPath() const { return lastLog_; }
    // The day the opening-stock and batch imports date their movements and
    // voucher by (today unless set).
    void setToday(const QDate& day) { today_ = day; }
    // Whether a record naming a product stored before the import updates it
    // (else it is refused, or in the opening-stock import left as it stands).
    void setUpdateExisting(bool update) { updateExisting_ = update; }

    // What the last Import method did with the sheet's records: those saved
    // as new rows, those that updated stored rows, and the refused ones (in
    // sheet order, with their sheet rows and reasons, as the log has them).
    int added() const { return added_; }
    int updated() const { return updated_; }
    // The first ToldRows::kKept of the refused records (every one is in the
    // log), and how many were refused.
    const QList<RefusedRow>& refused() const { return refused_.rows(); }
    int refusedCount() const { return refused_.count(); }
    // The records taken with a note (a text cut to what its target keeps):
    // the first ToldRows::kKept of them, and how many.
    const QList<RefusedRow>& noted() const { return noted_.rows(); }
    int notedCount() const { return noted_.count(); }
    // The cells of the records taken whose texts were cut to what their field
    // keeps (a name to 50 characters); the log names each.
    int cutCells() const { return cutCells_; }
    // The sheet's records (its rows below the header that hold anything);
    // -1 when the last Import method did not read the sheet.
    int records() const { return records_; }
    // The sheet row the user's cancel stopped the last import at (the rows
    // before it as the counts say, nothing of it or after it); 0 when none.
    int cancelledAt() const { return cancelledAt_; }

    // The shape of SourceFile's sheet as its caller's scan found it
    // (ImportSheet::scan, reading the columns of MapInfo's headers at least:
    // mappedHeaders): the Import methods then read the records alone,
    // else they scan the sheet first. Either way the records are read a row
    // at a time as the import reaches them.
    void setSheet(std::optional<SheetShape> shape) { shape_ = std::move(shape); }
    // The caller's scan refused the sheet (an UnreadableWorkbook): the Import
    // method then reads nothing, tells the refusal as its failure and writes
    // what the reader found wrong (UnreadableWorkbook::detail) in its log.
    void setSheetRefusal(std::exception_ptr refusal) { sheetRefusal_ = std::move(refusal); }
    // Told how far each reading of the workbook is (ImportSheet's
    // SheetProgress): false cancels the import there, between records.
    void setReadProgress(SheetProgress progress) { readProgress_ = std::move(progress); }
    // Whether the Import methods show their failure in a box (they do unless
    // told not to; a caller showing one closing box of its own tells them).
    void setShowsMessages(bool show) { showsMessages_ = show; }
    // Asked before each record, or group of records, with the records done
    // and the sheet's records: false cancels the import there.
    void setProgress(std::function<bool(int done, int total)> proceed) { proceed_ = std::move(proceed); }

private:
    struct Method;
    void run(const Method& m);
    // What the run's records did, as the accessors tell it.
    void takeCounts(const ImportRun& run);

    QString targetDataBase_;
    QString sourceFile_;
    int sourceType_ = 0;
    ColumnMap map_;
    QHash<QString, QString> captions_;
    QString server_;
    Connection* conn_ = nullptr;
    QString logFolder_;
    QString lastLog_;
    QDate today_;
    bool updateExisting_ = false;
    int added_ = 0;
    int updated_ = 0;
    int committed_ = 0;
    ToldRows refused_;
    ToldRows noted_;
    int cutCells_ = 0;
    int records_ = -1;
    int cancelledAt_ = 0;
    bool showsMessages_ = true;
    std::function<bool(int, int)> proceed_;
    std::optional<SheetShape> shape_;
    std::exception_ptr sheetRefusal_;
    SheetProgress readProgress_;
    ImportFailureRecord failure_;
    Outcome outcome_ = Outcome::done();
};
