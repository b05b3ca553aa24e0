#include "printing/FrmDesigner.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "printing/LayoutSlots.h"
#include "printing/PrintingWindows.h"
#include "printing/TextPage.h"
#include "printing/VoucherFields.h"
#include "printing/VoucherPrint.h"
#include "printing/PrintHelpers.h"
#include "core/hooks/PrintHook.h"
#include "platform/PrintPreview.h"
#include "platform/RawPrint.h"
#include "platform/Twips.h"
#include "core/controls/SuperLine.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/ShellHooks.h"
#include "core/numbers/Conversions.h"
#include "printing/DesignerEdit.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/KeyNavigation.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"

#include <QComboBox>
#include <algorithm>
#include <cmath>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include <QPrinter>

#include <QAction>
#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
#include <QCloseEvent>
#include <QButtonGroup>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QImageReader>
#include <QMouseEvent>
#include <QScrollArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace {

FrmDesigner::FileChooser& chooser() {
    static FrmDesigner::FileChooser c = [](QWidget* parent, const QString& filter, const QString& folder, bool save) {
        return FileDialog::choose(parent, filter, folder, save);
    };
    return c;
}

FrmDesigner::GraphicsDevice& graphicsDevice() {
    // The printer the company's settings chose.
    static FrmDesigner::GraphicsDevice d = [] {
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setPrinterName(gPrinterPort.trimmed());
        return std::unique_ptr<QPagedPaintDevice>(std::move(printer));
    };
    return d;
}

constexpr int kDesignerMenuId = 96;

// Hands every key press of the program to the designer before its target sees it.
class KeyPreviewFilter : public QObject {
public:
    KeyPreviewFilter(QObject* owner, std::function<bool(QObject*, QEvent*)> filter)
        : QObject(owner), filter_(std::move(filter)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        return e->type() == QEvent::KeyPress && filter_(watched, e);
    }

private:
    std::function<bool(QObject*, QEvent*)> filter_;
};

}  // namespace

FrmDesigner::FileChooser FrmDesigner::setFileChooser(FileChooser c) {
    FileChooser previous = chooser();
    chooser() = std::move(c);
    return previous;
}

FrmDesigner::GraphicsDevice FrmDesigner::setGraphicsDevice(GraphicsDevice d) {
    GraphicsDevice previous = graphicsDevice();
    graphicsDevice() = std::move(d);
    return previous;
}

void FrmDesigner::PrintOut(QWidget* ThisForm, QWidget* ThisForm2, const QString& TransType) {
    printSent_ = false;
    if (!ThisForm) return;
    intVoucherSlot = VoucherPrint::slotFor(ThisForm->objectName(), ThisForm->windowTitle(), TransType, intVoucherSlot);
    try {
        VoucherPrint::Prepared p = VoucherPrint::prepare(gConn, intVoucherSlot, gPrinterPort, ThisForm->objectName());
        using Check = VoucherPrint::Check;
        switch (p.check) {
            case Check::Ready: break;
            case Check::NoFormat:
                if (MsgBox::show(p.message, MsgBox::YesNo | MsgBox::Information, windowTitle(), this) != MsgBox::Yes)
                    return;
                if (!LayoutSlots::slot(intVoucherSlot)) {
                    message(QStringLiteral("This window prints through no layout slot."));
                    return;
                }
                // Set Format for the printed slot, leaving the type list and the
                // layout being designed as they are; it checks the Save right itself.
                setFormatFor(intVoucherSlot);
                return;
            case Check::ReadFailed: message(p.message, MsgBox::Critical); return;
            default: message(p.message); return;
        }
        // The printed slot's fields, apart from those of the slot being designed.
        FieldCatalogue fields;
        fields.sbFillFieldCatalogue(intVoucherSlot, CatalogueSettings::fromProgramState());
        productFieldLabels = PrintHelpers::loadProductFieldLabels(gConn);
        const std::unique_ptr<QWidget> ownDetails = detailsOf(ThisForm, ThisForm2, intVoucherSlot, TransType);
        WindowValues values(gConn, ThisForm, ownDetails ? ownDetails.get() : ThisForm2, fields,
                            {intVoucherSlot, CatalogueSettings::fromProgramState(), gUserId, gCompName, gCompAddress,
                             QDateTime::currentDateTime()});
        const auto showNotes = [&] {
            // Header fields that could not be read printed empty: a message for each.
            for (const QString& note : values.notes) message(note, MsgBox::Critical);
        };
        // The preview's caption: the voucher type.
        const QString previewTitle = QString::fromLatin1(LayoutSlots::slot(intVoucherSlot)
                                                             ? LayoutSlots::slot(intVoucherSlot)->listText
                                                             : "Voucher");
        if (p.layout.textMode()) {
            const QByteArray bytes = VoucherPrint::composeText(p.layout, &values, intVoucherSlot);
            showNotes();
            printSent_ = true;
            const textprint::TextSettings s = textprint::settingsFrom(p.layout);
            // An A4 form is drawn on an A4 sheet.
            const PrintPreview::TextPaper paper{p.layout.isA4() ? 21.0 : p.layout.pageWidth,
                                                p.layout.isA4() ? 29.7 : p.layout.pageHeight, s.pageWidth,
                                                s.pageLength};
            const RawPrint::Outcome sent =
                PrintPreview::printText(bytes, p.preview ? QString() : gPrinterPort, previewTitle, paper, ThisForm);
            if (!sent.ok) message(QStringLiteral("The voucher was not printed: %1").arg(sent.message), MsgBox::Critical);
            return;
        }
        const VoucherPrint::GraphicsPrint pages =
            VoucherPrint::composeGraphics(p.layout, &values, intVoucherSlot, windowTitle());
        if (p.preview) {
            printSent_ = true;
            showNotes();
            // The first failure of a drawing is told once the preview is closed.
            Outcome failed = Outcome::done();
            PrintPreview::show(previewTitle,
                               [&pages, &failed](QPagedPaintDevice& device) {
                                   const Outcome drawn = pages(device);
                                   if (!drawn.ok() && failed.ok()) failed = drawn;
                                   return drawn.ok();
                               },
                               ThisForm);
            (void)failed.show(this);
            return;
        }
        std::unique_ptr<QPagedPaintDevice> device = graphicsDevice()();
        const Outcome printed = pages(*device);
        printSent_ = true;
        showNotes();
        (void)printed.show(this);
    } catch (const textprint::TextPrintError& e) {
        message(QString::fromStdString(e.what()), MsgBox::Critical);
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Critical);
    }
}

