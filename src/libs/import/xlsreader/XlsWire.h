#pragma once

// The stream the .xls reader program (corvena-xls-reader, main.cpp here)
// writes to its standard output for the import (libs/import/XlsStream) to
// read as it comes. Every number is little-endian; a text is its length (u32)
// and its UTF-8 bytes.
//
//   magic                          the 6 bytes of kMagic
//   'S' rows:u32 columns:u16 name  the first worksheet, as the workbook states it
//   'R' row:u32 cell*columns       a row holding anything (and the header row,
//                                  row 0, as it stands), rows in rising order
//   'E' failure:u8 a:u32 b:u32     the reading failed (Failure); nothing follows
//   'Z'                            the sheet's end; nothing follows
//
// A cell is its kind (Cell) and, for a number, its 8 bytes (IEEE double); for
// a text, a date, a date and time or a time as FreeXL gives them, its text (a
// date "yyyy-MM-dd", a date and time "yyyy-MM-dd hh:mm:ss", a time
// "hh:mm:ss"); for a day the reader turned a date's number into (XlsDates),
// its Julian day (u32); for a day and time, its Julian day and the seconds
// of its time (u32, below 86,400); for a time of day, its seconds (u32).
//
// Plain C++: the reader program links neither Qt nor the program's libraries.

#include <cstdint>

namespace XlsWire {

inline constexpr char kMagic[6] = {'C', 'X', 'L', 'S', '1', '\n'};

enum Record : std::uint8_t { kSheet = 'S', kRow = 'R', kFailure = 'E', kEnd = 'Z' };

enum Cell : std::uint8_t {
    kEmpty = 0,
    kNumber = 1,
    kText = 2,
    kDate = 3,
    kDateTime = 4,
    kTime = 5,
    kDay = 6,
    kDayTime = 7,
    kTimeOfDay = 8,
};

enum Failure : std::uint8_t {
    kDamaged = 1,     // the compound file's header or directory is damaged
    kNotOpened = 2,   // FreeXL refused the file: a is its (negative) code
    kNoWorksheet = 3, // the workbook holds no worksheet
    kNoSheet = 4,     // the first worksheet cannot be selected or measured
    kNoCell = 5,      // the cell at row a, column b (from 0) cannot be read
};

// How the reader program ends besides 0 (the stream ends in 'E' or 'Z').
inline constexpr int kExitUsage = 2;
inline constexpr int kExitMemory = 3; // the reading needed more than kMemoryBytes
inline constexpr int kExitTime = 4;   // the reading took more than kCpuSeconds of processor time

// The bounds a reading runs under: its memory (the address space, or the heap
// under AddressSanitizer, whose shadow alone takes terabytes of address space)
// and its processor time.
inline constexpr std::int64_t kMemoryBytes = std::int64_t(300) << 20;
inline constexpr int kCpuSeconds = 60;

// The longest text and sheet name a sound stream holds, in bytes: a cell holds
// at most 32767 characters (three UTF-8 bytes each at most), a sheet's name 31.
inline constexpr std::uint32_t kMaxTextBytes = 3 * 32767;
inline constexpr std::uint32_t kMaxNameBytes = 3 * 255;

} // namespace XlsWire
