#pragma once

class Connection;

// The damage voucher ("DG") an older sales return raises for its expired lines
// (the return's DmgVNo names it; same date and depot) keeps each line at the
// return line's rate per base unit (rate / cf, to four places) and, as its
// amount, the sum of its lines' amounts, as the damage window saves it.
// Vouchers raised by earlier versions kept the return line's rate per pack and
// the return's own amount. Their lines are told by what is stored: a line
// whose rate is not 0 and that exactly one line of the return matches on
// product, batch, base quantity (its Qty x cf) and that very rate, with a
// factor above 1, and that no line of the return reads as at its rate per
// base unit. Where the line could come from more than one line of the return,
// or the rate was changed in the damage window since, nothing tells what the
// line meant, and it is left as it stands.
namespace RaisedDamageVouchers {

// Gives such lines their rate per base unit, and each voucher whose lines this
// changed, or whose amount is still its return's, the sum of its lines'
// amounts at the company's decimals (DECIMALPLACES); one transaction. A voucher
// it has put right no longer matches, so a second run changes nothing.
// Returns the vouchers changed.
int toUnitRates(Connection& conn);

}  // namespace RaisedDamageVouchers
