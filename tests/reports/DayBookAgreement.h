#pragma once

#include "accounts/DayBook.h"
#include "accounts/frmDBook.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "reports/DetailFile.h"
#include "reports/FrmReport.h"
#include "core/db/Connection.h"
#include "core/numbers/Money.h"
#include "reports/BookRows.h"
#include "reports/PurchaseRegisters.h"
#include "reports/ReportCells.h"
#include "reports/SalesRegisters.h"
#include "support/Restore.h"

#include <QApplication>
#include <QHash>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The day book's summary by type (as the day book window's Show builds it,
// Summary chosen) against the sales and purchase registers'
// bill-wise summaries over a period: for each day and kind of bill (sales
// invoices, point-of-sale bills among them, counter sales, sales returns,
// purchases and purchase returns), what the day book shows and the sum of
// the bill totals the registers show, keyed "dd/MMM/yyyy|type".
struct DayBookAgreement {
    QHash<QString, Money> dayBook, registers;

    // A side's figures as sorted "day|type amount" lines, to compare and show.
    static QStringList lines(const QHash<QString, Money>& figures) {
        QStringList out;
        for (auto it = figures.cbegin(); it != figures.cend(); ++it) out << it.key() + QLatin1Char(' ') + it.value().toString(2);
        out.sort();
        return out;
    }

    // The rows of the summary the day book window shows for the period.
    static QList<QStringList> dayBookShown(const QDate& from, const QDate& to) {
        QStringList messages;
        MsgBox::setHandler([&](const MsgBox::Request& r) {
            messages << r.text;
            return MsgBox::Ok;
        });
        // The built-in administrator's login, with its rights.
        Restore<QString, QString> keepLogin(gUserId, gEmpId);
        Restore<std::function<bool(int, QChar)>, std::function<bool(int)>> keepRights(RightsHook::buttonRight,
                                                                                      RightsHook::menuRight);
        gUserId = QStringLiteral("admin");
        gEmpId = QStringLiteral("E0");
        RightsHook::buttonRight = nullptr;
        RightsHook::menuRight = nullptr;
        auto w = std::make_unique<frmDBook>();
        w->setProperty("menuId", frmDBook::kMenuId);
        w->show();
        QTest::mouseClick(w->optSummary, Qt::LeftButton, {}, QPoint(6, w->optSummary->height() / 2));
        w->dtpFrom->setValue(from);
        w->dtpTo->setValue(to);
        QTest::mouseClick(w->cmdShow, Qt::LeftButton);
        QList<QStringList> rows;
        QList<QPointer<FrmReport>> viewers;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* viewer = qobject_cast<FrmReport*>(top)) viewers << viewer;
        for (const QPointer<FrmReport>& viewer : viewers) {
            if (!viewer) continue;
            const DetailFile& f = viewer->model().detailFile();
            for (const QString& line : f.readLines(1, f.count())) rows << DetailRecord::parse(line).cells;
        }
        for (const QPointer<FrmReport>& viewer : viewers) delete viewer.data();
        MsgBox::setHandler({});
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        return rows;
    }

    static DayBookAgreement over(Connection& conn, const QDate& from, const QDate& to) {
        DayBookAgreement a;
        const QStringList kinds{"SI", "CS", "SR", "PI", "PR"};
        QHash<QString, QString> kindOfName;
        for (const QString& k : kinds) kindOfName.insert(DayBook::summaryTypeName(k), k);
        for (const QStringList& cells : dayBookShown(from, to)) {
            const QString kind = kindOfName.value(cells.value(1));
            if (kind.isEmpty()) continue;
            QString figure = cells.value(2);
            const bool negative = figure.startsWith(QLatin1Char('['));
            figure.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            const Money m = Money::parse(figure).value_or(Money());
            a.dayBook[cells.value(0) + QLatin1Char('|') + kind] += negative ? -m : m;
        }
        static const QRegularExpression label(QStringLiteral("^(SI|CS|SR|PI|PR) - (\\d+)$"));
        const auto add = [&](const QList<BookRow>& rows, int totalCell) {
            for (const BookRow& row : rows) {
                const QStringList cells = ReportCells::split(row.text);
                const QRegularExpressionMatch m = label.match(cells.value(0));
                if (!m.hasMatch()) continue;
                const QDate day = conn.scalar(QStringLiteral("SELECT TransDate FROM TransactionMaster WHERE TransType = ? "
                                                             "AND VNo = ?"),
                                              {m.captured(1), m.captured(2).toInt()})
                                      .toDate();
                a.registers[BookText::date(day) + QLatin1Char('|') + m.captured(1)] +=
                    Money::parse(cells.value(totalCell)).value_or(Money());
            }
        };
        const auto sales = [&](QStringList k, bool returns) {
            SalesReportCriteria c;
            c.filters.kinds = std::move(k);
            c.filters.from = from;
            c.filters.to = to;
            c.filters.partyOnCredit = c.returns = returns;
            c.tab = SalesTab::Summary;
            c.heading = QStringLiteral("H");
            c.takeCompanySwitches();
            c.patient = false;
            return SalesRegisters::billSummary(conn, c).rows;
        };
        // VNo|Date|Depot|Party|DueDays|Sales Account|Cash Discount|Adj Amt|BillTot|...; returns without DueDays.
        add(sales({"SI", "CS"}, false), 8);
        add(sales({"SR"}, true), 7);
        for (const bool returns : {false, true}) {
            PurchaseReportCriteria c;
            c.returns = returns;
            c.tab = PurchaseTab::Summary;
            c.filters.kinds = {c.type()};
            c.filters.from = from;
            c.filters.to = to;
            c.filters.partyOnCredit = !returns;
            c.heading = QStringLiteral("H");
            c.takeCompanySwitches();
            add(PurchaseRegisters::billSummary(conn, c).rows, 13);
        }
        return a;
    }
};
