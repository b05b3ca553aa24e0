#include "printing/frmBarcodeDesigner.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/FlexGrid.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/LabelPrint.h"
#include "printing/LabelSheet.h"
#include "printing/LayoutSlots.h"
#include "printing/NearestItem.h"
#include "printing/PrintingWindows.h"

#include <QAction>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QHash>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace {

const QString kUntitled = QStringLiteral("Barcode Designer - Untitled");
const QString kCaptionStart = QStringLiteral("Barcode Designer - ");
const char* const kListEntries[] = {"Material Receipt", "Opening Stock", "Purchase Invoice", "Sales Invoice", "POS"};
const QString kBarcodeSample = QStringLiteral("95483");
constexpr QRgb kFieldColour = 0xFFFF80;  // light yellow

// The Bind Field menu: text and key; tool 1 places a text, tool 4 the bar code.
struct Tool {
    const char* text;
    const char* key;
};
const Tool kTools[] = {{"Label", "Label"},           {"Sl. No.", "Sl.No"},        {"Product Code", "P.Code"},
                       {"Bar Code", "*****"},        {"Product Name", "Product"}, {"Batch Code", "Batch"},
                       {"PurchaseRate", "PRate"},    {"SalesRate", "SRate"},      {"DisplayRate", "DRate"},
                       {"MRP", "MRP"},               {"Manufacturer", "Manufact"}, {"Generic Name", "Generic"}};

FrmDesigner::FileChooser& chooser() {
    static FrmDesigner::FileChooser c = [](QWidget* parent, const QString& filter, const QString& folder, bool save) {
        // "Text|pattern|Text|pattern" to the dialog's "Text (pattern);;..." form.
        const QStringList parts = filter.split(QLatin1Char('|'));
        QStringList filters;
        for (int i = 0; i + 1 < parts.size(); i += 2) filters << parts[i].trimmed();
        const QString f = filters.join(QStringLiteral(";;"));
        return save ? QFileDialog::getSaveFileName(parent, QString(), folder, f, nullptr, QFileDialog::DontConfirmOverwrite)
                    : QFileDialog::getOpenFileName(parent, QString(), folder, f);
    };
    return c;
}

int info(const QString& text, QWidget* parent, int buttons = MsgBox::OkOnly) {
    return MsgBox::show(text, buttons | MsgBox::Information, kProductName, parent);
}

QString lengthFormatText(double v, bool size, int decimals) {
    return LabelSheet::formatLength(v, size ? LabelSheet::Box::Size : LabelSheet::Box::Margin, decimals);
}

}  // namespace

void LabelFieldView::place(const QPointF& twips) {
    at = twips;
    Twips::Move(this, twips.x(), twips.y());
}

