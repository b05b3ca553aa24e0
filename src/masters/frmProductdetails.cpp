#include "masters/frmProductdetails.h"

#include "core/books/CodeCounters.h"
#include "core/db/ErrorText.h"
#include "core/hooks/LookupList.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/ListFilling.h"
#include "core/ui/WindowSetup.h"
#include "masters/ProductDetailsStore.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/ProductName.h"
#include "platform/Screen.h"
#include "platform/Twips.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kGroups = QStringLiteral("Select GpCode,GpName From ProductGroup order by GpName");
const QString kManufacturers = QStringLiteral("select ManfCode,ManfName from Manufacturer order by ManfName");

QPushButton* button(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    return b;
}

QString codeOf(const BCombo* b) { return b->ListIndex() >= 0 ? b->ItemText(b->ListIndex()) : QString(); }

// The apostrophe is dropped from the boxes; Enter moves on.
void filterKey(int& ascii) {
    if (ascii == '\'') ascii = 0;
    else if (ascii == 13) {
        sbSendTab();
        ascii = 0;
    }
}

}  // namespace

frmProductdetails::frmProductdetails(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmProductdetails"));
    setWindowTitle(ProductDetails::kCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    RightsHook::actUnder(this, kMenuId);

    auto* Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(Frame1);
    txtPCode = new QLineEdit(Frame1);
    txtPCode->setObjectName(QStringLiteral("txtPCode"));
    txtPCode->setMaxLength(15);
    txtPCode->setFont(QFont(QStringLiteral("Arial"), 9));
    txtPCode->setToolTip(QStringLiteral("Enter product code"));
    TxtPName = new QLineEdit(Frame1);
    TxtPName->setObjectName(QStringLiteral("TxtPName"));
    TxtPName->setMaxLength(30);
    TxtPName->setToolTip(QStringLiteral("Enter product name"));
    bcGroup = new BCombo(Frame1);
    bcGroup->setObjectName(QStringLiteral("bcGroup"));
    bcGroup->setToolTip(QStringLiteral("select product group"));
    bcManufacturer = new BCombo(Frame1);
    bcManufacturer->setObjectName(QStringLiteral("bcManufacturer"));
    bcManufacturer->setToolTip(QStringLiteral("Select manufacturer"));
    lblMfr = new QLabel(QStringLiteral("*Product Manufacturer"), Frame1);
    lblMfr->setObjectName(QStringLiteral("lblMfr"));
    const auto label = [Frame1](const char* name, const char* caption) {
        auto* l = new QLabel(QString::fromLatin1(caption), Frame1);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    grid->addWidget(label("Label1", "*Product Code"), 0, 0);
    grid->addWidget(txtPCode, 0, 1);
    grid->addWidget(label("Label2", "*Product Name"), 1, 0);
    grid->addWidget(TxtPName, 1, 1);
    grid->addWidget(label("Label3", "*Product Group"), 2, 0);
    grid->addWidget(bcGroup, 2, 1);
    grid->addWidget(lblMfr, 3, 0);
    grid->addWidget(bcManufacturer, 3, 1);

    auto* middle = new QHBoxLayout;
    auto* Label5 = new QLabel(QStringLiteral("*--Mandatory Fields"), this);
    Label5->setObjectName(QStringLiteral("Label5"));
    cmdNewMfr = button(this, "cmdNewMfr", "&New Mfr", "Click to add new manufacturer (Alt+N)");
    middle->addWidget(Label5);
    middle->addStretch();
    middle->addWidget(cmdNewMfr);

    auto* Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    auto* bar = new QHBoxLayout(Frame3);
    CmdSave = button(Frame3, "CmdSave", "&Save", "Save data (Alt+S)");
    CmdClear = button(Frame3, "CmdClear", "&Clear", "Clear data ( Alt+C)");
    cmdCancel = button(Frame3, "cmdCancel", "C&lose", "Close the form (Alt+L)");
    for (QPushButton* b : {CmdSave, CmdClear, cmdCancel}) bar->addWidget(b);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(Frame1);
    outer->addLayout(middle);
    outer->addWidget(Frame3);

    setTabOrder(txtPCode, TxtPName);
    setTabOrder(TxtPName, bcGroup);
    setTabOrder(bcGroup, bcManufacturer);
    setTabOrder(bcManufacturer, CmdSave);
    setTabOrder(CmdSave, CmdClear);
    setTabOrder(CmdClear, cmdCancel);
    setTabOrder(cmdCancel, cmdNewMfr);

    connect(CmdSave, &QPushButton::clicked, this, &frmProductdetails::CmdSave_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmProductdetails::CmdClear_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdNewMfr, &QPushButton::clicked, this, &frmProductdetails::cmdNewMfr_Click);
    connect(ControlEvents::of(txtPCode), &ControlEvents::Validate, this, [this](bool&) { txtPCode_Validate(); });
    connect(ControlEvents::of(txtPCode), &ControlEvents::KeyPress, this, [](int& a) { filterKey(a); });
    connect(ControlEvents::of(TxtPName), &ControlEvents::KeyPress, this, [](int& a) { filterKey(a); });
    connect(ControlEvents::of(TxtPName), &ControlEvents::GotFocus, this, [this] { TxtPName->selectAll(); });
    KeyPreview::install(this, [this](int& code, int shift) { onKey(code, shift); });

    // Against the right edge of the screen, 500 twips above its bottom.
    Twips::Move(this, Screen::Width() - 5865, Screen::Height() - 3870 - 500, 5865, 3870);
    sbCentreForm(this);
    sbFillList(gConn, bcGroup, kGroups);
    if (gBlnManufacturer) {
        sbFillList(gConn, bcManufacturer, kManufacturers);
    } else {
        for (QWidget* w : {static_cast<QWidget*>(cmdNewMfr), static_cast<QWidget*>(bcManufacturer),
                           static_cast<QWidget*>(lblMfr)})
            w->hide();
    }
    giveNextCode();
}

void frmProductdetails::onKey(int& code, int shift) {
    QWidget* focus = focusWidget();
    const bool inPicker = focus && (focus == bcGroup || bcGroup->isAncestorOf(focus) || focus == bcManufacturer ||
                                    bcManufacturer->isAncestorOf(focus));
    // Enter on the three buttons moves on as Tab does; it presses none of them.
    const bool onButton = focus && (focus == CmdSave || focus == CmdClear || focus == cmdCancel);
    if (code == KeyCodes::vbKeyReturn && (inPicker || onButton)) {
        sbSendTab();
        code = 0;
        return;
    }
    sbKeyNavigate(code, this, shift);
}

void frmProductdetails::giveNextCode() {
    try {
        GiveNextPCode(gConn, this);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
    }
}

void frmProductdetails::sbResetFields(bool enable) {
    txtPCode->clear();
    TxtPName->clear();
    bcGroup->setListIndex(-1);
    bcManufacturer->setListIndex(-1);
    for (QWidget* w : {static_cast<QWidget*>(txtPCode), static_cast<QWidget*>(TxtPName),
                       static_cast<QWidget*>(bcGroup), static_cast<QWidget*>(bcManufacturer)})
        w->setEnabled(enable);
    if (!blnEditProduct) giveNextCode();
}

void frmProductdetails::txtPCode_Validate() {
    txtPCode->setText(txtPCode->text().trimmed());
    try {
        const auto stored = ProductDetails::find(gConn, txtPCode->text());
        if (!stored) {
            blnEditProduct = false;
            return;
        }
        TxtPName->setText(stored->name);
        TxtPName->setProperty("Tag", stored->shelf);
        txtPCode->setProperty("Tag", stored->generic);
        bcGroup->setListIndex(bcGroup->ItemTextIndex(stored->group));
        bcManufacturer->setListIndex(-1);
        if (!stored->manufacturer.isEmpty())
            bcManufacturer->setListIndex(bcManufacturer->ItemTextIndex(stored->manufacturer));
        CmdSave->setEnabled(true);
        blnEditProduct = true;
        txtPCode->setEnabled(false);
        for (QWidget* w : {static_cast<QWidget*>(TxtPName), static_cast<QWidget*>(bcGroup),
                           static_cast<QWidget*>(bcManufacturer)})
            w->setEnabled(true);
        TxtPName->setFocus();
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Critical, QStringLiteral("Can't Read"), this);
    }
}

void frmProductdetails::CmdSave_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), windowTitle())) return;
    const bool isNew = !blnEditProduct;
    ProductDetailsEntry entry{txtPCode->text(), TxtPName->text(), codeOf(bcGroup), codeOf(bcManufacturer)};
    const ProductDetailsResult r =
        ProductDetails::save(gConn, entry, blnEditProduct, gBlnManufacturer, gAutoPCode && isNew);
    if (!r.outcome.show(this)) {
        QWidget* focus = nullptr;
        switch (r.focus) {
        case ProductDetailsResult::Code: focus = txtPCode; break;
        case ProductDetailsResult::Name: focus = TxtPName; break;
        case ProductDetailsResult::Group: focus = bcGroup; break;
        case ProductDetailsResult::Manufacturer: focus = bcManufacturer; break;
        case ProductDetailsResult::None: break;
        }
        if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus();
        return;
    }
    try {
        sbRefreshProductList(gConn, {r.savedCode}, isNew);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
    }
    sbResetFields(true);
}

void frmProductdetails::CmdClear_Click() {
    blnEditProduct = false;
    sbResetFields(true);
    if (txtPCode->isEnabled()) txtPCode->setFocus();
    giveNextCode();
}

void frmProductdetails::fillManufacturers() { sbFillList(gConn, bcManufacturer, kManufacturers); }

void frmProductdetails::cmdNewMfr_Click() {
    if (QWidget* w = WindowRegistry::window(QStringLiteral("frmNewMfr"))) {
        RightsHook::actUnderOpener(w, this);
        Forms::showModal(w);
    }
    // The list read again, none of it chosen: the user picks the new manufacturer.
    fillManufacturers();
    bcManufacturer->setListIndex(-1);
    bcManufacturer->setFocus();
}
