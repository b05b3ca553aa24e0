#include "printing/frmBarcodeDesigner.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/PrintPreview.h"
#include "platform/Twips.h"
#include "printing/LabelPrint.h"
#include "printing/LabelSheet.h"
#include "printing/LayoutSlots.h"
#include "printing/NearestItem.h"
#include "printing/PrintingWindows.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

namespace {

const QString kUntitled = QStringLiteral("Barcode Designer - Untitled");
const QString kCaptionStart = QStringLiteral("Barcode Designer - ");
const char* const kListEntries[] = {"Material Receipt", "Opening Stock", "Purchase Invoice", "Sales Invoice", "POS"};
const QString kBarcodeSample = QStringLiteral("95483");
constexpr QRgb kFieldColour = 0xFFFF80;  // light yellow
const QString kWidthCaption = QStringLiteral("&Width                  ");
const QString kHeightCaption = QStringLiteral("&Height                 ");

// The Bind Field menu: text and key; tool 1 places a text, tool 4 the bar code.
struct Tool {
    const char* text;
    const char* key;
};
const Tool kTools[] = {{"Label", "Label"},           {"Sl. No.", "Sl.No"},        {"Product Code", "P.Code"},
                       {"Bar Code", "*****"},        {"Product Name", "Product"}, {"Batch Code", "Batch"},
                       {"PurchaseRate", "PRate"},    {"SalesRate", "SRate"},      {"DisplayRate", "DRate"},
                       {"MRP", "MRP"},               {"Manufacturer", "Manufact"}, {"Generic Name", "Generic"}};
constexpr int kBarcodeTool = 4;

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

// A box's validator by one of LabelSheet's typing rules.
class TypedValidator : public QValidator {
public:
    TypedValidator(std::function<LabelSheet::Typed(const QString&)> rule, QObject* parent)
        : QValidator(parent), rule_(std::move(rule)) {}
    State validate(QString& input, int&) const override {
        switch (rule_(input)) {
            case LabelSheet::Typed::Acceptable: return Acceptable;
            case LabelSheet::Typed::Intermediate: return Intermediate;
            default: return Invalid;
        }
    }

private:
    std::function<LabelSheet::Typed(const QString&)> rule_;
};

int info(const QString& text, QWidget* parent, int buttons = MsgBox::OkOnly) {
    return MsgBox::show(text, buttons | MsgBox::Information, kProductName, parent);
}

QString unitWord(bool inches) { return inches ? QStringLiteral("Inches") : QStringLiteral("cm"); }

QPointF toTwips(const QPointF& pixels) { return pixels * Twips::kPerPixel; }

void fill(QWidget* w, const QColor& colour) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
}

// The item's look when it is placed (and the ghost's while its tool is armed).
void dressItem(LabelFieldView* v, int tool, int index, const QColor& textBack) {
    const bool field = tool >= 2;
    fill(v, field ? QColor(kFieldColour) : textBack);
    v->setProperty("Tag", field ? LabelFormat::kFieldPrefix : QStringLiteral("0"));
    v->setProperty("barcode", tool == kBarcodeTool);
    if (tool == 1)
        v->setText(QStringLiteral("Label%1").arg(index));
    else if (tool == kBarcodeTool)
        v->setText(kBarcodeSample);
    else
        v->setText(QString::fromLatin1(kTools[std::clamp(tool, 1, 12) - 1].key));
    v->setSize(10);
}

}  // namespace

void LabelFieldView::place(const QPointF& twips) {
    at = twips;
    Twips::Move(this, twips.x(), twips.y());
}

