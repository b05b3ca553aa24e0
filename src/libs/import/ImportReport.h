#pragma once

#include <QString>

class DependProcessers;

// The one box an Excel import closes with, from what its last Import method
// did: "Import completed successfully" only when the sheet held records and
// every one was taken; otherwise "Import not compleate.." with why (the
// failure record, the import's failure or where it was cancelled, a sheet
// without records). Either way, where anything is to tell, the counts of the
// rows taken (new, updated) and refused, the refused rows and those taken
// with a note (a text cut short), and where the log is.
namespace ImportReport {

bool completed(const DependProcessers& d);
QString closingText(const DependProcessers& d);
// Whether the closing box offers the log (rows refused or noted, a log written).
bool offersLog(const DependProcessers& d);

// The most rows of each list the box shows; the log has them all.
inline constexpr int kListedRows = 20;

} // namespace ImportReport
