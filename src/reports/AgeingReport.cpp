#include "reports/AgeingReport.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QWidget>

#include <exception>

void showAgeingReport(QWidget* window, const std::function<AgeingReport()>& build) {
    const auto say = [window](const QString& text) {
        Screen::setMousePointer(Screen::vbDefault);
        MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, window->windowTitle(), window);
    };
    Screen::setMousePointer(Screen::vbHourglass);
    AgeingReport report;
    try {
        report = build();
    } catch (const std::exception& e) {
        // Every row is built before a viewer opens: a failure opens none.
        say(errorText(e));
        return;
    }
    if (!report.message.isEmpty()) {
        say(report.message);
        return;
    }
    showBook(window, gConn, report.layout, report.rows);
    Screen::setMousePointer(Screen::vbArrow);
}