std::unique_ptr<QWidget> FrmDesigner::detailsOf(QWidget* form, QWidget* given, int slot, const QString& transType) {
    // The sales, purchase and point-of-sale windows hand over a details window
    // (frmGetdetails); an older form hands over a stand-in of its own, kept.
    if (!((slot >= 1 && slot <= 6) || slot == 22)) return nullptr;
    if (given && given->objectName() != QLatin1String("frmGetdetails")) return nullptr;
    std::unique_ptr<QWidget> details(ShellHooks::newWindowInstance(QStringLiteral("frmGetdetails")));
    if (!details) return nullptr;
    // A details window of the print's own, loaded from the voucher being
    // printed: a details window left open over another voucher, or never
    // loaded, is not read.
    const QString kind = transType.trimmed().isEmpty() ? (slot == 22 ? QStringLiteral("SI") : VoucherFields::voucherTypeOfSlot(slot))
                                                       : transType.trimmed().toUpper();
    const QString keptKind = gDetailsType;
    gDetailsType = kind;
    details->setProperty("frminv", QVariant::fromValue<QObject*>(form));
    QMetaObject::invokeMethod(details.get(), "Form_Load", Qt::DirectConnection);
    gDetailsType = keptKind;
    return details;
}

FrmDesigner::FrmDesigner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmDesigner"));
    setWindowTitle(QStringLiteral("Untitled"));
    auto* outer = new QVBoxLayout(this);
    buildToolbar();
    outer->addWidget(Toolbar);

    // The top bar: the font of the selected label, the tools, the layout panel and Close.
    auto* tools = new QHBoxLayout;
    bcfont = new QComboBox(this);
    bcfont->setObjectName(QStringLiteral("bcfont"));
    bcfont->setEditable(true);
    bcfont->addItems(QFontDatabase::families());
    bcfont->setCurrentText(QStringLiteral("Courier New"));
    txtfontsize = new QLineEdit(QStringLiteral("9"), this);
    txtfontsize->setObjectName(QStringLiteral("txtfontsize"));
    txtfontsize->setMaximumWidth(60);
    // The up-down beside the size box: a point a step, 9 to 40.
    ud = new QWidget(this);
    ud->setObjectName(QStringLiteral("ud"));
    ud->setToolTip(QStringLiteral("Font size"));
    auto* udLayout = new QVBoxLayout(ud);
    udLayout->setContentsMargins(0, 0, 0, 0);
    udLayout->setSpacing(0);
    for (const auto& [name, step] : {std::pair{"udUp", 1}, std::pair{"udDown", -1}}) {
        auto* b = new QToolButton(ud);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(step > 0 ? Qt::UpArrow : Qt::DownArrow);
        b->setFocusPolicy(Qt::NoFocus);
        b->setFixedSize(16, 11);
        udLayout->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, step = step] {
            const double v = std::clamp(std::floor(Val(txtfontsize->text())) + step, 9.0, 40.0);
            txtfontsize->setText(QString::number(v));
        });
    }
    // The arrow keys and Delete act on the label pressed last through this box.
    txtlabelKeyPress = new QLineEdit(this);
    txtlabelKeyPress->setObjectName(QStringLiteral("txtlabelKeyPress"));
    txtlabelKeyPress->setFixedSize(1, 1);
    txtlabelKeyPress->installEventFilter(this);
    tools->addWidget(bcfont);
    tools->addWidget(txtfontsize);
    tools->addWidget(ud);
    tools->addWidget(txtlabelKeyPress);
    FrTopBar = new QWidget(this);
    FrTopBar->setObjectName(QStringLiteral("FrTopBar"));
    auto* topBar = new QHBoxLayout(FrTopBar);
    topBar->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char *name, *text, *tip;
        std::function<void()> act;
    } toolButtons[] = {{"CmdGenLabel", "Label", "Click to create a field in Report",
                        [this] {
                            blnLabelTool = true;
                            blnLineTool = false;
                        }},
                       {"cmdLine", "VLine", "",
                        [this] {
                            blnLineHorizontal = false;
                            blnLineTool = !blnLineTool;
                            if (blnLineTool) blnLabelTool = false;
                        }},
                       {"cmdHLine", "HLine", "",
                        [this] {
                            blnLineHorizontal = true;
                            blnLineTool = !blnLineTool;
                            if (blnLineTool) blnLabelTool = false;
                        }},
                       {"cmdPic", "Insert Logo", "", [this] { cmdPic_Click(); }}};
    for (const auto& t : toolButtons) {
        auto* b = new QPushButton(QString::fromLatin1(t.text), FrTopBar);
        b->setObjectName(QString::fromLatin1(t.name));
        if (*t.tip) b->setToolTip(QString::fromLatin1(t.tip));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, t.act);
        topBar->addWidget(b);
        if (QLatin1String(t.name) == QLatin1String("cmdPic")) cmdPic = b;
    }
    FrTopBar->setEnabled(false);
    tools->addWidget(FrTopBar);
    CmdLayout = new QPushButton(QStringLiteral("&Layout"), this);
    CmdLayout->setObjectName(QStringLiteral("CmdLayout"));
    CmdLayout->setToolTip(QStringLiteral("Layout Properties"));
    CmdLayout->setEnabled(false);
    cmdExit = new QPushButton(QStringLiteral("Close"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    tools->addWidget(CmdLayout);
    tools->addWidget(cmdExit);
    tools->addStretch(1);
    outer->addLayout(tools);
    connect(txtfontsize, &QLineEdit::textChanged, this, [this] { fontSizeTyped(false); });
    connect(txtfontsize, &QLineEdit::returnPressed, this, [this] { fontSizeTyped(true); });
    txtfontsize->installEventFilter(this);  // leaving it
    connect(bcfont, &QComboBox::textActivated, this, [this] { fontChosen(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(CmdLayout, &QPushButton::clicked, this, [this] {
        if (FraLayout->isVisible())
            FraLayout->hide();
        else
            showSettingsPanel();
    });

    FrStart = new QWidget(this);
    FrStart->setObjectName(QStringLiteral("FrStart"));
    auto* start = new QVBoxLayout(FrStart);
    lblBar = new QLabel(FrStart);
    lblBar->setObjectName(QStringLiteral("lblBar"));
    LstItems = new QListWidget(FrStart);
    LstItems->setObjectName(QStringLiteral("LstItems"));
    LstItems->setToolTip(QStringLiteral("Select Report Type"));
    for (int s = LayoutSlots::kFirst; s <= LayoutSlots::kLast; ++s)
        LstItems->addItem(QString::fromLatin1(LayoutSlots::slot(s)->listText));
    lblFormat = new QLabel(FrStart);
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    ChkAdjust = new QCheckBox(QStringLiteral("Adjustment"), FrStart);
    ChkAdjust->setObjectName(QStringLiteral("ChkAdjust"));
    ChkAdjust->setChecked(true);
    auto* row = new QHBoxLayout;
    const auto startButton = [this, row](const char* name, const char* text, const char* tip) {
        auto* b = new QPushButton(QString::fromLatin1(text), FrStart);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromLatin1(tip));
        row->addWidget(b);
        return b;
    };
    CmdOK = startButton("CmdOK", "&Create New", "Click to create a new Report");
    CmdOpen = startButton("CmdOpen", "&Open", "Click to open a Report");
    CmdSetFormat = startButton("CmdSetFormat", "&Set Format", "Click to set default Report format");
    CmdCancel = startButton("CmdCancel", "E&xit", "Click to exit Report Designer");
    // The start panel's picture button closes the designer as Exit does.
    auto* closeFrame = new QToolButton(FrStart);
    closeFrame->setObjectName(QStringLiteral("cmdCloseFrame"));
    closeFrame->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    closeFrame->setAutoRaise(true);
    row->addWidget(closeFrame);
    connect(closeFrame, &QToolButton::clicked, this, [this] { closeWindow(); });
    start->addWidget(lblBar);
    start->addWidget(LstItems);
    start->addWidget(lblFormat);
    buildSettings(start);
    start->addLayout(row);
    outer->addWidget(FrStart);

    buildSurface(outer);
    // A new layout starts from the start panel's design values: MS DOS, A4, 21 x 29 cm.
    layout_.printMode = layout::kNormalMode;
    layout_.detailMode = layout::kNormalMode;
    layout_.heights = designer::kNewBandHeights;
    layout_.lineLimits = designer::kNewLineLimits;
    layout_.endSkip = 1;
    sbShowSettings();

    connect(LstItems, &QListWidget::currentRowChanged, this, [this] { LstItems_Click(); });
    connect(LstItems, &QListWidget::itemDoubleClicked, this, [this] { LstItems_DblClick(); });
    connect(CmdOK, &QPushButton::clicked, this, &FrmDesigner::cmdOk_Click);
    connect(CmdSetFormat, &QPushButton::clicked, this, &FrmDesigner::CmdSetFormat_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &FrmDesigner::CmdOpen_Click);
    connect(CmdCancel, &QPushButton::clicked, this, [this] { closeWindow(); });

    // The window's keys come first, whichever of its controls has the focus.
    qApp->installEventFilter(new KeyPreviewFilter(this, [this](QObject* o, QEvent* e) { return keyPreview(o, e); }));
}

void FrmDesigner::buildToolbar() {
    Toolbar = new QToolBar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    Toolbar->setEnabled(false);
    const auto action = [this](const char* name, const char* text, std::function<void()> act) {
        QAction* a = Toolbar->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(act));
    };
    // A button with a drop-down menu of its own.
    const auto menuButton = [this](const char* name, const char* text, const char* menuName, bool clickable) {
        auto* menu = new QMenu(QString::fromLatin1(text), this);
        menu->setObjectName(QString::fromLatin1(menuName));
        auto* b = new QToolButton(Toolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(text));
        b->setMenu(menu);
        b->setPopupMode(clickable ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
        Toolbar->addWidget(b);
        return std::pair{b, menu};
    };
    const auto entry = [this](QMenu* menu, const char* name, const QString& text, std::function<void()> act) {
        QAction* a = menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, std::move(act));
    };
    action("tbNew", "New", [this] { toolbarNew(); });
    action("tbOpen", "Open", [this] { toolbarOpen(); });
    auto [save, saveMenu] = menuButton("tbSave", "Save", "mnuSave", true);
    connect(save, &QToolButton::clicked, this, [this] { toolbarSave(false); });
    entry(saveMenu, "mnuSaveSave", QStringLiteral("Save"), [this] { toolbarSave(false); });
    entry(saveMenu, "tbSaveAs", QStringLiteral("Save As"), [this] { toolbarSave(true); });
    action("tbRemove", "Remove lastly created field", [this] { toolbarRemoveLastLabel(); });
    action("tbDelete", "Delete Selected Item", [this] { toolbarDeleteSelected(); });
    QMenu* preview = menuButton("tbPreview", "Preview", "mnuPreview", false).second;
    static const char* const zooms[] = {"25%", "50%", "75%", "100%"};
    for (int i = 0; i < 4; ++i)
        entry(preview, "mnuPreview", QString::fromLatin1(zooms[i]),
              [this, i] { sbShowPreview(designer::kPreviewZooms[i]); });
    bindMenu_ = menuButton("tbBind", "Bind Field", "mnuBind", false).second;
    // Before any band is pressed the menu has no fields: it says where they come from.
    connect(bindMenu_, &QMenu::aboutToShow, this, [this] {
        if (!bindMenu_->isEmpty()) return;
        bindMenu_->addAction(QStringLiteral("Click a label on a band first: its band's fields are listed here"))
            ->setEnabled(false);
    });
    QMenu* properties = menuButton("tbProperties", "Properties", "mnuProperties", false).second;
    const std::pair<const char*, void (FrmDesigner::*)()> commands[] = {
        {"Caption", &FrmDesigner::sbEditCaption},           {"Enlarged", &FrmDesigner::sbFontEnlarged},
        {"Condensed", &FrmDesigner::sbFontCondensed},       {"Normal", &FrmDesigner::sbFontNormal},
        {"Right Aligned", &FrmDesigner::sbAlignRight},      {"Left Aligned", &FrmDesigner::sbAlignLeft},
        {"Bold / Remove Bold", &FrmDesigner::sbToggleBold}, {"Remove Bind", &FrmDesigner::sbRemoveBind},
        {"Delete", &FrmDesigner::sbDeleteSelected}};
    for (const auto& [text, command] : commands)
        entry(properties, "mnuProperties", QString::fromLatin1(text), [this, command = command] { (this->*command)(); });
}

bool FrmDesigner::event(QEvent* e) {
    // Each activation on the start panel offers the first type when none is
    // chosen; the type of a layout being designed stays as it is.
    if (e->type() == QEvent::WindowActivate || (e->type() == QEvent::Show && !activated_)) {
        activated_ = true;
        if (LstItems->currentRow() < 0) LstItems->setCurrentRow(0);
        lblBar->setText(QStringLiteral("    ") + LstItems->currentItem()->text());
    }
    return QWidget::event(e);
}

int FrmDesigner::selectedSlot() const { return std::max(0, LstItems->currentRow()) + 1; }

bool FrmDesigner::allowed(QChar letter) {
    return holdsButtonRight(this, letter, windowTitle());
}

void FrmDesigner::message(const QString& text, int icon) { MsgBox::show(text, icon, windowTitle(), this); }

void FrmDesigner::sbShowFormat() {
    try {
        lblFormat->setText(LayoutSlots::formatCaption(gConn, selectedSlot()));
    } catch (const std::exception& e) {
        lblFormat->setText(QStringLiteral("No Format Set"));
        message(errorText(e), MsgBox::Critical);
    }
}

void FrmDesigner::LstItems_Click() {
    const int slot = selectedSlot();
    lblBar->setText(QStringLiteral("    ") + QString::fromLatin1(LayoutSlots::slot(slot)->listText));
    ChkAdjust->setEnabled(LayoutSlots::slot(slot)->adjustBox);
    blnPayBand = LayoutSlots::slot(slot)->payBand;
    sbShowFormat();
}

void FrmDesigner::LstItems_DblClick() {
    try {
        if (LayoutSlots::hasFormat(gConn, selectedSlot())) return;
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Critical);
        return;
    }
    if (MsgBox::show(QStringLiteral("Path Not Set\nDo You Want To Set It Now"), MsgBox::YesNo | MsgBox::Information,
                     windowTitle(), this) == MsgBox::Yes)
        CmdSetFormat_Click();
}

void FrmDesigner::CmdSetFormat_Click() { setFormatFor(selectedSlot()); }

void FrmDesigner::setFormatFor(int slot) {
    // Set Format rewrites the company's layout rows: the Save right of the designer.
    if (!allowed(QLatin1Char('S'))) return;
    // An Open dialog: a format is a file that exists.
    const QString chosen =
        chooser()(this, QString::fromLatin1(LayoutSlots::slot(slot)->setFormatFilter), LayoutSlots::dialogFolder(), false);
    if (chosen.isEmpty()) return;
    // A file in the Layouts folder is kept by its place there.
    const QString path = LayoutSlots::storedPath(chosen);
    try {
        using Step = LayoutSlots::SetFormatStep;
        const Step step = LayoutSlots::setFormatStep(gConn, slot, path, QFileInfo(chosen).isFile());
        if (step == Step::FileMissing) {
            message(QStringLiteral("Selected file does not exist"));
            return;
        }
        bool write = step != Step::NoRow;
        if (step == Step::AskToReplace)
            write = MsgBox::show(QStringLiteral("You Already Specified a Format, Do You want to Set this as New Format ? "),
                                 MsgBox::YesNo | MsgBox::Information, windowTitle(), this) == MsgBox::Yes;
        if (write || step == Step::NoRow) (void)LayoutSlots::setFormat(gConn, slot, path, windowTitle()).show(this);
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Critical);
    }
    sbShowFormat();
}

