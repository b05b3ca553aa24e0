#pragma once

#include "core/db/ErrorText.h"
#include "platform/Screen.h"
#include "reports/ChartFigures.h"
#include "reports/ChartGrid.h"
#include "reports/ChartTypePanel.h"
#include "reports/CriteriaWindow.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

class ChartControl;
class Pickgrid;
class QLayout;
class StockReportKeys;

// What the chart windows with the type panel share (the single-product,
// product, revenue and party charts): the heading lblHeading above the chart
// chartPdt, the panel of type buttons and Print beside it, on the criteria
// frame (its one-time load and messages), Esc closing the window wherever the
// focus is (and, as the window says, handing the focus to the main window),
// Print checking the window's print right when it runs, and the chart's grid
// filled from a builder's columns.
//
// The five windows with type buttons stand on `reports/ChartWindow` (the heading, the chart, the one type
// panel `ChartTypePanel` with Print, the load that runs once, Esc through `StockReportKeys`, Print
// checking the window's print right, the ticked lists `Pickgrid` with each item's code as its data); the
// product and revenue charts share their side and view options (`ChartSideOptions`; the window names its
// six options, `ChartSideButtons`, as it does), the two party charts are one class (`PartyChartWindow`,
// configured per window).
//
// A document's net amount is its `Amt` less its
// `AddDiscount`, an empty discount taking nothing off; the date-wise comparative chart shows every trading
// day; the revenue chart keeps the 20 largest amounts, smallest on the left, its annual columns naming
// party and day; a query that fails is said and leaves the chart with no columns, never zeros or an
// earlier choice's figures. Printing goes through `sbPrintChart` and `sbPrintChartHead`; with no printer
// installed they show the page in the print preview.
class ChartWindow : public CriteriaWindow {
    Q_OBJECT
public:
    QLabel* lblHeading;
    ChartControl* chartPdt;
    ChartTypePanel* panel;
    QPushButton* CmdPrint;

    // The codes of the items ticked in the list (kept as its items' data), in
    // list order, trimmed; one empty code when none is ticked.
    static QStringList tickedCodes(const Pickgrid* list);
    // A list with ticks of the window, its box a row high (opening the list
    // makes it taller, over what lies below).
    static Pickgrid* tickList(QWidget* parent, const char* name);
    // The list emptied and filled with the items' names, each keeping its code.
    static void fillTicks(Pickgrid* list, const QList<ChartFigures::Item>& items);

protected:
    ChartWindow(const char* name, const QString& caption, ChartTypePanel::Captions captions, bool escFocusesMain,
                QWidget* parent);

    // The window laid out: the heading, then the choices above or below the
    // chart with the type panel beside it.
    void layOut(QLayout* choices, bool choicesAbove);

    // Print pressed, with the right: the window's print routine.
    virtual void printChart() = 0;

    // How a window says something: an information box titled with its
    // caption or with the program's name, or a box without an icon.
    enum class Box { Information, InformationDefault, Plain };
    void say(const QString& text, Box box = Box::Information);
    // A builder that failed: the chart shows no figures, then the failure.
    void failed(const QString& text, Box box);

    // The builder's figures under the busy pointer; a failure is said as
    // `failed` says it and gives none.
    template <class Build>
    auto figures(Build build, Box box) -> std::optional<decltype(build())> {
        Screen::setMousePointer(Screen::vbHourglass);
        try {
            auto out = build();
            Screen::setMousePointer(Screen::vbDefault);
            return out;
        } catch (const std::exception& e) {
            failed(errorText(e), box);
            return std::nullopt;
        }
    }

    // The chart as `columns` columns of one row, every value 0 and every
    // label empty; the builder's columns on at least `columns` (ChartGrid).
    void resetColumns(int columns);
    template <class Column>
    void fillColumns(const QList<Column>& built, int columns) {
        ChartGrid::fill(chartPdt, built, columns);
    }

    StockReportKeys* keys;

private:
    void CmdPrint_Click();
};