void LabelFieldView::paintEvent(QPaintEvent* e) {
    if (!isBarcode()) {
        QLabel::paintEvent(e);
        return;
    }
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    p.scale(1.0 / Twips::kPerPixel, 1.0 / Twips::kPerPixel);
    LabelPrint::drawBarcode(p, QPointF(0, 0), kBarcodeSample, fontSize);
    if (frameShape() != QFrame::NoFrame) {
        p.resetTransform();
        p.setPen(Qt::black);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

FrmDesigner::FileChooser frmBarcodeDesigner::setFileChooser(FrmDesigner::FileChooser c) {
    FrmDesigner::FileChooser previous = chooser();
    chooser() = std::move(c);
    return previous;
}

frmBarcodeDesigner::SheetBoxes frmBarcodeDesigner::buildSheet(QWidget* panel, int index) {
    SheetBoxes s{};
    auto* grid = new QGridLayout;
    auto named = [&](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    s.lblWidth = static_cast<QLabel*>(named(new QLabel(QStringLiteral("&Width                  Inches"), panel), "lblWidth"));
    s.lblHeight = static_cast<QLabel*>(named(new QLabel(QStringLiteral("&Height                 Inches"), panel), "lblHeight"));
    s.maskWidth = static_cast<QLineEdit*>(named(new QLineEdit(panel), "maskWidth"));
    s.maskHeight = static_cast<QLineEdit*>(named(new QLineEdit(panel), "maskHeight"));
    s.maskWidth->setToolTip(QStringLiteral("Enter width of label"));
    s.maskHeight->setToolTip(QStringLiteral("Enter height of label"));
    s.txtAcross = static_cast<QLineEdit*>(named(new QLineEdit(QStringLiteral("4"), panel), "txtAcross"));
    s.txtDown = static_cast<QLineEdit*>(named(new QLineEdit(QStringLiteral("12"), panel), "txtDown"));
    s.txtAcross->setToolTip(QStringLiteral("Enter No. of labels across page"));
    s.txtDown->setToolTip(QStringLiteral("Enter No. of labels down page"));
    s.OptInches = static_cast<QRadioButton*>(named(new QRadioButton(QStringLiteral("&Inches"), panel), "OptInches"));
    s.OptCentimeter = static_cast<QRadioButton*>(named(new QRadioButton(QStringLiteral("&Centimeter"), panel), "OptCentimeter"));
    s.OptInches->setToolTip(QStringLiteral("Select for measurements in inches"));
    s.OptCentimeter->setToolTip(QStringLiteral("Select for measurements in Centimeter"));
    auto* group = new QButtonGroup(panel);
    group->addButton(s.OptInches);
    group->addButton(s.OptCentimeter);
    s.OptInches->setChecked(true);
    s.lblWidth->setBuddy(s.maskWidth);
    s.lblHeight->setBuddy(s.maskHeight);
    auto* across = new QLabel(QStringLiteral("&Across Page"), panel);
    across->setObjectName(QStringLiteral("lblAcross"));
    across->setBuddy(s.txtAcross);
    auto* down = new QLabel(QStringLiteral("&Down Page"), panel);
    down->setObjectName(QStringLiteral("lblDown"));
    down->setBuddy(s.txtDown);
    grid->addWidget(s.lblWidth, 0, 0);
    grid->addWidget(s.maskWidth, 0, 1);
    grid->addWidget(s.lblHeight, 1, 0);
    grid->addWidget(s.maskHeight, 1, 1);
    grid->addWidget(across, 2, 0);
    grid->addWidget(s.txtAcross, 2, 1);
    grid->addWidget(down, 3, 0);
    grid->addWidget(s.txtDown, 3, 1);
    grid->addWidget(s.OptInches, 4, 0);
    grid->addWidget(s.OptCentimeter, 4, 1);
    static_cast<QBoxLayout*>(panel->layout())->addLayout(grid);

    for (QLineEdit* box : {s.maskWidth, s.maskHeight, s.txtAcross, s.txtDown}) box->installEventFilter(this);
    for (QLineEdit* box : {s.maskWidth, s.maskHeight}) {
        connect(box, &QLineEdit::editingFinished, this, [this, box, index] {
            const QString kept =
                LabelSheet::leaveLength(box->text(), LabelSheet::Box::Size, sheet_[index].OptInches->isChecked(), intDecimals);
            if (kept != box->text()) box->setText(kept);
        });
        connect(box, &QLineEdit::textChanged, this, [this, index] {
            if (index == 1) {
                sbShowSheet();
                if (!converting_) markChanged();
            }
        });
    }
    for (QLineEdit* box : {s.txtAcross, s.txtDown})
        connect(box, &QLineEdit::textEdited, this, [this, index] {
            if (index == 1) markChanged();
        });
    connect(s.OptCentimeter, &QRadioButton::toggled, this, [this, index](bool on) { unitSwitch(index, on); });
    return s;
}

frmBarcodeDesigner::frmBarcodeDesigner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBarcodeDesigner"));
    setWindowTitle(kUntitled);
    auto* outer = new QHBoxLayout(this);

    // The start panel.
    fraDialog = new QFrame(this);
    fraDialog->setObjectName(QStringLiteral("fraDialog"));
    auto* start = new QVBoxLayout(fraDialog);
    lblBar = new QLabel(fraDialog);
    lblBar->setObjectName(QStringLiteral("lblBar"));
    lblBar->setStyleSheet(QStringLiteral("background: #000080; color: white; font: bold;"));
    start->addWidget(lblBar);
    LstItems = new QListWidget(fraDialog);
    LstItems->setObjectName(QStringLiteral("LstItems"));
    LstItems->setToolTip(QStringLiteral("Select an item to set Barcode label format"));
    start->addWidget(LstItems);
    lblPath = new QLabel(fraDialog);
    lblPath->setObjectName(QStringLiteral("lblPath"));
    start->addWidget(lblPath);
    sheet_[0] = buildSheet(fraDialog, 0);
    auto* buttons = new QHBoxLayout;
    auto button = [&](QPushButton*& b, const char* name, const char* text, const char* tip) {
        b = new QPushButton(QString::fromLatin1(text), fraDialog);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        buttons->addWidget(b);
    };
    button(CmdOK, "CmdOK", "&New", "Click to create a new Barcode Label");
    button(CmdOpen, "CmdOpen", "&Open", "Click to open a Barcode Label");
    button(CmdSetFormat, "CmdSetFormat", "&Set Format", "Click to set default Barcode Label format");
    button(CmdCancel, "CmdCancel", "E&xit", "Click to exit Barcode Label Designer");
    start->addLayout(buttons);
    outer->addWidget(fraDialog);

    // The design panel.
    fraMain = new QFrame(this);
    fraMain->setObjectName(QStringLiteral("fraMain"));
    auto* main = new QVBoxLayout(fraMain);
    Toolbar = new QToolBar(fraMain);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    main->addWidget(Toolbar);
    auto* top = new QHBoxLayout;
    bcPrinter = new QComboBox(fraMain);
    bcPrinter->setObjectName(QStringLiteral("bcPrinter"));
    bcPrinter->setEditable(true);
    bcPrinter->setToolTip(QStringLiteral("Select Printer for Print labels"));
    top->addWidget(bcPrinter);
    OptProdWise = new QRadioButton(QStringLiteral("&Product Code wise"), fraMain);
    OptProdWise->setObjectName(QStringLiteral("OptProdWise"));
    OptInternal = new QRadioButton(QStringLiteral("&Internal Barcode"), fraMain);
    OptInternal->setObjectName(QStringLiteral("OptInternal"));
    OptProdWise->setChecked(true);
    top->addWidget(OptProdWise);
    top->addWidget(OptInternal);
    txtFontSize = new QSpinBox(fraMain);
    txtFontSize->setObjectName(QStringLiteral("txtFontSize"));
    txtFontSize->setRange(5, 50);
    txtFontSize->setValue(10);
    txtFontSize->setToolTip(QStringLiteral("Font Size"));
    top->addWidget(txtFontSize);
    lblItem = new QLabel(fraMain);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    top->addWidget(lblItem);
    main->addLayout(top);
    sheet_[1] = buildSheet(fraMain, 1);

    fraArea = new QWidget(fraMain);
    fraArea->setObjectName(QStringLiteral("fraArea"));
    fraArea->setMinimumSize(Twips::toPixels(5700), Twips::toPixels(5000));
    main->addWidget(fraArea);
    auto margin = [&](QLineEdit*& box, const char* name, const char* tip) {
        box = new QLineEdit(fraArea);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(QString::fromLatin1(tip));
        box->setFixedWidth(Twips::toPixels(600));
        box->installEventFilter(this);
        connect(box, &QLineEdit::editingFinished, this, [this, box] {
            const QString kept = LabelSheet::leaveLength(box->text(), LabelSheet::Box::Margin,
                                                         sheet_[1].OptInches->isChecked(), intDecimals);
            if (kept != box->text()) box->setText(kept);
        });
        connect(box, &QLineEdit::textChanged, this, [this] {
            sbShowSheet();
            if (!converting_) markChanged();
        });
    };
    margin(maskTop, "maskTop", "Enter value for top margine of page");
    margin(maskLeft, "maskLeft", "Enter value for left margine of page");
    margin(maskRight, "maskRight", "Enter value for horizontal gap between labels");
    margin(maskBottom, "maskBottom", "Enter value for vertical gap between labels");
    picArea = new QWidget(fraArea);
    picArea->setObjectName(QStringLiteral("picArea"));
    picArea->setAutoFillBackground(true);
    QPalette pal = picArea->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picArea->setPalette(pal);
    picArea->setFocusPolicy(Qt::StrongFocus);
    picArea->installEventFilter(this);
    outer->addWidget(fraMain);

    // Toolbar: New, Open, Save (with Save As), Remove Last, Delete, Bind Field, Close.
    auto act = [&](const char* name, const char* text, const char* tip) {
        QAction* a = Toolbar->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromLatin1(tip));
        return a;
    };
    connect(act("New", "New", "New"), &QAction::triggered, this, [this] {
        if (askSaveChanges()) {
            for (int i = int(lblField.size()); i >= 1; --i) {
                intCurField = i;
                sbDeleteField();
            }
            setWindowTitle(kUntitled);
            blnChanged = false;
        }
    });
    connect(act("Open", "Open", "Open"), &QAction::triggered, this, &frmBarcodeDesigner::sbOpenLabelFormat);
    connect(act("Save", "Save", "Save"), &QAction::triggered, this, &frmBarcodeDesigner::sbSaveLabelFormat);
    connect(act("SaveAs", "Save As", "Save As"), &QAction::triggered, this, &frmBarcodeDesigner::saveAs);
    Toolbar->addSeparator();
    connect(act("RemoveLast", "Remove Last", "Remove last label from section"), &QAction::triggered, this, [this] {
        if (lblField.isEmpty()) return;
        intCurField = int(lblField.size());
        sbDeleteField();
    });
    connect(act("Delete", "Delete", "Delete selected item"), &QAction::triggered, this, &frmBarcodeDesigner::sbDeleteField);
    Toolbar->addSeparator();
    auto* bind = new QMenu(this);
    bind->setObjectName(QStringLiteral("mnuBindField"));
    for (int t = 1; t <= 12; ++t) {
        QAction* a = bind->addAction(QString::fromLatin1(kTools[t - 1].text));
        a->setObjectName(QStringLiteral("tool%1").arg(t));
        connect(a, &QAction::triggered, this, [this, t] { setProperty("intTool", t); });
    }
    QAction* bindAction = act("BindField", "Bind Field", "Bind field");
    bindAction->setMenu(bind);
    connect(bindAction, &QAction::triggered, this, [this] { setProperty("intTool", 1); });
    Toolbar->addSeparator();
    connect(act("Close", "Close", "Close"), &QAction::triggered, this, &QWidget::close);

    connect(txtFontSize, &QSpinBox::valueChanged, this, [this](int size) {
        if (intCurField < 1 || intCurField > lblField.size()) return;
        LabelFieldView* f = lblField[intCurField - 1];
        if (f->fontSize == size) return;
        f->fontSize = size;
        QFont font = f->font();
        font.setPixelSize(std::max(1, Twips::toPixels(size * 20)));
        f->setFont(font);
        f->adjustSize();
        markChanged();
    });
    connect(CmdOK, &QPushButton::clicked, this, &frmBarcodeDesigner::CmdOK_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &frmBarcodeDesigner::CmdOpen_Click);
    connect(CmdSetFormat, &QPushButton::clicked, this, &frmBarcodeDesigner::CmdSetFormat_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &QWidget::close);
    connect(LstItems, &QListWidget::itemClicked, this, &frmBarcodeDesigner::LstItems_Click);
    connect(LstItems, &QListWidget::currentRowChanged, this, &frmBarcodeDesigner::LstItems_Click);
    setDesignEnabled(false);
}

void frmBarcodeDesigner::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    intDecimals = std::clamp(int(gDecimalPlaces), 1, 3);
    converting_ = true;
    for (SheetBoxes& s : sheet_) {
        writeLength(s.maskWidth, 3, true);
        writeLength(s.maskHeight, 2, true);
    }
    for (QLineEdit* m : {maskTop, maskLeft, maskRight, maskBottom}) writeLength(m, 0.1, false);
    converting_ = false;
    for (const char* e : kListEntries) LstItems->addItem(QString::fromLatin1(e));
    refreshFormats();
    bcPrinter->clear();
    if (LabelPrint::printer().names) bcPrinter->addItems(LabelPrint::printer().names());
    bcPrinter->setCurrentIndex(bcPrinter->count() > 0 ? 0 : -1);
    sbShowSheet();
    LstItems->setCurrentRow(0);
    LstItems_Click();
    blnChanged = false;
}

