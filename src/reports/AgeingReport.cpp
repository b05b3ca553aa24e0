#include "reports/AgeingReport.h"

#include "platform/MsgBox.h"
#include "reports/ReportRun.h"

#include <QWidget>

void showAgeingReport(QWidget* window, const std::function<AgeingReport(const ReportProgress::Tell&)>& build) {
    QString message;
    runReport(
        window,
        [&](const ReportProgress::Tell& tell) -> std::optional<RegisterReport> {
            AgeingReport r = build(tell);
            if (!r.message.isEmpty()) {
                message = r.message;
                return std::nullopt;
            }
            return RegisterReport{std::move(r.layout), std::move(r.rows)};
        },
        [&] { MsgBox::show(message, MsgBox::OkOnly | MsgBox::Information, window->windowTitle(), window); });
}

void showAgeingReport(QWidget* window, const std::function<AgeingReport()>& build) {
    QString message;
    runReport(
        window,
        [&]() -> std::optional<RegisterReport> {
            AgeingReport r = build();
            if (!r.message.isEmpty()) {
                message = r.message;
                return std::nullopt;
            }
            return RegisterReport{std::move(r.layout), std::move(r.rows)};
        },
        [&] { MsgBox::show(message, MsgBox::OkOnly | MsgBox::Information, window->windowTitle(), window); });
}
