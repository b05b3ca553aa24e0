#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class BCombo;
class Connection;
class QCheckBox;
class QWidget;

// Filling the windows' pick lists from the company database, and the per-user
// settings of check boxes and grid column widths. The procedures without a
// Connection argument use gConn.

// Empties the list and adds one entry per row of the query: the second column
// as the shown text, the first as the entry's code (ItemText). A failure shows
// its description (information icon, title "Corvena"); entries added stay.
void sbFillList(BCombo* list, const QString& sql, const QVariant& unused = QVariant());
void sbFillList(Connection& conn, BCombo* list, const QString& sql);

// Adds one entry per row of "select `codeColumn` as code,`nameColumn` as name
// from `table` <clause>": the name as shown text, the code as ItemText and
// `itemData` as ItemData; the list is emptied first when `clear` is true. The
// names are checked and quoted; the clause ("order by ...", "where ...") is the
// program's own text. Failures as sbFillList.
void sbFillCodeName(const QString& table, const QString& codeColumn, const QString& nameColumn, BCombo* list,
                    bool clear, const QString& clause, qint16 itemData);
void sbFillCodeName(Connection& conn, const QString& table, const QString& codeColumn, const QString& nameColumn,
                    BCombo* list, bool clear, const QString& clause, qint16 itemData);

// Fills the list with the depots (name shown, dcode as ItemData, ledcode as
// ItemText) and selects the default depot gDefaultDepot (sbSelectItemData).
// Failures as sbFillList.
void sbFillDepot(BCombo* list);
void sbFillDepot(Connection& conn, BCombo* list);

// A party pick list by blocks of account heads: for each block in turn, the
// ledgers under its heads (each head and every head below it, clsAccount's
// tree) ordered by name (in the server's order when not `byName`), shown by
// name with the ledger code as ItemText and the block's itemData; a `trimmed`
// block trims names and codes, a `codesTrimmed` one the codes only. The list
// is emptied first; each block is one query, its head codes bound. Failures
// reach the caller. A `cardBanks` block keeps the ledgers marked as taking
// cards alone (accountledger.FLAG 1, the ledger master's "Merchant Account").
struct LedgerHeadBlock {
    QList<qint16> heads;
    qint32 itemData = 0;
    bool trimmed = false;
    bool codesTrimmed = false;
    bool byName = true;
    bool cardBanks = false;
};
void sbFillLedgerBlocks(Connection& conn, BCombo* list, const QList<LedgerHeadBlock>& blocks);

// Selects the first entry whose ItemData is the code; the list is then usable
// (enabled, reached by Tab) only while gBlnDepot is on. No such entry: nothing
// changes. A failure shows its description in a plain box titled fnAppTitle().
void sbSelectItemData(BCombo* list, qint16 code);

// Selects in the window's salesman list "bcSalesMan" the entry whose code is the
// company's default salesman (ParamList "Salesman", type 4); -1 when no entry
// has it. Nothing happens without that row. Failures (no such list, a failing
// query) reach the caller.
void sbFillSalesman(QWidget* window);
void sbFillSalesman(Connection& conn, QWidget* window);

// The check box's remembered state, section "Standard": a stored 0 clears the
// box, any other number ticks it; a setting never saved (or not a number) leaves
// the box as it is. Failures show their description (information icon, "Corvena").
void sbGetChkSetting(QCheckBox* box, const QString& key);
// Stores the box's value "0" (clear), "1" (ticked) or "2" (grey).
void sbSaveChkSetting(QCheckBox* box, const QString& key);

// A grid column's width in twips, in section "<window label>\ColWidths". When
// the label and the key are both blank nothing is stored and 0 is given back;
// a width never stored reads 0. Failures reach the caller.
void sbSaveColWidths(const QString& windowLabel, const QString& columnKey, qint32 width);
double GiveColWidth(const QString& windowLabel, const QString& columnKey);
