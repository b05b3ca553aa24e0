#include "reports/ChartTypePanel.h"

#include "core/ui/ChartControl.h"
#include "core/ui/NamedControls.h"

#include <QPushButton>
#include <QVBoxLayout>

ChartTypePanel::ChartTypePanel(ChartControl* chart, Captions captions, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("shpButtons"));
    setFrameShape(QFrame::Box);
    const int family = int(captions);
    const struct {
        const char* name;
        const char* caption[4];
        int type;
    } buttons[] = {
        {"cmd3d", {"3&DEffect", "3&DEffect", "3&DEffect", "3&DEffect"}, ChartControl::Bar3d},
        {"cmd3DStep", {"St&ep3D", "Step3D", "Step3D", "Step3D"}, ChartControl::Step3d},
        {"cmdArea", {"A&rea3D", "Area&3D", "A&rea3D", "A&rea3D"}, ChartControl::Area3d},
        {"cmdArea2d", {"&Area2D", "A&rea2D", "A&rea2D", "Ar&ea2D"}, ChartControl::Area2d},
        {"cmdComb", {"&Combination", "&Combination", "&Mixed", "&Mixed"}, ChartControl::Combination3d},
        {"cmdLine", {"&Line", "&Line", "&Line", "&Line"}, ChartControl::Line2d},
        {"cmdPie", {"P&ie", "&Pie", "&Pie", "P&ie"}, ChartControl::Pie2d},
        {"cmdPlotXY", {"Plo&tXY", "&PlotXY", "&PlotXY", "Plot&XY"}, ChartControl::Combination2d},
        {"cmdStep", {"&Step", "&Step", "&Step", "&Step"}, ChartControl::Step2d},
    };
    const int panelOrder[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    const int inventoryOrder[] = {0, 5, 2, 3, 1, 8, 4, 7, 6};
    const int* order = captions == Captions::Inventory ? inventoryOrder : panelOrder;
    // The captions of each family of windows as they are written, the access
    // keys that two buttons share included (Alt then moves between them).
    auto* column = new QVBoxLayout(this);
    for (int i = 0; i < 9; ++i) {
        const auto& b = buttons[order[i]];
        QPushButton* button = namedButton(this, b.name, QString::fromLatin1(b.caption[family]), QString());
        const int t = b.type;
        connect(button, &QPushButton::clicked, this, [this, chart, t] {
            chart->setChartType(t);
            emit typeChosen(t);
        });
        typeButtons << button;
        column->addWidget(button);
    }
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("linButtons"));
    line->setFrameShape(QFrame::HLine);
    column->addWidget(line);
    const char* print[4] = {"&Print", "Pri&nt", "&Print", "&Print"};
    CmdPrint = namedButton(this, "CmdPrint", QString::fromLatin1(print[family]), QString());
    column->addWidget(CmdPrint);
    column->addStretch();
}