void frmBarcodeDesigner::refreshFormats() {
    strLayoutFiles = QStringList(5, QString());
    try {
        for (int slot = LayoutSlots::kLabelFirst; slot <= LayoutSlots::kLabelLast; ++slot) {
            const std::optional<QString> v = LayoutSlots::storedFormat(gConn, slot);
            if (v && !v->trimmed().isEmpty())
                strLayoutFiles[slot - LayoutSlots::kLabelFirst] = QStringLiteral("Layout: ") + LayoutSlots::resolvePath(*v);
        }
    } catch (const std::exception& e) {
        info(errorText(e), this);
    }
}

int frmBarcodeDesigner::selectedSlot() const {
    const int row = LstItems->currentRow();
    return row < 0 ? 0 : LayoutSlots::kLabelFirst + row;
}

void frmBarcodeDesigner::LstItems_Click() {
    const int row = LstItems->currentRow();
    if (row < 0) return;
    lblBar->setText(QStringLiteral("    ") + LstItems->item(row)->text());
    const QString path = row < strLayoutFiles.size() ? strLayoutFiles[row] : QString();
    lblPath->setText(path);
    lblPath->setToolTip(path);
}

void frmBarcodeDesigner::writeLength(QLineEdit* box, double value, bool size) {
    box->setText(lengthFormatText(value, size, intDecimals));
}

