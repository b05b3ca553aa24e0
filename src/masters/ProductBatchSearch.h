#pragma once

#include "core/db/DataTable.h"

#include <QString>
#include <QStringList>

class Connection;

// The search bar of the product window: its options by position, the page each
// lists (0 groups, 1 products) and the rows each finds.
namespace ProductBatchSearch {

enum Option { AllGroups = 0, GroupCode, GroupName, GroupDescription, ProductCode, ProductName };

QStringList optionNames();

// 0 for the group options, 1 for the product options.
int pageOf(int option);

// The rows of an option, the text bound as a parameter: group codes and names
// and product names beginning with the text, group descriptions containing it,
// the product whose code equals it. Groups as "Code", "GroupName",
// "Description"; products as "Code", "ProductName", "GroupName", "MinLmt",
// "MaxLmt", "Description", "Shelf", "Mftr", "Usage1". Throws DbException.
DataTable find(Connection& conn, int option, const QString& text);

}  // namespace ProductBatchSearch
