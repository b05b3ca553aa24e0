#include "shell/frmProductEnquiry.h"

#include "shell/ReturnsActivation.h"
#include "core/db/ErrorText.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "platform/ControlEvents.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/PrintPreview.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "shell/ButtonRight.h"
#include "shell/EnquiryPage.h"
#include "shell/ProductEnquiryRegister.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace KeyCodes;

namespace {

QString padded(const char* heading, int width) { return QString::fromLatin1(heading).leftJustified(width, QLatin1Char(' ')); }

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

frmProductEnquiry::frmProductEnquiry(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmProductEnquiry"));
    setWindowTitle(QStringLiteral("Product Enquiry"));
    setAttribute(Qt::WA_DeleteOnClose);
    ReturnsActivation::install(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);

    flxEnquiry = new FlexGrid(this);
    flxEnquiry->setObjectName(QStringLiteral("flxEnquiry"));
    QFont gridFont(QStringLiteral("MS Sans Serif"));
    gridFont.setPointSizeF(8.25);
    flxEnquiry->setFont(gridFont);
    flxEnquiry->setFormatString(padded("SINo", 10) + QLatin1Char('|') + QLatin1Char('<') + padded("Product Name", 40) +
                                QLatin1Char('|') + QLatin1Char('<') + padded("Remarks", 56));
    flxEnquiry->setRows(2);
    flxEnquiry->setFixedRows(1);
    flxEnquiry->setFixedCols(1);

    txtProduct = new QLineEdit(flxEnquiry);
    txtProduct->setObjectName(QStringLiteral("txtProduct"));
    TxtRemarks = new QLineEdit(flxEnquiry);
    TxtRemarks->setObjectName(QStringLiteral("TxtRemarks"));
    for (QLineEdit* e : {txtProduct, TxtRemarks}) {
        e->setFrame(false);
        e->hide();
    }

    CmdSave = button(this, "CmdSave", QStringLiteral("&Save"));
    CmdPrint = button(this, "CmdPrint", QStringLiteral("Print"));
    CmdDelete = button(this, "CmdDelete", QStringLiteral("Delete"));
    cmdclose = button(this, "cmdclose", QStringLiteral("Close"));

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, CmdPrint, CmdDelete, cmdclose}) buttons->addWidget(b);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(flxEnquiry);
    layout->addLayout(buttons);
    setFixedSize(760, 380);

    connect(flxEnquiry, &FlexGrid::EnterCell, this, &frmProductEnquiry::enterCell);
    connect(flxEnquiry, &FlexGrid::GotFocus, this, &frmProductEnquiry::enterCell);
    connect(flxEnquiry, &FlexGrid::LeaveCell, this, &frmProductEnquiry::leaveCell);
    connect(flxEnquiry, &FlexGrid::KeyDown, this, [this](int& code, int& shift) { sbKeyNavigate(code, this, shift); });
    connect(txtProduct, &QLineEdit::textEdited, this, [this](const QString& text) {
        flxEnquiry->setTextMatrix(flxEnquiry->Row(), 1, text);
    });
    connect(ControlEvents::of(TxtRemarks), &ControlEvents::LostFocus, this, [this] {
        flxEnquiry->setTextMatrix(flxEnquiry->Row(), 2, TxtRemarks->text());
    });
    for (QLineEdit* e : {txtProduct, TxtRemarks})
        connect(ControlEvents::of(e), &ControlEvents::KeyDown, this,
                [this, e](int& code, int& shift) { editorKeyDown(e, code, shift); });
    connect(CmdSave, &QPushButton::clicked, this, &frmProductEnquiry::cmdSaveClick);
    connect(CmdDelete, &QPushButton::clicked, this, &frmProductEnquiry::cmdDeleteClick);
    connect(CmdPrint, &QPushButton::clicked, this, &frmProductEnquiry::cmdPrintClick);
    connect(cmdclose, &QPushButton::clicked, this, [this] { close(); });
}

void frmProductEnquiry::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    loaded_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect r = screen->geometry();
        move((r.width() - width()) / 2, int((0.8 * r.height() - height()) / 2));
    }
    if (QWidget* main = WindowRegistry::mainWindow()) setWindowIcon(main->windowIcon());
    raise();
    txtProduct->setEnabled(true);
    TxtRemarks->setEnabled(true);
    flxEnquiry->setTextMatrix(1, 0, QStringLiteral("1"));
    // The grid takes the focus first, which opens the product editor over row 1.
    flxEnquiry->setFocus(Qt::OtherFocusReason);
    enterCell();
}