bool FrmDesigner::readFile(const QString& path) {
    const layout::ReadResult r = layout::readLayoutFile(path);
    if (!r.ok()) {
        blnOpened = false;
        message(QStringLiteral("The layout %1 cannot be opened.\n%2").arg(path, r.error.text()), MsgBox::Critical);
        return false;
    }
    // A file opened forgets the previous layout, its logo included. A logo
    // whose picture file is gone stays hidden at its place: it is not shown
    // and not saved again until a picture is inserted.
    layout_ = *r.layout;
    if (layout_.logo && !QFileInfo(layout_.logo->picture).isFile()) layout_.logo->visible = false;
    if (layout_.shortHeader) {
        // The older header knows no paper choice: 21 x 29 cm is A4, no scroll lines, no end skip.
        layout_.paper = layout_.pageWidth == 21 && layout_.pageHeight == 29 ? QStringLiteral("A4")
                                                                           : QStringLiteral("CUSTOM");
        layout_.forwardScroll = layout_.backScroll = layout_.endSkip = 0;
    }
    path_ = path;
    setWindowTitle(path);
    blnOpened = true;
    return true;
}

void FrmDesigner::CmdOpen_Click() {
    const int slot = selectedSlot();
    const QString path =
        chooser()(this, QString::fromLatin1(LayoutSlots::slot(slot)->openFilter), LayoutSlots::dialogFolder(), false);
    if (path.isEmpty()) return;
    if (!readFile(path)) return;
    intSlot = slot;
    startEditing();
    settleOpenedLines();
    showSettingsPanel();
}