void frmBarcodeDesigner::setDesignEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Toolbar, OptProdWise, OptInternal, bcPrinter, txtFontSize, maskTop,
                                                      maskLeft, maskRight, maskBottom, picArea, sheet_[1].txtAcross,
                                                      sheet_[1].txtDown, sheet_[1].maskWidth, sheet_[1].maskHeight,
                                                      sheet_[1].OptInches, sheet_[1].OptCentimeter})
        w->setEnabled(on);
}

void frmBarcodeDesigner::unitSwitch(int index, bool centimetres) {
    if (converting_) return;
    converting_ = true;
    const QString word = centimetres ? QStringLiteral("cm") : QStringLiteral("Inches");
    SheetBoxes& s = sheet_[index];
    s.lblWidth->setText(QStringLiteral("&Width                  ") + word);
    s.lblHeight->setText(QStringLiteral("&Height                 ") + word);
    auto convert = [&](QLineEdit* box, LabelSheet::Box kind) {
        box->setText(LabelSheet::convertLength(box->text(), centimetres, kind, intDecimals));
    };
    convert(s.maskWidth, LabelSheet::Box::Size);
    convert(s.maskHeight, LabelSheet::Box::Size);
    if (index == 1) {
        for (QLineEdit* m : {maskTop, maskLeft, maskRight, maskBottom}) convert(m, LabelSheet::Box::Margin);
        markChanged();
    }
    converting_ = false;
    sbShowSheet();
}

void frmBarcodeDesigner::sbShowSheet() {
    if (converting_ || !picArea) return;
    const SheetBoxes& s = sheet_[1];
    const LabelSheet::Placement p =
        LabelSheet::place(Val(maskLeft->text()), Val(maskTop->text()), Val(maskRight->text()), Val(maskBottom->text()),
                          Val(s.maskWidth->text()), Val(s.maskHeight->text()), s.OptInches->isChecked());
    Twips::Move(picArea, p.label.left(), p.label.top(), p.label.width(), p.label.height());
    fraArea->setMinimumSize(Twips::toPixels(std::max(5700.0, p.area.width())),
                            Twips::toPixels(std::max(5000.0, p.area.height())));
    Twips::Move(maskRight, p.gapEndX + 30, Twips::Height(maskRight) + p.label.height() / 2);
    Twips::Move(maskBottom, Twips::Width(maskBottom) + p.label.width() / 2, p.gapEndY + 30);
    Twips::Move(maskLeft, 0, Twips::Height(maskLeft) + p.label.height() / 2);
    Twips::Move(maskTop, Twips::Width(maskTop) + p.label.width() / 2, 0);
    fraArea->update();
}