void LabelFieldView::setSize(int points) {
    fontSize = points;
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(std::max(1, Twips::toPixels(points * 20.0)));
    setFont(font);
    if (isBarcode()) {
        const QSizeF s = LabelPrint::barcodeSize(kBarcodeSample, points);
        resize(std::max(1, Twips::toPixels(s.width())), std::max(1, Twips::toPixels(s.height())));
    } else {
        adjustSize();
    }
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

// The up-down of a count box: two arrows that step the box's number by one
// within 1..max, as its Up and Down keys do.
QWidget* frmBarcodeDesigner::buildUpDown(QWidget* panel, const char* name, QLineEdit* box, int max) {
    auto* ud = new QWidget(panel);
    ud->setObjectName(QString::fromLatin1(name));
    auto* column = new QVBoxLayout(ud);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const bool up : {true, false}) {
        auto* arrow = new QToolButton(ud);
        arrow->setObjectName(QString::fromLatin1(name) + (up ? QStringLiteral("Up") : QStringLiteral("Down")));
        arrow->setArrowType(up ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFocusPolicy(Qt::NoFocus);
        arrow->setFixedSize(16, 11);
        column->addWidget(arrow);
        connect(arrow, &QToolButton::clicked, this, [box, up, max] {
            box->setText(QString::number(LabelSheet::stepCount(int(Val(box->text())), up, max)));
        });
    }
    return ud;
}

frmBarcodeDesigner::SheetBoxes frmBarcodeDesigner::buildSheet(QWidget* panel, int index) {
    SheetBoxes s{};
    auto named = [&](auto* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    // The label's size, the labels across and down and the unit, each in its frame.
    auto* sizeFrame = named(new QGroupBox(QStringLiteral("Label Size"), panel), "fraLabelSize");
    auto* countFrame = named(new QGroupBox(QStringLiteral("Labels"), panel), "fraLabels");
    auto* unitFrame = named(new QGroupBox(QStringLiteral("Measurements"), panel), "fraMeasure");
    s.lblWidth = named(new QLabel(kWidthCaption + unitWord(true), sizeFrame), "lblWidth");
    s.lblHeight = named(new QLabel(kHeightCaption + unitWord(true), sizeFrame), "lblHeight");
    s.maskWidth = named(new QLineEdit(sizeFrame), "maskWidth");
    s.maskHeight = named(new QLineEdit(sizeFrame), "maskHeight");
    s.maskWidth->setToolTip(QStringLiteral("Enter width of label"));
    s.maskHeight->setToolTip(QStringLiteral("Enter height of label"));
    s.txtAcross = named(new QLineEdit(QStringLiteral("4"), countFrame), "txtAcross");
    s.txtDown = named(new QLineEdit(QStringLiteral("12"), countFrame), "txtDown");
    s.txtAcross->setToolTip(QStringLiteral("Enter No. of labels across page"));
    s.txtDown->setToolTip(QStringLiteral("Enter No. of labels down page"));
    for (QLineEdit* count : {s.txtAcross, s.txtDown}) count->setFixedWidth(Twips::toPixels(570));
    s.OptInches = named(new QRadioButton(QStringLiteral("&Inches"), unitFrame), "OptInches");
    s.OptCentimeter = named(new QRadioButton(QStringLiteral("&Centimeter"), unitFrame), "OptCentimeter");
    s.OptInches->setToolTip(QStringLiteral("Select for measurements in inches"));
    s.OptCentimeter->setToolTip(QStringLiteral("Select for measurements in Centimeter"));
    auto* group = new QButtonGroup(panel);
    group->addButton(s.OptInches);
    group->addButton(s.OptCentimeter);
    s.OptInches->setChecked(true);
    s.lblWidth->setBuddy(s.maskWidth);
    s.lblHeight->setBuddy(s.maskHeight);
    auto* across = named(new QLabel(QStringLiteral("&Across Page"), countFrame), "lblAcross");
    across->setBuddy(s.txtAcross);
    auto* down = named(new QLabel(QStringLiteral("&Down Page"), countFrame), "lblDown");
    down->setBuddy(s.txtDown);
    auto* sizeGrid = new QGridLayout(sizeFrame);
    sizeGrid->addWidget(s.lblWidth, 0, 0);
    sizeGrid->addWidget(s.maskWidth, 0, 1);
    sizeGrid->addWidget(s.lblHeight, 1, 0);
    sizeGrid->addWidget(s.maskHeight, 1, 1);
    auto* countGrid = new QGridLayout(countFrame);
    countGrid->addWidget(across, 0, 0);
    countGrid->addWidget(s.txtAcross, 0, 1);
    countGrid->addWidget(buildUpDown(countFrame, "udAcross", s.txtAcross, 10), 0, 2);
    countGrid->addWidget(down, 1, 0);
    countGrid->addWidget(s.txtDown, 1, 1);
    countGrid->addWidget(buildUpDown(countFrame, "udDown", s.txtDown, 25), 1, 2);
    auto* unitColumn = new QVBoxLayout(unitFrame);
    unitColumn->addWidget(s.OptInches);
    unitColumn->addWidget(s.OptCentimeter);
    auto* row = new QHBoxLayout;
    row->addWidget(sizeFrame);
    row->addWidget(countFrame);
    row->addWidget(unitFrame);
    static_cast<QBoxLayout*>(panel->layout())->addLayout(row);

    // What the boxes take as they are typed; a size box is clamped and
    // formatted when it is left.
    for (QLineEdit* box : {s.maskWidth, s.maskHeight})
        box->setValidator(new TypedValidator(
            [this, index](const QString& t) {
                return LabelSheet::typedLength(t, LabelSheet::Box::Size, sheet_[index].OptInches->isChecked(), intDecimals);
            },
            box));
    s.txtAcross->setValidator(new TypedValidator([](const QString& t) { return LabelSheet::typedCount(t); }, s.txtAcross));
    s.txtDown->setValidator(new TypedValidator([](const QString& t) { return LabelSheet::typedCount(t); }, s.txtDown));
    for (QLineEdit* box : {s.maskWidth, s.maskHeight, s.txtAcross, s.txtDown}) box->installEventFilter(this);
    // The design panel's geometry is the design's: a change to it is a change.
    for (QLineEdit* box : {s.maskWidth, s.maskHeight, s.txtAcross, s.txtDown})
        connect(box, &QLineEdit::textChanged, this, [this, index] {
            if (index != 1) return;
            sbShowSheet();
            if (!converting_) markChanged();
        });
    connect(s.OptCentimeter, &QRadioButton::toggled, this, [this, index](bool on) { unitSwitch(index, on); });
    return s;
}

void frmBarcodeDesigner::leaveLength(QLineEdit* box) {
    const bool margin = box == maskTop || box == maskLeft || box == maskRight || box == maskBottom;
    const int index = sheet_[0].maskWidth == box || sheet_[0].maskHeight == box ? 0 : 1;
    const QString kept = LabelSheet::leaveLength(box->text(), margin ? LabelSheet::Box::Margin : LabelSheet::Box::Size,
                                                 sheet_[index].OptInches->isChecked(), intDecimals);
    if (kept != box->text()) box->setText(kept);
}

frmBarcodeDesigner::frmBarcodeDesigner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmBarcodeDesigner"));
    setWindowTitle(kUntitled);
    auto* outer = new QHBoxLayout(this);

    // The start panel, under its title bar with the close button.
    fraDialog = new QFrame(this);
    fraDialog->setObjectName(QStringLiteral("fraDialog"));
    auto* start = new QVBoxLayout(fraDialog);
    auto* title = new QHBoxLayout;
    title->setSpacing(0);
    lblBar = new QLabel(fraDialog);
    lblBar->setObjectName(QStringLiteral("lblBar"));
    lblBar->setStyleSheet(QStringLiteral("background: #000080; color: white; font-family: Arial; font-weight: bold;"));
    title->addWidget(lblBar, 1);
    cmdCloseFrame = new QToolButton(fraDialog);
    cmdCloseFrame->setObjectName(QStringLiteral("cmdCloseFrame"));
    cmdCloseFrame->setToolTip(QStringLiteral("Close"));
    cmdCloseFrame->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    title->addWidget(cmdCloseFrame);
    start->addLayout(title);
    LstItems = new QListWidget(fraDialog);
    LstItems->setObjectName(QStringLiteral("LstItems"));
    LstItems->setToolTip(QStringLiteral("Select an item to set Barcode label format"));
    for (const char* e : kListEntries) LstItems->addItem(QString::fromLatin1(e));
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
    // The printer (none: the labels go to the print preview) and the bar code's kind, each in its frame.
    auto* printerFrame = new QGroupBox(QStringLiteral("Printer"), fraMain);
    printerFrame->setObjectName(QStringLiteral("Frame1"));
    auto* printerRow = new QHBoxLayout(printerFrame);
    bcPrinter = new QComboBox(printerFrame);
    bcPrinter->setObjectName(QStringLiteral("bcPrinter"));
    bcPrinter->setEditable(true);
    // The list holds the desk's printers only: a name typed is not added to it.
    bcPrinter->setInsertPolicy(QComboBox::NoInsert);
    bcPrinter->setToolTip(QStringLiteral("Select Printer for Print labels"));
    bcPrinter->setMinimumContentsLength(16);
    printerRow->addWidget(bcPrinter);
    top->addWidget(printerFrame);
    auto* kindFrame = new QGroupBox(QStringLiteral("Barcode Type"), fraMain);
    kindFrame->setObjectName(QStringLiteral("fraBCodeType"));
    auto* kindRow = new QHBoxLayout(kindFrame);
    OptProdWise = new QRadioButton(QStringLiteral("&Product Code wise"), kindFrame);
    OptProdWise->setObjectName(QStringLiteral("OptProdWise"));
    OptProdWise->setToolTip(QStringLiteral("Select for create product code wise barcode"));
    OptInternal = new QRadioButton(QStringLiteral("&Internal Barcode"), kindFrame);
    OptInternal->setObjectName(QStringLiteral("OptInternal"));
    OptInternal->setToolTip(QStringLiteral("Select for create batch code wise barcode"));
    OptProdWise->setChecked(true);
    kindRow->addWidget(OptProdWise);
    kindRow->addWidget(OptInternal);
    top->addWidget(kindFrame);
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
    connect(bcPrinter, &QComboBox::currentTextChanged, this, [this] {
        if (!converting_) markChanged();
    });
    for (QRadioButton* kind : {OptProdWise, OptInternal})
        connect(kind, &QRadioButton::toggled, this, [this](bool on) {
            if (on && !converting_) markChanged();
        });

    fraArea = new QWidget(fraMain);
    fraArea->setObjectName(QStringLiteral("fraArea"));
    fraArea->setMinimumSize(Twips::toPixels(5700), Twips::toPixels(5000));
    fraArea->setMouseTracking(true);
    fraArea->installEventFilter(this);
    main->addWidget(fraArea);
    lblFit = new QLabel(fraMain);
    lblFit->setObjectName(QStringLiteral("lblFit"));
    lblFit->setWordWrap(true);
    lblFit->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    lblFit->hide();
    main->addWidget(lblFit);
    auto margin = [&](QLineEdit*& box, const char* name, const char* tip) {
        box = new QLineEdit(fraArea);
        box->setObjectName(QString::fromLatin1(name));
        box->setToolTip(QString::fromLatin1(tip));
        box->setFixedWidth(Twips::toPixels(600));
        box->installEventFilter(this);
        box->setValidator(new TypedValidator(
            [this](const QString& t) {
                return LabelSheet::typedLength(t, LabelSheet::Box::Margin, sheet_[1].OptInches->isChecked(), intDecimals);
            },
            box));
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
    fill(picArea, Qt::white);
    picArea->setFocusPolicy(Qt::StrongFocus);
    picArea->setMouseTracking(true);
    picArea->installEventFilter(this);
    // The resize handle in the label's bottom right corner.
    picResize = new QWidget(picArea);
    picResize->setObjectName(QStringLiteral("picResize"));
    fill(picResize, Qt::black);
    picResize->setCursor(Qt::SizeFDiagCursor);
    picResize->resize(Twips::toPixels(100), Twips::toPixels(100));
    picResize->installEventFilter(this);
    picBarResize = new QWidget(picArea);
    picBarResize->setObjectName(QStringLiteral("picBarResize"));
    fill(picBarResize, Qt::black);
    picBarResize->setCursor(Qt::SizeFDiagCursor);
    picBarResize->setToolTip(QStringLiteral("Drag to size the bar code"));
    picBarResize->resize(Twips::toPixels(90), Twips::toPixels(90));
    picBarResize->installEventFilter(this);
    picBarResize->hide();
    static const char* const captions[] = {"Top", "Left", "Right", "Bottom"};
    for (int i = 0; i < 4; ++i) {
        marginCaptions_[i] = new QLabel(QString::fromLatin1(captions[i]), fraArea);
        marginCaptions_[i]->setObjectName(QStringLiteral("Label%1").arg(i));
        if (i == 0 || i == 3) marginCaptions_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        marginCaptions_[i]->adjustSize();
    }
    // The in-place editor of text items, the drag outline and the placement ghost.
    txtField = new QLineEdit(picArea);
    txtField->setObjectName(QStringLiteral("txtField"));
    txtField->setFrame(false);
    txtField->hide();
    txtField->installEventFilter(this);
    connect(txtField, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int index = txtField->property("Tag").toInt();
        if (index < 1 || index > lblField.size()) return;
        const int wide = Twips::toPixels(lblField[index - 1]->fontSize * 12.0 * text.size());
        if (wide > txtField->width()) txtField->resize(wide, txtField->height());
    });
    outline_ = new QFrame(picArea);
    outline_->setObjectName(QStringLiteral("shpOutline"));
    outline_->setFrameShape(QFrame::Box);
    outline_->setAttribute(Qt::WA_TransparentForMouseEvents);
    outline_->hide();
    ghost_ = new LabelFieldView(picArea);
    ghost_->setObjectName(QStringLiteral("lblField0"));
    ghost_->setAttribute(Qt::WA_TransparentForMouseEvents);
    ghost_->setEnabled(false);
    ghost_->hide();
    outer->addWidget(fraMain);

    // Toolbar: New, Open, Save (its menu: Save, Save As), Remove Last, Delete, Bind Field, Close.
    auto act = [&](const char* name, const char* text, const char* tip) {
        QAction* a = Toolbar->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(QString::fromLatin1(tip));
        return a;
    };
    auto dropDown = [&](QAction* a, QMenu* menu) {
        a->setMenu(menu);
        if (auto* b = qobject_cast<QToolButton*>(Toolbar->widgetForAction(a))) b->setPopupMode(QToolButton::MenuButtonPopup);
    };
    connect(act("New", "New", "New"), &QAction::triggered, this, &frmBarcodeDesigner::newDesign);
    connect(act("Open", "Open", "Open"), &QAction::triggered, this, &frmBarcodeDesigner::toolbarOpen);
    QAction* save = act("Save", "Save", "Save");
    connect(save, &QAction::triggered, this, &frmBarcodeDesigner::sbSaveLabelFormat);
    auto* saveMenu = new QMenu(this);
    saveMenu->setObjectName(QStringLiteral("mnuSave"));
    QAction* saveItem = saveMenu->addAction(QStringLiteral("Save"));
    saveItem->setObjectName(QStringLiteral("mnuSaveSave"));
    connect(saveItem, &QAction::triggered, this, &frmBarcodeDesigner::sbSaveLabelFormat);
    QAction* saveAsItem = saveMenu->addAction(QStringLiteral("Save As"));
    saveAsItem->setObjectName(QStringLiteral("mnuSaveAs"));
    connect(saveAsItem, &QAction::triggered, this, &frmBarcodeDesigner::saveAs);
    dropDown(save, saveMenu);
    Toolbar->addSeparator();
    connect(act("RemoveLast", "Remove Last", "Remove last label from section"), &QAction::triggered, this,
            &frmBarcodeDesigner::removeLast);
    connect(act("Delete", "Delete", "Delete selected item"), &QAction::triggered, this, &frmBarcodeDesigner::sbDeleteField);
    Toolbar->addSeparator();
    auto* bind = new QMenu(this);
    bind->setObjectName(QStringLiteral("mnuBindField"));
    for (int t = 1; t <= 12; ++t) {
        QAction* a = bind->addAction(QString::fromLatin1(kTools[t - 1].text));
        a->setObjectName(QStringLiteral("tool%1").arg(t));
        connect(a, &QAction::triggered, this, [this, t] { armTool(t); });
    }
    QAction* bindAction = act("BindField", "Bind Field", "Bind field");
    connect(bindAction, &QAction::triggered, this, [this] { armTool(1); });
    dropDown(bindAction, bind);
    Toolbar->addSeparator();
    connect(act("Close", "Close", "Close"), &QAction::triggered, this, [this] { Forms::unload(this); });

    connect(txtFontSize, &QSpinBox::valueChanged, this, [this](int size) {
        commitEdit();
        if (intCurField < 1 || intCurField > lblField.size()) return;
        LabelFieldView* f = lblField[intCurField - 1];
        if (f->fontSize == size) return;
        f->setSize(size);
        markChanged();
        placeBarcodeHandle();
    });
    connect(CmdOK, &QPushButton::clicked, this, &frmBarcodeDesigner::CmdOK_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &frmBarcodeDesigner::CmdOpen_Click);
    connect(CmdSetFormat, &QPushButton::clicked, this, &frmBarcodeDesigner::CmdSetFormat_Click);
    connect(CmdCancel, &QPushButton::clicked, this, &frmBarcodeDesigner::exitDesigner);
    connect(cmdCloseFrame, &QToolButton::clicked, this, &frmBarcodeDesigner::exitDesigner);
    connect(LstItems, &QListWidget::currentRowChanged, this, &frmBarcodeDesigner::LstItems_Click);
    setDesignEnabled(false);

    // The window sees the keys first: Enter moves on (from the in-place editor
    // back to the label), Esc closes the window.
    KeyPreview::install(this, [this](int& code, int) {
        if (code == KeyCodes::vbKeyReturn) {
            code = 0;
            if (QApplication::focusWidget() == txtField)
                picArea->setFocus();
            else
                focusNextChild();
        } else if (code == KeyCodes::vbKeyEscape) {
            code = 0;
            exitDesigner();
        }
    });
}

void frmBarcodeDesigner::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    startAfresh();
}

