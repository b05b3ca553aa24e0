#pragma once

// The dates of a workbook, read by the program itself. Plain C++, for the
// reader program.
//
// An Excel 97-2003 workbook keeps a date as the number of days since its
// epoch, shown as a date by the number format of the cell's XF record. FreeXL
// turns such a number into a date by stepping a day at a time from 1900 for
// every cell (a large sheet of dates takes seconds), takes 2100 for a leap
// year, and reads elapsed times ("[h]:mm") as times of day. The reader gives
// FreeXL a copy of the workbook in which no number is formatted (every XF
// record's format General, the FORMAT records passed over), so that FreeXL
// reads every cell as the number it holds, and reads which cells are dates
// from the workbook's own XF and FORMAT records and the cells' records of its
// first worksheet (`Workbook::cellKinds`), turning their numbers into days
// itself (`asDay`): the 1900 date system with its 29 February 1900 (serial
// 60, no day, read as the number), or the 1904 system when the workbook says so.
#include <cstdint>
#include <string>
#include <vector>

namespace XlsDates {

// What a number format shows a number as. An elapsed time ("[h]:mm:ss") is
// a length of time, no time of day: it is read as the number it is.
enum Kind : std::uint8_t { kNumber = 0, kDate = 1, kDateTime = 2, kTime = 3 };

// The kind of a format by its text: its first section's date letters (d, m
// for a month, y) and time letters (h, m after an hour or before seconds, s,
// AM/PM), outside quoted texts, escaped characters and brackets ("[Red]",
// "[$-409]"); a bracketed "[h]", "[mm]" or "[ss]" makes it an elapsed time.
Kind formatKind(const std::string& format);
// The kind of a built-in format by its id (14-22 and 45-47); false for
// another id (its FORMAT record tells it).
bool builtInKind(std::uint16_t id, Kind& kind);

// A number shown as `kind` as a day (its Julian day, as QDate counts them)
// and time of day (its seconds, rounded); false when it stands for no day
// (negative, serial 60 of the 1900 system, or past 31 December 9999): it is
// read as its number then. A time's day is not given (0).
bool asDay(double number, bool system1904, Kind kind, std::uint32_t& julianDay, std::uint32_t& seconds);

// The kinds of the cells of a sheet `rows` by `columns`, two bits each.
class CellKinds {
public:
    CellKinds() = default;
    CellKinds(std::uint32_t rows, std::uint16_t columns);
    void set(std::uint32_t row, std::uint32_t column, Kind kind);
    Kind at(std::uint32_t row, std::uint32_t column) const {
        if (row >= rows_ || column >= columns_) return kNumber;
        const std::uint64_t i = std::uint64_t(row) * columns_ + column;
        return Kind((bits_[i / 4] >> (2 * (i % 4))) & 3);
    }

private:
    std::uint32_t rows_ = 0, columns_ = 0;
    std::vector<std::uint8_t> bits_;
};

class Workbook {
public:
    // Reads the workbook's globals and, when FreeXL would read any of its
    // numbers as a date or time, writes the copy with no number formatted
    // to `copy`: true then. False (nothing written there) when it needs none
    // or is not a BIFF8 workbook whose globals can be read (FreeXL reads it
    // as it stands then).
    bool plainCopy(const char* path, const char* copy);
    bool system1904() const { return system1904_; }
    // The kinds of the cells of the workbook's first worksheet, as its cells'
    // records and their XF records give them (after plainCopy).
    CellKinds cellKinds(const char* path, std::uint32_t rows, std::uint16_t columns) const;

private:
    bool system1904_ = false;
    std::uint32_t firstSheet_ = 0;
    bool sheet_ = false;
    std::vector<Kind> xfKinds_;
};

} // namespace XlsDates