void frmBarcodeDesigner::CmdOK_Click() {
    const SheetBoxes& s = sheet_[0];
    const std::optional<LabelSheet::Refusal> r = LabelSheet::newRefusal(
        Val(s.txtAcross->text()), Val(s.txtDown->text()), Val(s.maskWidth->text()), Val(s.maskHeight->text()));
    if (r) {
        info(r->message, this);
        QLineEdit* box = std::array<QLineEdit*, 4>{s.txtAcross, s.txtDown, s.maskWidth, s.maskHeight}[size_t(r->box)];
        box->selectAll();
        box->setFocus();
        return;
    }
    SheetBoxes& d = sheet_[1];
    converting_ = true;
    d.txtAcross->setText(s.txtAcross->text());
    d.txtDown->setText(s.txtDown->text());
    writeLength(d.maskWidth, Val(s.maskWidth->text()), true);
    writeLength(d.maskHeight, Val(s.maskHeight->text()), true);
    d.OptCentimeter->setChecked(s.OptCentimeter->isChecked());
    d.OptInches->setChecked(s.OptInches->isChecked());
    d.lblWidth->setText(s.lblWidth->text());
    d.lblHeight->setText(s.lblHeight->text());
    converting_ = false;
    setDesignEnabled(true);
    lblItem->setText(LstItems->currentItem() ? LstItems->currentItem()->text() : QString());
    sbShowSheet();
    fraDialog->hide();
}

void frmBarcodeDesigner::CmdOpen_Click() {
    sbOpenLabelFormat();
    if (blnOpened) CmdOK_Click();
}

void frmBarcodeDesigner::CmdSetFormat_Click() {
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('S'))) {
        info(RightsHook::kNoRightMessage, this);
        return;
    }
    const int slot = selectedSlot();
    if (!slot) return;
    const QString path = chooser()(this, LayoutSlots::kLabelFilter, LayoutSlots::layoutsFolder(), true);
    if (path.isEmpty()) return;
    const QString full = QFileInfo(path).absoluteFilePath();
    try {
        const std::optional<QString> v = LayoutSlots::storedFormat(gConn, slot);
        const QString current = v ? LayoutSlots::resolvePath(*v) : QString();
        if (!current.isEmpty() && current != full &&
            info(QStringLiteral("You Already Specified a Format, So You want to Set this as New Format ? "), this,
                 MsgBox::YesNo) != MsgBox::Yes)
            return;
    } catch (const std::exception& e) {
        info(errorText(e), this);
        return;
    }
    if (!LayoutSlots::registerFormat(gConn, slot, LayoutSlots::storedPath(full)).show(this)) return;
    strLayoutFiles[slot - LayoutSlots::kLabelFirst] = QStringLiteral("Layout: ") + full;
    LstItems_Click();
}

LabelFormat::Format frmBarcodeDesigner::design() const {
    LabelFormat::Format f;
    f.version = LabelFormat::currentVersion();
    f.printer = bcPrinter->currentText().trimmed();
    const SheetBoxes& s = sheet_[1];
    f.across = int(Val(s.txtAcross->text()));
    f.down = int(Val(s.txtDown->text()));
    f.unit = s.OptCentimeter->isChecked() ? 2 : 1;
    f.width = float(Val(s.maskWidth->text()));
    f.height = float(Val(s.maskHeight->text()));
    f.leftMargin = float(Val(maskLeft->text()));
    f.topMargin = float(Val(maskTop->text()));
    f.horizontalGap = float(Val(maskRight->text()));
    f.verticalGap = float(Val(maskBottom->text()));
    for (const LabelFieldView* v : lblField) {
        LabelFormat::Item item;
        if (v->isBarcode())
            item.name = OptProdWise->isChecked() ? LabelFormat::kProductBarcode : LabelFormat::kBatchBarcode;
        else if (v->isField())
            item.name = LabelFormat::kFieldPrefix + v->text().left(8);
        else
            item.name = v->text();
        item.left = float(v->at.x());
        item.top = float(v->at.y());
        item.fontSize = v->fontSize;
        f.items << item;
    }
    return f;
}

