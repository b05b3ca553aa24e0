#pragma once

#include <QString>

// Program-wide report state shared by every report window.

// The report id of the most recent SetReportID, whichever window made it; a new
// report window sets it to 0. Each window keeps its own id as well, and all of a
// window's own work (settings, widths, page size, printing) goes by its own id.
extern qint16 gReportId;
// True while a drill-down from a report row runs; a report window created then
// has its Refresh button disabled.
extern bool gDrillDownActive;
// The shared one-character report-type code that CreateReport copies into the
// new window's RepType.
extern QString gRepType;