// The state of a window just loaded: the start panel over a disabled design
// panel, the sheet's starting values, no items, no file, no changes.
void frmBarcodeDesigner::startAfresh() {
    intDecimals = std::clamp(int(gDecimalPlaces), 1, 3);
    converting_ = true;
    // A sheet that fits an A4 page.
    const LabelSheet::StartingSheet& start = LabelSheet::kStartingSheet;
    for (SheetBoxes& s : sheet_) {
        s.OptInches->setChecked(true);
        s.lblWidth->setText(kWidthCaption + unitWord(true));
        s.lblHeight->setText(kHeightCaption + unitWord(true));
        writeLength(s.maskWidth, start.width, true);
        writeLength(s.maskHeight, start.height, true);
        s.txtAcross->setText(QString::number(start.across));
        s.txtDown->setText(QString::number(start.down));
    }
    for (QLineEdit* m : {maskTop, maskLeft, maskRight, maskBottom}) writeLength(m, start.margin, false);
    OptProdWise->setChecked(true);
    converting_ = false;
    txtField->hide();
    qDeleteAll(lblField);
    lblField.clear();
    intCurField = 0;
    intTool = 0;
    ghost_->hide();
    picArea->unsetCursor();
    {
        const QSignalBlocker block(txtFontSize);
        txtFontSize->setValue(10);
    }
    filePath_.clear();
    setWindowTitle(kUntitled);
    refreshFormats();
    converting_ = true;
    bcPrinter->clear();
    if (LabelPrint::printer().names) bcPrinter->addItems(LabelPrint::printer().names());
    bcPrinter->setCurrentIndex(bcPrinter->count() > 0 ? 0 : -1);
    converting_ = false;
    sbShowSheet();
    designing_ = false;
    setDesignEnabled(false);
    fraDialog->show();
    LstItems->setCurrentRow(0);
    LstItems_Click();
    blnChanged = blnSaved = blnOpened = false;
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
    box->setText(LabelSheet::formatLength(value, size ? LabelSheet::Box::Size : LabelSheet::Box::Margin, intDecimals));
}

