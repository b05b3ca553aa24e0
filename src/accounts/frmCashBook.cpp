#include "accounts/frmCashBook.h"

#include "accounts/CashBookRows.h"
#include "core/books/LedgerBalances.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <exception>

frmCashBook::frmCashBook(QWidget* parent) : BookWindow(parent) {
    setObjectName(QStringLiteral("frmCashBook"));
    setWindowTitle(QStringLiteral("Cash Book"));

    lblAccount = new QLabel(QStringLiteral("Account:"), Frame1);
    lblAccount->setObjectName(QStringLiteral("lblAccount"));
    bcLedger = new BCombo(Frame1);
    bcLedger->setObjectName(QStringLiteral("bcLedger"));
    bcLedger->setToolTip(QStringLiteral("Select an account"));
    makeDates(Frame1, QStringLiteral("Select from date"), QStringLiteral("Select to date"));
    makeButtons();

    auto* grid = new QGridLayout(Frame1);
    grid->addWidget(lblAccount, 0, 0);
    grid->addWidget(bcLedger, 0, 1, 1, 3);
    auto* l2 = new QLabel(QStringLiteral("From:"), Frame1);
    l2->setObjectName(QStringLiteral("Label2"));
    auto* l1 = new QLabel(QStringLiteral("To:"), Frame1);
    l1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(l2, 1, 0);
    grid->addWidget(dtpFrom, 1, 1);
    grid->addWidget(l1, 1, 2);
    grid->addWidget(dtpTo, 1, 3);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    layOut(outer, {bcLedger, dtpFrom, dtpTo});

    connect(bcLedger, &BCombo::KeyDown, this, [](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        sbSendTab();
    });
}

void frmCashBook::loadChoices() {
    bcLedger->Clear();
    for (const auto& [code, name] : CashBookRows::accounts(gConn, CashBook)) {
        bcLedger->AddItem(name);
        bcLedger->setItemText(bcLedger->NewIndex(), code);
        bcLedger->setItemData(bcLedger->NewIndex(), 0);
    }
    sbSetDefaultAcc(gConn, this);
    if (bcLedger->ListCount() > 0 && bcLedger->ListIndex() < 0) bcLedger->setListIndex(0);
}

void frmCashBook::cmdShow_Click() {
    if (!holdsShowRight()) return;
    if (bcLedger->ListIndex() < 0) {
        const int i = bcLedger->ListTextIndex(bcLedger->Text().trimmed());
        if (i >= 0) bcLedger->setListIndex(i);
    }
    if (bcLedger->ListIndex() < 0) {
        message(QStringLiteral("Select a Ledger."));
        bcLedger->setFocus();
        return;
    }
    if (!periodInOrder()) return;
    const QDate from = dtpFrom->Value(), to = dtpTo->Value();
    showing([&] {
        const QString ledCode = bcLedger->ItemText(bcLedger->ListIndex());
        BookLayout layout;
        layout.reportId = CashBook ? 4 : 5;
        layout.title = windowTitle() + CashBookRows::titleTail(from, to);
        layout.captions = CashBookRows::kCaptions;
        layout.widths = CashBookRows::kWidths;
        layout.alignments = CashBookRows::kAlignments;
        showBookTelling(this, gConn, layout, [&](const ReportProgress::Tell& tell) {
            return CashBookRows::rows(gConn, ledCode, from, to, tell);
        });
    });
}
