#pragma once

#include "core/db/Recordset.h"

#include <QString>
#include <QVariant>

#include <optional>

class Connection;
class QWidget;

// Small shared checks and path helpers.

// The form of an e-mail address: at most one "@" and no blank inside (blanks
// around it are allowed); no line break, tab or control character anywhere;
// first and last character (blanks around not counted) none of "@&!."; a
// letter, digit or "," right after the "@"; a "." somewhere after that.
bool ChkEmail(const QString& address);
// A new company's database name: only digits, letters a-z (any case), "-" and
// blanks. Empty text passes.
bool ChkPassword(const QString& name);
// 1 when the text begins with one of "%$!^*@#&", else 0.
qint16 ChkNameChars(const QString& text);
// The name of the Windows version the program knows; empty text on any other
// (newer, or not Windows) system.
QString GiveWinVersion();
// The system's folder for temporary files, with its trailing "/".
QString GiveTempPath();
// The "db" folder under the per-user data folder, where the backup, restore
// and data-exchange dialogs start; made (private to its owner) when missing.
QString GiveDbFolder();
// The part of a path after its last "/" or "\" (the whole path when it has neither).
QString GiveFileName(const QString& path);
// Every "\" doubled.
QString GivePathSlash(const QString& path);

// Whether `table` holds a row whose `field` equals `value` (compared as the
// server compares text: without regard to case; "%" and "_" are plain
// characters). Replaces gRs. Errors are shown (information box, "Corvena") and
// answer false. Table and field names are checked identifiers.
bool IsExisting(const QString& table, const QString& field, const QVariant& value);
bool IsExisting(Connection& conn, const QString& table, const QString& field, const QVariant& value);
// Every column of the rows of `table` whose `field` equals `value` (as above),
// kept in gRs and handed back; no recordset after an error (shown as above).
std::optional<Recordset> GiveRecordset(const QString& table, const QString& field, const QVariant& value);
std::optional<Recordset> GiveRecordset(Connection& conn, const QString& table, const QString& field,
                                       const QVariant& value);

// Does nothing.
void sbDummy(QWidget* window);

// `value` as a LIKE pattern that matches only itself ("\", "%" and "_" escaped).
QString likeExact(const QString& value);
