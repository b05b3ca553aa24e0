#include "reports/ReportRun.h"

#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Forms.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/FrmReport.h"

#include <QWidget>

#include <exception>
#include <memory>

bool runReport(QWidget* window, const std::function<RegisterReport()>& build) {
    return runReport(window, [&build] { return std::optional<RegisterReport>(build()); }, {});
}

bool runReport(QWidget* window, const std::function<std::optional<RegisterReport>()>& build,
               const std::function<void()>& nothing, bool criticalFailure) {
    // A build that tells nothing opens no viewer before its rows: the told form's steps exactly.
    return runReport(
        window,
        std::function<std::optional<RegisterReport>(const ReportProgress::Tell&)>(
            [&build](const ReportProgress::Tell&) { return build(); }),
        nothing, criticalFailure);
}

bool runReport(QWidget* window, const std::function<std::optional<RegisterReport>(const ReportProgress::Tell&)>& build,
               const std::function<void()>& nothing, bool criticalFailure) {
    auto label = std::make_shared<ReportProgress::ViewerLabel>(window);
    const ReportProgress::Tell tell = [label](const QString& text) { (*label)(text); };
    const auto closeViewer = [&] {
        if (FrmReport* v = label->viewer()) Forms::unload(v);
    };
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        const std::optional<RegisterReport> report = build(tell);
        if (!report) {
            closeViewer();
            Screen::setMousePointer(Screen::vbDefault);
            if (nothing) nothing();
            return false;
        }
        showBook(window, gConn, report->layout, report->rows, label->viewer());
    } catch (const std::exception& e) {
        closeViewer();
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::OkOnly | (criticalFailure ? MsgBox::Critical : MsgBox::Information),
                     window->windowTitle(), window);
        return false;
    }
    Screen::setMousePointer(Screen::vbDefault);
    return true;
}
