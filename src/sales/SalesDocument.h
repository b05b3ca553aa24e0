#pragma once

#include "core/numbers/Money.h"

#include <QDate>
#include <QList>
#include <QString>

// A sales document as the sales window holds it, in plain values: what the
// save, the print and the older sales forms take instead of reading the
// window's controls. The window fills it from its header and grids
// (frmnewsales::document()); only complete lines (no open-row marker) are in it.
struct SalesDocument {
    struct Line {
        int slNo = 0;
        QString productCode;
        QString batchCode;
        Quantity qty;
        Quantity freeQty;
        QString packing;  // "Single" when the cell was empty
        Money rate;
        Money discount;
        Money mrp;
        Money tax;
        Money amount;
        QString dosageCode;
    };
    struct Adjustment {
        bool add = true;  // "Add", else "Less"
        QString ledgerName;
        Money amount;
    };
    struct Payment {
        QString mode;     // "Cash", "Credit Card", "Cheque"
        QString number;   // card or cheque number
        QString cardType;
        QString bankOrCash;
        QString date;     // cheque date or card expiry, as entered
        QString comment;
        Money amount;
    };

    QString type;  // "SI", "SR", "PS"
    qint64 voucherNo = 0;
    QDate date;
    QString partyCode;
    QString doctorCode;
    QString patientName;
    QString regNo;
    qint32 dueDays = 0;
    qint16 depotCode = 0;
    QString salesmanCode;
    QString areaCode;
    QString companyLedger;
    QString remarks;
    QString estimationNo;  // the document this one was copied from
    QString deliveryNoteNo;
    QList<Line> lines;
    QList<Adjustment> adjustments;
    QList<Payment> payments;
};
