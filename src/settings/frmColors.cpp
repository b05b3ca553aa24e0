#include "settings/frmColors.h"

#include "core/controls/OleColor.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/WindowSetup.h"
#include "platform/MsgBox.h"

#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {
const QString kTitle = QStringLiteral("Set Form Colors");
const GridColours::Colours kDefaults{OleColor::WindowText, 0xFFFFFF, 0};

quint32& slot(GridColours::Colours& c, int picker) { return picker == 0 ? c.text : picker == 1 ? c.back : c.grid; }
}  // namespace

frmColors::frmColors(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmColors"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Set Color of"), this), 0, 0);
    cboInvoice = new QComboBox(this);
    cboInvoice->setObjectName(QStringLiteral("cboInvoice"));
    grid->addWidget(cboInvoice, 0, 1);
    const char* names[] = {"cpText", "cpBack", "cpGrid"};
    const QString labels[] = {QStringLiteral("Text Color"), QStringLiteral("Back Color"), QStringLiteral("Grid Color")};
    for (int i = 0; i < 3; ++i) {
        grid->addWidget(new QLabel(labels[i], this), i + 1, 0);
        pickers[i] = new QPushButton(this);
        pickers[i]->setObjectName(QString::fromLatin1(names[i]));
        grid->addWidget(pickers[i], i + 1, 1);
        connect(pickers[i], &QPushButton::clicked, this, [this, i, label = labels[i]] {
            const QColor c = QColorDialog::getColor(OleColor::toColor(slot(shown_, i)), this, label);
            if (c.isValid()) setPickerColour(i, OleColor::fromColor(c));
        });
    }
    const auto button = [&](const char* name, const QString& caption, int col, const QString& tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(tip);
        grid->addWidget(b, 5, col);
        return b;
    };
    connect(button("cmdForAll", QStringLiteral("Set for A&ll"), 0, QStringLiteral("Set Colour for All (ALT+L)")), &QPushButton::clicked, this,
            &frmColors::cmdForAll_Click);
    connect(button("CmdDefault", QStringLiteral("&Set All Defaults"), 1,
                   QStringLiteral("Set  Default Colour(ALT+S)")), &QPushButton::clicked, this,
            &frmColors::CmdDefault_Click);
    CmdApply = button("CmdApply", QStringLiteral("&Apply"), 2, QStringLiteral("Apply changes (Alt+A)"));
    connect(CmdApply, &QPushButton::clicked, this, [this] { CmdApply_Click(); });
    connect(button("cmdOK", QStringLiteral("&OK"), 3, QStringLiteral("Save changes (Alt+O)")), &QPushButton::clicked, this, &frmColors::cmdOK_Click);
    connect(button("cmdCancel", QStringLiteral("&Cancel"), 4, QStringLiteral("Close the form (Alt+C)")), &QPushButton::clicked, this, &QWidget::close);
    flxPreview = new QTableWidget(2, 6, this);
    flxPreview->setObjectName(QStringLiteral("flxPreview"));
    flxPreview->setHorizontalHeaderLabels({QString(), QStringLiteral("SlNo"), QStringLiteral("Code"),
                                           QStringLiteral("Product Name"), QStringLiteral("Batch"), QStringLiteral("Qty")});
    for (int r = 0; r < 2; ++r) {
        const QString n = QString::number(r + 1);
        const QStringList cells = {QStringLiteral("x"), n, "Code" + n, "Product" + n, "Batch" + n, "Qty" + n};
        for (int c = 0; c < 6; ++c) flxPreview->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // The mark column is centred, the serial number and the quantity right-aligned, the rest left.
    for (int c = 0; c < 6; ++c) {
        const Qt::Alignment a = Qt::AlignVCenter | (c == 0                ? Qt::AlignHCenter
                                                    : c == 1 || c == 5 ? Qt::AlignRight
                                                                       : Qt::AlignLeft);
        flxPreview->horizontalHeaderItem(c)->setTextAlignment(a);
        for (int r = 0; r < 2; ++r) flxPreview->item(r, c)->setTextAlignment(a);
    }
    grid->addWidget(flxPreview, 6, 0, 1, 5);

    const QStringList& sections = GridColours::sections();
    for (int i = 0; i < sections.size(); ++i) copy_[i] = GridColours::readForChoosing(sections[i]);
    cboInvoice->addItems(sections);
    connect(cboInvoice, &QComboBox::currentIndexChanged, this, [this](int i) {
        sbShowColors(i);
        CmdApply->setEnabled(true);
    });
    sbShowColors(0);
    CmdApply->setEnabled(true);
    // Enter in the list or on a picker moves on as Tab does.
    cboInvoice->installEventFilter(this);
    for (QPushButton* p : pickers) p->installEventFilter(this);
}

bool frmColors::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            sbSendTab();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmColors::sbShowColors(int entry) {
    if (entry < 0 || entry >= int(copy_.size())) return;
    shown_ = copy_[entry];
    sbPreview();
}

void frmColors::sbPreview() {
    for (int i = 0; i < 3; ++i)
        pickers[i]->setStyleSheet(QStringLiteral("background-color: %1").arg(OleColor::toColor(slot(shown_, i)).name()));
    flxPreview->setStyleSheet(QStringLiteral("QTableWidget { color: %1; background-color: %2; gridline-color: %3; }")
                                  .arg(OleColor::toColor(shown_.text).name(), OleColor::toColor(shown_.back).name(),
                                       OleColor::toColor(shown_.grid).name()));
}

void frmColors::setPickerColour(int picker, quint32 colour) {
    if (picker < 0 || picker > 2) return;
    CmdApply->setEnabled(true);
    slot(shown_, picker) = colour;
    sbPreview();
    const int entry = cboInvoice->currentIndex();
    if (entry >= 0) slot(copy_[entry], picker) = colour;
}

void frmColors::cmdForAll_Click() {
    CmdApply->setEnabled(true);
    copy_.fill(shown_);
    sbShowColors(cboInvoice->currentIndex());
}

void frmColors::CmdDefault_Click() {
    CmdApply->setEnabled(true);
    copy_.fill(kDefaults);
    sbShowColors(cboInvoice->currentIndex());
}

bool frmColors::CmdApply_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), kTitle)) return false;
    CmdApply->setEnabled(false);
    const QStringList& sections = GridColours::sections();
    for (int i = 0; i < sections.size(); ++i) GridColours::writeGridColours(sections[i], copy_[i]);
    return true;
}

void frmColors::cmdOK_Click() {
    if (CmdApply_Click()) close();
}

void frmColors::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
