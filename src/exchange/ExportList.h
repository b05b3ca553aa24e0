#pragma once

#include "core/state/ProgramState.h"
#include "libs/backup/Backup.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// What an export archive holds: every master table whole, the ledger and the
// stock movements whole, the period's stock movements once more, and the
// vouchers of the chosen kinds dated in the period. The filters are bound
// conditions of the backup library (a period is "on or after the first day
// and on or before the last").
namespace ExportList {

// The number of entries that every export holds, before those of the kinds.
inline constexpr int kFixedEntries = 34;

// The names of the voucher kinds, index 0 "SALES" to 25 "CHEQUE PAYMENT": the
// captions of the kinds window's boxes, upper-cased, as gExportKinds holds them.
const std::array<QString, kExportKindCount>& kindNames();

// The export list: the 34 fixed entries, then, in index order, the entries of
// each chosen kind. A kind is chosen when its entry of `kinds` names it and,
// unless every box of `ticks` is ticked, its box is ticked; a name that is no
// kind's adds nothing. With every kind chosen the list holds 64 entries.
QList<ExportEntry> build(const std::array<QString, kExportKindCount>& kinds, const QList<bool>& ticks,
                         const QDate& from, const QDate& to);

// The period as the dump's first line carries it: "01/Apr/2024 - 31/Mar/2025".
QString periodText(const QDate& from, const QDate& to);

// Every table an export list can name (masters and details of every entry,
// lower case): the only tables an import of an export may write.
QStringList tables();

}  // namespace ExportList
