#pragma once

#include <QString>

#include <optional>

class Connection;
class QWidget;

// The code counters of ParamList (type 4): "PCode", "GPCode", "ManfCode",
// "ShelfCode", "GenericCode", "DistCode", "DoctCode", "AreaCode". Each holds the
// last code given out, as text.
//
// `TakeNextId` / `TakeNextCode` (`core/books/CodeCounters.h`) number the masters the same way
// (`TakeNextFreeCode` passing over codes a table holds already); the masters that keep no counter take the
// largest code plus 1 under a lock on the last key (`takeNextHeadCode`, `takeNextDepotCode`) or, for
// ledgers, whose numeric codes no index orders, while holding ParamList's "LedCodeTurn" row, passing over
// codes that stand (`takeNextLedCode`: no ledger row is locked, so saves moving balances never wait on a
// new ledger); the ledger, account-group and depot masters and the Excel import use them alike, and every
// opening-stock voucher is numbered by `takeOpeningStockNumber` (`core/stock/OpeningStockNumber.h`).

// The code after `code`: its trailing number grows by one keeping its width
// ("P0009" -> "P0010", "A-07" -> "A-08"; "P9999" -> "P10000"); a code without a
// trailing number gets "1" appended ("AB" -> "AB1", "" -> "1"). Only ASCII
// digits make the number: a code ending in another script's digit gets "1" appended.
// Blanks around the code are dropped.
QString IncrementCode(const QString& code);

// The next code of a counter (IncrementCode of its stored value, a Null read as
// empty text), or no value when the counter has no row.
std::optional<QString> GiveNextCode(Connection& conn, const QString& counter);

// Puts the counter's next code into `box` (a QLineEdit or one of the program's
// text-box controls); leaves the box unchanged when the counter has no row.
// Errors reach the caller (DbException; std::runtime_error for a box that is no
// text box). The window is not read.
void GiveParam(QWidget* window, QWidget* box, const QString& counter);
void GiveParam(Connection& conn, QWidget* box, const QString& counter);
// The same for "PCode" into the window's box `txtPCode`, which is then
// enabled only when product codes are not numbered automatically (!gAutoPCode).
// A window without `txtPCode` throws std::runtime_error.
void GiveNextPCode(QWidget* window);
void GiveNextPCode(Connection& conn, QWidget* window);

// Stores `code` as the counter's last code (changes nothing when the counter has
// no row). Runs inside the caller's transaction.
void sbSetParam(const QString& code, const QString& counter);
void sbSetParam(Connection& conn, const QString& code, const QString& counter);
// Stores a product code as the "PCode" counter's last code when it ends in a
// digit (ASCII, as IncrementCode counts), else empties the counter.
void sbSavePCode(const QString& code);
void sbSavePCode(Connection& conn, const QString& code);

// Raises the counter past codes that were stored without it (codes a sheet
// gave an import): it becomes the largest of `codes` that follows its own
// form, when that is above its own code. A code follows the form when it is
// the counter's text before its trailing number followed by a number, of the
// counter number's width when that is written with leading zeros ("P0009"
// and "P0120"), else without leading zeros ("500" and "1200"; "00123" is no
// such code). A counter without a number (empty) follows plain numbers.
// Changes nothing when no code follows or the counter has no row. Runs inside
// the caller's transaction.
void raiseCounterPast(Connection& conn, const QString& counter, const QStringList& codes);

// Takes the counter's next code for good, inside the caller's transaction: the
// counter row is locked, advanced and stored, so two desks saving at once never
// get the same code. No value when the counter has no row. Throws DbException
// when no transaction is open.
std::optional<QString> TakeNextCode(Connection& conn, const QString& counter);

// TakeNextCode for a code stored in `column` of `table`: codes that stand there
// already (a counter left behind by rows written with codes of their own) are
// passed over, each taken and stored in turn, so the code given out is free. No
// value when the counter has no row. Throws DbException when no transaction is
// open, the table or column name is not valid, or more codes stand after the
// counter than the table has rows (rows coming in meanwhile).
std::optional<QString> TakeNextFreeCode(Connection& conn, const QString& counter, const QString& table,
                                        const QString& column);

// Codes of masters that keep no counter: the largest stored code plus 1, read
// under a lock inside the caller's transaction, so two desks saving at once
// never take the same code and a rolled-back save gives its code back. Each
// throws DbException when no transaction is open.
// A new ledger's code: GiveNextLedCode ("1" for none), passing over codes that
// stand, while the save holds ParamList's "LedCodeTurn" row (no ledger row is
// locked). More codes standing past it than the ledgers number throws.
QString takeNextLedCode(Connection& conn);
// A new account group's code (1 for an empty chart); it may pass 32767, which
// the SMALLINT column does not hold: the caller refuses that.
int takeNextHeadCode(Connection& conn);
// A new depot's code (1 for none); the same limit as the heads.
int takeNextDepotCode(Connection& conn);

// The numbered ids kept in the `code` table ("Empid" for employees as E1, E2, ...,
// "Roleid" for roles as R2, R3, ...): each row holds the last number given out.
// Takes the next id for good, inside the caller's transaction: the counter row is
// locked, numbers whose id (`prefix` + number) already stands in `column` of
// `table` are passed over, and the number taken is stored as the counter's last.
// No value when the counter has no row. Throws DbException when no transaction is
// open, the table or column name is not valid, or more ids stand past the
// counter than the table has rows.
std::optional<QString> TakeNextId(Connection& conn, const QString& counter, const QString& prefix,
                                  const QString& table, const QString& column);

// The company's local currency code (company.CurrencyCode, trimmed); empty text
// when there is no row or on any failure.
QString GiveLocalCurrency();
QString GiveLocalCurrency(Connection& conn);
