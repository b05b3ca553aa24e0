#include "reports/ReportRun.h"

#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"

#include <QWidget>

#include <exception>

bool runReport(QWidget* window, const std::function<RegisterReport()>& build) {
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        const RegisterReport report = build();
        showBook(window, gConn, report.layout, report.rows);
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, window->windowTitle(), window);
        return false;
    }
    Screen::setMousePointer(Screen::vbDefault);
    return true;
}