void FrmDesigner::cmdOk_Click() {
    // The page size: at most 35 by 60 cm, both given.
    const struct {
        bool refused;
        const char* text;
        QLineEdit* box;
    } checks[] = {{Val(txtWidth->text()) > 35, "You Cannot Specify Width More Than 35Cm", txtWidth},
                  {Val(txtHeight->text()) > 60, "You Cannot Specify Height More Than 60Cm", txtHeight},
                  {txtWidth->text().trimmed().isEmpty(), "You Must Specify Width", txtWidth},
                  {txtHeight->text().trimmed().isEmpty(), "You Must Specify Height", txtHeight}};
    for (const auto& c : checks)
        if (c.refused) {
            message(QString::fromLatin1(c.text));
            c.box->selectAll();
            c.box->setFocus();
            return;
        }
    intSlot = selectedSlot();
    const LayoutSlots::Slot* s = LayoutSlots::slot(intSlot);
    layout::Layout l;
    l.printMode = OptMsDos->isChecked() ? layout::kNormalMode : layout::kWindowsMode;
    l.detailMode = OptMsDos->isChecked() ? layout::kNormalMode : layout::kWindowsDetailMode;
    l.paper = OptA4->isChecked() ? QStringLiteral("A4") : QStringLiteral("CUSTOM");
    l.pageWidth = designer::roundEven(Val(txtWidth->text()));
    l.pageHeight = designer::roundEven(Val(txtHeight->text()));
    l.heights = designer::kNewBandHeights;
    l.lineLimits = designer::kNewLineLimits;
    l.endSkip = 1;
    // The bands the type has: adjustments when offered and chosen, the grand
    // footer with the adjustments choice, payments for the sales invoice.
    const bool adjust = s->adjustBox && ChkAdjust->isChecked();
    l.kind = s->adjustBox ? (adjust ? QStringLiteral("Invoice+Ad") : QStringLiteral("Invoice")) : QStringLiteral("Receipt");
    if (s->adjustBox && s->payBand) l.kind += QStringLiteral("+Pay");
    if (!adjust) l.heights[layout::Adjust] = 0;
    if (!s->adjustBox) l.heights[layout::Grand] = 0;
    if (!l.hasPayBand()) l.heights[layout::Pay] = 0;
    layout_ = l;
    path_.clear();
    setWindowTitle(QStringLiteral("Untitled"));
    startEditing();
}

