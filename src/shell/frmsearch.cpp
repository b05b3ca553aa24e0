#include "shell/frmsearch.h"

#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/PrintPreview.h"
#include "shell/ButtonRight.h"
#include "shell/EnquiryPage.h"
#include "shell/ProductSearch.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

QPushButton* signButton(const QString& text, const char* name) {
    auto* b = named(new QPushButton(text), name);
    QFont f = b->font();
    f.setBold(true);
    f.setPointSize(12);
    b->setFont(f);
    return b;
}

void showFailure(const std::exception& e) { MsgBox::show(errorText(e), MsgBox::Information, fnAppTitle()); }

}  // namespace

frmsearch::frmsearch(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmsearch"));
    setWindowTitle(QStringLiteral("Search Combination"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("MDIChild", true);

    auto* generic = named(new QGroupBox(QStringLiteral("Generic Names")), "fraGeneric");
    bcGenericName = named(new BCombo, "bcGenericName");
    (new QVBoxLayout(generic))->addWidget(bcGenericName);

    auto* chemicals = named(new QGroupBox(QStringLiteral("Chemicals")), "fraChemicals");
    BCchem = named(new BCombo, "BCchem");
    Cmdadd = signButton(QStringLiteral("+"), "Cmdadd");
    CmdRemove = signButton(QStringLiteral("-"), "CmdRemove");
    lstchem = named(new QListWidget, "lstchem");
    auto* chemLayout = new QGridLayout(chemicals);
    chemLayout->addWidget(BCchem, 0, 0);
    chemLayout->addWidget(Cmdadd, 0, 1);
    chemLayout->addWidget(CmdRemove, 0, 2);
    chemLayout->addWidget(lstchem, 1, 0, 1, 3);

    auto* modes = named(new QGroupBox, "fraMode");
    optGenName = named(new QRadioButton(QStringLiteral("By Generic Name")), "optGenName");
    optChemical = named(new QRadioButton(QStringLiteral("By Chemicals")), "optChemical");
    auto* modeLayout = new QHBoxLayout(modes);
    modeLayout->addWidget(optGenName);
    modeLayout->addWidget(optChemical);

    dgresult = named(new QTableWidget(0, 3), "dgresult");
    dgresult->setHorizontalHeaderLabels({QStringLiteral("Code"), QStringLiteral("Product"), QStringLiteral("Stock")});
    dgresult->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dgresult->horizontalHeader()->setStretchLastSection(true);
    lblnorec = named(new QLabel, "lblnorec");
    lblnorec->setStyleSheet(QStringLiteral("color: red;"));

    cmdShow = named(new QPushButton(QStringLiteral("&Show")), "cmdShow");
    CmdClear = named(new QPushButton(QStringLiteral("&Clear")), "CmdClear");
    cmdclose = named(new QPushButton(QStringLiteral("C&lose")), "cmdclose");
    CmdPrint = named(new QPushButton(QStringLiteral("&Print")), "CmdPrint");
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdShow, CmdClear, cmdclose, CmdPrint}) buttons->addWidget(b);

    auto* layout = new QGridLayout(this);
    layout->addWidget(modes, 0, 0, 1, 2);
    layout->addWidget(generic, 1, 0);
    layout->addWidget(chemicals, 1, 1);
    layout->addWidget(dgresult, 2, 0, 1, 2);
    layout->addWidget(lblnorec, 3, 0, 1, 2);
    layout->addLayout(buttons, 4, 0, 1, 2);

    setTabOrder(bcGenericName, BCchem);
    setTabOrder(BCchem, Cmdadd);
    setTabOrder(Cmdadd, CmdRemove);
    setTabOrder(CmdRemove, lstchem);
    setTabOrder(lstchem, dgresult);
    setTabOrder(dgresult, cmdShow);
    setTabOrder(cmdShow, CmdClear);
    setTabOrder(CmdClear, cmdclose);
    setTabOrder(cmdclose, CmdPrint);
    setTabOrder(CmdPrint, optGenName);

    connect(optGenName, &QRadioButton::clicked, this, [this] { setMode(true); });
    connect(optChemical, &QRadioButton::clicked, this, [this] { setMode(false); });
    for (BCombo* list : {bcGenericName, BCchem})
        connect(list, &BCombo::KeyDown, this, [](int& code, int&) {
            if (code == KeyCodes::vbKeyReturn) {
                code = 0;
                sbSendTab();
            }
        });
    connect(Cmdadd, &QPushButton::clicked, this, &frmsearch::cmdaddClick);
    connect(CmdRemove, &QPushButton::clicked, this, &frmsearch::cmdRemoveClick);
    connect(CmdClear, &QPushButton::clicked, this, &frmsearch::cmdClearClick);
    connect(cmdShow, &QPushButton::clicked, this, &frmsearch::cmdShowClick);
    connect(CmdPrint, &QPushButton::clicked, this, &frmsearch::cmdPrintClick);
    connect(cmdclose, &QPushButton::clicked, this, [this] { close(); });
    resize(620, 520);
}

