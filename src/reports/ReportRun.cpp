#include "reports/ReportRun.h"

#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"

#include <QWidget>

#include <exception>

bool runReport(QWidget* window, const std::function<RegisterReport()>& build) {
    return runReport(window, [&build] { return std::optional<RegisterReport>(build()); }, {});
}

bool runReport(QWidget* window, const std::function<std::optional<RegisterReport>()>& build,
               const std::function<void()>& nothing, bool criticalFailure) {
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        const std::optional<RegisterReport> report = build();
        if (!report) {
            Screen::setMousePointer(Screen::vbDefault);
            if (nothing) nothing();
            return false;
        }
        showBook(window, gConn, report->layout, report->rows);
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::OkOnly | (criticalFailure ? MsgBox::Critical : MsgBox::Information),
                     window->windowTitle(), window);
        return false;
    }
    Screen::setMousePointer(Screen::vbDefault);
    return true;
}
