#include "sales/frmPOS_Retrieve.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kCaption = QStringLiteral("Bills at Hold");

}  // namespace

frmPOS_Retrieve::frmPOS_Retrieve(QWidget* parent) : QDialog(parent), holds_(gConn) {
    setObjectName(QStringLiteral("frmPOS_Retrieve"));
    setWindowTitle(kCaption);
    auto* root = new QVBoxLayout(this);
    MSFBills = new FlexGrid(this);
    MSFBills->setObjectName(QStringLiteral("MSFBills"));
    root->addWidget(MSFBills, 1);
    ChkShowAll = namedCheck(this, "ChkShowAll", QStringLiteral("Show all counters"), QString());
    root->addWidget(ChkShowAll);
    auto* buttons = new QHBoxLayout;
    CmdRetrieve = namedButton(this, "CmdRetrieve", QStringLiteral("Retrieve"), QString());
    CmdRemove = namedButton(this, "CmdRemove", QStringLiteral("Remove"), QString());
    CmdExit = namedButton(this, "CmdExit", QStringLiteral("Exit"), QString());
    for (QPushButton* b : {CmdRetrieve, CmdRemove, CmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    MSFBills->setCols(4);
    MSFBills->setRows(1);
    MSFBills->setFixedRows(1);
    MSFBills->setFixedCols(0);
    const struct {
        const char* header;
        int align;
        int chars;
    } cols[] = {{"Hold No", 7, 7}, {"Party Name", 1, 57}, {"Amount", 7, 21}, {"Date & Time", 1, 33}};
    for (int c = 0; c < 4; ++c) {
        MSFBills->setTextMatrix(0, c, QString::fromLatin1(cols[c].header));
        MSFBills->setColAlignment(c, cols[c].align);
        MSFBills->setColWidth(c, cols[c].chars * 120);
    }
    connect(ChkShowAll, &QCheckBox::clicked, this, [this] { sbFillHeldBills(); });
    connect(CmdRetrieve, &QPushButton::clicked, this, [this] { CmdRetrieve_Click(); });
    connect(MSFBills, &FlexGrid::DblClick, this, [this] { CmdRetrieve_Click(); });
    connect(CmdRemove, &QPushButton::clicked, this, [this] { CmdRemove_Click(); });
    connect(CmdExit, &QPushButton::clicked, this, [this] { reject(); });
    sbFillHeldBills();
}

void frmPOS_Retrieve::sbFillHeldBills() {
    try {
        MSFBills->setRows(1);
        listed_.clear();
        const QList<HeldBillRow> rows = holds_.list(ChkShowAll->isChecked());
        listed_ = rows;
        MSFBills->setRows(int(rows.size()) + 1);
        for (int i = 0; i < rows.size(); ++i) {
            MSFBills->setTextMatrix(i + 1, 0, QString::number(rows[i].code));
            MSFBills->setTextMatrix(i + 1, 1, rows[i].partyName);
            MSFBills->setTextMatrix(i + 1, 2, rows[i].amount.toString());
            MSFBills->setTextMatrix(i + 1, 3, rows[i].mode);
        }
        selectFirst();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, kCaption, this);
    }
}

void frmPOS_Retrieve::selectFirst() {
    if (MSFBills->Rows() < 2) return;
    MSFBills->setRow(1);
    MSFBills->setCol(0);
    MSFBills->setRowSel(1);
    MSFBills->setColSel(3);
}

void frmPOS_Retrieve::CmdRetrieve_Click() {
    if (MSFBills->Row() > 0 && MSFBills->Row() < MSFBills->Rows())
        chosen_ = MSFBills->TextMatrix(MSFBills->Row(), 0).toInt();
    accept();
}

void frmPOS_Retrieve::CmdRemove_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), kCaption)) return;
    if (MsgBox::show(QStringLiteral("Do you want to Remove the Record"), MsgBox::YesNo | MsgBox::Information, kCaption,
                     this) != MsgBox::Yes)
        return;
    const int row = MSFBills->Row();
    if (row > 0 && row < MSFBills->Rows()) {
        // Only the bill as listed is removed, not one held since under its code.
        const HeldBillRow* listed = row <= listed_.size() ? &listed_.at(row - 1) : nullptr;
        if (holds_.remove(MSFBills->TextMatrix(row, 0).toInt(), listed).show(this)) {
            if (row <= listed_.size()) listed_.removeAt(row - 1);
            if (MSFBills->Rows() == 2)
                MSFBills->setRows(1);
            else
                MSFBills->RemoveItem(row);
        }
    }
    selectFirst();
}
