#pragma once

#include <QString>

#include <exception>

// The text a window shows for a failure: the description a ProgramError carries
// (a server failure, a refused control request, a conversion or a setting that
// cannot be read), else what() of any other exception. A statement that failed
// because one of the company's tables is missing (server error 1146) is told as
// a damaged company database, naming the table.
QString errorText(const std::exception& e);

// The failure's number: the server's error number, the control's number, 13 for
// a type mismatch and 6 for an overflow; 0 for a failure that has none.
int errorNumber(const std::exception& e);

// The number and the text, as the boxes that show both put them: "6-Overflow"
// (or with the separator given: "1146 : ...").
QString numberedErrorText(const std::exception& e, const QString& separator = QStringLiteral("-"));

// The server's error number for a statement naming a table that does not exist.
inline constexpr int kNoSuchTable = 1146;

// The table named by the server's "Table 'db.name' doesn't exist", without its
// database; empty when the text names none.
QString missingTableOf(const QString& serverText);

// "The company database is damaged: ..." naming the missing table.
QString damagedCompanyText(const QString& table);
