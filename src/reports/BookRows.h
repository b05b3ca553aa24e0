#pragma once

#include "core/numbers/Money.h"
#include "reports/ReportColours.h"
#include "reports/ReportProgress.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class Connection;
class FrmReport;
class QWidget;

// One detail row of a book as the report window takes it: the "|"-separated
// cells and the row's style (text colour, background, bold, cell alignments
// as "$"-separated codes). A colour of 0 is the viewer's default.
//
// The books and registers (`src/accounts`: ledger statement, cash and bank books, day book, journal and
// cash/bank registers) build their rows as lists of `BookRow` (cells and row style) in plain namespaces
// beside the windows (`LedgerStatement`, `CashBookRows`, `DayBook`, `JournalRegister`, `CashRegister`) and
// hand them to the viewer with `showBook` (`reports/BookRows.h`); tests compare the row texts, which are
// also what the viewer's drill-down reads.
struct BookRow {
    QString text;
    bool merge = false;
    qint32 fore = 0;
    qint32 back = 0;
    bool bold = false;
    QString aligns;
    // The alignment of every cell when the row has no alignment list (0: none).
    qint32 rowAlign = 0;

    friend bool operator==(const BookRow&, const BookRow&) = default;
};

// The two rows every report's head starts with: the company's name (white on
// dark blue, bold, 14 points) and under it its address, in the style given.
struct CompanyHead {
    qint32 nameAlign = 4;
    qint32 addressAlign = 4;
    bool addressBold = true;
    qint32 addressSize = 10;  // 0: the viewer's default size
    qint32 addressBack = ReportColours::kLightGrey;  // 0: none
};
// The plain head many books and account reports take: both rows at the
// viewer's default alignment, the address neither bold nor enlarged.
inline constexpr CompanyHead kPlainCompanyHead{
    .nameAlign = 0, .addressAlign = 0, .addressBold = false, .addressSize = 0};
void addCompanyHeaders(FrmReport& r, const CompanyHead& head = {});

// The style of one line of a report's head: alignment code, text and
// background colours (0: none), bold, font size (0: the viewer's default).
struct HeadLine {
    qint32 align = 1;
    qint32 fore = 0;
    qint32 back = 0xFFFFFF;
    bool bold = true;
    qint32 size = 10;

    friend bool operator==(const HeadLine&, const HeadLine&) = default;
};
// The title left, without colours, not bold, in the viewer's default size.
inline constexpr HeadLine kPlainHeadLine{.align = 1, .fore = 0, .back = 0, .bold = false, .size = 0};

// The frame of a book in the report window: its id, title, columns and paper.
struct BookLayout {
    qint16 reportId = 0;
    QString title;
    QString captions;
    QString widths;
    QString alignments;
    qint16 paperWidth = 12000;
    qint16 paperHeight = 9000;
    bool maximised = false;
    // Characters per line for text printing.
    qint16 textWidth = 0;
    // The company's name and address rows.
    CompanyHead head{};
    // The title without colours, not bold, in the default size.
    bool plainTitle = false;
    // A second, empty page-header row under the title.
    bool blankPageHeader = false;
    // A second page-header row under the title, in the title's style (none when empty).
    QString subtitle{};
    // The title as a third line of the report's head (shown once, above the
    // page headers) rather than as the page's title; in the title's style.
    bool titleInReportHeader = false;
    // The title's style (kPlainHeadLine where plainTitle is set) and the
    // subtitle's, the title's own unless given.
    HeadLine titleStyle{};
    std::optional<HeadLine> subtitleStyle{};
    // The font size of the column captions (0: the viewer's default).
    qint32 captionSize = 8;
};

namespace BookText {
// An amount cell: the amount with the company's decimal places.
QString amount(Money m);
// A balance cell: the amount, or its absolute amount in parentheses when negative.
QString balance(Money m);
// "dd/MMM/yyyy" with English month names.
QString date(const QDate& d);
} // namespace BookText


// Builds the book in a new report window opened as `caller` (its Refresh runs
// the caller's Show again): the company's name and address, the title, the
// columns, then the rows. Empty rows show "No Records Found!" and close. A
// failure while building closes the window again and reaches the caller.
// `viewer`, when given, is the report window opened for the book already (its
// loading label told how far the rows had come) and takes the book in place
// of a new one.
void showBook(QWidget* caller, Connection& conn, const BookLayout& layout, const QList<BookRow>& rows,
              FrmReport* viewer = nullptr);

// Builds a book's rows with `build`, whose texts the loading label of the
// report window shows as they come (the first opens the window, so a book
// that tells nothing opens it only to show itself), then shows the book there.
// A build that fails closes the window it opened and reaches the caller.
void showBookTelling(QWidget* caller, Connection& conn, const BookLayout& layout,
                     const std::function<QList<BookRow>(const ReportProgress::Tell&)>& build);
