#pragma once

// What FreeXL takes on trust from a compound file, checked before it opens
// one. Plain C++, for the reader program.
//
// An .xls is read by the reader program `corvena-xls-reader` (`libs/import/xlsreader`, plain C++ and
// FreeXL, built beside the program and found next to its executable), one process per reading: it checks
// what FreeXL takes on trust from the compound file's header and directory (`XlsPrecheck`), bounds itself
// to 300 MB of address space (under AddressSanitizer the heap in use, counted) and 60 seconds of processor
// time, and writes the sheet's statement and its rows holding anything to its standard output in a
// length-prefixed stream of its own (`XlsWire.h`). A workbook FreeXL finds no worksheet in because a text
// of its shared-string table spans more than two records is read from a copy with the table laid out
// again, each text cut to 8,000 characters (`XlsLongTexts`); a workbook that shows numbers as dates is read from a
// copy with no number formatted, its dates made by the reader (`XlsDates`). A copy is read through its descriptor, its
// name removed as soon as it is made, so that none outlives the reader however it ends.
namespace XlsPrecheck {

// Whether what FreeXL takes from a compound file's header and directory as
// it stands is sound: the sectors the header counts for the allocation
// tables (FreeXL allocates their entries by those counts) fit in the file,
// and the entries of the first directory sector give names within the 64
// bytes an entry holds (FreeXL reads a longer one past the entry, and past
// the sector it holds on its stack). A file too short for the header or the
// sector, or one that cannot be opened, is left to FreeXL, which refuses it.
bool compoundFileSound(const char* path);

} // namespace XlsPrecheck
