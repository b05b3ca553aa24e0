#pragma once

// Registers the books and registers (ledger statement, cash and bank books,
// day book, journal and cash/bank registers) with the window registry, so the
// main window's Data Review and Transaction commands open them.
void registerBooksWindows();