void FrmDesigner::startEditing() {
    FrStart->hide();
    FraEdit->show();
    Toolbar->setEnabled(true);
    FrTopBar->setEnabled(true);
    CmdLayout->setEnabled(true);
    // The fields the labels of this voucher type can be bound to.
    catalogue.sbFillFieldCatalogue(intSlot, CatalogueSettings::fromProgramState());
    intBand = 1;
    intLabel.fill(0);
    intLastLabel = intLastLabelBand = intBindBand = 0;
    highlight_ = {-1, -1};
    sbShowLayout();
    blnDirty = false;
}

void FrmDesigner::toolbarOpen() {
    // Opening drops the layout on the surface: unsaved changes are asked about first.
    if (!sbAskSaveChanges()) return;
    const QString path =
        chooser()(this, QString::fromLatin1(LayoutSlots::slot(intSlot)->openFilter), LayoutSlots::dialogFolder(), false);
    if (path.isEmpty() || !readFile(path)) return;
    intLabel.fill(0);
    intLastLabel = intLastLabelBand = 0;
    highlight_ = {-1, -1};
    sbShowLayout();
    settleOpenedLines();
    blnDirty = false;
    showSettingsPanel();
}

void FrmDesigner::toolbarSave(bool saveAs) {
    if (!allowed(QLatin1Char('S'))) return;
    if (const QString limits = layout::checkSectionLimits(layout_); !limits.isEmpty()) {
        message(limits);
        focusLimitBox(limits);
        return;
    }
    // Save As makes the layout untitled first, so its name is asked for; a
    // cancelled dialog leaves it untitled (the file it came from unchanged).
    if (saveAs) {
        path_.clear();
        setWindowTitle(QStringLiteral("Untitled"));
    }
    QString path = path_;
    bool setAsDefault = false;
    if (saveAs || path.isEmpty()) {
        path = chooser()(this, QString::fromLatin1(LayoutSlots::slot(intSlot)->openFilter), LayoutSlots::dialogFolder(), true);
        if (path.isEmpty()) return;
        path = LayoutSlots::withExtension(path, QString::fromLatin1(LayoutSlots::slot(intSlot)->extension));
        if (QFileInfo::exists(path) &&
            MsgBox::show(QStringLiteral("File Already Exist. Do You Want to Overwrite? "),
                         MsgBox::YesNo | MsgBox::Information, windowTitle(), this) != MsgBox::Yes)
            return;
        setAsDefault = MsgBox::show(QStringLiteral("Do You Like To Set This Format As Default? "),
                                    MsgBox::YesNo | MsgBox::Information, windowTitle(), this) == MsgBox::Yes;
    }
    // Deleted items are left out of the file (the writer writes visible items only).
    if (!layout::saveLayoutFile(path, layout_, windowTitle()).show(this)) return;
    path_ = path;
    setWindowTitle(path);
    blnDirty = false;
    blnSaved = true;
    // The slot's format changes only once its file is written.
    if (setAsDefault) {
        (void)LayoutSlots::setFormat(gConn, intSlot, LayoutSlots::storedPath(path), windowTitle()).show(this);
        sbShowFormat();
    }
}

void FrmDesigner::setLayout(const layout::Layout& l) {
    layout_ = l;
    startEditing();
    blnDirty = true;
}

