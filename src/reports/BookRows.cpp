#include "reports/BookRows.h"

#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "platform/Forms.h"
#include "reports/FrmReport.h"
#include "reports/ReportColours.h"

#include <QHash>
#include <QWidget>

namespace BookText {

// A book repeats its dates and many of its amounts; their texts are kept for
// the next rows (keyed by the company's decimal places as well, and emptied
// when they grow large).
QString amount(Money m) {
    static QHash<qint64, QString> texts;
    static qint16 places = -1;
    if (places != gDecimalPlaces || texts.size() > 50000) {
        texts.clear();
        places = gDecimalPlaces;
    }
    const auto it = texts.constFind(m.raw());
    if (it != texts.constEnd()) return *it;
    return texts.insert(m.raw(), fnFormatNumber(m)).value();
}

QString balance(Money m) {
    if (m.isNegative()) return QLatin1Char('(') + amount(m.abs()) + QLatin1Char(')');
    return amount(m);
}

QString date(const QDate& d) {
    static QHash<qint64, QString> texts;
    if (texts.size() > 50000) texts.clear();
    const auto it = texts.constFind(d.toJulianDay());
    if (it != texts.constEnd()) return *it;
    return texts.insert(d.toJulianDay(), formatDate(d)).value();
}

} // namespace BookText

void addCompanyHeaders(FrmReport& r, const CompanyHead& head) {
    r.SetReportHeader(gCompName, head.nameAlign, ReportColours::kWhite, ReportColours::kDarkBlue, true, 14);
    r.SetReportHeader(gCompAddress, head.addressAlign, 0, head.addressBack, head.addressBold, head.addressSize);
}

void showBookTelling(QWidget* caller, Connection& conn, const BookLayout& layout,
                     const std::function<QList<BookRow>(const ReportProgress::Tell&)>& build) {
    ReportProgress::ViewerLabel label(caller);
    QList<BookRow> rows;
    try {
        rows = build([&label](const QString& text) { label(text); });
    } catch (...) {
        if (FrmReport* v = label.viewer()) Forms::unload(v);
        throw;
    }
    showBook(caller, conn, layout, rows, label.viewer());
}

void showBook(QWidget* caller, Connection& conn, const BookLayout& layout, const QList<BookRow>& rows,
              FrmReport* viewer) {
    if (!viewer) FrmReport::CreateReport(caller, 0);
    FrmReport& r = viewer ? *viewer : FrmReport::current();
    // A book that fails while it is built leaves no half-built window open.
    try {
        r.SetReportID(conn, layout.reportId, layout.textWidth, QString());
        addCompanyHeaders(r, layout.head);
        if (layout.maximised) r.setWindowState(r.windowState() | Qt::WindowMaximized);
        const HeadLine title = layout.plainTitle ? kPlainHeadLine : layout.titleStyle;
        const HeadLine sub = layout.subtitleStyle.value_or(title);
        if (layout.titleInReportHeader)
            r.SetReportHeader(layout.title, title.align, title.fore, title.back, title.bold, title.size);
        else r.SetPageHeader(layout.title, title.align, title.fore, title.back, title.bold, title.size);
        if (!layout.subtitle.isEmpty())
            r.SetPageHeader(layout.subtitle, sub.align, sub.fore, sub.back, sub.bold, sub.size);
        if (layout.blankPageHeader) r.SetPageHeader(QString(), 0, 0, 0, false, 8);
        r.SetGroupHeader(layout.captions, layout.widths, layout.alignments, 0, ReportColours::kLightBlue,
                         true, layout.captionSize);
        r.SetPaperSize(layout.paperWidth, layout.paperHeight);
        // The viewer takes the row's text colour third and its background fourth.
        for (const BookRow& row : rows)
            r.SetReportDetail(row.text, row.merge, row.fore, row.back, row.bold, row.rowAlign, row.aligns);
        r.ShowReportDetail();
    } catch (...) {
        Forms::unload(&r);
        throw;
    }
}
