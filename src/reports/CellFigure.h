#pragma once

#include <QByteArray>
#include <QByteArrayView>

// What a report cell's text shows: a figure (an amount, a quantity, a date)
// or text. Reports write their figures as the program formats them: "1200.50",
// "1,200.50", "-3", "150.00 Dr", "25.00Cr", "01/Apr/2024", "01/04/2024".
// A workbook writes a figure as a number or date cell with a number format
// that shows it as the report does; a print never cuts a figure.
//
// Text stays text: anything else, a number with a leading zero ("00123", a
// code or bill number), one of more than 15 digits (a spreadsheet would lose
// the rest) and a date before 1 March 1900 (spreadsheets count those days
// differently).
struct CellFigure {
    enum class Kind : unsigned char { Text, Number, Date };
    Kind kind = Kind::Text;
    // Number: the figure as plain decimal text ("-1200.50"; Cr is negative).
    // Date: the day number counted from 30 Dec 1899.
    QByteArray value;
    // The spreadsheet number format ("#,##0.00", "0.00\" Dr\";0.00\" Cr\"", "dd/mmm/yyyy").
    QByteArray format;

    bool isFigure() const { return kind != Kind::Text; }

    // Reads a cell's UTF-8 text; blanks around it are ignored.
    static CellFigure read(QByteArrayView utf8);
};