void frmBarcodeDesigner::setDesignEnabled(bool on) {
    for (QWidget* w : std::initializer_list<QWidget*>{Toolbar, OptProdWise, OptInternal, bcPrinter, txtFontSize, maskTop,
                                                      maskLeft, maskRight, maskBottom, picArea, sheet_[1].txtAcross,
                                                      sheet_[1].txtDown, sheet_[1].maskWidth, sheet_[1].maskHeight,
                                                      sheet_[1].OptInches, sheet_[1].OptCentimeter, sheet_[1].lblWidth,
                                                      sheet_[1].lblHeight})
        w->setEnabled(on);
    for (const char* name : {"udAcross", "udDown", "lblAcross", "lblDown"})
        for (QWidget* w : fraMain->findChildren<QWidget*>(QString::fromLatin1(name))) w->setEnabled(on);
    placeBarcodeHandle();
}

void frmBarcodeDesigner::unitSwitch(int index, bool centimetres) {
    if (converting_) return;
    converting_ = true;
    const QString word = unitWord(!centimetres);
    SheetBoxes& s = sheet_[index];
    s.lblWidth->setText(kWidthCaption + word);
    s.lblHeight->setText(kHeightCaption + word);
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
    if (converting_ || !marginCaptions_[3]) return;
    const SheetBoxes& s = sheet_[1];
    const LabelSheet::Placement p =
        LabelSheet::place(Val(maskLeft->text()), Val(maskTop->text()), Val(maskRight->text()), Val(maskBottom->text()),
                          Val(s.maskWidth->text()), Val(s.maskHeight->text()), s.OptInches->isChecked());
    Twips::Move(picArea, p.label.left(), p.label.top(), p.label.width(), p.label.height());
    picResize->move(std::max(0, picArea->width() - picResize->width()), std::max(0, picArea->height() - picResize->height()));
    picResize->raise();
    fraArea->setMinimumSize(Twips::toPixels(std::max(5700.0, p.area.width())),
                            Twips::toPixels(std::max(5000.0, p.area.height())));
    Twips::Move(maskRight, p.gapEndX + 30, Twips::Height(maskRight) + p.label.height() / 2);
    Twips::Move(maskBottom, Twips::Width(maskBottom) + p.label.width() / 2, p.gapEndY + 30);
    Twips::Move(maskLeft, 0, Twips::Height(maskLeft) + p.label.height() / 2);
    Twips::Move(maskTop, Twips::Width(maskTop) + p.label.width() / 2, 0);
    // The boxes' captions: Top and Bottom end where their boxes begin, Left
    // and Right stand over theirs.
    QLabel* const* c = marginCaptions_;
    Twips::Move(c[0], Twips::Left(maskTop) - Twips::Width(c[0]), Twips::Top(maskTop));
    Twips::Move(c[1], Twips::Left(maskLeft), Twips::Top(maskLeft) - Twips::Height(c[1]) - 10);
    Twips::Move(c[2], Twips::Left(maskRight) + 30, Twips::Top(maskRight) - Twips::Height(c[2]) - 10);
    Twips::Move(c[3], Twips::Left(maskBottom) - Twips::Width(c[3]), Twips::Top(maskBottom) + 30);
    const QString note = LabelSheet::fitNote(design(), intDecimals);
    lblFit->setText(note);
    lblFit->setVisible(!note.isEmpty());
    placeBarcodeHandle();
    fraArea->update();
}

