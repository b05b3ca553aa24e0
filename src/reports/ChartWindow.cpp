#include "reports/ChartWindow.h"

#include "controls/Pickgrid.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/ChartControl.h"
#include "core/ui/NamedControls.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "reports/StockReportKeys.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

ChartWindow::ChartWindow(const char* name, const QString& caption, ChartTypePanel::Captions captions,
                         bool escFocusesMain, QWidget* parent)
    : CriteriaWindow(name, caption, parent), keys(new StockReportKeys(this)) {
    lblHeading = namedHeading(this, "lblHeading", QString());
    lblHeading->setAlignment(Qt::AlignCenter);
    chartPdt = new ChartControl(this);
    chartPdt->setObjectName(QStringLiteral("chartPdt"));
    chartPdt->setMinimumSize(560, 320);
    panel = new ChartTypePanel(chartPdt, captions, this);
    CmdPrint = panel->CmdPrint;
    connect(CmdPrint, &QPushButton::clicked, this, &ChartWindow::CmdPrint_Click);
    keys->escRuns([this, escFocusesMain] {
        close();
        if (!escFocusesMain) return;
        if (QWidget* main = WindowRegistry::mainWindow()) main->setFocus();
    });
}

void ChartWindow::layOut(QLayout* choices, bool choicesAbove) {
    auto* body = new QHBoxLayout;
    body->addWidget(chartPdt, 1);
    body->addWidget(panel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(lblHeading);
    if (choicesAbove) outer->addLayout(choices);
    outer->addLayout(body, 1);
    if (!choicesAbove) outer->addLayout(choices);
}

void ChartWindow::say(const QString& text, Box box) {
    if (box == Box::Information) return message(text);
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, box == Box::Plain ? MsgBox::OkOnly : MsgBox::OkOnly | MsgBox::Information, kProductName, this);
}

void ChartWindow::failed(const QString& text, Box box) {
    // Neither zeros nor the figures of an earlier choice stand for a chart
    // that could not be read.
    chartPdt->setColumnCount(0);
    say(text, box);
}

void ChartWindow::resetColumns(int columns) { ChartGrid::reset(chartPdt, columns); }

void ChartWindow::CmdPrint_Click() {
    if (!holdsButton(QLatin1Char('P'))) return;
    printChart();
}

QStringList ChartWindow::tickedCodes(const Pickgrid* list) {
    QStringList codes;
    for (int i = 0; i < list->ListCount(); ++i)
        if (list->Selected(i)) codes << list->List1->item(i)->data(Qt::UserRole).toString().trimmed();
    if (codes.isEmpty()) codes << QString();
    return codes;
}

Pickgrid* ChartWindow::tickList(QWidget* parent, const char* name) {
    auto* list = new Pickgrid(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setWidth(3600);
    list->setMinimumSize(list->width(), list->Text1->height());
    list->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return list;
}

void ChartWindow::fillTicks(Pickgrid* list, const QList<ChartFigures::Item>& items) {
    list->Clear();
    for (const ChartFigures::Item& item : items) {
        list->AddItem(item.name);
        // Keeping the code is no change of the ticks: the list says nothing.
        const QSignalBlocker quiet(list->List1);
        list->List1->item(list->ListCount() - 1)->setData(Qt::UserRole, item.code);
    }
}