namespace {
int wholeCm(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void FrmDesigner::buildSettings(QBoxLayout* start) {
    // Sizes, scroll lines and line counts are whole numbers typed digit by digit.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    const auto box = [this, digits](const char* name, QWidget* parent, int maxLength = 32767) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setValidator(digits);
        e->setMaxLength(maxLength);
        e->installEventFilter(this);
        digitBoxes_ << e;
        connect(e, &QLineEdit::textEdited, this, [this, e] { boxEdited(e); });
        return e;
    };
    const auto option = [](const char* name, const char* text, QWidget* parent, QButtonGroup* group) {
        auto* o = new QRadioButton(QString::fromLatin1(text), parent);
        o->setObjectName(QString::fromLatin1(name));
        group->addButton(o);
        return o;
    };

    // The start panel's choices, twins of the layout panel's, in their frames.
    const auto frame = [](const char* name, const char* caption, QWidget* parent) {
        auto* f = new QGroupBox(QString::fromLatin1(caption), parent);
        f->setObjectName(QString::fromLatin1(name));
        return f;
    };
    // A paper frame: A4 or Custom, and the page's width and height (on the
    // start panel with their captions).
    struct PaperNames {
        const char *frame, *a4, *custom, *width, *height;
        const char *widthCaption = nullptr, *heightCaption = nullptr;
    };
    const auto paperFrame = [&](const PaperNames& n, QWidget* parent, QRadioButton*& a4, QRadioButton*& custom,
                                QLineEdit*& width, QLineEdit*& height) {
        QGroupBox* f = frame(n.frame, "Paper Size", parent);
        auto* g = new QGridLayout(f);
        auto* choice = new QButtonGroup(parent);
        a4 = option(n.a4, "A4", f, choice);
        custom = option(n.custom, "Custom", f, choice);
        width = box(n.width, f);
        height = box(n.height, f);
        g->addWidget(a4, 0, 0);
        g->addWidget(custom, 0, 1);
        if (n.widthCaption) {
            g->addWidget(new QLabel(QString::fromLatin1(n.widthCaption), f), 1, 0);
            g->addWidget(width, 1, 1);
            g->addWidget(new QLabel(QString::fromLatin1(n.heightCaption), f), 2, 0);
            g->addWidget(height, 2, 1);
        } else {
            g->addWidget(width, 1, 0);
            g->addWidget(height, 1, 1);
        }
        return f;
    };
    // A print-mode frame: MS DOS or WINDOWS, one above the other or side by side.
    const auto modeFrame = [&](const char* name, QWidget* parent, const char* dosName, const char* windowsName,
                               QRadioButton*& dos, QRadioButton*& windows, bool column) {
        QGroupBox* f = frame(name, "Print Mode", parent);
        QBoxLayout* l = column ? static_cast<QBoxLayout*>(new QVBoxLayout(f)) : new QHBoxLayout(f);
        auto* choice = new QButtonGroup(parent);
        dos = option(dosName, "MS DOS", f, choice);
        windows = option(windowsName, "WINDOWS", f, choice);
        l->addWidget(dos);
        l->addWidget(windows);
        l->addStretch(1);
        return f;
    };
    auto* startChoices = new QHBoxLayout;
    QGroupBox* modeFrameStart = modeFrame("frPrintMode", FrStart, "OptMsDos", "OptWindows", OptMsDos, OptWindows, true);
    QGroupBox* paperFrameStart = paperFrame({"frPaperSize", "OptA4", "OptCustom", "txtWidth", "txtHeight",
                                             "Width               cm", "Height              cm"},
                                            FrStart, OptA4, OptCustom, txtWidth, txtHeight);
    QGroupBox* adjustFrame = frame("frAdjust", "Adjustment Field", FrStart);
    auto* adjustColumn = new QVBoxLayout(adjustFrame);
    ChkAdjust->setParent(adjustFrame);
    adjustColumn->addWidget(ChkAdjust);
    adjustColumn->addStretch(1);
    startChoices->addWidget(modeFrameStart);
    startChoices->addWidget(paperFrameStart);
    startChoices->addWidget(adjustFrame);
    start->addLayout(startChoices);

    FraLayout = new QGroupBox(QStringLiteral("Layout"), this);
    FraLayout->setObjectName(QStringLiteral("FraLayout"));
    // Opaque: what lies under the floating panel does not show through it.
    FraLayout->setAutoFillBackground(true);
    FraLayout->installEventFilter(this);
    auto* grid = new QGridLayout(FraLayout);
    QGroupBox* layoutMode = modeFrame("frPrintMode1", FraLayout, "Option3", "Option4", Option3, Option4, false);
    chkPrintMode = new QCheckBox(QStringLiteral("Condense Print"), FraLayout);
    chkPrintMode->setObjectName(QStringLiteral("chkPrintMode"));
    chkPrintModedtl = new QCheckBox(QStringLiteral("Condense Details"), FraLayout);
    chkPrintModedtl->setObjectName(QStringLiteral("chkPrintModedtl"));
    QGroupBox* layoutPaper =
        paperFrame({"frPaperSize1", "Option1", "Option2", "Text1", "Text2"}, FraLayout, Option1, Option2, Text1, Text2);
    grid->addWidget(layoutMode, 0, 0, 1, 2);
    grid->addWidget(chkPrintMode, 1, 0);
    grid->addWidget(chkPrintModedtl, 1, 1);
    grid->addWidget(layoutPaper, 2, 0, 2, 2);

    auto* scrollFrame = new QGroupBox(QStringLiteral("Scroll Limit"), FraLayout);
    scrollFrame->setObjectName(QStringLiteral("fraScroll"));
    auto* scrollForm = new QFormLayout(scrollFrame);
    txtFScroll = box("txtFScroll", scrollFrame, 3);
    txtBScroll = box("txtBScroll", scrollFrame, 3);
    scrollForm->addRow(QStringLiteral("FScroll"), txtFScroll);
    scrollForm->addRow(QStringLiteral("BScroll"), txtBScroll);
    grid->addWidget(scrollFrame, 4, 0, 1, 2);

    auto* limitFrame = new QGroupBox(QStringLiteral("Section Limit"), FraLayout);
    limitFrame->setObjectName(QStringLiteral("fraSectionLimit"));
    auto* limitForm = new QFormLayout(limitFrame);
    static const struct {
        const char *name, *caption;
    } limits[] = {{"txtHead", "Header"},      {"txtDetail", "Detail"},      {"txtFooter", "Footer"},
                  {"txtAdjust", "Adjustment"}, {"txtGrand", "Grand Footer"}, {"txtPay", "Payments"}};
    for (int b = 0; b < layout::kBandCount; ++b) {
        limitBoxes_[b] = box(limits[b].name, limitFrame, 3);
        limitForm->addRow(QString::fromLatin1(limits[b].caption), limitBoxes_[b]);
    }
    limitForm->addRow(new QLabel(QStringLiteral("0 if no limit"), limitFrame));
    grid->addWidget(limitFrame, 5, 0, 1, 2);
    Text3 = box("Text3", FraLayout);
    grid->addWidget(new QLabel(QStringLiteral("End Skip"), FraLayout), 6, 0);
    grid->addWidget(Text3, 6, 1);
    auto* closeLayout = new QPushButton(QStringLiteral("Close"), FraLayout);
    closeLayout->setObjectName(QStringLiteral("cmdCloseLayout"));
    grid->addWidget(closeLayout, 7, 1);
    connect(closeLayout, &QPushButton::clicked, FraLayout, &QWidget::hide);
    FraLayout->adjustSize();
    FraLayout->hide();

    connect(Option3, &QRadioButton::clicked, this, [this] { chooseTextMode(true); });
    connect(Option4, &QRadioButton::clicked, this, [this] { chooseTextMode(false); });
    connect(OptMsDos, &QRadioButton::clicked, this, [this] { chooseTextMode(true); });
    connect(OptWindows, &QRadioButton::clicked, this, [this] { chooseTextMode(false); });
    connect(Option1, &QRadioButton::clicked, this, [this] { choosePaper(true); });
    connect(Option2, &QRadioButton::clicked, this, [this] { choosePaper(false); });
    connect(OptA4, &QRadioButton::clicked, this, [this] { choosePaper(true); });
    connect(OptCustom, &QRadioButton::clicked, this, [this] { choosePaper(false); });
    connect(chkPrintMode, &QCheckBox::clicked, this, [this] { condenseClicked(true); });
    connect(chkPrintModedtl, &QCheckBox::clicked, this, [this] { condenseClicked(false); });
}

void FrmDesigner::sbShowSettings() {
    showingSettings_ = true;
    const layout::Layout& l = layout_;
    const bool dos = l.textMode();
    Option3->setChecked(dos);
    OptMsDos->setChecked(dos);
    Option4->setChecked(!dos);
    OptWindows->setChecked(!dos);
    // The condense boxes count in text mode only.
    chkPrintMode->setEnabled(dos);
    chkPrintModedtl->setEnabled(dos);
    chkPrintMode->setChecked(dos && l.condensed());
    chkPrintModedtl->setChecked(dos && l.detailCondensed());
    if (chkPrintMode->isChecked()) chkPrintModedtl->setEnabled(false);
    if (chkPrintModedtl->isChecked()) chkPrintMode->setEnabled(false);
    const bool a4 = l.paper.compare(QLatin1String("A4"), Qt::CaseInsensitive) == 0;
    Option1->setChecked(a4);
    OptA4->setChecked(a4);
    Option2->setChecked(!a4);
    OptCustom->setChecked(!a4);
    // The page in whole centimetres, as the boxes hold it and the next save writes it.
    layout_.pageWidth = wholeCm(l.pageWidth);
    layout_.pageHeight = wholeCm(l.pageHeight);
    layout_.endSkip = wholeCm(l.endSkip);
    for (QLineEdit* e : {Text1, txtWidth}) {
        e->setText(QString::number(wholeCm(l.pageWidth)));
        e->setEnabled(!a4);
    }
    for (QLineEdit* e : {Text2, txtHeight}) {
        e->setText(QString::number(wholeCm(l.pageHeight)));
        e->setEnabled(!a4);
    }
    txtFScroll->setText(layout::numberText(l.forwardScroll));
    txtBScroll->setText(layout::numberText(l.backScroll));
    for (int b = 0; b < layout::kBandCount; ++b) limitBoxes_[b]->setText(layout::numberText(l.lineLimits[b]));
    Text3->setText(QString::number(wholeCm(l.endSkip)));
    // The limits of the bands the layout has.
    const designer::BandSet bands = bandSet();
    limitBoxes_[layout::Adjust]->setEnabled(bands.adjust);
    limitBoxes_[layout::Grand]->setEnabled(bands.adjustOffered);
    limitBoxes_[layout::Pay]->setEnabled(bands.pay);
    showingSettings_ = false;
}

void FrmDesigner::chooseTextMode(bool dos) {
    const bool was = layout_.textMode();
    Option3->setChecked(dos);
    OptMsDos->setChecked(dos);
    Option4->setChecked(!dos);
    OptWindows->setChecked(!dos);
    // A change of mode starts without condensing; the boxes count in text mode only.
    chkPrintMode->setChecked(false);
    chkPrintModedtl->setChecked(false);
    chkPrintMode->setEnabled(dos);
    chkPrintModedtl->setEnabled(dos);
    layout_.printMode = dos ? layout::kNormalMode : layout::kWindowsMode;
    layout_.detailMode = dos ? layout::kNormalMode : layout::kWindowsDetailMode;
    if (was != dos) markChanged();
    if (FrStart->isVisible()) return;
    // Text mode draws the row rules, hides the font and logo tools and puts
    // every label on its text line.
    showFontTools(!dos);
    stackBands();  // the rules drawn, or taken away
    if (dos) sbSnapAllLabels();
}

void FrmDesigner::condenseClicked(bool whole) {
    // The whole layout or its details are condensed, never both.
    QCheckBox* clicked = whole ? chkPrintMode : chkPrintModedtl;
    QCheckBox* other = whole ? chkPrintModedtl : chkPrintMode;
    if (clicked->isChecked()) other->setChecked(false);
    other->setEnabled(!clicked->isChecked());
    layout_.printMode = chkPrintMode->isChecked() ? layout::kCondensedMode : layout::kNormalMode;
    layout_.detailMode = chkPrintModedtl->isChecked() ? layout::kCondensedMode : layout::kNormalMode;
    markChanged();
}

void FrmDesigner::choosePaper(bool a4) {
    Option1->setChecked(a4);
    OptA4->setChecked(a4);
    Option2->setChecked(!a4);
    OptCustom->setChecked(!a4);
    if (a4) {
        // A4 is 21 x 29 cm, and its size is not typed.
        Text1->setText(QStringLiteral("21"));
        Text2->setText(QStringLiteral("29"));
        layout_.pageWidth = 21;
        layout_.pageHeight = 29;
    } else if (FrStart->isVisible()) {
        // A custom page on the start panel is typed afresh.
        for (QLineEdit* e : {Text1, Text2}) e->clear();
    }
    txtWidth->setText(Text1->text());
    txtHeight->setText(Text2->text());
    for (QLineEdit* e : {Text1, Text2, txtWidth, txtHeight}) e->setEnabled(!a4);
    layout_.paper = a4 ? QStringLiteral("A4") : QStringLiteral("CUSTOM");
    markChanged();
    if (!FrStart->isVisible()) applyPageWidth();
}

void FrmDesigner::boxEdited(QLineEdit* box) {
    if (showingSettings_) return;
    const double v = Val(box->text());
    // The start panel's size boxes and the layout panel's are one value.
    if (box == Text1 || box == txtWidth) {
        (box == Text1 ? txtWidth : Text1)->setText(box->text());
        layout_.pageWidth = v;
    } else if (box == Text2 || box == txtHeight) {
        (box == Text2 ? txtHeight : Text2)->setText(box->text());
        layout_.pageHeight = v;
    } else if (box == txtFScroll) {
        layout_.forwardScroll = v;
    } else if (box == txtBScroll) {
        layout_.backScroll = v;
    } else if (box == Text3) {
        layout_.endSkip = v;
    } else {
        for (int b = 0; b < layout::kBandCount; ++b)
            if (box == limitBoxes_[b]) layout_.lineLimits[b] = v;
    }
    markChanged();
}

void FrmDesigner::showSettingsPanel() {
    if (!FraLayout->isVisible()) {
        // Beside the page, level with its header band, where the window has
        // room; else at the window's right edge. Where it must cover the page
        // it covers it whole (it is opaque), and it can be dragged away.
        FraLayout->adjustSize();
        const int pageRight = fraPage->mapTo(this, QPoint(fraPage->width(), 0)).x();
        const int gap = Twips::toPixels(100);
        const int x = pageRight + gap + FraLayout->width() <= width() ? pageRight + gap
                                                                       : std::max(0, width() - FraLayout->width());
        FraLayout->move(x, std::max(0, fraPage->mapTo(this, bandFrames_[0]->pos()).y()));
    }
    FraLayout->show();
    FraLayout->raise();
}

void FrmDesigner::refuseBox(QLineEdit* box, const QString& text) {
    message(text);
    if (!FrStart->isAncestorOf(box)) {
        showSettingsPanel();
    }
    box->selectAll();
    box->setFocus();
}

bool FrmDesigner::boxLeft(QLineEdit* box) {
    if (FrStart->isVisible()) return true;
    const double v = Val(box->text());
    if (box == Text1) {
        if (v > 35) {
            refuseBox(box, QStringLiteral("You Cannot Specify Width More Than 35cm"));
            return false;
        }
        layout_.pageWidth = designer::roundEven(v);
        applyPageWidth();
    } else if (box == Text2) {
        if (v > 60) {
            refuseBox(box, QStringLiteral("You Cannot Specify Height More Than 60cm"));
            return false;
        }
        // The page's lines hold the end skip, the scroll lines and the bands' lines.
        if (designer::usedPageLines(layout_) > designer::pageLines(v)) {
            refuseBox(box, QStringLiteral("Invalid Height"));
            return false;
        }
        sbRefreshBands();
    } else if (box == Text3) {
        layout_.endSkip = designer::roundEven(v);
        sbRefreshBands();
    }
    return true;
}

void FrmDesigner::focusLimitBox(const QString& message) {
    static const struct {
        const char* text;
        int band;  // -1: the page height
    } boxes[] = {{"Header Line Not Sufficient", layout::Header},
                 {"Adjustment Lines Not Sufficient", layout::Adjust},
                 {"Grand Footer Lines Not Sufficient", layout::Grand},
                 {"Height Not Sufficient", -1}};
    for (const auto& b : boxes) {
        if (message != QLatin1String(b.text)) continue;
        QLineEdit* box = b.band < 0 ? Text2 : limitBoxes_[b.band];
        showSettingsPanel();
        box->selectAll();
        box->setFocus();
    }
}

bool FrmDesigner::closeWindow() { return Forms::unload(this); }

void FrmDesigner::escapePressed() {
    if (FrPreview->isVisible()) closePreview();
    // The first Esc presses the window's Alt+C, which here is "&Create New":
    // an Esc never makes a layout.
    const bool first = !gEscPressed && CmdOK->isEnabled();
    if (first) CmdOK->setEnabled(false);
    int key = KeyCodes::vbKeyEscape;
    sbKeyNavigate(key, this);
    // Enabled again once the posted access key has found no button.
    if (first) QTimer::singleShot(0, CmdOK, [b = CmdOK] { b->setEnabled(true); });
}

void FrmDesigner::toolbarRemoveLastLabel() {
    const int b = intBand - 1;
    selectedItem = nullptr;
    intLastLabelBand = 0;
    if (b < 0 || b >= layout::kBandCount || layout_.bands[b].labels.isEmpty()) return;
    layout_.bands[b].labels.removeLast();
    delete labelWidgets_[b].takeLast();
    if (highlight_.x() == b && highlight_.y() >= labelWidgets_[b].size()) highlight_ = {-1, -1};
    // The selection stays on the label it was on; the label removed leaves
    // none, so the keys never act on a label that is not the highlighted one.
    if (intLabel[b] > labelWidgets_[b].size()) intLabel[b] = 0;
    if (intLabel[b] > 0 && highlight_ == QPoint(b, intLabel[b] - 1)) selectedItem = labelWidgets_[b].at(intLabel[b] - 1);
    markChanged();
}

void FrmDesigner::toolbarDeleteSelected() {
    const int b = intBand - 1;
    if (b < 0 || b >= layout::kBandCount || !selectedModelLabel() || !selectedModelLabel()->visible) return;
    sbHideLabel(intLabel[b]);
    markChanged();
}

bool FrmDesigner::sbAskSaveChanges(bool* proceed) {
    if (proceed) *proceed = false;
    if (!blnDirty) return true;
    const int answer = MsgBox::show(QStringLiteral("Do You Want To Save The Changes You Made"),
                                    MsgBox::YesNoCancel | MsgBox::Information, windowTitle(), this);
    if (answer == MsgBox::Cancel) return false;
    if (answer == MsgBox::No) {
        if (proceed) *proceed = true;
        return true;
    }
    // Yes: the save either writes the file or says why it stopped; a layout
    // still unsaved keeps its window.
    toolbarSave(false);
    return !blnDirty;
}

void FrmDesigner::closeEvent(QCloseEvent* e) {
    if (!sbAskSaveChanges()) {
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}


void FrmDesigner::cmdPic_Click() {
    // A cancelled dialog changes nothing; the file is only ever read as a picture.
    const QString path = chooser()(this, QStringLiteral("Image files   (*.jpg)|*.jpg"), LayoutSlots::dialogFolder(), false);
    if (path.isEmpty()) return;
    if (QImageReader(path).read().isNull()) {
        message(QStringLiteral("The picture %1 cannot be shown.").arg(path), MsgBox::Critical);
        return;
    }
    // A picture inserted again replaces the shown one in its place.
    layout::Logo logo = layout_.logo.value_or(layout::Logo{true, 4200, 135, QString()});
    logo.visible = true;
    logo.picture = path;
    layout_.logo = logo;
    showLogo();
    markChanged();
}

namespace {
QPointer<FrmDesigner>& freshDesigner() {
    static QPointer<FrmDesigner> d;
    return d;
}
}  // namespace

FrmDesigner* FrmDesigner::lastFresh() { return freshDesigner(); }

void FrmDesigner::toolbarNew() {
    auto openFresh = [] {
        auto* fresh = new FrmDesigner;
        fresh->setAttribute(Qt::WA_DeleteOnClose);
        RightsHook::actUnder(fresh, kDesignerMenuId);
        freshDesigner() = fresh;
        MainWindowParts::showChildWindow(fresh);
    };
    if (blnSaved) {
        // Closing asks about unsaved changes; a cancelled question keeps this window.
        QWidget* frame = qobject_cast<QMdiSubWindow*>(parentWidget()) ? parentWidget() : this;
        if (!frame->close()) return;
        openFresh();
        return;
    }
    bool proceed = false;
    sbAskSaveChanges(&proceed);
    if (proceed) openFresh();
}

void registerPrintingWindows() {
    WindowRegistry::registerWindow(QStringLiteral("FrmDesigner"), [] { return new FrmDesigner; });
    WindowRegistry::registerWindow(QStringLiteral("frmBarcodeDesigner"), newBarcodeDesigner);
    PrintHook::installed = [](QWidget* form, QWidget* form2, const QString& transType) {
        auto* designer = qobject_cast<FrmDesigner*>(WindowRegistry::window(QStringLiteral("FrmDesigner")));
        if (!designer) return;
        // Reached from a voucher window, the designer still acts under its own command.
        RightsHook::actUnder(designer, kDesignerMenuId);
        designer->PrintOut(form, form2, transType);
        // A voucher that went to the printer drops the program-wide designer,
        // so the next print starts on a fresh one; a designer the user has
        // open (also minimised in the main window) stays.
        const bool open = designer->isVisible() || qobject_cast<QMdiSubWindow*>(designer->parentWidget());
        if (designer->printSent() && !open) delete designer;
    };
}