void frmBarcodeDesigner::paintSheet() {
    const SheetBoxes& s = sheet_[1];
    const LabelSheet::Placement p =
        LabelSheet::place(Val(maskLeft->text()), Val(maskTop->text()), Val(maskRight->text()), Val(maskBottom->text()),
                          Val(s.maskWidth->text()), Val(s.maskHeight->text()), s.OptInches->isChecked());
    QPainter painter(fraArea);
    const auto px = [](double twips) { return double(Twips::toPixels(twips)); };
    const double right = fraArea->width(), bottom = fraArea->height();
    // The page's top and left edges, solid; where the gaps end, dotted; the
    // first label's share of the sheet outlined.
    painter.setPen(QPen(Qt::black, 1));
    painter.drawLine(QPointF(0, px(LabelSheet::kPageTop)), QPointF(right, px(LabelSheet::kPageTop)));
    painter.drawLine(QPointF(px(LabelSheet::kPageLeft), 0), QPointF(px(LabelSheet::kPageLeft), bottom));
    painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    painter.drawLine(QPointF(px(p.gapEndX), 0), QPointF(px(p.gapEndX), bottom));
    painter.drawLine(QPointF(0, px(p.gapEndY)), QPointF(right, px(p.gapEndY)));
    painter.setPen(QPen(Qt::gray, 1));
    painter.drawRect(QRectF(QPointF(px(LabelSheet::kPageLeft), px(LabelSheet::kPageTop)),
                            QPointF(px(p.gapEndX + 5), px(p.gapEndY + 5))));
}

void frmBarcodeDesigner::placeBarcodeHandle() {
    LabelFieldView* v = intCurField >= 1 && intCurField <= lblField.size() ? lblField[intCurField - 1] : nullptr;
    if (!v || !v->isBarcode() || !picArea->isEnabled()) {
        if (!barResizing_) picBarResize->hide();
        return;
    }
    picBarResize->move(v->x() + v->width() - picBarResize->width() / 2, v->y() + v->height() - picBarResize->height() / 2);
    picBarResize->show();
    picBarResize->raise();
}

// The bar code's handle dragged: the symbol's height follows the pointer, and
// its size (the font size it is stored with, its bars that many points high)
// with it.
void frmBarcodeDesigner::barcodeResizeMouse(QMouseEvent* mouse) {
    if (mouse->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        barResizing_ = intCurField >= 1 && intCurField <= lblField.size() && lblField[intCurField - 1]->isBarcode();
        return;
    }
    if (mouse->type() == QEvent::MouseButtonRelease) {
        barResizing_ = false;
        placeBarcodeHandle();
        return;
    }
    if (mouse->type() != QEvent::MouseMove || !barResizing_ || !(mouse->buttons() & Qt::LeftButton)) return;
    LabelFieldView* v = lblField[intCurField - 1];
    const QPointF at = toTwips(picBarResize->mapTo(picArea, mouse->position()));
    const int size = std::clamp(int(std::lround((at.y() - v->at.y()) / 20.0)), txtFontSize->minimum(), txtFontSize->maximum());
    txtFontSize->setValue(size);
    placeBarcodeHandle();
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
    // The start panel's values are already in its unit: the design panel takes
    // them and the unit without converting.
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
    designing_ = true;
    setDesignEnabled(true);
    lblItem->setText(LstItems->currentItem() ? LstItems->currentItem()->text() : QString());
    sbShowSheet();
    fraDialog->hide();
}

void frmBarcodeDesigner::toolbarOpen() {
    // Opening drops the design on the canvas: unsaved changes are asked about first.
    if (!askSaveChanges()) return;
    sbOpenLabelFormat();
}

void frmBarcodeDesigner::CmdOpen_Click() {
    sbOpenLabelFormat();
    if (blnOpened) CmdOK_Click();
}

