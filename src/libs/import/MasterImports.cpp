#include "libs/import/MasterImports.h"

#include "core/books/CodeCounters.h"
#include "core/books/LedgerBalances.h"
#include "core/books/LedgerLines.h"
#include "core/books/OpeningBalanceRows.h"
#include "core/books/PartyHeads.h"
#include "core/db/Connection.h"
#include "core/db/StrictStatements.h"
#include "core/db/VoucherCounter.h"
#include "libs/import/ImportLookups.h"
#include "libs/import/ImportText.h"

#include <QDate>
#include <QHash>

using namespace ImportText;
using namespace ImportLookups;

namespace MasterImports {

namespace {

constexpr int kLargestSmallCode = 32767;

// The text a column is cut to, or the whole text.
QString cellTextCut(const QHash<QString, int>& cuts, const MapEntry& e, const QVariant& cell) {
    const auto n = cuts.constFind(e.key);
    return n == cuts.cend() ? cellText(cell) : cut(cell, *n);
}

// The row name: the first `n` characters of the first entry of that target.
void takeRowName(ImportRun& run, int r, const MapEntry* e, int n = 50) {
    if (e) run.rowName = cut(run.cell(r, *e), n);
}

bool isEmptyCell(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

// The refusal of a record whose code or name the company holds: a key an
// earlier record of the sheet took names that row (the entry's column and
// caption, the cell's text); any other the master's own reason.
QString takenReason(RunKeys& keys, const QString& kind, const MapEntry* e, const QString& text,
                    const QString& reason) {
    if (e)
        if (const auto row = keys.rowOf(kind, text)) return ImportRun::repeatText(*e, text, *row);
    return reason;
}

void emptyStops(const MapEntry& e) {
    throw ImportError(QStringLiteral("The cell of the sheet's column \"%1\" (%2) is empty.").arg(e.header, e.caption));
}

const QHash<QString, int> kLedgerCuts{
    {QStringLiteral("ledname"), 50}, {QStringLiteral("address"), 60}, {QStringLiteral("city"), 25},
    {QStringLiteral("pincode"), 25}, {QStringLiteral("cperson"), 30}, {QStringLiteral("phoneno"), 30},
    {QStringLiteral("faxno"), 30},   {QStringLiteral("email"), 30},   {QStringLiteral("cellphone"), 50},
    {QStringLiteral("kgst"), 50},    {QStringLiteral("cst"), 50},     {QStringLiteral("dlno"), 50},
    {QStringLiteral("dlno2"), 50}};

} // namespace

// ---- ledgers ------------------------------------------------------------------

ImportTargets ledgerTargets() {
    ImportTargets t;
    t.tables = {QStringLiteral("accountledger")};
    t.pseudo = {QStringLiteral("headname"), QStringLiteral("openingbalance"),
                QStringLiteral("openingbalancedb"), QStringLiteral("openingbalancecr")};
    t.refused.insert(QStringLiteral("ledcode"), QStringLiteral("the import numbers new ledgers itself."));
    t.refused.insert(
        QStringLiteral("balance"),
        QStringLiteral("a ledger's running balance follows its lines; map the opening balance instead."));
    return t;
}

void importLedgers(ImportRun& run) {
    Connection& conn = run.conn;
    const TableColumns columns = TableColumns::of(conn, QStringLiteral("accountledger"));
    // One journal voucher carries the opening balances of the whole import,
    // its lines numbered in the order of the ledgers saved.
    std::optional<int> journal;
    int line = 1;
    RunKeys keys(conn);
    const MapEntry* nameEntry = run.first(QStringLiteral("ledname"));
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        std::optional<int> journalTaken;
        const bool saved = run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            journalTaken.reset();
            takeRowName(run, r, run.first(QStringLiteral("ledname")));
            RowStatement st(QStringLiteral("accountledger"));
            Money balance;
            for (const MapEntry& e : run.map) {
                const QVariant& cell = run.cell(r, e);
                if (keyIs(e.key, "headcode") || keyIs(e.key, "headname")) {
                    const auto head = GiveHeadCode(
                        conn,
                        keyIs(e.key, "headcode") ? QStringLiteral("code") : QStringLiteral("name"),
                        cell);
                    if (!head) return RowRefusal{run.rowName, QStringLiteral("headcode not exists"), {}};
                    st.add(QStringLiteral("headcode"), *head);
                } else if (keyIs(e.key, "openingbalance")) {
                    const QString t = cellText(cell).trimmed();
                    const QString side = t.right(2).toLower();
                    if (side != QLatin1String("db") && side != QLatin1String("cr"))
                        return RowRefusal{run.rowName, QStringLiteral("confsing openingbalance entry"), {}};
                    const Money amount = run.figure(e, t, true);
                    balance += side == QLatin1String("db") ? amount : -amount;
                } else if (keyIs(e.key, "openingbalancedb")) {
                    balance += run.figure(e, cellText(cell), true);
                } else if (keyIs(e.key, "openingbalancecr")) {
                    balance -= run.figure(e, cellText(cell), true);
                } else {
                    run.addValue(st, columns, e, cell, cellTextCut(kLedgerCuts, e, cell));
                }
            }
            if (IsLedgerFound(conn, QStringLiteral("name"), run.rowName))
                return RowRefusal{run.rowName,
                                  takenReason(keys, QStringLiteral("ledname"), nameEntry, run.rowName,
                                              QStringLiteral("ledger already exists")),
                                  {}};
            keys.took(QStringLiteral("ledname"), run.rowName, run.sheetRow(r));
            // The journal number (a counter) before the ledgers, as every save locks them.
            const int vno = balance.isZero() ? 0
                            : journal        ? *journal
                                             : takeLedgerVoucherNumber(conn, QStringLiteral("JP"));
            if (!balance.isZero() && !journal) journalTaken = vno;
            const QString code = takeNextLedCode(conn);
            st.add(QStringLiteral("ledcode"), code);
            st.insert(conn);
            if (!balance.isZero()) {
                // The journal line (0 on the side without the amount) and the ledger's balance.
                LedgerLines opening({QStringLiteral("Narration")}, false, LedgerLines::OtherSide::Zero);
                OpeningBalanceRows::add(opening, line, QDate::currentDate(), vno, code, balance, {QStringLiteral("")});
                opening.write(conn);
            }
            return std::nullopt;
        });
        if (!saved) continue;
        ++line;
        if (journalTaken) journal = journalTaken;
    }
}

