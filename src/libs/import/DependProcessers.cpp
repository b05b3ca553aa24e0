#include "libs/import/DependProcessers.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "libs/import/ImportLog.h"
#include "libs/import/ImportSheet.h"
#include "libs/import/MasterImports.h"
#include "libs/import/StockImports.h"
#include "platform/MsgBox.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>
#include <utility>

// What one Import method does: its master, its log and the titles it uses.
struct DependProcessers::Method {
    QString master; // the master name its worker goes by
    QString logFile;
    QString title;      // the log's title field
    bool sourceBox;     // whether a wrong source type is refused with a box (else silently)
    QString errorTitle; // the title of its error box
    std::function<ImportTargets()> targets;
    std::function<void(ImportRun&)> worker;
};

namespace {

const QString kCorvena = QStringLiteral("Corvena");
// Information and exclamation together, as the refusal of another source kind is styled.
constexpr int kSourceBoxStyle = 112;

// The import's name in its messages: its log's title, but where that title
// names something else (a column, the product half of opening stock).
QString importName(const QString& master, const QString& title) {
    static const QHash<QString, QString> names{{QStringLiteral("openingstock"), QStringLiteral("Opening Stock")},
                                               {QStringLiteral("accounthead"), QStringLiteral("Account Group")},
                                               {QStringLiteral("productgroup"), QStringLiteral("Product Group")},
                                               {QStringLiteral("depot"), QStringLiteral("Depot")}};
    return names.value(master, title);
}

} // namespace

DependProcessers::DependProcessers() = default;

Connection& DependProcessers::connection() const {
    return conn_ ? *conn_ : gConn;
}

QString DependProcessers::logFolder() const {
    return logFolder_.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                                : logFolder_;
}

void DependProcessers::run(const Method& m) {
    outcome_ = Outcome::done();
    failure_ = {};
    added_ = updated_ = committed_ = 0;
    refused_ = {};
    noted_ = {};
    cutCells_ = 0;
    records_ = -1;
    cancelledAt_ = 0;
    if (sourceType_ != srcEXCEL) {
        if (m.sourceBox) {
            outcome_ = Outcome::failure(QStringLiteral("Not Support This  Type Of Source File"), QString(),
                                        kSourceBoxStyle);
            if (showsMessages_) outcome_.show();
        } else {
            outcome_ = Outcome::cancelled();
        }
        return;
    }
    Connection& conn = connection();
    ImportLog log;
    std::unique_ptr<ImportRun> worked;
    try {
        if (!conn.isOpen()) throw ImportError(QStringLiteral("No company is open to import into."));
        if (!targetDataBase_.isEmpty() &&
            targetDataBase_.compare(conn.databaseName(), Qt::CaseInsensitive) != 0)
            throw ImportError(
                QStringLiteral("The import is meant for the company database %1, but the open company "
                               "is %2; nothing was imported.")
                    .arg(targetDataBase_, conn.databaseName()));
        lastLog_ = QDir(logFolder()).filePath(m.logFile);
        if (!log.open(lastLog_))
            throw ImportError(QStringLiteral("The import log %1 cannot be written.").arg(lastLog_));
        log.writeHeader(m.title);
        // The sheet is measured before anything is written (a sheet over the
        // limits is refused whole), then read again a record at a time.
        if (sheetRefusal_) std::rethrow_exception(std::exchange(sheetRefusal_, nullptr));
        const SheetShape sheet = shape_ ? *shape_ : ImportSheet::scan(sourceFile_, readProgress_, mappedHeaders(map_));
        records_ = sheet.records;
        QList<MapEntry> entries =
            ImportRun::resolve(conn, map_, sheet, m.targets(), importName(m.master, m.title), captions_);
        // The records' cells are read for the mapped columns alone.
        QList<int> used;
        for (const MapEntry& e : entries) used << e.column;
        SheetRecords records(sourceFile_, sheet, readProgress_, used);
        worked = std::make_unique<ImportRun>(
            conn, sheet, std::move(entries), log,
            [&records](int& sheetRow, QVariantList& cells) { return records.next(sheetRow, cells); });
        ImportRun& run = *worked;
        run.updateExisting = updateExisting_;
        run.proceed = proceed_;
        m.worker(run);
        if (run.stopped()) outcome_ = *run.stop();
        // The opening-stock pass of the batch import, unless a batch was
        // refused with the failure record or the user cancelled (a failure
        // that stopped the batches does not stop it): the sheet is read to its
        // end already, so it imports no record and writes no voucher.
        if (m.master == QLatin1String("batch") && run.failure.number == 0 && run.cancelledAt() == 0)
            log.line(QStringLiteral("Opening Stock"), QStringLiteral("Import Status"), QStringLiteral("Reason"));
        takeCounts(run);
        worked.reset();
    } catch (const std::exception& e) {
        // What the records did before the failure stands, and is told.
        if (worked) takeCounts(*worked);
        worked.reset();
        QString text = errorText(e);
        if (const auto* unreadable = dynamic_cast<const UnreadableWorkbook*>(&e); unreadable && log.isOpen()) {
            // What the reader found is for the log, not the box.
            log.failed(QFileInfo(sourceFile_).fileName(), unreadable->detail());
            text += QStringLiteral("\r\nWhat the reading found is in the import's log, %1.").arg(lastLog_);
        }
        outcome_ = Outcome::failure(text, m.errorTitle);
    }
    log.close();
    // The look-up lists hear of the new rows only once they are committed.
    if (committed_ > 0) sbLoadNameCaches(conn);
    if (showsMessages_) outcome_.show();
}

