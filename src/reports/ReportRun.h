#pragma once

#include "reports/RegisterRows.h"
#include "reports/ReportProgress.h"

#include <functional>
#include <optional>

class QWidget;

// How a criteria window runs one of its reports: the rows are built first
// (the hourglass meanwhile), then shown as the window's book in a new report
// window. A failure while building or showing is shown as the error's
// description, titled with the window's caption, and leaves no report window
// open. True when the report was shown.
bool runReport(QWidget* window, const std::function<RegisterReport()>& build);
// The same for a report that may find nothing to list: when `build` answers
// none, no report window opens and `nothing` runs (its message, say) once the
// hourglass is gone. A failure is shown with the critical icon when
// `criticalFailure` is set.
bool runReport(QWidget* window, const std::function<std::optional<RegisterReport>()>& build,
               const std::function<void()>& nothing, bool criticalFailure = false);
// The same for a report that tells how far its build has come: the first
// text opens the viewer, whose loading label shows each text while the rows
// are made; the rows then go to that viewer. When `build` answers none or
// fails, the viewer it opened is closed again.
bool runReport(QWidget* window, const std::function<std::optional<RegisterReport>(const ReportProgress::Tell&)>& build,
               const std::function<void()>& nothing, bool criticalFailure = false);