void frmBarcodeDesigner::CmdSetFormat_Click() {
    if (!holdsButtonRight(this, QLatin1Char('S'), kProductName)) return;
    const int slot = selectedSlot();
    if (!slot) return;
    const QString path = chooser()(this, LayoutSlots::kLabelFilter, LayoutSlots::dialogFolder(), true);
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
    commitEdit();
    if (!holdsButtonRight(this, QLatin1Char('S'), kProductName)) return;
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
    // On a desk with printers the design names one of them (a name typed or
    // read from a file that no entry carries chooses none). A desk without
    // any saves it with none: its labels go to the print preview.
    if (bcPrinter->count() > 0 && bcPrinter->findText(bcPrinter->currentText().trimmed()) < 0) {
        info(QStringLiteral("You must Specify Printer Path for Labels"), this);
        bcPrinter->setFocus();
        bcPrinter->lineEdit()->selectAll();
        return;
    }
    QString path = filePath_;
    bool makeDefault = false;
    if (path.isEmpty()) {
        path = chooser()(this, LayoutSlots::kLabelFilter, LayoutSlots::dialogFolder(), true);
        if (path.isEmpty()) return;
        path = QFileInfo(LayoutSlots::withExtension(path, QStringLiteral(".bdf"))).absoluteFilePath();
        if (QFileInfo::exists(path) && info(QStringLiteral("File already exists You want to Overwrite !!!"), this, MsgBox::YesNo) != MsgBox::Yes)
            return;
        makeDefault = info(QStringLiteral("Do you like to set this format as default!"), this, MsgBox::YesNo) == MsgBox::Yes;
    }
    // The file first; the company's layout rows only once it is written.
    if (!LabelFormat::writeFile(path, design()).show(this)) return;
    filePath_ = path;
    setWindowTitle(kCaptionStart + path);
    blnChanged = false;
    blnSaved = true;
    // The answer to the default question decides, for a new file as for one
    // written over.
    const int slot = selectedSlot();
    if (makeDefault && slot) {
        // The file stands saved; a layout row that could not be written is reported.
        if (LayoutSlots::registerFormat(gConn, slot, LayoutSlots::storedPath(path)).show(this)) {
            strLayoutFiles[slot - LayoutSlots::kLabelFirst] = QStringLiteral("Layout: ") + path;
            LstItems_Click();
        }
    }
    if (picArea->isEnabled()) picArea->setFocus();
}

void frmBarcodeDesigner::saveAs() {
    const QString kept = filePath_, keptCaption = windowTitle();
    filePath_.clear();
    setWindowTitle(QStringLiteral("Barcode designer - Untitled"));
    sbSaveLabelFormat();
    if (!blnSaved) {
        filePath_ = kept;
        setWindowTitle(keptCaption);
    }
}

void frmBarcodeDesigner::sbOpenLabelFormat() {
    blnOpened = false;
    commitEdit();
    const QString path = chooser()(this, LayoutSlots::kLabelFilter, LayoutSlots::dialogFolder(), false);
    if (path.isEmpty()) return;
    QString message;
    const std::optional<LabelFormat::Format> f = LabelFormat::readFile(path, &message);
    if (!f) {
        info(message, this);
        return;
    }
    filePath_ = QFileInfo(path).absoluteFilePath();
    setWindowTitle(kCaptionStart + filePath_);
    loadDesign(*f);
    blnOpened = true;
    blnChanged = false;
}

void frmBarcodeDesigner::loadDesign(const LabelFormat::Format& f) {
    converting_ = true;
    bcPrinter->setCurrentIndex(bcPrinter->findText(f.printer));
    bcPrinter->setEditText(f.printer);
    // The start panel's boxes while it is shown, else the design panel's; the
    // file's values are in the file's unit, so the unit switches without converting.
    SheetBoxes& s = sheet_[designing_ ? 1 : 0];
    (f.inches() ? s.OptInches : s.OptCentimeter)->setChecked(true);
    s.lblWidth->setText(kWidthCaption + unitWord(f.inches()));
    s.lblHeight->setText(kHeightCaption + unitWord(f.inches()));
    writeLength(s.maskWidth, f.width, true);
    writeLength(s.maskHeight, f.height, true);
    s.txtAcross->setText(QString::number(f.across));
    s.txtDown->setText(QString::number(f.down));
    writeLength(maskLeft, f.leftMargin, false);
    writeLength(maskTop, f.topMargin, false);
    writeLength(maskRight, f.horizontalGap, false);
    writeLength(maskBottom, f.verticalGap, false);
    OptProdWise->setChecked(true);
    txtField->hide();
    qDeleteAll(lblField);
    lblField.clear();
    intCurField = 0;
    for (const LabelFormat::Item& item : f.items) {
        int tool = 1;
        if (item.isBarcode()) {
            tool = kBarcodeTool;
            (item.name == LabelFormat::kProductBarcode ? OptProdWise : OptInternal)->setChecked(true);
        } else if (item.isField()) {
            tool = 2;  // any data field
        }
        placeItem(tool, QPointF(item.left, item.top));
        LabelFieldView* v = lblField.last();
        if (tool != kBarcodeTool) v->setText(tool == 1 ? item.name : item.name.mid(2));
        v->setSize(item.fontSize);
    }
    converting_ = false;
    intCurField = int(lblField.size());
    sbShowSheet();
    blnChanged = false;
}

void frmBarcodeDesigner::placeItem(int tool, const QPointF& twips) {
    auto* v = new LabelFieldView(picArea);
    v->setObjectName(QStringLiteral("lblField"));
    v->setProperty("index", int(lblField.size()) + 1);
    dressItem(v, tool, int(lblField.size()) + 1, palette().color(QPalette::Base));
    v->place(twips);
    v->installEventFilter(this);
    v->show();
    picResize->raise();
    lblField << v;
    selectField(int(lblField.size()));
    markChanged();
}

void frmBarcodeDesigner::armTool(int tool) {
    intTool = tool;
    picArea->setCursor(Qt::CrossCursor);
    dressItem(ghost_, tool, int(lblField.size()), palette().color(QPalette::Base));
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
    placeBarcodeHandle();
}

// Later items move down one index; the selection stays on the same index (the
// one before when the last was deleted). Every deletion is a change.
void frmBarcodeDesigner::sbDeleteField() {
    if (intCurField < 1 || intCurField > lblField.size()) return;
    commitEdit();
    delete lblField.takeAt(intCurField - 1);
    for (int i = 0; i < lblField.size(); ++i) lblField[i]->setProperty("index", i + 1);
    selectField(std::min(intCurField, int(lblField.size())));
    markChanged();
}