void frmProductEnquiry::keyPressEvent(QKeyEvent* event) {
    if (keyCode(event) == vbKeyEscape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmProductEnquiry::enterCell() {
    const int col = flxEnquiry->Col();
    QLineEdit* editor = col == 1 ? txtProduct : col == 2 ? TxtRemarks : nullptr;
    if (!editor || flxEnquiry->ColWidth(col) <= 0) return;
    Twips::Move(editor, flxEnquiry->CellLeft(), flxEnquiry->CellTop(), flxEnquiry->CellWidth(), flxEnquiry->CellHeight());
    editor->show();
    editor->setEnabled(true);
    editor->setFocus(Qt::OtherFocusReason);
    editor->setText(flxEnquiry->TextMatrix(flxEnquiry->Row(), col));
}

void frmProductEnquiry::leaveCell() {
    const int col = flxEnquiry->Col();
    QLineEdit* editor = col == 1 ? txtProduct : col == 2 ? TxtRemarks : nullptr;
    // A hidden editor no longer stands for a cell (a row was just removed).
    if (!editor || editor->isHidden()) return;
    flxEnquiry->setTextMatrix(flxEnquiry->Row(), col, editor->text());
    editor->setEnabled(false);
    editor->hide();
    if (editor == TxtRemarks) TxtRemarks->clear();
}

void frmProductEnquiry::editorKeyDown(QLineEdit* editor, int& keyCode, int& shift) {
    if (shift & (CtrlMask | AltMask)) return;
    const bool shifted = shift & ShiftMask;
    const int lastRow = flxEnquiry->Rows() - 1;
    switch (keyCode) {
    case vbKeyReturn:
        if (editor == txtProduct)
            flxEnquiry->setCol(2);
        else if (shifted)
            EnqNewRow(false);
        else if (flxEnquiry->Row() == lastRow)
            EnqNewRow(true);
        else
            flxEnquiry->setRow(flxEnquiry->Row() + 1);
        break;
    case vbKeyUp:
        if (flxEnquiry->Row() > 1) flxEnquiry->setRow(flxEnquiry->Row() - 1);
        break;
    case vbKeyDown:
        if (flxEnquiry->Row() < lastRow) flxEnquiry->setRow(flxEnquiry->Row() + 1);
        break;
    case vbKeyRight:
        if (editor != txtProduct) return;
        flxEnquiry->setCol(2);
        break;
    case vbKeyDelete:
        if (!shifted) return;
        EnqDeleteRow();
        break;
    case vbKeyEscape:
        close();
        break;
    default:
        return;
    }
    keyCode = 0;
}

void frmProductEnquiry::EnqNewRow(bool moveToNext) {
    if (moveToNext) {
        if (flxEnquiry->Row() == flxEnquiry->Rows() - 1)
            EnqNewRow(false);
        else
            flxEnquiry->setRow(flxEnquiry->Row() + 1);
        return;
    }
    flxEnquiry->setRows(flxEnquiry->Rows() + 1);
    const int row = flxEnquiry->Rows() - 1;
    flxEnquiry->setRow(row);
    flxEnquiry->setTextMatrix(row, 0, QString::number(row));
    flxEnquiry->setCol(1);
}

void frmProductEnquiry::EnqDeleteRow() {
    txtProduct->hide();
    TxtRemarks->hide();
    int target = 1;
    if (flxEnquiry->Rows() == 2) {
        flxEnquiry->AddItem(QString());
        flxEnquiry->RemoveItem(1);
        flxEnquiry->setCol(2);
    } else {
        const int row = flxEnquiry->Row();
        const bool wasLast = row == flxEnquiry->Rows() - 1;
        flxEnquiry->RemoveItem(row);
        target = wasLast ? flxEnquiry->Rows() - 1 : row;
    }
    EnqSlNoRow();
    if (flxEnquiry->Row() == target) {
        enterCell();
    } else {
        flxEnquiry->setRow(target);
    }
}

void frmProductEnquiry::EnqSlNoRow() {
    for (int r = 1; r < flxEnquiry->Rows(); ++r) flxEnquiry->setTextMatrix(r, 0, QString::number(r));
}

void frmProductEnquiry::EnqClearGrid() {
    for (int r = 1; r < flxEnquiry->Rows(); ++r)
        for (int c = 0; c < 3; ++c) flxEnquiry->setTextMatrix(r, c, QString());
    txtProduct->hide();
    TxtRemarks->hide();
    flxEnquiry->setRows(1);
    flxEnquiry->setRows(2);
    if (flxEnquiry->Row() != 1) flxEnquiry->setRow(1);  // off the heading row
    flxEnquiry->setTextMatrix(1, 0, QStringLiteral("1"));
    TxtRemarks->clear();
    txtProduct->hide();
    TxtRemarks->hide();
}

void frmProductEnquiry::cmdSaveClick() {
    if (!buttonAllowed(this, QLatin1Char('S'))) return;
    leaveCell();
    QList<ProductEnquiryRegister::Entry> entries;
    for (int r = 1; r < flxEnquiry->Rows(); ++r)
        entries << ProductEnquiryRegister::Entry{flxEnquiry->TextMatrix(r, 1), flxEnquiry->TextMatrix(r, 2)};
    const ProductEnquiryRegister::SaveResult result = ProductEnquiryRegister::save(gConn, entries);
    Screen::setMousePointer(Screen::vbDefault);
    for (int i = 0; i < result.refused.size(); ++i)
        MsgBox::show(QStringLiteral("The product already exists"), MsgBox::OkOnly, fnAppTitle());
    if (!result.ok) {
        // The typed rows stay, so that they can be saved again.
        MsgBox::show(QStringLiteral("cannot save"), MsgBox::OkOnly, fnAppTitle());
        return;
    }
    EnqClearGrid();
}

void frmProductEnquiry::cmdDeleteClick() {
    if (!buttonAllowed(this, QLatin1Char('D'))) return;
    if (MsgBox::show(QStringLiteral("Do you want to Delete the Product"),
                     MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, windowTitle()) != MsgBox::Yes)
        return;
    leaveCell();
    QStringList names;
    for (int r = 1; r < flxEnquiry->Rows(); ++r) names << flxEnquiry->TextMatrix(r, 1);
    const ProductEnquiryRegister::DeleteResult result = ProductEnquiryRegister::remove(gConn, names);
    if (!result.ok) {
        MsgBox::show(QStringLiteral("cannot delete"), MsgBox::OkOnly, fnAppTitle());
        return;
    }
    EnqClearGrid();
}

void frmProductEnquiry::cmdPrintClick() {
    if (!buttonAllowed(this, QLatin1Char('P'))) return;
    CmdSave->setEnabled(false);
    txtProduct->hide();
    flxEnquiry->setRows(1);
    QList<ProductEnquiryRegister::Entry> entries;
    try {
        entries = ProductEnquiryRegister::readAll(gConn);
    } catch (const std::exception& e) {
        MsgBox::show(QStringLiteral("The register could not be read: ") + errorText(e), MsgBox::Information,
                     fnAppTitle());
        return;
    }
    flxEnquiry->setRows(int(entries.size()) + 1);
    for (int i = 0; i < entries.size(); ++i) {
        flxEnquiry->setTextMatrix(i + 1, 0, QString::number(i + 1));
        flxEnquiry->setTextMatrix(i + 1, 1, entries[i].name);
        flxEnquiry->setTextMatrix(i + 1, 2, entries[i].remarks);
    }
    if (MsgBox::show(QStringLiteral("Do you want to Print "), MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2,
                     windowTitle()) != MsgBox::Yes)
        return;
    CmdPrint->setEnabled(false);
    EnqPrintList();
}

void frmProductEnquiry::EnqPrintList() {
    if (flxEnquiry->Rows() <= 1) return;
    QList<QStringList> rows;
    for (int r = 1; r < flxEnquiry->Rows(); ++r)
        rows << QStringList{flxEnquiry->TextMatrix(r, 0), flxEnquiry->TextMatrix(r, 1), flxEnquiry->TextMatrix(r, 2)};
    const RawPrint::Outcome sent = PrintPreview::printText(EnquiryPage::page(QStringLiteral("Remarks"), rows),
                                                           gPrinterPort, windowTitle(), {}, this);
    Screen::setMousePointer(Screen::vbDefault);
    if (!sent.ok) MsgBox::show(sent.message, MsgBox::Information, fnAppTitle());
}
