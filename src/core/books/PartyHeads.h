#pragma once

// The account groups the party masters file their own ledgers under: every
// supplier's ledger under Sundry Creditors (or a group below it), every depot's
// under Depots. The depot and distributor masters and the Excel import use them.
inline constexpr int kSundryCreditorsHead = 24;
inline constexpr int kDepotsHead = 58;
