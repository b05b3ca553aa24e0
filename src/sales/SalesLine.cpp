#include "sales/SalesLine.h"

namespace {
QString SalesLine::* member(int column) {
    switch (column) {
    case SalesColumn::Marker: return &SalesLine::marker;
    case SalesColumn::Serial: return &SalesLine::serial;
    case SalesColumn::Code: return &SalesLine::code;
    case SalesColumn::Product: return &SalesLine::product;
    case SalesColumn::Batch: return &SalesLine::batch;
    case SalesColumn::Qty: return &SalesLine::qty;
    case SalesColumn::Free: return &SalesLine::free;
    case SalesColumn::Pack: return &SalesLine::pack;
    case SalesColumn::Rate: return &SalesLine::rate;
    case SalesColumn::Discount: return &SalesLine::discount;
    case SalesColumn::Mrp: return &SalesLine::mrp;
    case SalesColumn::Tax: return &SalesLine::tax;
    case SalesColumn::Amount: return &SalesLine::amount;
    case SalesColumn::Dosage: return &SalesLine::dosage;
    default: return nullptr;
    }
}
}  // namespace

QString SalesLine::cell(int column) const {
    const auto m = member(column);
    return m ? this->*m : QString();
}

void SalesLine::setCell(int column, const QString& text) {
    if (const auto m = member(column)) this->*m = text;
}