void frmBarcodeDesigner::sbSaveLabelFormat() {
    blnSaved = false;
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('S'))) {
        info(RightsHook::kNoRightMessage, this);
        return;
    }
    const SheetBoxes& s = sheet_[1];
    const double across = Val(s.txtAcross->text()), down = Val(s.txtDown->text());
    if (across > 10 || across < 1) {
        info(QStringLiteral("The maximum number of labels permitted across a page is only 10"), this);
        s.txtAcross->selectAll();
        s.txtAcross->setFocus();
        return;
    }
    if (down > 25 || down < 1) {
        info(QStringLiteral("The maximum number of labels permitted down by page is only 25"), this);
        s.txtDown->selectAll();
        s.txtDown->setFocus();
        return;
    }
    if (bcPrinter->currentIndex() < 0) {
        info(QStringLiteral("You must Specify Printer Path for Labels"), this);
        bcPrinter->setFocus();
        return;
    }
    QString path;
    bool isNew = false, makeDefault = false;
    if (windowTitle().contains(QLatin1String("Untitled"))) {
        path = chooser()(this, LayoutSlots::kLabelFilter, LayoutSlots::layoutsFolder(), true);
        if (path.isEmpty()) return;
        path = QFileInfo(path).absoluteFilePath();
        isNew = !QFileInfo::exists(path);
        if (!isNew && info(QStringLiteral("File already exists You want to Overwrite !!!"), this, MsgBox::YesNo) != MsgBox::Yes)
            return;
        makeDefault = info(QStringLiteral("Do you like to set this format as default!"), this, MsgBox::YesNo) == MsgBox::Yes;
    } else {
        path = windowTitle().mid(kCaptionStart.size());
    }
    // The file first; the company's layout rows only once it is written.
    const Outcome written = LabelFormat::writeFile(path, design());
    if (!written.show(this)) return;
    const int slot = selectedSlot();
    if ((isNew || makeDefault) && slot) {
        if (!LayoutSlots::registerFormat(gConn, slot, LayoutSlots::storedPath(path)).show(this)) return;
        strLayoutFiles[slot - LayoutSlots::kLabelFirst] = QStringLiteral("Layout: ") + path;
        LstItems_Click();
    }
    setWindowTitle(kCaptionStart + path);
    blnChanged = false;
    blnSaved = true;
    if (picArea->isEnabled()) picArea->setFocus();
}

void frmBarcodeDesigner::saveAs() {
    const QString kept = windowTitle();
    setWindowTitle(kUntitled);
    sbSaveLabelFormat();
    if (!blnSaved) setWindowTitle(kept);
}

void frmBarcodeDesigner::sbOpenLabelFormat() {
    blnOpened = false;
    const QString path = chooser()(this, LayoutSlots::kLabelFilter, LayoutSlots::layoutsFolder(), false);
    if (path.isEmpty()) return;
    QString message;
    const std::optional<LabelFormat::Format> f = LabelFormat::readFile(path, &message);
    if (!f) {
        info(message, this);
        return;
    }
    setWindowTitle(kCaptionStart + QFileInfo(path).absoluteFilePath());
    loadDesign(*f);
    blnOpened = true;
}

void frmBarcodeDesigner::loadDesign(const LabelFormat::Format& f) {
    const int index = fraDialog->isVisible() || !fraMain->isEnabled() || !Toolbar->isEnabled() ? 0 : 1;
    bcPrinter->setCurrentIndex(bcPrinter->findText(f.printer));
    bcPrinter->setEditText(f.printer);
    SheetBoxes& s = sheet_[index];
    // The file's values are in the file's unit: switch without converting.
    converting_ = true;
    (f.inches() ? s.OptInches : s.OptCentimeter)->setChecked(true);
    const QString word = f.inches() ? QStringLiteral("Inches") : QStringLiteral("cm");
    s.lblWidth->setText(QStringLiteral("&Width                  ") + word);
    s.lblHeight->setText(QStringLiteral("&Height                 ") + word);
    writeLength(s.maskWidth, f.width, true);
    writeLength(s.maskHeight, f.height, true);
    s.txtAcross->setText(QString::number(f.across));
    s.txtDown->setText(QString::number(f.down));
    writeLength(maskLeft, f.leftMargin, false);
    writeLength(maskTop, f.topMargin, false);
    writeLength(maskRight, f.horizontalGap, false);
    writeLength(maskBottom, f.verticalGap, false);
    converting_ = false;
    qDeleteAll(lblField);
    lblField.clear();
    intCurField = 0;
    OptProdWise->setChecked(true);
    for (const LabelFormat::Item& item : f.items) {
        int tool = 1;
        QString caption = item.name;
        if (item.isBarcode()) {
            tool = 4;
            (item.name == LabelFormat::kProductBarcode ? OptProdWise : OptInternal)->setChecked(true);
        } else if (item.isField()) {
            tool = 2;  // any data field
            caption = item.name.mid(2);
        }
        placeItem(tool, QPoint());
        LabelFieldView* v = lblField.last();
        v->place(QPointF(item.left, item.top));
        if (tool != 4) v->setText(caption);
        v->fontSize = item.fontSize;
        QFont font = v->font();
        font.setPixelSize(std::max(1, Twips::toPixels(item.fontSize * 20)));
        v->setFont(font);
        v->adjustSize();
        if (tool == 4) v->resize(Twips::toPixels((item.fontSize * 20.0 / 16) * 16 * 7 + 20), Twips::toPixels(item.fontSize * 20.0));
    }
    intCurField = int(lblField.size());
    sbShowSheet();
    blnChanged = false;
}

