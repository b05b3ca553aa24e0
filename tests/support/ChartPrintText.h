#pragma once

#include "core/ui/ChartPrinting.h"

#include <QPrinter>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// The text of the page a chart window prints while `press` runs: the chart
// printing routines print to a PDF file for that time, read back with
// pdftotext (in its layout, one printed line a line).
inline QString printedChartText(const std::function<void()>& press) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("chart.pdf"));
    setChartPrinterFactory([pdf] {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        return p;
    });
    press();
    setChartPrinterFactory({});
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000)) return QStringLiteral("(pdftotext did not finish)");
    return QString::fromUtf8(text.readAllStandardOutput());
}
