#include "shell/frmShortCutKeys.h"

#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor kCream(255, 255, 244);

const char* const kKeys[17][2] = {
    {"ALT + S", "Save"},
    {"ALT + E", "Edit"},
    {"ALT + D", "Delete"},
    {"ALT + P", "Print"},
    {"ALT + C", "Clear Values"},
    {"ALT + L", "Close Active Window"},
    {"ALT + R", "Search"},
    {"ALT + V", "Print While Save"},
    {"ESC (ONCE)", "Clear Values"},
    {"ESC (TWICE)", "Close Active Window"},
    {"ALT + CTRL + C", "Copy Invoice"},
    {"ALT + CTRL + V", "Paste Invoice"},
    {"ALT + CTRL + R", "Restore Grid Column Width"},
    {"ALT + LEFT ARROW", "Previous Page in the report"},
    {"ALT + RIGHT ARROW", "Next Page in the report"},
    {"Tab", "Switch to Next Field"},
    {"Tab (Within Grid)", "Exit From Grid"},
};

}  // namespace

void MSFlexGridColors(FlexGrid* grid) {
    for (int c = 0; c < grid->Cols(); ++c)
        for (int r = 1; r < grid->Rows(); ++r)
            if (r % 2 == 1) grid->setCellBackColorAt(r, c, QColor(255, 255, 255));
}

QString frmShortCutKeys::caption() {
    return QStringLiteral("Shortcut Keys") + QString(43, QLatin1Char(' ')) + QStringLiteral("Action") +
           QString(4, QLatin1Char(' '));
}

frmShortCutKeys::frmShortCutKeys(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmShortCutKeys"));
    setWindowTitle(caption());
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("MDIChild", true);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, kCream);
    setPalette(p);

    flxShortKey = new FlexGrid(this);
    flxShortKey->setObjectName(QStringLiteral("flxShortKey"));
    flxShortKey->setCols(3);
    flxShortKey->setRows(1);
    flxShortKey->setFixedRows(0);
    flxShortKey->setFixedCols(0);
    flxShortKey->setBackColor(kCream);
    flxShortKey->setBackColorBkg(kCream);
    flxShortKey->setForeColor(QColor(0, 0, 128));
    flxShortKey->setGridColor(QColor(0, 0, 0));
    flxShortKey->setBackColorSel(QColor(224, 224, 224));
    flxShortKey->setForeColorSel(palette().color(QPalette::HighlightedText));

    cmdclose = new QPushButton(QStringLiteral("C&lose"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setToolTip(QStringLiteral("Click this button to close this window"));
    connect(cmdclose, &QPushButton::clicked, this, [this] { close(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flxShortKey);
    layout->addWidget(cmdclose, 0, Qt::AlignRight);
    resize(430, 420);
}

void frmShortCutKeys::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    KeyPreview::install(this, [this](int& code, int shift) {
        if (code == KeyCodes::vbKeyEscape) {
            code = 0;
            cmdclose->click();
            return;
        }
        sbKeyNavigate(code, this, shift);
    });
    Form_Load();
}

void frmShortCutKeys::Form_Load() {
    for (int r = 0; r < 17; ++r) {
        flxShortKey->setTextMatrix(r, 0, QString::fromLatin1(kKeys[r][0]));
        flxShortKey->setTextMatrix(r, 1, QString::fromLatin1(kKeys[r][1]));
        if (r < 16) flxShortKey->setRows(flxShortKey->Rows() + 1);
    }
    MSFlexGridColors(flxShortKey);
    sbCentreForm(this);
    flxShortKey->setColWidth(0, 2750);
    flxShortKey->setColWidth(1, 3000);
    flxShortKey->setColWidth(2, 0);
}