// ---- account groups -------------------------------------------------------------

ImportTargets headTargets() {
    ImportTargets t;
    t.tables = {QStringLiteral("accounthead")};
    t.refused.insert(QStringLiteral("headcode"),
                     QStringLiteral("the import numbers new account groups itself."));
    return t;
}

void importHeads(ImportRun& run) {
    Connection& conn = run.conn;
    const TableColumns columns = TableColumns::of(conn, QStringLiteral("accounthead"));
    RunKeys keys(conn);
    const MapEntry* nameEntry = run.first(QStringLiteral("headname"));
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            takeRowName(run, r, run.first(QStringLiteral("headname")));
            const int code = takeNextHeadCode(conn);
            if (code > kLargestSmallCode)
                throw ImportError(QStringLiteral("No more account-group codes are free."));
            RowStatement st(QStringLiteral("accounthead"));
            st.add(QStringLiteral("headcode"), code);
            for (const MapEntry& e : run.map) {
                const QVariant& cell = run.cell(r, e);
                if (keyIs(e.key, "underhead")) {
                    const auto parent = GiveHeadCode(conn, QStringLiteral("name"), cell);
                    if (!parent)
                        return RowRefusal{QStringLiteral("UnderHead: ") + run.rowName,
                                          QStringLiteral("underhead not exists"),
                                          {}};
                    st.add(e.target, *parent);
                } else {
                    run.addValue(st, columns, e, cell,
                                        keyIs(e.key, "headname") ? cut(cell, 50) : cellText(cell));
                }
            }
            if (GiveHeadCode(conn, QStringLiteral("name"), run.rowName))
                return RowRefusal{run.rowName,
                                  takenReason(keys, QStringLiteral("headname"), nameEntry, run.rowName,
                                              QStringLiteral("group already exists")),
                                  {}};
            st.insert(conn);
            keys.took(QStringLiteral("headname"), run.rowName, run.sheetRow(r));
            return std::nullopt;
        });
    }
}

// ---- the code-and-name masters -------------------------------------------------------