void DependProcessers::takeCounts(const ImportRun& run) {
    committed_ = run.committed();
    added_ = run.added();
    updated_ = run.updated();
    refused_ = run.refused();
    noted_ = run.noted();
    cutCells_ = run.cutCells();
    cancelledAt_ = run.cancelledAt();
    if (run.failure.number != 0) failure_ = run.failure;
}

void DependProcessers::ImportAccounts() {
    run({QStringLiteral("accountledger"), QStringLiteral("accounts.log"), QStringLiteral("Accounts"), true,
         QString(), MasterImports::ledgerTargets, MasterImports::importLedgers});
}

void DependProcessers::ImportProducts() {
    run({QStringLiteral("product"), QStringLiteral("products.log"), QStringLiteral("Product"), true,
         QString(), StockImports::productTargets, StockImports::importProducts});
}

void DependProcessers::ImportAccountGroups() {
    run({QStringLiteral("accounthead"), QStringLiteral("accountgroups.log"), QStringLiteral("Head"), false,
         kCorvena, MasterImports::headTargets, MasterImports::importHeads});
}

namespace {

std::function<ImportTargets()> simpleTargets(const QString& master) {
    return [master] { return MasterImports::simpleTargets(master); };
}
std::function<void(ImportRun&)> simpleWorker(const QString& master) {
    return [master](ImportRun& r) { MasterImports::importSimple(r, master); };
}

} // namespace

void DependProcessers::ImportProductGr() {
    const QString master = QStringLiteral("productgroup");
    run({master, QStringLiteral("productgroups.log"), QStringLiteral("Group"), false, kCorvena,
         simpleTargets(master), simpleWorker(master)});
}

void DependProcessers::ImportDepot() {
    run({QStringLiteral("depot"), QStringLiteral("depot.log"), QStringLiteral("depot code"), true, QString(),
         MasterImports::depotTargets, MasterImports::importDepots});
}

void DependProcessers::ImportArea() {
    const QString master = QStringLiteral("area");
    run({master, QStringLiteral("area.log"), QStringLiteral("Areas"), true, QString(), simpleTargets(master),
         simpleWorker(master)});
}

void DependProcessers::ImportDistr() {
    run({QStringLiteral("distributor"), QStringLiteral("distributors.log"), QStringLiteral("Distributor"),
         true, QString(), MasterImports::distributorTargets, MasterImports::importDistributors});
}

void DependProcessers::ImportDoctor() {
    const QString master = QStringLiteral("doctor");
    run({master, QStringLiteral("doctors.log"), QStringLiteral("Doctor"), true, QString(),
         simpleTargets(master), simpleWorker(master)});
}

void DependProcessers::ImportGeneric() {
    const QString master = QStringLiteral("generic");
    run({master, QStringLiteral("genericnames.log"), QStringLiteral("Generic Name"), true, QString(),
         simpleTargets(master), simpleWorker(master)});
}

void DependProcessers::ImportManf() {
    const QString master = QStringLiteral("manufacturer");
    run({master, QStringLiteral("manufacturers.log"), QStringLiteral("Manufacturer"), true, QString(),
         simpleTargets(master), simpleWorker(master)});
}

void DependProcessers::ImportBatch() {
    const QDate today = today_.isValid() ? today_ : QDate::currentDate();
    run({QStringLiteral("batch"), QStringLiteral("batches.log"), QStringLiteral("Batches"), true, QString(),
         StockImports::batchTargets, [today](ImportRun& r) { StockImports::importBatches(r, today); }});
}

void DependProcessers::ImportShelf() {
    const QString master = QStringLiteral("shelf");
    run({master, QStringLiteral("shelf.log"), QStringLiteral("Shelf"), true, kCorvena, simpleTargets(master),
         simpleWorker(master)});
}

void DependProcessers::ImportOS() {
    const QDate today = today_.isValid() ? today_ : QDate::currentDate();
    run({QStringLiteral("openingstock"), QStringLiteral("openingstock.log"), QStringLiteral("Product"), true,
         QString(), StockImports::openingStockTargets,
         [today](ImportRun& r) { StockImports::importOpeningStock(r, today); }});
}
