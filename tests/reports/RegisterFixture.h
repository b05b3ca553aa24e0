#pragma once

#include "SalesFixture.h"

#include "reports/GeneralRegisters.h"

// The sales book of SalesFixture (an invoice and a counter sale of one number
// with add/less and round-off lines, returns, ...) and, in May 2009, documents
// of every other kind the sales and purchase registers list (see
// RegisterFixture.cpp): purchases, a return and an estimation with add/less
// and round-off lines, material receipts (one numbered above 32767, one
// cancelled), an internal receipt, internal issues of fractional quantities,
// delivery notes (one cancelled), shortages of fractional quantities, a
// damage, an excess and an opening stock.
class RegisterFixture : public SalesFixture {
public:
    static void SetUpTestSuite();

protected:
    // The criteria of May 2009 for the register Show would run for that
    // mode, option and form (its heading from the period text "of May 2009").
    static GeneralRegister::Criteria may(bool salesSide, int option, bool summary,
                                         const GeneralRegister::Switches& s = {});
    static GeneralRegister::Register run(bool salesSide, int option, bool summary,
                                         const GeneralRegister::Switches& s = {});
    static QStringList texts(const QList<BookRow>& rows);
};
