#pragma once

#include "printing/LayoutFile.h"

#include <QString>
#include <QStringList>

// The fields a label of each band can be bound to, for one voucher type: the
// designer offers a band's list when a label is bound, and voucher printing
// matches a label's bound field against them. Each list has a fixed number of
// positions; a fill writes only the positions of its slot's group and leaves
// every other position as an earlier fill left it.
struct CatalogueSettings {
    bool taxApplicable = false;
    bool cess = false;
    bool distributor = false;  // "PTS" in place of "PTR"
    QString tax1, tax2, tax3;  // the three tax names
    // From the company's program state; an unnamed tax is "Tax1", "Tax2" or "Tax3".
    static CatalogueSettings fromProgramState();
};

class FieldCatalogue {
public:
    FieldCatalogue();

    QStringList strHFields;  // header, 46 positions
    QStringList strDFields;  // detail, 45
    QStringList strFFields;  // footer, 21
    QStringList strAFields;  // adjustments, 20
    QStringList strGFields;  // grand footer, 24
    QStringList strPFields;  // payments, 20

    // Writes the captions of slot 1 to 22 (the company fields for any slot).
    void sbFillFieldCatalogue(int slot, const CatalogueSettings& s);

    // A band's list by layout::Band.
    const QStringList& band(int b) const;
    // The position of a field in a band's list (any case), or -1.
    int position(int b, const QString& field) const;
};
