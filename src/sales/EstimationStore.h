#pragma once

#include "sales/OlderInvoiceStore.h"

#include <QHash>

// What the older estimation window (frmSalesEstimation) reads and writes: its
// estimations ("PS", numbered from the counter the sales window also takes)
// are saved, recalled and cancelled by SalesSave in the estimation's own plan
// (SalesDocument::Form::OlderEstimation: no stock, ledger lines on no
// balance); its header, batch and insurance look-ups are the older invoice's.
class EstimationStore : public OlderInvoiceStore {
public:
    explicit EstimationStore(Connection& conn) : OlderInvoiceStore(conn), conn_(conn) {}

    static const QString kTransType;  // "PS"

    // The counter's next number: "PS" of ParamList plus 1, 1 without a row.
    int nextNumber() const;
    // The estimation of that number, cancelled ones too, whichever window saved it.
    std::optional<SalesSave::Stored> recall(int number) const;
    // Cancels it: the master row marked, its ledger lines gone, no stock moved.
    Outcome remove(int number, QStringList* codes, const SalesSave::Stored* recalled);
    Outcome save(const SalesDocument& doc, bool isNew, SalesSave::Result* result, const SalesSave::Stored* recalled);

    // The insurance company's discount and contribution for a product, read
    // once per product while the same company stays chosen.
    Insurance companyDiscount(const QString& productCode, const QString& companyName);
    // A company picked (again): its rows are read afresh.
    void forgetDiscounts() { discounts_.clear(); }

private:
    Connection& conn_;
    QString discountCompany_;
    QHash<QString, Insurance> discounts_;
};
