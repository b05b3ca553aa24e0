#pragma once

#include <QString>

// The three document kinds the sales window serves, chosen by its strType
// before it loads. Any type other than "SI" and "SR" is an estimation.
struct SalesMode {
    QString type;           // "SI", "SR", "PS"
    QString caption;        // window caption, and the section of its grid colours
    QString printKey;       // section "Standard" key of the "Print while saving" box
    int layoutSlot;         // the company's layout row the F7 choice writes
    QString layoutFilter;   // file dialog filter of the F7 choice

    bool isInvoice() const { return type == QLatin1String("SI"); }
    bool isReturn() const { return type == QLatin1String("SR"); }
    bool isEstimation() const { return type == QLatin1String("PS"); }

    static SalesMode of(const QString& strType) {
        if (strType == QLatin1String("SI"))
            return {QStringLiteral("SI"), QStringLiteral("Sales Invoice"), QStringLiteral("SInvoice"), 1,
                    QStringLiteral("Sales Invoice & (*.siz)|*.siz")};
        if (strType == QLatin1String("SR"))
            return {QStringLiteral("SR"), QStringLiteral("Sales Return"), QStringLiteral("SReturn"), 2,
                    QStringLiteral("Sales Return &  (*.srz)|*.srz")};
        return {QStringLiteral("PS"), QStringLiteral("Sales Estimation"), QStringLiteral("SInvoice"), 3,
                QStringLiteral("Sales Estimation &  (*.sez)|*.sez")};
    }
};