void frmBarcodeDesigner::placeItem(int tool, const QPoint& twips) {
    auto* v = new LabelFieldView(picArea);
    v->setObjectName(QStringLiteral("lblField"));
    v->setProperty("index", int(lblField.size()) + 1);
    v->setAutoFillBackground(true);
    QPalette pal = v->palette();
    const bool field = tool >= 2;
    pal.setColor(QPalette::Window, field ? QColor(kFieldColour) : picArea->palette().color(QPalette::Window));
    v->setPalette(pal);
    v->setProperty("Tag", field ? LabelFormat::kFieldPrefix : QStringLiteral("0"));
    v->setProperty("barcode", tool == 4);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(Twips::toPixels(10 * 20));
    v->setFont(font);
    if (tool == 1) v->setText(QStringLiteral("Label%1").arg(lblField.size() + 1));
    else if (tool == 4) v->setText(kBarcodeSample);
    else v->setText(QString::fromLatin1(kTools[std::clamp(tool, 1, 12) - 1].key));
    v->adjustSize();
    if (tool == 4) v->resize(Twips::toPixels(10 * 20.0 / 16 * 16 * 7 + 20), Twips::toPixels(200));
    v->place(twips);
    v->installEventFilter(this);
    v->show();
    lblField << v;
    selectField(int(lblField.size()));
    markChanged();
}

void frmBarcodeDesigner::selectField(int index) {
    for (LabelFieldView* v : lblField) v->setFrameShape(QFrame::NoFrame);
    intCurField = index >= 1 && index <= lblField.size() ? index : 0;
    if (intCurField) {
        LabelFieldView* v = lblField[intCurField - 1];
        v->setFrameShape(QFrame::Box);
        const QSignalBlocker block(txtFontSize);
        txtFontSize->setValue(v->fontSize);
    }
}

void frmBarcodeDesigner::sbDeleteField() {
    if (intCurField < 1 || intCurField > lblField.size()) return;
    delete lblField.takeAt(intCurField - 1);
    for (int i = 0; i < lblField.size(); ++i) lblField[i]->setProperty("index", i + 1);
    intCurField = 0;
    markChanged();
}

void frmBarcodeDesigner::moveField(int index, const QPoint& by) {
    LabelFieldView* v = lblField[index - 1];
    v->place(v->at + by);
}