void frmsearch::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    KeyPreview::install(this, [this](int& code, int shift) { sbKeyNavigate(code, this, shift); });
    Form_Load();
}

void frmsearch::Form_Load() {
    try {
        sbCentreForm(this);
        dgresult->hide();
        lblnorec->hide();
        CmdPrint->setEnabled(false);
        optGenName->setChecked(true);
        setMode(true);
        const QList<QPair<BCombo*, bool>> lists = {{bcGenericName, false}, {BCchem, true}};
        for (const auto& [list, chemical] : lists) {
            list->Clear();
            for (const ProductSearch::Item& item : ProductSearch::items(gConn, chemical)) {
                list->AddItem(item.name);
                list->setItemText(list->NewIndex(), item.id);
            }
        }
        // The window opens on the first control of its tab order: a generic name is typed at once.
        bcGenericName->setFocus(Qt::OtherFocusReason);
    } catch (const std::exception& e) {
        showFailure(e);
    }
}

void frmsearch::setMode(bool byGenericName) {
    bcGenericName->setEnabled(byGenericName);
    BCchem->setEnabled(!byGenericName);
}

void frmsearch::cmdaddClick() {
    if (BCchem->Text().isEmpty() || BCchem->ListIndex() < 0) return;
    const QString id = BCchem->ItemText(BCchem->ListIndex());
    for (const auto& c : chosen_)
        if (c.second == id) return;
    chosen_.append({BCchem->Text(), id});
    lstchem->addItem(BCchem->Text());
}

void frmsearch::cmdRemoveClick() {
    const int row = lstchem->currentRow();
    if (row < 0 || !lstchem->currentItem() || !lstchem->currentItem()->isSelected()) return;
    delete lstchem->takeItem(row);
    chosen_.removeAt(row);
}

void frmsearch::cmdClearClick() {
    if (!buttonAllowed(this, QLatin1Char('C'))) return;
    dgresult->setRowCount(0);
    chosen_.clear();
    lstchem->clear();
    bcGenericName->setListIndex(-1);
    BCchem->setListIndex(-1);
}

void frmsearch::cmdShowClick() {
    if (!buttonAllowed(this, QLatin1Char('H'))) return;
    const bool byGeneric = optGenName->isChecked();
    if (byGeneric && bcGenericName->Text().isEmpty()) {
        MsgBox::show(QStringLiteral("Select GenericName"), MsgBox::OkOnly, fnAppTitle());
        return;
    }
    CmdPrint->setEnabled(true);
    try {
        QStringList ids;
        for (const auto& c : chosen_) ids << c.second;
        showResult(byGeneric ? ProductSearch::byGenericName(gConn, bcGenericName->ItemText(bcGenericName->ListIndex()))
                             : ProductSearch::byChemicals(gConn, ids));
    } catch (const std::exception& e) {
        showFailure(e);
    }
}

void frmsearch::showResult(const QList<QStringList>& rows) {
    dgresult->setRowCount(0);
    if (rows.isEmpty()) {
        dgresult->hide();
        lblnorec->setText(QStringLiteral("No Product With This Combination"));
        lblnorec->show();
        return;
    }
    lblnorec->hide();
    dgresult->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 3; ++c) dgresult->setItem(r, c, new QTableWidgetItem(rows[r].value(c)));
    dgresult->show();
}

void frmsearch::cmdPrintClick() {
    if (!buttonAllowed(this, QLatin1Char('P'))) return;
    if (MsgBox::show(QStringLiteral("Do you want to Print "), MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2,
                     windowTitle()) != MsgBox::Yes)
        return;
    sbPrintResult();
    CmdPrint->setEnabled(false);
}

void frmsearch::sbPrintResult() {
    QList<QStringList> rows;
    for (int r = 0; r < dgresult->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < 3; ++c) cells << (dgresult->item(r, c) ? dgresult->item(r, c)->text() : QString());
        rows << cells;
    }
    const RawPrint::Outcome sent = PrintPreview::printText(EnquiryPage::page(QStringLiteral("Stock"), rows),
                                                           gPrinterPort, windowTitle(), {}, this);
    if (!sent.ok) MsgBox::show(sent.message, MsgBox::Information, fnAppTitle());
}
