#pragma once

#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "printing/FieldCatalogue.h"
#include "printing/LayoutFile.h"
#include "printing/VoucherFields.h"
#include "shell/LineTaxDetails.h"
#include "shell/frmGetdetails.h"

#include <QDateTime>
#include <QWidget>

#include <optional>

// Get Details (the hidden details window, for documents of `detailsType`) and
// the voucher print of `slot`, read over a sales or purchase window as it stands.
struct DetailsAndPrint {
    DetailsAndPrint(QWidget* window, const QString& detailsType, int slot) {
        gDetailsType = detailsType;
        details.frminv = window;
        details.Form_Load();
        catalogue.sbFillFieldCatalogue(slot, CatalogueSettings::fromProgramState());
        print.emplace(gConn, window, &details, catalogue,
                      WindowValues::Context{slot, CatalogueSettings::fromProgramState(), gUserId, gCompName,
                                            gCompAddress, QDateTime::currentDateTime()});
    }
    // A detail field of the print, as printed on the line of that row.
    QString printed(const QString& field, int row) {
        layout::Label l;
        l.boundField = field;
        return print->detail(l, row).trimmed();
    }
    // The amount of a tax cell of the details grid; empty when the cell holds none.
    QString taxAmount(int row, int column) const {
        const std::optional<TaxCell> cell = TaxCell::parse(details.grid()->TextMatrix(row, column));
        return cell ? cell->amount.toString(2) : QString();
    }
    frmGetdetails details;
    FieldCatalogue catalogue;
    std::optional<WindowValues> print;
};