bool frmBarcodeDesigner::eventFilter(QObject* watched, QEvent* event) {
    // Up and Down step the sheet's boxes.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            const bool up = key->key() == Qt::Key_Up;
            if (box->objectName() == QLatin1String("txtAcross") || box->objectName() == QLatin1String("txtDown")) {
                const int max = box->objectName() == QLatin1String("txtAcross") ? 10 : 25;
                box->setText(QString::number(LabelSheet::stepCount(int(Val(box->text())), up, max)));
            } else {
                const bool size = box->objectName().startsWith(QLatin1String("maskWidth")) ||
                                  box->objectName().startsWith(QLatin1String("maskHeight"));
                if (const auto next = LabelSheet::stepLength(
                        box->text(), up, size ? LabelSheet::Box::Size : LabelSheet::Box::Margin, intDecimals))
                    box->setText(*next);
            }
            return true;
        }
        if (watched == picArea && intCurField > 0) {
            const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
                sbDeleteField();
                return true;
            }
            static const QHash<int, std::pair<int, QPoint>> arrows{
                {Qt::Key_Left, {NearestItem::Left, QPoint(-1, 0)}}, {Qt::Key_Right, {NearestItem::Right, QPoint(1, 0)}},
                {Qt::Key_Up, {NearestItem::Up, QPoint(0, -1)}},     {Qt::Key_Down, {NearestItem::Down, QPoint(0, 1)}}};
            if (const auto it = arrows.find(key->key()); it != arrows.end()) {
                if (mods == Qt::NoModifier) {
                    QList<QRectF> rects;
                    for (const LabelFieldView* v : lblField)
                        rects << QRectF(v->at, QSizeF(Twips::Width(v), Twips::Height(v)));
                    selectField(NearestItem::GiveNearestField(rects, intCurField, it->first));
                } else {
                    moveField(intCurField, it->second * (mods == Qt::ShiftModifier ? 7 : 35));
                }
                return true;
            }
        }
    }
    // The canvas: a click places an armed tool; items are pressed and dragged.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
        event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched == picArea) {
            const QPoint at(Twips::fromPixels(mouse->position().toPoint().x()),
                            Twips::fromPixels(mouse->position().toPoint().y()));
            if (event->type() == QEvent::MouseButtonPress) {
                picArea->setFocus();
                const int tool = property("intTool").toInt();
                if (tool > 0) {
                    setProperty("intTool", 0);
                    placeItem(tool, at);
                } else {
                    selectField(0);
                }
                return true;
            }
            if (event->type() == QEvent::MouseButtonDblClick) {
                placeItem(1, at);
                return true;
            }
        } else if (auto* v = qobject_cast<LabelFieldView*>(watched)) {
            if (event->type() == QEvent::MouseButtonPress) {
                picArea->setFocus();
                selectField(v->property("index").toInt());
                dragField_ = intCurField;
                dragFrom_ = mouse->globalPosition().toPoint();
                return true;
            }
            if (event->type() == QEvent::MouseMove && dragField_ && (mouse->buttons() & Qt::LeftButton)) {
                const QPoint now = mouse->globalPosition().toPoint();
                moveField(dragField_, (now - dragFrom_) * Twips::kPerPixel);
                dragFrom_ = now;
                markChanged();
                return true;
            }
            if (event->type() == QEvent::MouseButtonRelease) {
                dragField_ = 0;
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool frmBarcodeDesigner::askSaveChanges() {
    if (!blnChanged) return true;
    const int answer = info(QStringLiteral("Do you want to save the changes you made?"), this, MsgBox::YesNoCancel);
    if (answer == MsgBox::Cancel) return false;
    if (answer == MsgBox::No) return true;
    for (int tries = 0; tries < 3 && !blnSaved; ++tries) {
        sbSaveLabelFormat();
        if (blnSaved) break;
    }
    // A design that was not saved keeps its window.
    return blnSaved && !blnChanged;
}

void frmBarcodeDesigner::closeEvent(QCloseEvent* e) {
    blnSaved = false;
    if (!askSaveChanges()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void frmBarcodeDesigner::PrintOut(QWidget* form) {
    if (!form) return;
    if (!loaded_) Form_Load();
    const QString name = form->objectName(), caption = form->windowTitle();
    const int slot = LabelPrint::labelSlotFor(name);
    QString reason;
    LabelFormat::Format format;
    if (slot > 0) {
        QString path;
        try {
            const std::optional<QString> stored = LayoutSlots::storedFormat(gConn, slot);
            path = stored ? LayoutSlots::resolvePath(*stored) : QString();
        } catch (const std::exception& e) {
            MsgBox::show(errorText(e), MsgBox::Critical, kProductName, form);
            return;
        }
        if (!path.endsWith(QLatin1String(".bdf"), Qt::CaseInsensitive)) {
            info(QStringLiteral("No format specified for Barcode Labels"), form);
            return;
        }
        if (!QFileInfo(path).isFile()) {
            reason = QStringLiteral("No 'barcode label format' file found for ") + caption;
        } else if (const std::optional<LabelFormat::Format> f = LabelFormat::readFile(path); !f) {
            reason = QStringLiteral("Invalid File format for Barcode Label...");
        } else if (!LabelPrint::printer().installed || !LabelPrint::printer().installed(f->printer)) {
            reason = QStringLiteral("Invalid Printer Name in Barcode Label...");
        } else {
            format = *f;
        }
    } else {
        reason = QStringLiteral("No 'barcode label format' file found for ") + caption;
    }
    if (!reason.isEmpty()) {
        if (info(reason + QLatin1Char('\n') + QStringLiteral("Do you want to set the label format now?"), form,
                 MsgBox::YesNo) != MsgBox::Yes)
            return;
        // Setting the format changes the company's layouts: only with the designer's Save right.
        if (!RightsHook::windowHoldsButton(this, QLatin1Char('S'))) {
            info(RightsHook::kNoRightMessage, form);
            return;
        }
        if (slot > 0) LstItems->setCurrentRow(slot - LayoutSlots::kLabelFirst);
        LstItems_Click();
        MainWindowParts::showChildWindow(this);
        raise();
        CmdSetFormat_Click();
        return;
    }

    const FlexGrid* grid = form->findChild<FlexGrid*>(LabelPrint::gridNameFor(name));
    if (!grid) {
        MsgBox::show(QStringLiteral("The window %1 has no grid %2.").arg(name, LabelPrint::gridNameFor(name)),
                     MsgBox::Critical, kProductName, form);
        return;
    }
    QList<QStringList> labels;
    if (!LabelPrint::collectLabels(gConn, format, LabelPrint::gridLines(*grid), &labels).show(form)) return;
    if (labels.isEmpty()) {
        info(QStringLiteral("No Data to print Barcode"), form);
        return;
    }
    const LabelPrint::Printer& printer = LabelPrint::printer();
    if (printer.textOnly && printer.textOnly(format.printer) &&
        MsgBox::show(QStringLiteral("Printer selected in barcode designer may not support graphics.Do you want to continue?"),
                     MsgBox::YesNo | MsgBox::Question, kProductName, form) != MsgBox::Yes)
        return;
    QString failure;
    std::unique_ptr<QPagedPaintDevice> device = printer.open ? printer.open(format.printer, &failure) : nullptr;
    if (!device) {
        MsgBox::show(failure.isEmpty() ? QStringLiteral("The label printer could not be opened.") : failure,
                     MsgBox::Critical, kProductName, form);
        return;
    }
    (void)LabelPrint::paintLabels(*device, format, labels).show(form);
}

QWidget* newBarcodeDesigner() { return new frmBarcodeDesigner; }
