#include "reports/ChartTypePanel.h"

#include "core/ui/ChartControl.h"
#include "core/ui/NamedControls.h"

#include <QPushButton>
#include <QVBoxLayout>

ChartTypePanel::ChartTypePanel(ChartControl* chart, Captions captions, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("shpButtons"));
    setFrameShape(QFrame::Box);
    const int family = captions == Captions::SingleProduct ? 0 : captions == Captions::ProductAndRevenue ? 1 : 2;
    const struct {
        const char* name;
        const char* caption[3];
        int type;
    } buttons[] = {
        {"cmd3d", {"3&DEffect", "3&DEffect", "3&DEffect"}, ChartControl::Bar3d},
        {"cmd3DStep", {"St&ep3D", "Step3D", "Step3D"}, ChartControl::Step3d},
        {"cmdArea", {"A&rea3D", "Area&3D", "A&rea3D"}, ChartControl::Area3d},
        {"cmdArea2d", {"&Area2D", "A&rea2D", "Ar&ea2D"}, ChartControl::Area2d},
        {"cmdComb", {"&Combination", "&Combination", "&Mixed"}, ChartControl::Combination3d},
        {"cmdLine", {"&Line", "&Line", "&Line"}, ChartControl::Line2d},
        {"cmdPie", {"P&ie", "&Pie", "P&ie"}, ChartControl::Pie2d},
        {"cmdPlotXY", {"Plo&tXY", "Plo&tXY", "Plo&tXY"}, ChartControl::Combination2d},
        {"cmdStep", {"&Step", "&Step", "&Step"}, ChartControl::Step2d},
    };
    // Every button has an access key of its own in its window: where two of
    // the family's captions would mark one letter, the later takes another.
    auto* column = new QVBoxLayout(this);
    for (const auto& b : buttons) {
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
    const char* print[3] = {"&Print", "Pri&nt", "&Print"};
    CmdPrint = namedButton(this, "CmdPrint", QString::fromLatin1(print[family]), QString());
    column->addWidget(CmdPrint);
    column->addStretch();
}