namespace {

using Finder = bool (*)(Connection&, const QString&, const QVariant&);

struct SimpleMaster {
    QString table;
    QString codeColumn; // taken whole: a code longer than its column refuses the record
    QString codeReason;
    QString nameColumn;
    int nameCut;
    QString nameReason;
    Finder find;
    QHash<QString, int> cuts; // the other listed columns
    bool emptyCodeStops;
    bool emptyNameStops;
};

const SimpleMaster* simpleMaster(const QString& master) {
    static const QHash<QString, SimpleMaster> kMasters{
        {QStringLiteral("area"),
         {QStringLiteral("area"),
          QStringLiteral("areacode"),
          QStringLiteral("Area Code already exists"),
          QStringLiteral("areaname"),
          50,
          QStringLiteral("Area Name already exists"),
          IsAreaFound,
          {},
          false,
          false}},
        {QStringLiteral("doctor"),
         {QStringLiteral("doctors"),
          QStringLiteral("doctcode"),
          QStringLiteral("Doctor Code already exists"),
          QStringLiteral("doctname"),
          30,
          QStringLiteral("Doctor Name already exists"),
          IsDoctorFound,
          {{QStringLiteral("address"), 60}, {QStringLiteral("phone"), 15}},
          true,
          true}},
        {QStringLiteral("generic"),
         {QStringLiteral("genericnames"),
          QStringLiteral("genericid"),
          QStringLiteral("Generic Code already exists"),
          QStringLiteral("genericname"),
          50,
          QStringLiteral("Generic Name already exists"),
          IsGenericFound,
          {},
          true,
          false}},
        {QStringLiteral("manufacturer"),
         {QStringLiteral("manufacturer"),
          QStringLiteral("manfcode"),
          QStringLiteral("Manufacturer Code already exists"),
          QStringLiteral("manfname"),
          50,
          QStringLiteral("Manufacturer Name already exists"),
          IsManufacturerFound,
          {{QStringLiteral("address"), 60},
           {QStringLiteral("city"), 30},
           {QStringLiteral("state"), 20},
           {QStringLiteral("pincode"), 10},
           {QStringLiteral("phone"), 15},
           {QStringLiteral("email"), 30},
           {QStringLiteral("mobile"), 20},
           {QStringLiteral("fax"), 15}},
          false,
          false}},
        {QStringLiteral("shelf"),
         {QStringLiteral("shelfdetails"),
          QStringLiteral("shelfcode"),
          QStringLiteral("Shelf Code already exists"),
          QStringLiteral("shelfdesc"),
          40,
          QStringLiteral("Shelf Name already exists"),
          IsShelfFound,
          {},
          true,
          true}},
    };
    const auto it = kMasters.constFind(master);
    return it == kMasters.cend() ? nullptr : &*it;
}

void importProductGroups(ImportRun& run) {
    Connection& conn = run.conn;
    const TableColumns columns = TableColumns::of(conn, QStringLiteral("productgroup"));
    const QHash<QString, int> cuts{{QStringLiteral("gpname"), 50}, {QStringLiteral("gpdesc"), 50}};
    const bool codeFromSheet = run.has(QStringLiteral("gpcode"));
    RunKeys keys(conn);
    const MapEntry* nameEntry = run.last(QStringLiteral("gpname"));
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            takeRowName(run, r, nameEntry);
            RowStatement st(QStringLiteral("productgroup"));
            QString code;
            if (!codeFromSheet) {
                const auto code = TakeNextFreeCode(conn, QStringLiteral("GPCode"),
                                                   QStringLiteral("productgroup"), QStringLiteral("GpCode"));
                if (!code)
                    throw ImportError(QStringLiteral("The company has no product-group counter (GPCode)."));
                st.add(QStringLiteral("gpcode"), *code);
            }
            for (const MapEntry& e : run.map) {
                const QString text = cellTextCut(cuts, e, run.cell(r, e));
                run.addValue(st, columns, e, run.cell(r, e), text);
                // A code of the sheet that a group holds refuses its record
                // alone, as a name does (not the server's key).
                if (keyIs(e.key, "gpcode") && code.isNull()) {
                    code = text;
                    if (!GiveGroupCode(conn, QStringLiteral("code"), text).isEmpty())
                        return RowRefusal{run.rowName,
                                          takenReason(keys, QStringLiteral("gpcode"), &e, text,
                                                      QStringLiteral("group code already exists")),
                                          {}};
                }
            }
            if (IsGroupNameFound(conn, run.rowName))
                return RowRefusal{run.rowName,
                                  takenReason(keys, QStringLiteral("gpname"), nameEntry, run.rowName,
                                              QStringLiteral("group already exists")),
                                  {}};
            st.insert(conn);
            keys.took(QStringLiteral("gpname"), run.rowName, run.sheetRow(r));
            if (!code.isNull()) keys.took(QStringLiteral("gpcode"), code, run.sheetRow(r));
            return std::nullopt;
        });
    }
}

} // namespace