void frmBarcodeDesigner::removeLast() {
    if (lblField.isEmpty()) return;
    if (intCurField == lblField.size()) {
        sbDeleteField();
        return;
    }
    commitEdit();
    delete lblField.takeLast();
    markChanged();
    placeBarcodeHandle();
}

// The toolbar's New: the design is closed (asking to save its changes) and a
// fresh one starts on the start panel.
void frmBarcodeDesigner::newDesign() {
    if (!askSaveChanges()) return;
    startAfresh();
}

void frmBarcodeDesigner::moveField(int index, const QPointF& by) {
    LabelFieldView* v = lblField[index - 1];
    v->place(v->at + by);
    markChanged();
    placeBarcodeHandle();
}

void frmBarcodeDesigner::startEdit(int index) {
    if (index < 1 || index > lblField.size()) return;
    LabelFieldView* v = lblField[index - 1];
    if (v->isField()) return;
    txtField->setProperty("Tag", index);
    txtField->setText(v->text());
    txtField->setFont(v->font());
    txtField->setGeometry(v->geometry());
    v->hide();
    txtField->show();
    txtField->raise();
    txtField->setFocus();
}

void frmBarcodeDesigner::commitEdit() {
    if (txtField->isHidden()) return;
    const int index = txtField->property("Tag").toInt();
    txtField->hide();
    if (index < 1 || index > lblField.size()) return;
    LabelFieldView* v = lblField[index - 1];
    const QString text =
        txtField->text().trimmed().isEmpty() ? QStringLiteral("Label%1").arg(index) : txtField->text();
    if (text != v->text()) markChanged();
    v->setText(text);
    v->setSize(v->fontSize);
    v->show();
}

void frmBarcodeDesigner::exitDesigner() {
    const QPointer<QWidget> main = WindowRegistry::mainWindow();
    Forms::unload(this);
    if (main) main->setFocus();
}

// Presses, drags and drops on the canvas and its items. Positions in twips
// on the label.
bool frmBarcodeDesigner::canvasMouse(QObject* watched, QMouseEvent* mouse) {
    auto* item = qobject_cast<LabelFieldView*>(watched);
    if (watched != picArea && !item) return false;
    const QPointF pixels = item ? item->mapTo(picArea, mouse->position()) : mouse->position();
    const QPointF at = toTwips(pixels);
    switch (mouse->type()) {
    case QEvent::MouseButtonPress:
        picArea->setFocus();
        commitEdit();
        if (item) {
            selectField(item->property("index").toInt());
            markChanged();
            if (mouse->button() == Qt::LeftButton) {
                dragField_ = intCurField;
                grab_ = toTwips(mouse->position());
                dragStart_ = item->at;
            }
        } else if (intTool > 0) {
            const int tool = intTool;
            intTool = 0;
            ghost_->hide();
            picArea->unsetCursor();
            placeItem(tool, at);
            // The new item hangs on the pointer until the button is let go.
            dragField_ = intCurField;
            grab_ = QPointF();
            dragStart_ = at;
        }
        return true;
    case QEvent::MouseMove:
        if (dragField_ && (mouse->buttons() & Qt::LeftButton)) {
            const LabelFieldView* v = lblField[dragField_ - 1];
            outline_->setGeometry(QRect(Twips::toPixels(at.x() - grab_.x()), Twips::toPixels(at.y() - grab_.y()),
                                        v->width(), v->height()));
            outline_->show();
            outline_->raise();
        } else if (!item && intTool > 0) {
            ghost_->place(at);
            ghost_->show();
            ghost_->raise();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (dragField_ && mouse->button() == Qt::LeftButton) {
            outline_->hide();
            // Dropped on the label (or an item on it): the grab point lands
            // under the pointer; anywhere else the item stays where it was.
            if (picArea->rect().contains(pixels.toPoint())) {
                const QPointF to = at - grab_;
                if (to != lblField[dragField_ - 1]->at) {
                    lblField[dragField_ - 1]->place(to);
                    markChanged();
                    placeBarcodeHandle();
                }
            }
            dragField_ = 0;
            grab_ = QPointF();
        }
        return true;
    case QEvent::MouseButtonDblClick:
        // A text item placed where the double-click fell, or the item double-clicked edited.
        if (item) {
            selectField(item->property("index").toInt());
            startEdit(intCurField);
        } else {
            placeItem(1, at);
        }
        return true;
    default:
        return false;
    }
}

// The resize handle: the label's corner follows the pointer and the size boxes
// follow the label.
void frmBarcodeDesigner::resizeMouse(QMouseEvent* mouse) {
    if (mouse->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        resizing_ = true;
        resizeFrom_ = mouse->position().toPoint();
        return;
    }
    if (mouse->type() == QEvent::MouseButtonRelease) {
        resizing_ = false;
        return;
    }
    if (mouse->type() != QEvent::MouseMove || !resizing_ || !(mouse->buttons() & Qt::LeftButton)) return;
    const QRectF label(Twips::Left(picArea), Twips::Top(picArea), Twips::Width(picArea), Twips::Height(picArea));
    const QPointF by = toTwips(mouse->position() - QPointF(resizeFrom_));
    const bool inches = sheet_[1].OptInches->isChecked();
    const QSizeF size = LabelSheet::resizedLabel(label, label.bottomRight() + by, inches);
    writeLength(sheet_[1].maskWidth, LabelSheet::lengthOfTwips(size.width(), inches), true);
    writeLength(sheet_[1].maskHeight, LabelSheet::lengthOfTwips(size.height(), inches), true);
}

bool frmBarcodeDesigner::lengthKey(QLineEdit* box, int key) {
    const bool up = key == Qt::Key_Up;
    const bool horizontal = box == sheet_[0].maskWidth || box == sheet_[1].maskWidth || box == maskLeft || box == maskRight;
    const SheetBoxes& d = sheet_[1];
    const LabelSheet::Placement p =
        LabelSheet::place(Val(maskLeft->text()), Val(maskTop->text()), Val(maskRight->text()), Val(maskBottom->text()),
                          Val(d.maskWidth->text()), Val(d.maskHeight->text()), d.OptInches->isChecked());
    if (up && LabelSheet::roomUsedUp(p, horizontal)) return true;
    const bool size = box == sheet_[0].maskWidth || box == sheet_[1].maskWidth || box == sheet_[0].maskHeight ||
                      box == sheet_[1].maskHeight;
    if (const auto next =
            LabelSheet::stepLength(box->text(), up, size ? LabelSheet::Box::Size : LabelSheet::Box::Margin, intDecimals))
        box->setText(*next);
    return true;
}

// The across and down boxes: Up and Down step the count; the box's validator
// takes the digits of a count within its bound, and the editing keys (Home,
// End, Delete, Backspace, Left, Right) edit as in any box.
bool frmBarcodeDesigner::countKey(QLineEdit* box, QKeyEvent* key) {
    if (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down) return false;
    const int max = box->objectName() == QLatin1String("txtAcross") ? 10 : 25;
    box->setText(QString::number(LabelSheet::stepCount(int(Val(box->text())), key->key() == Qt::Key_Up, max)));
    return true;
}

bool frmBarcodeDesigner::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* box = qobject_cast<QLineEdit*>(watched); box && box != txtField) {
            if (box->objectName() == QLatin1String("txtAcross") || box->objectName() == QLatin1String("txtDown"))
                return countKey(box, key);
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) return lengthKey(box, key->key());
            return QWidget::eventFilter(watched, event);
        }
        if (watched == picArea && intCurField > 0) {
            const Qt::KeyboardModifiers mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
            if (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Backspace) {
                sbDeleteField();
                return true;
            }
            if (key->key() == Qt::Key_F2) {
                startEdit(intCurField);
                return true;
            }
            static const QHash<int, std::pair<int, QPointF>> arrows{
                {Qt::Key_Left, {NearestItem::Left, QPointF(-1, 0)}}, {Qt::Key_Right, {NearestItem::Right, QPointF(1, 0)}},
                {Qt::Key_Up, {NearestItem::Up, QPointF(0, -1)}},     {Qt::Key_Down, {NearestItem::Down, QPointF(0, 1)}}};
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
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::FocusOut && watched == txtField) {
        commitEdit();
        return false;
    }
    if (event->type() == QEvent::FocusOut) {
        // A length box is checked as it is left, whatever its text (a box
        // whose text waits for more, such as an empty one, included).
        auto* box = qobject_cast<QLineEdit*>(watched);
        const QList<QLineEdit*> lengths{sheet_[0].maskWidth, sheet_[0].maskHeight, sheet_[1].maskWidth,
                                        sheet_[1].maskHeight, maskTop, maskLeft, maskRight, maskBottom};
        if (box && lengths.contains(box)) leaveLength(box);
        return false;
    }
    if (watched == fraArea && event->type() == QEvent::Paint) {
        paintSheet();
        return true;
    }
    const bool mouse = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove ||
                       event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick;
    if (!mouse) return QWidget::eventFilter(watched, event);
    auto* m = static_cast<QMouseEvent*>(event);
    if (watched == picResize) {
        resizeMouse(m);
        return true;
    }
    if (watched == picBarResize) {
        barcodeResizeMouse(m);
        return true;
    }
    if (watched == fraArea) {
        // Outside the label: no ghost; a click goes to the labels across.
        if (event->type() == QEvent::MouseMove) ghost_->hide();
        if (event->type() == QEvent::MouseButtonPress && sheet_[1].txtAcross->isEnabled() &&
            sheet_[1].txtAcross->isVisible())
            sheet_[1].txtAcross->setFocus();
        return false;
    }
    if (canvasMouse(watched, m)) return true;
    return QWidget::eventFilter(watched, event);
}

