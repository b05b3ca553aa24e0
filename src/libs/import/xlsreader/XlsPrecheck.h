#pragma once

// What FreeXL takes on trust from a compound file, checked before it opens
// one. Plain C++, for the reader program.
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