ImportTargets simpleTargets(const QString& master) {
    ImportTargets t;
    if (master == QLatin1String("productgroup"))
        t.tables = {QStringLiteral("productgroup")};
    else if (const SimpleMaster* m = simpleMaster(master))
        t.tables = {m->table};
    return t;
}

void importSimple(ImportRun& run, const QString& master) {
    if (master == QLatin1String("productgroup")) {
        importProductGroups(run);
        return;
    }
    const SimpleMaster* m = simpleMaster(master);
    if (!m) return;
    Connection& conn = run.conn;
    const TableColumns columns = TableColumns::of(conn, m->table);
    RunKeys keys(conn);
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            takeRowName(run, r, run.first(m->nameColumn));
            RowStatement st(m->table);
            QList<QPair<QString, QString>> taken; // the keys the record takes
            for (const MapEntry& e : run.map) {
                const QVariant& cell = run.cell(r, e);
                QString text;
                if (e.key == m->codeColumn || e.key == m->nameColumn) {
                    const bool isCode = e.key == m->codeColumn;
                    if (isEmptyCell(cell) && (isCode ? m->emptyCodeStops : m->emptyNameStops)) emptyStops(e);
                    text = isCode ? run.codeText(columns, e, cell) : cut(cell, m->nameCut);
                    if (m->find(conn, isCode ? QStringLiteral("code") : QStringLiteral("name"), text))
                        return RowRefusal{
                            run.rowName,
                            takenReason(keys, e.key, &e, text, isCode ? m->codeReason : m->nameReason), {}};
                    taken << qMakePair(e.key, text);
                } else {
                    text = cellTextCut(m->cuts, e, cell);
                }
                run.addValue(st, columns, e, cell, text);
            }
            st.insert(conn);
            for (const auto& [kind, key] : taken) keys.took(kind, key, run.sheetRow(r));
            return std::nullopt;
        });
    }
}

// ---- depots and distributors ---------------------------------------------------------

ImportTargets depotTargets() {
    ImportTargets t;
    t.tables = {QStringLiteral("depot")};
    t.refused.insert(QStringLiteral("dcode"), QStringLiteral("the import numbers new depots itself."));
    t.refused.insert(
        QStringLiteral("ledcode"),
        QStringLiteral("a depot's ledger code is the code of the ledger the import makes for it."));
    t.required << qMakePair(QStringList{QStringLiteral("dname")},
                            QStringLiteral("The depot import needs a column for the depot name (dname)."));
    return t;
}

void importDepots(ImportRun& run) {
    Connection& conn = run.conn;
    const MapEntry* name = run.first(QStringLiteral("dname"));
    const TableColumns columns = TableColumns::of(conn, QStringLiteral("depot"));
    const QHash<QString, int> cuts{
        {QStringLiteral("dname"), 50},     {QStringLiteral("address"), 60},    {QStringLiteral("city"), 25},
        {QStringLiteral("pin"), 10},       {QStringLiteral("phoneno"), 30},    {QStringLiteral("cellno"), 15},
        {QStringLiteral("faxno"), 15},     {QStringLiteral("cperson"), 30},    {QStringLiteral("regno"), 25},
        {QStringLiteral("licenseno"), 25}, {QStringLiteral("description"), 80}};
    RunKeys keys(conn);
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            takeRowName(run, r, name);
            // Each depot and its ledger take the next free codes as they are saved.
            const int code = takeNextDepotCode(conn);
            if (code > kLargestSmallCode) throw ImportError(QStringLiteral("No further depot code is free."));
            const QString ledger = takeNextLedCode(conn);
            RowStatement st(QStringLiteral("depot"));
            st.add(QStringLiteral("dcode"), code);
            st.add(QStringLiteral("ledcode"), ledger);
            for (const MapEntry& e : run.map) {
                const QVariant& cell = run.cell(r, e);
                if (keyIs(e.key, "dname")) {
                    if (IsDepotFound(conn, QStringLiteral("name"), run.rowName))
                        return RowRefusal{run.rowName,
                                          takenReason(keys, e.key, &e, run.rowName,
                                                      QStringLiteral("Depo Name already exists")),
                                          {}};
                    if (IsLedgerFound(conn, QStringLiteral("name"), run.rowName))
                        return RowRefusal{run.rowName, QStringLiteral("Ledger Name already exists"), {}};
                }
                run.addValue(st, columns, e, cell, cellTextCut(cuts, e, cell));
            }
            st.insert(conn);
            // An imported depot's ledger goes under Sundry Creditors, as a
            // distributor's does.
            conn.execute(
                QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES (?, ?, ?)"),
                {ledger, run.rowName, kSundryCreditorsHead});
            if (name) keys.took(name->key, run.rowName, run.sheetRow(r));
            return std::nullopt;
        });
    }
}

