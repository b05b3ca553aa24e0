#pragma once

// A workbook whose shared texts FreeXL loses, laid out again so that it reads
// them. Plain C++, for the reader program.
//
// An Excel 97-2003 workbook keeps its texts once, in the shared-string table
// (SST) of the workbook's globals, in records of at most 8,224 bytes: a long
// text goes on in the CONTINUE records after its own. FreeXL reads a text
// that goes on into one more record, but one spanning three records or more
// (more than about 16,400 bytes: 8,200 characters of other than plain Latin
// letters, twice that of them) loses the table, and with it every worksheet.
//
// `relaidCopy` writes a copy of such a workbook in which every text is cut to
// kKeptCharacters characters (its formatting runs and phonetic part left
// out), each text laid out to span at most two records, and the room the
// cut texts gave up filled with a record nobody reads, so that every record
// after the table stands where it stood (the worksheets' places, which the
// globals give as offsets into the stream, hold). The import then cuts a
// text to its column as it cuts any long text, or refuses its row for it.
#include <cstdint>

namespace XlsLongTexts {

// The characters of a text the copy keeps: within two records in either
// character width, and more than any text column the imports fill holds.
inline constexpr std::uint32_t kKeptCharacters = 8000;

// Writes the copy to `copy`; false (and nothing to read there) when the
// workbook has no text to cut or cannot be laid out again (its compound
// file or its table is not as described).
bool relaidCopy(const char* path, const char* copy);

} // namespace XlsLongTexts
