#pragma once

#include <QPrinterInfo>
#include <QString>

#include <functional>
#include <memory>

class QPainter;
class QPrinter;
class QWidget;

// Printing a chart window's chart on one page: a heading, a line or two of
// context, and the chart itself, drawn straight from the chart view (any
// widget; a QChartView draws as vectors). Positions are in twips from the top
// left of the printable page; a heading line is centred on one third of the
// page width. The chart keeps its on-screen size (15 twips to the pixel), made
// smaller only where it would pass the page's right edge; a chart view draws
// its scene on the page, so its texts stay text. With no printer installed the
// page goes to the print preview (platform/PrintPreview).

// The printer the chart windows print on: gPrinter when the company names one,
// else the desk's default printer.
QPrinterInfo currentChartPrinter();

// The driver name the program tests: "TTY" for a text-only queue (a raw or
// generic text-only queue), else the queue's make and model.
QString printerDriverName(const QPrinterInfo& printer);

// The heading (bold, underlined, 14 pt, centred at y 500), "Product=" and the
// second text (12 pt, at a quarter of the width, y 1200), and the chart at a
// quarter of the width, y 1700. On a text-only printer ("TTY") it first asks
// "Printer selected in settings menu may not support graphics.Do you want to
// continue?" (Yes/No, "Corvena"); No prints nothing. A step that fails (no
// chart) is left out; nothing is reported.
void sbPrintChart(const QString& heading, const QString& secondText, QWidget* chart);
// The same on a given printer, whose driver name the caller gives.
void sbPrintChart(QPrinter& printer, const QString& driverName, const QString& heading, const QString& secondText,
                  QWidget* chart);

// gCompName (bold 16 pt, y 500), gCompAddress (bold 14 pt, y 1000), the heading
// (14 pt, y 1500), and the chart at a quarter of the width, y 2000. Never asks.
// The first failure is shown (critical icon, "Corvena") and the page is
// abandoned.
void sbPrintChartHead(const QString& heading, QWidget* chart);
void sbPrintChartHead(QPrinter& printer, const QString& heading, QWidget* chart);

// Where sbPrintChart and sbPrintChartHead without a printer print: on the
// printer the factory makes while one is set (tests hand a PDF writer), else
// on the current chart printer. An empty factory restores the printer.
void setChartPrinterFactory(std::function<std::unique_ptr<QPrinter>()> factory);

// The installed printer whose name equals deviceName exactly (case counts), or
// the current chart printer when none does.
QPrinterInfo GivePrinter(const QString& deviceName);

// The page layouts, drawn on an active painter (a printer's or an image's), for
// the procedures above and for checking the layout.
void paintChartPage(QPainter& painter, const QString& heading, const QString& secondText, QWidget* chart);
// Returns false, with the failure's description, when the chart is missing.
bool paintChartHeadPage(QPainter& painter, const QString& heading, QWidget* chart, QString* failure = nullptr);