ImportTargets distributorTargets() {
    ImportTargets t;
    t.tables = {QStringLiteral("distributor")};
    t.refused.insert(
        QStringLiteral("ledcode"),
        QStringLiteral("a distributor's ledger code is the code of the ledger the import makes for it."));
    t.required << qMakePair(QStringList{QStringLiteral("distcode")},
                            QStringLiteral("The distributor import needs a column for the code (distcode)."))
               << qMakePair(QStringList{QStringLiteral("distname")},
                            QStringLiteral("The distributor import needs a column for the name (distname)."));
    return t;
}

void importDistributors(ImportRun& run) {
    Connection& conn = run.conn;
    const TableColumns columns = TableColumns::of(conn, QStringLiteral("distributor"));
    const QHash<QString, int> cuts{{QStringLiteral("distname"), 50},
                                   {QStringLiteral("address"), 60},    {QStringLiteral("city"), 20},
                                   {QStringLiteral("state"), 20},      {QStringLiteral("pincode"), 110},
                                   {QStringLiteral("phone"), 30},      {QStringLiteral("email"), 30},
                                   {QStringLiteral("mobile"), 25},     {QStringLiteral("fax"), 15},
                                   {QStringLiteral("distlicense"), 20}};
    RunKeys keys(conn);
    for (int r = 0; r < run.records() && !run.stopped(); ++r) {
        run.runRecord(r, [&]() -> std::optional<RowRefusal> {
            takeRowName(run, r, run.first(QStringLiteral("distname")));
            RowStatement st(QStringLiteral("distributor"));
            QString code, name;
            for (const MapEntry& e : run.map) {
                const QVariant& cell = run.cell(r, e);
                // The code is the ledger's code too: taken whole, within both columns.
                const QString text = keyIs(e.key, "distcode") ? run.codeText(columns, e, cell)
                                                                        : cellTextCut(cuts, e, cell);
                if (keyIs(e.key, "distcode") || keyIs(e.key, "distname")) {
                    const bool isCode = keyIs(e.key, "distcode");
                    if (isEmptyCell(cell)) emptyStops(e);
                    const QString kind = isCode ? QStringLiteral("code") : QStringLiteral("name");
                    if (IsDistributorFound(conn, kind, text))
                        return RowRefusal{run.rowName,
                                          takenReason(keys, e.key, &e, text,
                                                      isCode ? QStringLiteral("Distributor Code already exists")
                                                             : QStringLiteral("Distributor Name already exists")),
                                          {}};
                    if (IsLedgerFound(conn, kind, text))
                        return RowRefusal{run.rowName,
                                          isCode ? QStringLiteral("Ledger Code already exists")
                                                 : QStringLiteral("Ledger Name already exists"),
                                          {}};
                    (isCode ? code : name) = text;
                }
                run.addValue(st, columns, e, cell, text);
            }
            // The distributor master lists a supplier through its ledger: the
            // distributor names the ledger made for it.
            st.add(QStringLiteral("ledcode"), code);
            st.insert(conn);
            conn.execute(
                QStringLiteral("INSERT INTO AccountLedger (LedCode, LedName, HeadCode) VALUES (?, ?, ?)"),
                {code, name, kSundryCreditorsHead});
            keys.took(QStringLiteral("distcode"), code, run.sheetRow(r));
            keys.took(QStringLiteral("distname"), name, run.sheetRow(r));
            return std::nullopt;
        });
    }
}

} // namespace MasterImports
