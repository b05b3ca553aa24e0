#pragma once

#include "core/db/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>

class QIODevice;

// The delivery note as plain text for a dot-matrix printer (Epson ESC/P codes),
// written in three parts to a print file the caller has opened and closes.
// Items are placed by tab positions: tab n moves to column n of the line with
// blanks, or to column n of a new line when the line is already past it; every
// character written, control codes included, takes a column.
//
// The plain-text print of a note (ESC/P codes, tab positions) is `sales/DeliveryNoteTextPrint`, writing to
// a device its caller opens.
struct DeliveryNotePrintRow {
    QString cross;   // not empty: the row is not printed
    QString name;
    QString batch;
    QDate expiry;
    QString rate;    // as the grid shows them
    QString qty;
    QString amount;
};

struct DeliveryNotePrintData {
    QString companyName;
    QString companyAddress;
    QString billNo;
    QDate date;
    QList<DeliveryNotePrintRow> rows;
    QString netAmount;  // the total as shown
};

class DeliveryNoteTextPrint {
public:
    explicit DeliveryNoteTextPrint(QIODevice& out) : out_(out) {}

    // Each writes its part; a failed write ends the part with the message
    // titled "Printing", and what was written stays in the file.
    Outcome PrintHeader(const DeliveryNotePrintData& d);
    Outcome PrintBody(const DeliveryNotePrintData& d);
    Outcome PrintFooter(const DeliveryNotePrintData& d);

private:
    class Line;
    Outcome flush(const QByteArray& bytes);
    QIODevice& out_;
};
