#include "stock/InternalVoucherTypes.h"

namespace {

const InternalVoucherType kIssue{
    InternalKind::Issue,
    QStringLiteral("frmOutwardFlow"),
    QStringLiteral("Internal Issue"),
    QStringLiteral("II"),
    InventoryColumn::IIssue,
    QStringLiteral("-"),
    QStringLiteral("+"),
    26,
    QStringLiteral("DepotIssue"),
    QStringLiteral("Outward Flow"),
    QStringLiteral("OutFlow"),
    QStringLiteral("OutwardFlow"),
    17,
    QStringLiteral("Stock Issue &    (*.tiz)|*.tiz"),
    QStringLiteral("From Depot"),
    49,
    10,
    QStringLiteral("^   |>Sl No:|<Code  |<Product                                                  |<Manufacture             "
                   "|<Batch            |<Expiry Date            |>CF       |>Qty          |>Rate         "
                   "|>Amount                 ;|x"),
    QStringLiteral("^   |>SlNo |<Add/ Less     |<Account                                           |>Amount               ;|x"),
    false,
    true,
    0,
    false,
    false,
};

const InternalVoucherType kReceipt{
    InternalKind::Receipt,
    QStringLiteral("frmInwardFlow"),
    QStringLiteral("Internal Receipts"),
    QStringLiteral("IR"),
    InventoryColumn::IReceipt,
    QStringLiteral("+"),
    QStringLiteral("-"),
    25,
    QStringLiteral("DepotReceipt"),
    QStringLiteral("Inward Flow"),
    QStringLiteral("InFlow"),
    QStringLiteral("InwardFlow"),
    16,
    QStringLiteral("Stock Receipt &    (*.trz)|*.trz"),
    QStringLiteral("To Depot"),
    50,
    12,
    QStringLiteral("^   |>Sl No:|<Code           |<Product                     |<Manufacture         "
                   "|<Batch                   |<Expiry Date            |>CF       |>Qty          |>Rate         "
                   "|>Amount          ;|x"),
    QStringLiteral("^   |>Sl No: |<Add/ Less     |<Account                                           |>Amount               ;|x"),
    true,
    false,
    1,
    true,
    true,
};

}  // namespace

const InternalVoucherType& internalVoucherType(InternalKind kind) {
    return kind == InternalKind::Issue ? kIssue : kReceipt;
}
