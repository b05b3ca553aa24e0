#pragma once

#include "reports/ReportFilters.h"
#include "reports/StockReportRows.h"

#include <QDate>
#include <QString>

class Connection;

// The product master's listings among the stock reports: batch details,
// the product master with its batches, medicine locations (shelves) and the
// products' distributors. Each reads its rows in one query; errors reach the
// caller.

// Batch details (report id 87): batches grouped by product group and product.
namespace BatchDetails {

enum class Expiry { All, Expired, NotExpired };
// Status and presence: a batch whose status is 1 exists, one of 0 is banned.
enum class Status { All, Banned, Existing };

struct Criteria {
    // "Batches of Product": the products of the typed name; "Batches of
    // Group": the group; "All Batches": neither.
    ReportFilters filters;
    Expiry expiry = Expiry::All;
    Status status = Status::All;
    Status presence = Status::All;  // "Exists" and "Not Exists"
    QDate today;                    // a batch expiring today is not expired
};

StockReport build(Connection& conn, const Criteria& c);

}  // namespace BatchDetails

// The product master report (report id 401): products with their batches'
// expiry, rates and whether they exist or are banned.
namespace ProductMaster {

enum class Way { All, Group, Single };

struct Criteria {
    Way way = Way::All;
    ReportFilters filters;  // the group (Group) or the product (Single)
    QString groupName;      // the group list's text: the title's
    QString productName;    // as typed: the title's
    QDate today;
};

StockReport build(Connection& conn, const Criteria& c);

}  // namespace ProductMaster

// The medicine location reports: one product's or one group's products with
// their shelf (report id 155), or one shelf's products with their group and
// usage (332). Products without an existing shelf (and, by shelf, without an
// existing group) are in none. Nothing found: "No record.".
namespace MedicineLocation {

enum class Kind { Product, Group, Shelf };  // the order of build's table of reports

struct Criteria {
    Kind kind = Kind::Group;
    ReportFilters filters;  // the product, the group or the shelf
    QString text;           // the product box's or list's text: the title's
};

StockReport build(Connection& conn, const Criteria& c);

}  // namespace MedicineLocation

// The product/distributor reports: each product with its distributors (all
// products, one group's, one product; report id 181), or each distributor
// with its products (all or one distributor; 182). A product's code and name
// (a distributor's name and address) are written on its first row only.
namespace ProductDistributors {

enum class Variant { AllProducts, Group, Product, AllDistributors, Distributor };

struct Criteria {
    Variant variant = Variant::AllProducts;
    ReportFilters filters;  // the group or the product of the product views
    QString distributor;    // the one distributor's code
    QString text;           // the group list's, product box's or distributor list's text: the title's
    QDate today;
};

StockReport build(Connection& conn, const Criteria& c);

}  // namespace ProductDistributors
