#include "reports/frmExpiry.h"

#include "core/db/Connection.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/Clock.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/PrintPreview.h"
#include "platform/Screen.h"
#include "reports/ExpiryAlert.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

frmExpiry::frmExpiry(QWidget* parent) : CriteriaWindow("frmExpiry", QStringLiteral(" Expiry         "), parent) {
    setWindowFlag(Qt::Window);

    Label1 = namedLabel(this, "Label1", QStringLiteral("Products That Will Expire Within One Month"));
    Label2 = namedLabel(this, "Label2", QStringLiteral("The products that expire within one month"));
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    frameEx = new QFrame(this);
    frameEx->setObjectName(QStringLiteral("frameEx"));
    flxExp = new FlexGrid(frameEx);
    flxExp->setObjectName(QStringLiteral("flxExp"));
    flxExp->setCols(5);
    flxExp->setRows(1);
    flxExp->setFixedRows(1);
    flxExp->setFixedCols(1);
    flxExp->setFormatString(QStringLiteral(
        "SINo      |<Product                           |<Batch                 |<Quantity         |>  Days  "));
    auto* frame = new QVBoxLayout(frameEx);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(flxExp);
    CmdPrint = namedButton(this, "CmdPrint", QStringLiteral("&Print"), QString());
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("&Close"), QString());
    stack({Label1, Label2, frameEx, rightButtonRow({CmdPrint, cmdclose})});
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(frameEx, 1);
    resize(560, 360);

    connect(CmdPrint, &QPushButton::clicked, this, &frmExpiry::sbPrintExpiry);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

void frmExpiry::showEvent(QShowEvent* e) {
    CriteriaWindow::showEvent(e);
    // Each column at least as wide as its heading, the window wide enough for them.
    if (!e->spontaneous()) sbFitGridColumns(this);
}

void frmExpiry::setcolwidth() {
    const int widths[] = {1800, 1500, 750, 850};
    for (int c = 1; c <= 4; ++c) flxExp->setColWidth(c, widths[c - 1]);
}

void frmExpiry::load() {
    setcolwidth();
    flxExp->setRows(1);
    attempt([&] {
        const QList<ExpiryAlert::Row> rows = ExpiryAlert::rows(gConn, Clock::today());
        flxExp->setRows(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            const ExpiryAlert::Row& r = rows[i];
            flxExp->setTextMatrix(i + 1, 0, QString::number(i + 1));
            flxExp->setTextMatrix(i + 1, 1, r.product);
            flxExp->setTextMatrix(i + 1, 2, r.batch);
            flxExp->setTextMatrix(i + 1, 3, r.stock.toString());
            flxExp->setTextMatrix(i + 1, 4, QString::number(r.days));
        }
    });
}

void frmExpiry::sbPrintExpiry() {
    if (!holdsButton(QLatin1Char('P'))) return;
    if (flxExp->Rows() <= 1) return;
    QList<QStringList> rows;
    for (int r = 1; r < flxExp->Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < 5; ++c) cells << flxExp->TextMatrix(r, c);
        rows << cells;
    }
    Screen::setMousePointer(Screen::vbHourglass);
    const RawPrint::Outcome sent =
        PrintPreview::printText(ExpiryAlert::printFile(rows), gPrinterPort, windowTitle().trimmed(), {}, this);
    Screen::setMousePointer(Screen::vbDefault);
    if (!sent.ok) MsgBox::show(sent.message, MsgBox::OkOnly | MsgBox::Information, fnAppTitle(), this);
}