// Unsaved changes are saved (up to three tries), dropped or kept with the
// window; a design that could not be saved keeps its window open.
bool frmBarcodeDesigner::askSaveChanges() {
    commitEdit();
    if (!blnChanged) return true;
    const int answer = info(QStringLiteral("Do you want to save the changes you made?"), this, MsgBox::YesNoCancel);
    if (answer == MsgBox::Cancel) return false;
    if (answer == MsgBox::No) return true;
    blnSaved = false;
    for (int tries = 0; tries < 3 && !blnSaved; ++tries) sbSaveLabelFormat();
    return blnSaved;
}

void frmBarcodeDesigner::closeEvent(QCloseEvent* e) {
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
    // A design prints on its own printer. On a desk with printers, one it
    // does not name exactly (or none) is refused; a desk without any prints
    // through the preview.
    const auto printsOn = [](const QString& printerName) {
        const LabelPrint::Printer& p = LabelPrint::printer();
        QString name = printerName;  // its trailing blanks left off
        while (name.endsWith(QLatin1Char(' '))) name.chop(1);
        if (p.installed && p.installed(name)) return true;
        return !p.names || p.names().isEmpty();
    };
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
            // No label format for the caller at all: said, and nothing more.
            info(QStringLiteral("No format specified for Barcode Labels"), form);
            return;
        }
        if (!QFileInfo(path).isFile())
            reason = QStringLiteral("No 'barcode label format' file found for ") + caption;
        else if (const std::optional<LabelFormat::Format> f = LabelFormat::readFile(path); !f)
            reason = QStringLiteral("Invalid File format for Barcode Label...");
        else if (!printsOn(f->printer))
            reason = QStringLiteral("Invalid Printer Name in Barcode Label...");
        else {
            format = *f;
            while (format.printer.endsWith(QLatin1Char(' '))) format.printer.chop(1);
        }
    } else {
        reason = QStringLiteral("No 'barcode label format' file found for ") + caption;
    }
    if (!reason.isEmpty()) {
        // A format that cannot serve offers the designer, on the caller's entry, with its Set Format.
        if (info(reason + QLatin1Char('\n') + QStringLiteral("Do you want to set the label format now?"), form,
                 MsgBox::YesNo) != MsgBox::Yes)
            return;
        // Setting the format changes the company's layouts: only with the designer's Save right,
        // refused over the caller's entry (the designer is not shown yet).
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
    // A design whose printer this desk has prints there; on a desk with no
    // printer at all it goes to the print preview, whose Print sends the
    // sheets to any queue or to a PDF file.
    const bool installed = printer.installed && printer.installed(format.printer);
    if (!installed) {
        Outcome failed = Outcome::done();
        PrintPreview::show(
            QStringLiteral("Barcode Labels"),
            [&format, &labels, &failed](QPagedPaintDevice& device) {
                const Outcome painted = LabelPrint::paintLabels(device, format, labels);
                if (!painted.ok() && failed.ok()) failed = painted;
                return painted.ok();
            },
            form);
        (void)failed.show(form);
        return;
    }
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
