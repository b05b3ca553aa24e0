#pragma once

#include "core/db/Outcome.h"

#include <QString>
#include <QStringList>

#include <functional>

class Connection;
class FlexGrid;
class QIODevice;
class QWidget;

// Code, position and backup services. No window creates one yet; the class
// keeps no state of its own and works on gConn unless given a connection.
//
// The text backup file (UTF-8; every line ends with CR LF):
//   "ACCOUNTS BACKUP <gDbVersion>" (upper case)
//   the day of the backup, "dd/MMM/yyyy"
//   then, per table of backupTables() holding rows, in that order:
//     "'"
//     the table name
//     one line per row: each column's value followed by the terminator byte
//     0x80; commas are written as byte 0x81.
// A value is written as its text: dates "dd/MMM/yyyy" (date-and-time columns
// add " hh:mm:ss" when the time is not midnight), a Null as the escape byte
// 0xFF followed by "N". Bytes of a value that the format itself uses are
// escaped with 0xFF: 0x80 as FF '0', 0x81 as FF '1', CR as FF 'r', 0xFF as
// FF FF. So every value, line breaks, commas and those bytes included, comes
// back as it was.
class clsPosition {
public:
    clsPosition();
    explicit clsPosition(Connection& conn);

    // Max(Fd) + 1 of the table, 1 when the column has no value. The names come
    // from the program, never from typed text; a failure is shown (information
    // icon, the product name) and gives 0.
    qint32 NextCode(const QString& Table, const QString& Fd) const;

    // Floats the control over the grid's current cell (both in one container),
    // shows it and gives it the focus.
    void PositionControl(QWidget& textName, FlexGrid& GridName) const;

    // Writes the company's tables into a text backup. A read-only file is
    // refused with "File is readonly. Please remove the attribute and try
    // again."; any other failure is reported (information icon) and stops the
    // backup at the table that failed. Done when every table was written.
    Outcome writeBackup(const QString& FilePath) const;
    // writeBackup, its failure shown; true when every table was written.
    bool CreateBackup(const QString& FilePath) const;

    // Reads a text backup back into the company database. The whole file is
    // read and checked first (a malformed file reports "Invalid backup
    // format."); then `confirm` is asked, before any transaction begins; on yes,
    // in one transaction each table with a block is emptied and refilled
    // (ParamList: only the values of the rows named are set). Any failure rolls
    // everything back and is reported. Cancelled (no message) when not confirmed.
    Outcome restoreBackup(const QString& FilePath, const std::function<bool()>& confirm) const;
    // restoreBackup asking "Replace the existing data with the restored data. Are
    // you sure..?" (Yes/No), its failure shown after the transaction has ended.
    // True once Yes was answered and the commit succeeded.
    bool RestoreFromBackup(const QString& FilePath) const;

    // True when a printer queue of that name exists and can be addressed.
    bool CheckPrinterStatus(const QString& PrinterName) const;

    // "ACCOUNTS BACKUP " followed by gDbVersion as stored.
    QString getFirstLine() const;

    // The tables of a backup, in file order.
    static const QStringList& backupTables();

private:
    void BackupTable(const QString& table, QIODevice& file) const;

    Connection& conn_;
};
