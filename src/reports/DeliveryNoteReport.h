#pragma once

#include "reports/RegisterRows.h"

#include <QDate>
#include <QString>

class Connection;

// The delivery-note report (report 12): the delivery notes ("DN") of one party
// and period, cancelled ones left out, each with its depot, remarks, linked
// document, cash discount and bill amount, then its item lines (quantity in
// base units, rate per base unit, amount) and their total. A missing cash
// discount or amount counts as 0.
namespace DeliveryNoteReport {

RegisterReport build(Connection& conn, const QString& partyLedger, const QDate& from, const QDate& to);

} // namespace DeliveryNoteReport
