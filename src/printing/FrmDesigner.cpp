#include "printing/FrmDesigner.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/state/ProgramState.h"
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
#include "core/numbers/Conversions.h"
#include "printing/DesignerEdit.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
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
#include <QVBoxLayout>

namespace {

// "Text|pattern|Text|pattern" as a Qt file-dialog filter.
QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2)
        out << QStringLiteral("%1 (%2)").arg(parts.at(i).trimmed(), parts.at(i + 1));
    return out.join(QStringLiteral(";;"));
}

FrmDesigner::FileChooser& chooser() {
    static FrmDesigner::FileChooser c = [](QWidget* parent, const QString& filter, const QString& folder, bool save) {
        QFileDialog d(parent, QString(), folder, qtFilter(filter));
        d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        d.setOption(QFileDialog::DontConfirmOverwrite, true);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
        return d.selectedFiles().first();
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

QString dialogFolder() {
    const QString folder = LayoutSlots::layoutsFolder();
    QDir().mkpath(folder);
    return folder;
}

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
                LstItems->setCurrentRow(intVoucherSlot - 1);
                hide();
                // Set Format checks the designer's Save right itself.
                CmdSetFormat_Click();
                return;
            case Check::ReadFailed: message(p.message, MsgBox::Critical); return;
            default: message(p.message); return;
        }
        catalogue.sbFillFieldCatalogue(intVoucherSlot, CatalogueSettings::fromProgramState());
        productFieldLabels = PrintHelpers::loadProductFieldLabels(gConn);
        WindowValues values(gConn, ThisForm, ThisForm2, catalogue,
                            {intVoucherSlot, CatalogueSettings::fromProgramState(), gUserId, gCompName, gCompAddress,
                             QDateTime::currentDateTime()});
        const auto showNotes = [&] {
            // Header fields that could not be read printed empty; say which, once.
            if (!values.notes.isEmpty()) message(values.notes.join(QLatin1Char('\n')), MsgBox::Critical);
        };
        // The preview's caption: the voucher type.
        const QString previewTitle = QString::fromLatin1(LayoutSlots::slot(intVoucherSlot)
                                                             ? LayoutSlots::slot(intVoucherSlot)->listText
                                                             : "Voucher");
        if (p.layout.textMode()) {
            const QByteArray bytes = VoucherPrint::composeText(p.layout, &values, intVoucherSlot);
            showNotes();
            printSent_ = true;
            if (p.preview) {
                const textprint::TextSettings s = textprint::settingsFrom(p.layout);
                PrintPreview::show(previewTitle,
                                   PrintPreview::textPages(bytes, {p.layout.pageWidth, p.layout.pageHeight,
                                                                   s.pageWidth, s.pageLength}),
                                   ThisForm);
                return;
            }
            const RawPrint::Outcome sent = RawPrint::send(bytes, gPrinterPort);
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

FrmDesigner::FrmDesigner(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrmDesigner"));
    setWindowTitle(QStringLiteral("Untitled"));
    auto* outer = new QVBoxLayout(this);
    Toolbar = new QToolBar(this);
    Toolbar->setObjectName(QStringLiteral("Toolbar"));
    const struct {
        const char* name;
        const char* text;
        std::function<void()> act;
    } buttons[] = {{"tbNew", "New", [this] { toolbarNew(); }},
                   {"tbOpen", "Open", [this] { toolbarOpen(); }},
                   {"tbSave", "Save", [this] { toolbarSave(false); }},
                   {"tbRemove", "Remove lastly created field", [this] { toolbarRemoveLastLabel(); }},
                   {"tbDelete", "Delete Selected Item", [this] { toolbarDeleteSelected(); }},
                   {"tbSaveAs", "Save As", [this] { toolbarSave(true); }}};
    for (const auto& b : buttons) {
        QAction* a = Toolbar->addAction(QString::fromLatin1(b.text));
        a->setObjectName(QString::fromLatin1(b.name));
        connect(a, &QAction::triggered, this, b.act);
    }
    bindMenu_ = new QMenu(QStringLiteral("Bind Field"), this);
    bindMenu_->setObjectName(QStringLiteral("mnuBind"));
    auto* bindButton = new QToolButton(Toolbar);
    bindButton->setObjectName(QStringLiteral("tbBind"));
    bindButton->setText(QStringLiteral("Bind Field"));
    bindButton->setMenu(bindMenu_);
    bindButton->setPopupMode(QToolButton::InstantPopup);
    Toolbar->addWidget(bindButton);
    connect(bindMenu_, &QMenu::aboutToShow, this, [this] { sbFillBindMenu(intBand); });
    outer->addWidget(Toolbar);

    // The item tools: label and line tools, font and size of the selected label.
    auto* tools = new QHBoxLayout;
    const struct {
        const char *name, *text;
        std::function<void()> act;
    } toolButtons[] = {{"CmdGenLabel", "Label",
                        [this] {
                            blnLabelTool = true;
                            blnLineTool = false;
                        }},
                       {"cmdHLine", "HLine",
                        [this] {
                            blnLineHorizontal = true;
                            blnLineTool = !blnLineTool;
                            if (blnLineTool) blnLabelTool = false;
                        }},
                       {"cmdLine", "VLine", [this] {
                            blnLineHorizontal = false;
                            blnLineTool = !blnLineTool;
                            if (blnLineTool) blnLabelTool = false;
                        }}};
    for (const auto& t : toolButtons) {
        auto* b = new QPushButton(QString::fromLatin1(t.text), this);
        b->setObjectName(QString::fromLatin1(t.name));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, t.act);
        tools->addWidget(b);
    }
    bcfont = new QComboBox(this);
    bcfont->setObjectName(QStringLiteral("bcfont"));
    bcfont->setEditable(true);
    bcfont->addItems(QFontDatabase::families());
    bcfont->setCurrentText(QStringLiteral("Courier New"));
    txtfontsize = new QLineEdit(QStringLiteral("9"), this);
    txtfontsize->setObjectName(QStringLiteral("txtfontsize"));
    txtfontsize->setMaximumWidth(60);
    // The arrow keys and Delete act on the label pressed last through this box.
    txtlabelKeyPress = new QLineEdit(this);
    txtlabelKeyPress->setObjectName(QStringLiteral("txtlabelKeyPress"));
    txtlabelKeyPress->setFixedSize(1, 1);
    txtlabelKeyPress->installEventFilter(this);
    tools->addWidget(bcfont);
    tools->addWidget(txtfontsize);
    tools->addWidget(txtlabelKeyPress);
    tools->addStretch(1);
    outer->addLayout(tools);
    connect(txtfontsize, &QLineEdit::textChanged, this, [this] { fontSizeTyped(); });
    connect(bcfont, &QComboBox::textActivated, this, [this] { fontChosen(); });

    FrStart = new QWidget(this);
    FrStart->setObjectName(QStringLiteral("FrStart"));
    auto* start = new QVBoxLayout(FrStart);
    lblBar = new QLabel(FrStart);
    lblBar->setObjectName(QStringLiteral("lblBar"));
    LstItems = new QListWidget(FrStart);
    LstItems->setObjectName(QStringLiteral("LstItems"));
    for (int s = LayoutSlots::kFirst; s <= LayoutSlots::kLast; ++s)
        LstItems->addItem(QString::fromLatin1(LayoutSlots::slot(s)->listText));
    lblFormat = new QLabel(FrStart);
    lblFormat->setObjectName(QStringLiteral("lblFormat"));
    ChkAdjust = new QCheckBox(QStringLiteral("Adjustment"), FrStart);
    ChkAdjust->setObjectName(QStringLiteral("ChkAdjust"));
    auto* row = new QHBoxLayout;
    CmdSetFormat = new QPushButton(QStringLiteral("&Set Format"), FrStart);
    CmdSetFormat->setObjectName(QStringLiteral("CmdSetFormat"));
    CmdOpen = new QPushButton(QStringLiteral("&Open"), FrStart);
    CmdOpen->setObjectName(QStringLiteral("CmdOpen"));
    row->addWidget(CmdSetFormat);
    row->addWidget(CmdOpen);
    start->addWidget(lblBar);
    start->addWidget(LstItems);
    start->addWidget(lblFormat);
    start->addWidget(ChkAdjust);
    buildSettings(start);
    start->addLayout(row);
    outer->addWidget(FrStart);

    // The design surface: the six band frames, each followed by its bar.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("FraScroll"));
    FraLayout = new QWidget;
    FraLayout->setObjectName(QStringLiteral("FraLayout"));
    auto* bands = new QVBoxLayout(FraLayout);
    bands->setSpacing(0);
    bands->setContentsMargins(0, 0, 0, 0);
    const struct {
        const char *frame, *bar, *caption;
    } names[] = {{"FrHead", "CmdHead", "Header"},          {"FrDetail", "CmdDetail", "Detail"},
                 {"FrFooter", "CmdFooter", "Footer"},      {"FrAdjustDetail", "cmdAdjust", "Adjustments"},
                 {"FrGrand", "CmdGrand", "Grand Footer"},  {"frPayDetail", "cmdPay", "Payments"}};
    for (int b = 0; b < layout::kBandCount; ++b) {
        auto* frame = new QFrame(FraLayout);
        frame->setObjectName(QString::fromLatin1(names[b].frame));
        frame->setFrameShape(QFrame::Box);
        frame->installEventFilter(this);
        auto* bar = new QPushButton(QString::fromLatin1(names[b].caption), FraLayout);
        bar->setObjectName(QString::fromLatin1(names[b].bar));
        bar->setEnabled(false);
        bands->addWidget(frame);
        bands->addWidget(bar);
        bandFrames_[b] = frame;
        bandBars_[b] = bar;
    }
    bands->addStretch(1);
    scroll->setWidget(FraLayout);
    scroll->setWidgetResizable(true);
    scroll->hide();
    outer->addWidget(scroll);
    outer->addWidget(FraSettings);
    sbShowSettings();

    connect(LstItems, &QListWidget::currentRowChanged, this, [this] { LstItems_Click(); });
    connect(LstItems, &QListWidget::itemDoubleClicked, this, [this] { LstItems_DblClick(); });
    connect(CmdSetFormat, &QPushButton::clicked, this, &FrmDesigner::CmdSetFormat_Click);
    connect(CmdOpen, &QPushButton::clicked, this, &FrmDesigner::CmdOpen_Click);
}

void FrmDesigner::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (activated_) return;
    activated_ = true;
    LstItems->setCurrentRow(0);
    LstItems_Click();
}

int FrmDesigner::selectedSlot() const { return std::max(0, LstItems->currentRow()) + 1; }

bool FrmDesigner::allowed(QChar letter) {
    if (RightsHook::windowHoldsButton(this, letter)) return true;
    message(RightsHook::kNoRightMessage);
    return false;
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

void FrmDesigner::CmdSetFormat_Click() {
    // Set Format rewrites the company's layout rows: the Save right of the designer.
    if (!allowed(QLatin1Char('S'))) return;
    intSlot = selectedSlot();
    const QString path = chooser()(this, QString::fromLatin1(LayoutSlots::slot(intSlot)->setFormatFilter),
                                   dialogFolder(), true);
    if (path.isEmpty()) return;
    try {
        using Step = LayoutSlots::SetFormatStep;
        const Step step = LayoutSlots::setFormatStep(gConn, intSlot, path, QFileInfo(path).isFile());
        if (step == Step::FileMissing) {
            message(QStringLiteral("Selected file does not exist"));
            return;
        }
        bool write = step != Step::NoRow;
        if (step == Step::AskToReplace)
            write = MsgBox::show(QStringLiteral("You Already Specified a Format, Do You want to Set this as New Format ? "),
                                 MsgBox::YesNo | MsgBox::Information, windowTitle(), this) == MsgBox::Yes;
        if (write || step == Step::NoRow) (void)LayoutSlots::setFormat(gConn, intSlot, path, windowTitle()).show(this);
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
    // A file opened forgets the previous layout, its logo included.
    layout_ = *r.layout;
    if (layout_.hasPayBand()) blnPayBand = true;
    path_ = path;
    setWindowTitle(path);
    blnOpened = true;
    blnDirty = false;
    sbRefreshBands();
    return true;
}

void FrmDesigner::CmdOpen_Click() {
    intSlot = selectedSlot();
    const QString path =
        chooser()(this, QString::fromLatin1(LayoutSlots::slot(intSlot)->openFilter), dialogFolder(), false);
    if (path.isEmpty()) return;
    if (!readFile(path)) return;
    FrStart->hide();
    // The fields the labels of this voucher type can be bound to.
    catalogue.sbFillFieldCatalogue(intSlot, CatalogueSettings::fromProgramState());
}

void FrmDesigner::toolbarOpen() {
    const QString path =
        chooser()(this, QString::fromLatin1(LayoutSlots::slot(intSlot)->openFilter), dialogFolder(), false);
    if (!path.isEmpty()) readFile(path);
}

void FrmDesigner::toolbarSave(bool saveAs) {
    if (!allowed(QLatin1Char('S'))) return;
    if (const QString limits = layout::checkSectionLimits(layout_); !limits.isEmpty()) {
        message(limits);
        focusLimitBox(limits);
        return;
    }
    QString path = path_;
    bool setAsDefault = false;
    if (saveAs || path.isEmpty()) {
        path = chooser()(this, QString::fromLatin1(LayoutSlots::slot(intSlot)->openFilter), dialogFolder(), true);
        if (path.isEmpty()) return;
        if (QFileInfo::exists(path) &&
            MsgBox::show(QStringLiteral("File Already Exist. Do You Want to Overwrite? "),
                         MsgBox::YesNo | MsgBox::Information, windowTitle(), this) != MsgBox::Yes)
            return;
        setAsDefault = MsgBox::show(QStringLiteral("Do You Like To Set This Format As Default? "),
                                    MsgBox::YesNo | MsgBox::Information, windowTitle(), this) == MsgBox::Yes;
    }
    // Labels deleted on the surface are left out of the file.
    layout::Layout written = layout_;
    for (int b = 0; b < layout::kBandCount; ++b)
        for (int i = int(deleted_[b].size()) - 1; i >= 0; --i)
            if (deleted_[b].at(i) && i < written.bands[b].labels.size()) written.bands[b].labels.removeAt(i);
    if (!layout::saveLayoutFile(path, written, windowTitle()).show(this)) return;
    if (written != layout_) {
        layout_ = written;
        sbRefreshBands();
    }
    path_ = path;
    setWindowTitle(path);
    blnDirty = false;
    blnSaved = true;
    // The slot's format changes only once its file is written.
    if (setAsDefault) {
        (void)LayoutSlots::setFormat(gConn, intSlot, path, windowTitle()).show(this);
        sbShowFormat();
    }
}

void FrmDesigner::setLayout(const layout::Layout& l) {
    layout_ = l;
    blnDirty = true;
    sbRefreshBands();
}

void FrmDesigner::sbRefreshBands() {
    if (auto* scroll = findChild<QScrollArea*>(QStringLiteral("FraScroll"))) scroll->show();
    selectedItem = nullptr;
    for (int b = 0; b < layout::kBandCount; ++b) {
        QWidget* frame = bandFrames_[b];
        qDeleteAll(frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        labelWidgets_[b].clear();
        deleted_[b] = QList<bool>(layout_.bands[b].labels.size(), false);
        intLabel[b] = 0;
        frame->setFixedHeight(std::max(1, Twips::toPixels(layout_.heights[b])));
        frame->setFixedWidth(Twips::toPixels(frameWidth()));
        frame->show();
        bandBars_[b]->show();
        lineWidgets_[b].clear();
        drag_[b] = {};
        for (int i = 0; i < layout_.bands[b].labels.size(); ++i) labelWidgets_[b] << makeLabelWidget(b, i);
        for (int i = 0; i < layout_.bands[b].lines.size(); ++i) lineWidgets_[b] << makeLineWidget(b, i);
        // The drag outline and the caption editor of the band.
        auto* outline = new QFrame(frame);
        outline->setObjectName(QStringLiteral("ShpLabel%1").arg(b));
        outline->setFrameShape(QFrame::Box);
        outline->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(192,192,192); background: transparent; }"));
        outline->setAttribute(Qt::WA_TransparentForMouseEvents);
        outline->hide();
        outlines_[b] = outline;
        auto* editor = new QLineEdit(frame);
        editor->setObjectName(QStringLiteral("txtSetCaption%1").arg(b));
        editor->hide();
        connect(editor, &QLineEdit::textEdited, this, [this, b] { captionTyped(b); });
        connect(editor, &QLineEdit::returnPressed, editor, &QWidget::hide);
        captionEditors_[b] = editor;
        if (b == layout::Header && layout_.logo) {
            auto* logo = new QLabel(frame);
            logo->setObjectName(QStringLiteral("picLogo"));
            // The logo is only ever read as a picture.
            const QImage image = QImageReader(layout_.logo->picture).read();
            if (!image.isNull()) logo->setPixmap(QPixmap::fromImage(image));
            logo->adjustSize();
            Twips::setLeft(logo, layout_.logo->left);
            Twips::setTop(logo, layout_.logo->top);
        }
    }
    updateBandCaptions();
    if (layout_.shortHeader) sbApplyShortHeader();
    sbShowSettings();
    FraSettings->show();
}

double FrmDesigner::frameWidth() const { return designer::pageWidthTwips(layout_.pageWidth); }

double FrmDesigner::frameHeight(int b) const { return layout_.heights[b]; }

void FrmDesigner::setBandHeight(int b, double twips) {
    if (layout_.heights[b] == twips) return;
    layout_.heights[b] = twips;
    bandFrames_[b]->setFixedHeight(std::max(1, Twips::toPixels(twips)));
    markChanged();
    updateBandCaptions();
}

void FrmDesigner::updateBandCaptions() {
    static const char* const captions[] = {"Header", "Detail", "Footer", "Adjustments", "Grand Footer", "Payments"};
    for (int b = 0; b < layout::kBandCount; ++b)
        bandBars_[b]->setText(QStringLiteral("%1 : %2 Lines")
                                  .arg(QString::fromLatin1(captions[b]))
                                  .arg(designer::bandLines(layout_.heights[b])));
}

QWidget* FrmDesigner::makeLabelWidget(int b, int i) {
    auto* w = new QLabel(bandFrames_[b]);
    w->setObjectName(QStringLiteral("%1Label%2").arg(layout::bandLetter(b)).arg(i + 1));
    w->setAutoFillBackground(true);
    w->installEventFilter(this);
    labelWidgets_[b].insert(i, w);
    showLabel(b, i);
    labelWidgets_[b].removeAt(i);
    return w;
}

void FrmDesigner::showLabel(int b, int i) {
    auto* w = qobject_cast<QLabel*>(labelWidgets_[b].value(i));
    if (!w) return;
    const layout::Label& lb = layout_.bands[b].labels.at(i);
    w->setText(lb.caption);
    QFont f = w->font();
    if (!lb.fontName.isEmpty()) f.setFamily(lb.fontName);
    if (lb.fontSize > 0) f.setPointSizeF(lb.fontSize);
    f.setBold(lb.bold);
    w->setFont(f);
    // Selection shows yellow, binding blue.
    QPalette pal = w->palette();
    const bool selected = intLabel[b] == i + 1 && intLastLabelBand == b + 1;
    pal.setColor(QPalette::Window, selected ? QColor(255, 255, 0) : QColor(Qt::white));
    pal.setColor(QPalette::WindowText, lb.boundField.isEmpty() ? QColor(Qt::black) : QColor(Qt::blue));
    w->setPalette(pal);
    w->adjustSize();
    Twips::setLeft(w, lb.left);
    Twips::setTop(w, lb.top);
    w->setVisible(lb.visible);
}

SuperLine* FrmDesigner::makeLineWidget(int b, int i) {
    auto* w = new SuperLine(bandFrames_[b]);
    w->setObjectName(QStringLiteral("%1Line%2").arg(layout::bandLetter(b)).arg(i + 1));
    const auto forward = [this, b, w](QEvent::Type type, int button, float x, float y) {
        QMouseEvent e(type, QPointF(Twips::toPixels(x), Twips::toPixels(y)), QPointF(),
                      button == 1 ? Qt::LeftButton : Qt::NoButton, button == 1 ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
        lineEvent(b, int(lineWidgets_[b].indexOf(w)), &e);
    };
    connect(w, &SuperLine::MouseDown, this, [forward](int& button, int&, float& x, float& y) {
        forward(QEvent::MouseButtonPress, button, x, y);
    });
    connect(w, &SuperLine::MouseMove, this, [forward](int& button, int&, float& x, float& y) {
        forward(QEvent::MouseMove, button, x, y);
    });
    connect(w, &SuperLine::MouseUp, this, [forward](int& button, int&, float& x, float& y) {
        forward(QEvent::MouseButtonRelease, button, x, y);
    });
    connect(w, &SuperLine::KeyDown, this, [this, b, w](int& key, int& shift) {
        const int i = int(lineWidgets_[b].indexOf(w));
        if (i < 0 || shift != 0) return;
        layout::Line& ln = layout_.bands[b].lines[i];
        if (key == 46) {
            ln.visible = false;
        } else if (key >= 37 && key <= 40) {
            const designer::Key k = std::array{designer::Key::Left, designer::Key::Up, designer::Key::Right,
                                               designer::Key::Down}[key - 37];
            const designer::LineGeom g =
                designer::nudgeLine(k, {ln.left, ln.top, ln.length, ln.vertical()}, 120, frameHeight(b));
            ln.left = g.left;
            ln.top = g.top;
        } else {
            return;
        }
        showLine(b, i);
        markChanged();
    });
    lineWidgets_[b].insert(i, w);
    showLine(b, i);
    lineWidgets_[b].removeAt(i);
    return w;
}

void FrmDesigner::showLine(int b, int i) {
    SuperLine* w = lineWidgets_[b].value(i);
    if (!w) return;
    const layout::Line& ln = layout_.bands[b].lines.at(i);
    w->setOrientation(ln.vertical() ? 2 : 1);
    if (ln.vertical())
        w->setHeight(ln.length);
    else
        w->setWidth(ln.length);
    Twips::setLeft(w, ln.left);
    Twips::setTop(w, ln.top);
    w->setVisible(ln.visible);
}

bool FrmDesigner::lineEvent(int b, int i, QEvent* e) {
    if (i < 0) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint at(Twips::fromPixels(m->position().toPoint().x()), Twips::fromPixels(m->position().toPoint().y()));
    layout::Line& ln = layout_.bands[b].lines[i];
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            intBand = b + 1;
            drag_[b].start = at;
            return true;
        case QEvent::MouseMove:
            if (!(m->buttons() & Qt::LeftButton)) return true;
            ln.left += at.x() - drag_[b].start.x();
            ln.top += at.y() - drag_[b].start.y();
            showLine(b, i);
            markChanged();
            return true;
        case QEvent::MouseButtonRelease: {
            // Released: back inside the band and onto the grid.
            const designer::LineGeom g = designer::settleLine({ln.left, ln.top, ln.length, ln.vertical()}, 120,
                                                              frameWidth(), frameHeight(b));
            if (g.left != ln.left || g.top != ln.top || g.length != ln.length) markChanged();
            ln.left = g.left;
            ln.top = g.top;
            ln.length = g.length;
            showLine(b, i);
            return true;
        }
        default: return false;
    }
}

void FrmDesigner::placeLine(int band, QPoint press) {
    blnLineTool = false;
    const int b = band - 1;
    if (b < 0 || b >= layout::kBandCount) return;
    if (layout_.bands[b].lines.size() >= layout::kMaxBandRecords) {
        message(QStringLiteral("A band holds at most %1 lines.").arg(layout::kMaxBandRecords));
        return;
    }
    layout::Line ln;
    // A horizontal line 120 twips high, centred on the press; a vertical one as the line control starts.
    ln.orientation = blnLineHorizontal ? 1 : 2;
    ln.length = blnLineHorizontal ? 1440 : 660;
    ln.left = press.x();
    ln.top = press.y() - (blnLineHorizontal ? 60 : ln.length / 2);
    layout_.bands[b].lines << ln;
    const int i = int(layout_.bands[b].lines.size()) - 1;
    lineWidgets_[b] << makeLineWidget(b, i);
    markChanged();
}

layout::Label* FrmDesigner::selectedModelLabel() {
    const int b = intBand - 1;
    if (b < 0 || b >= layout::kBandCount) return nullptr;
    const int i = intLabel[b];
    if (i < 1 || i > layout_.bands[b].labels.size()) return nullptr;
    return &layout_.bands[b].labels[i - 1];
}

void FrmDesigner::sbSetBGColor() {
    for (int b = 0; b < layout::kBandCount; ++b)
        for (int i = 0; i < labelWidgets_[b].size(); ++i) showLabel(b, i);
}

bool FrmDesigner::createLabel(int band, QPoint press) {
    const int b = band - 1;
    if (b < 0 || b >= layout::kBandCount) return false;
    if (layout_.bands[b].labels.size() >= layout::kMaxBandRecords) {
        message(QStringLiteral("A band holds at most %1 labels.").arg(layout::kMaxBandRecords));
        return false;
    }
    blnBandPressed = false;
    blnLabelTool = false;
    const int n = int(layout_.bands[b].labels.size()) + 1;
    QString font = bcfont->currentText().trimmed();
    if (font.isEmpty()) font = QStringLiteral("Courier New");
    // A new label is free text, left-aligned, whatever label had its number before.
    layout_.bands[b].labels << designer::newLabel(b, n, {double(press.x()), double(press.y() - designer::kNewLabelRise)}, font);
    deleted_[b] << false;
    intBand = band;
    intLabel[b] = n;
    intLastLabel = n;
    intLastLabelBand = band;
    QWidget* w = makeLabelWidget(b, n - 1);
    labelWidgets_[b] << w;
    w->show();
    selectedItem = w;
    markChanged();
    if (layout_.textMode())
        placeSelected(b, press.x(), press.y());
    else
        placeSelected(b, press.x(), press.y() - designer::kNewLabelRise);
    sbSetBGColor();
    settingFontSize_ = true;
    txtfontsize->setText(QStringLiteral("9"));
    settingFontSize_ = false;
    return true;
}

void FrmDesigner::placeSelected(int b, double x, double y) {
    const int i = intLabel[b];
    if (i < 1 || i > layout_.bands[b].labels.size()) return;
    layout::Label& lb = layout_.bands[b].labels[i - 1];
    QWidget* w = labelWidgets_[b].at(i - 1);
    const double width = Twips::Width(w), height = Twips::Height(w);
    designer::Pos p;
    if (layout_.textMode()) {
        const designer::TextPlacement t = designer::placeTextLabel(designer::roundEven(x), designer::roundEven(y),
                                                                   lb.top, width, height, frameWidth(), frameHeight(b));
        p = t.pos;
        setBandHeight(b, t.bandHeight);
    } else {
        p = designer::keepLabelInside({x, y}, width, height, frameWidth(), frameHeight(b));
    }
    if (p.left != lb.left || p.top != lb.top) markChanged();
    lb.left = p.left;
    lb.top = p.top;
    showLabel(b, i - 1);
}

bool FrmDesigner::labelEvent(int b, int i, QEvent* e) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QPointF pos = m->position();
    const QPoint at(Twips::fromPixels(qRound(pos.x())), Twips::fromPixels(qRound(pos.y())));
    QWidget* w = labelWidgets_[b].at(i);
    layout::Label& lb = layout_.bands[b].labels[i];
    Drag& d = drag_[b];
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            selectLabel(b + 1, i + 1);
            intLastLabel = i + 1;
            intLastLabelBand = b + 1;
            d.start = at;
            d.startPos = QPointF(lb.left, lb.top);
            d.on = true;
            outlines_[b]->resize(w->size());
            sbSetBGColor();
            txtlabelKeyPress->setFocus();
            captionEditors_[b]->hide();
            // The size box and the font list show the label's font; the label keeps its size.
            settingFontSize_ = true;
            txtfontsize->setText(layout::numberText(lb.fontSize));
            settingFontSize_ = false;
            if (!lb.fontName.isEmpty()) bcfont->setCurrentText(lb.fontName);
            return true;
        }
        case QEvent::MouseMove: {
            const double y = lb.top + at.y();
            if (m->buttons() != Qt::LeftButton || !d.on || y < 0 || y >= frameHeight(b)) return true;
            d.last = at.isNull() ? QPoint(0, 1) : at;
            outlines_[b]->show();
            outlines_[b]->raise();
            Twips::setLeft(outlines_[b], d.startPos.x() + at.x() - d.start.x());
            Twips::setTop(outlines_[b], d.startPos.y() + at.y() - d.start.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (m->button() != Qt::LeftButton || !d.on) return true;
            outlines_[b]->hide();
            d.on = false;
            if (d.last.isNull()) return true;
            const QPoint last = d.last;
            d.last = {};
            intBand = b + 1;
            placeSelected(b, last.x() + lb.left - d.start.x(), last.y() + lb.top - d.start.y());
            return true;
        }
        case QEvent::MouseButtonDblClick:
            selectLabel(b + 1, i + 1);
            sbEditCaption();
            return true;
        default: return false;
    }
}

void FrmDesigner::labelKey(int key) {
    const int b = intBand - 1;
    layout::Label* lb = selectedModelLabel();
    if (!lb) return;
    QWidget* w = labelWidgets_[b].at(intLabel[b] - 1);
    if (key == Qt::Key_Delete) {
        sbHideLabel(intLabel[b]);
        markChanged();
        return;
    }
    static const std::pair<int, designer::Key> keys[] = {{Qt::Key_Left, designer::Key::Left},
                                                         {Qt::Key_Up, designer::Key::Up},
                                                         {Qt::Key_Right, designer::Key::Right},
                                                         {Qt::Key_Down, designer::Key::Down}};
    for (const auto& [code, k] : keys) {
        if (code != key) continue;
        const designer::Pos p = designer::nudgeLabel(k, {lb->left, lb->top}, Twips::Width(w), Twips::Height(w),
                                                     frameWidth(), frameHeight(b));
        if (p.left != lb->left || p.top != lb->top) markChanged();
        lb->left = p.left;
        lb->top = p.top;
        showLabel(b, intLabel[b] - 1);
    }
    // Text mode keeps the label on its text line.
    if (layout_.textMode()) placeSelected(b, designer::roundEven(lb->left), designer::roundEven(lb->top));
}

void FrmDesigner::keyPressEvent(QKeyEvent* e) {
    const std::pair<int, void (FrmDesigner::*)()> keys[] = {
        {Qt::Key_F2, &FrmDesigner::sbEditCaption}, {Qt::Key_F3, &FrmDesigner::sbAlignRight},
        {Qt::Key_F4, &FrmDesigner::sbAlignLeft},   {Qt::Key_F5, &FrmDesigner::sbToggleBold},
        {Qt::Key_F6, &FrmDesigner::sbFontCondensed}, {Qt::Key_F7, &FrmDesigner::sbFontNormal},
        {Qt::Key_F8, &FrmDesigner::sbFontEnlarged}};
    for (const auto& [key, command] : keys)
        if (e->key() == key) {
            (this->*command)();
            return;
        }
    QWidget::keyPressEvent(e);
}

void FrmDesigner::sbEditCaption() {
    const int b = intBand - 1;
    layout::Label* lb = selectedModelLabel();
    if (!lb) return;
    QWidget* w = labelWidgets_[b].at(intLabel[b] - 1);
    QLineEdit* editor = captionEditors_[b];
    editor->setFont(w->font());
    editor->setGeometry(w->geometry().adjusted(0, 0, Twips::toPixels(100), 0));
    editor->setText(lb->caption);
    editor->show();
    editor->raise();
    editor->setFocus();
    editor->selectAll();
}

void FrmDesigner::captionTyped(int b) {
    const int i = intLabel[b];
    markChanged();
    if (i < 1 || i > layout_.bands[b].labels.size()) return;
    layout_.bands[b].labels[i - 1].caption = captionEditors_[b]->text();
    showLabel(b, i - 1);
    captionEditors_[b]->resize(labelWidgets_[b].at(i - 1)->width() + Twips::toPixels(100),
                               captionEditors_[b]->height());
}

#define DESIGNER_LABEL_COMMAND(name, body)              \
    void FrmDesigner::name() {                          \
        layout::Label* lb = selectedModelLabel();       \
        if (!lb) return;                                \
        const layout::Label before = *lb;               \
        body;                                           \
        if (!(*lb == before)) markChanged();            \
        showLabel(intBand - 1, intLabel[intBand - 1] - 1); \
    }
DESIGNER_LABEL_COMMAND(sbFontCondensed, designer::setFontSize(*lb, designer::kCondensedSize))
DESIGNER_LABEL_COMMAND(sbFontNormal, designer::setFontSize(*lb, designer::kNormalSize))
DESIGNER_LABEL_COMMAND(sbFontEnlarged, designer::setFontSize(*lb, designer::kEnlargedSize))
DESIGNER_LABEL_COMMAND(sbToggleBold, lb->bold = !lb->bold)
DESIGNER_LABEL_COMMAND(sbAlignRight, designer::alignRight(*lb))
DESIGNER_LABEL_COMMAND(sbAlignLeft, designer::alignLeft(*lb))
DESIGNER_LABEL_COMMAND(sbRemoveBind, designer::removeBinding(*lb, intBand - 1))
#undef DESIGNER_LABEL_COMMAND

void FrmDesigner::sbDeleteSelected() {
    const int b = intBand - 1;
    if (b < 0 || b >= layout::kBandCount || !selectedModelLabel()) return;
    sbHideLabel(intLabel[b]);
    markChanged();
}

void FrmDesigner::fontSizeTyped() {
    if (settingFontSize_) return;
    const double v = Val(txtfontsize->text());
    layout::Label* lb = selectedModelLabel();
    const double size = designer::clampFontSize(v);
    if (lb && lb->fontSize != size) {
        lb->fontSize = size;
        markChanged();
        showLabel(intBand - 1, intLabel[intBand - 1] - 1);
    }
    if (v != size) {
        settingFontSize_ = true;
        txtfontsize->setText(layout::numberText(size));
        settingFontSize_ = false;
    }
}

void FrmDesigner::fontChosen() {
    layout::Label* lb = selectedModelLabel();
    const QString font = bcfont->currentText().trimmed();
    if (!lb || font.isEmpty() || lb->fontName == font) return;
    lb->fontName = font;
    markChanged();
    showLabel(intBand - 1, intLabel[intBand - 1] - 1);
}

void FrmDesigner::sbFillBindMenu(int band) {
    intBindBand = band;
    bindMenu_->clear();
    const int b = band - 1;
    if (b < 0 || b >= layout::kBandCount) return;
    // The fields of the voucher type being designed, whatever slot a print filled last.
    FieldCatalogue fields;
    fields.sbFillFieldCatalogue(intSlot, CatalogueSettings::fromProgramState());
    for (QString name : fields.band(b)) {
        // A trailing "|digit" marks a field of an option; the menu shows the bare name.
        if (name.size() > 2 && name.at(name.size() - 2) == QLatin1Char('|')) name.chop(2);
        if (name.trimmed().isEmpty() || name.trimmed() == QLatin1String("***")) continue;
        QAction* a = bindMenu_->addAction(name);
        connect(a, &QAction::triggered, this, [this, name] { bindSelected(name); });
    }
}

void FrmDesigner::bindSelected(const QString& field) {
    layout::Label* lb = selectedModelLabel();
    if (!lb || field.isEmpty()) return;
    lb->boundField = field;
    lb->caption = field;
    markChanged();
    showLabel(intBand - 1, intLabel[intBand - 1] - 1);
}

void FrmDesigner::sbSnapAllLabels() {
    for (int b = 0; b < layout::kBandCount; ++b)
        for (int i = 0; i < layout_.bands[b].labels.size(); ++i) {
            intBand = b + 1;
            intLabel[b] = i + 1;
            const layout::Label& lb = layout_.bands[b].labels.at(i);
            placeSelected(b, designer::roundEven(lb.left), designer::roundEven(lb.top));
        }
}

void FrmDesigner::sbApplyShortHeader() {
    // The older header knows no paper choice: 21 x 29 cm is A4, no scroll lines, no end skip.
    layout_.paper = layout_.pageWidth == 21 && layout_.pageHeight == 29 ? QStringLiteral("A4") : QStringLiteral("CUSTOM");
    layout_.forwardScroll = layout_.backScroll = layout_.endSkip = 0;
    const bool adjust = layout_.heights[layout::Adjust] > 15;
    ChkAdjust->setEnabled(adjust);
    ChkAdjust->setChecked(adjust);
    bandBars_[layout::Footer]->setText(adjust ? QStringLiteral("Footer") : QString());
    for (int b : {layout::Adjust, layout::Grand}) {
        bandFrames_[b]->setVisible(adjust);
        bandBars_[b]->setVisible(adjust);
    }
}

namespace {
int wholeCm(double v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

void FrmDesigner::buildSettings(QBoxLayout* start) {
    // Sizes, scroll lines and line counts are whole numbers typed digit by digit.
    auto* digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    const auto box = [this, digits](const char* name, QWidget* parent) {
        auto* e = new QLineEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setValidator(digits);
        connect(e, &QLineEdit::textEdited, this, [this, e] { boxEdited(e); });
        return e;
    };
    const auto option = [](const char* name, const char* text, QWidget* parent, QButtonGroup* group) {
        auto* o = new QRadioButton(QString::fromLatin1(text), parent);
        o->setObjectName(QString::fromLatin1(name));
        group->addButton(o);
        return o;
    };

    // The start panel's choices, twins of the settings panel's.
    auto* startChoices = new QGridLayout;
    auto* startMode = new QButtonGroup(FrStart);
    auto* startPaper = new QButtonGroup(FrStart);
    OptMsDos = option("OptMsDos", "MS DOS", FrStart, startMode);
    OptWindows = option("OptWindows", "WINDOWS", FrStart, startMode);
    OptA4 = option("OptA4", "A4", FrStart, startPaper);
    OptCustom = option("OptCustom", "Custom", FrStart, startPaper);
    txtWidth = box("txtWidth", FrStart);
    txtHeight = box("txtHeight", FrStart);
    startChoices->addWidget(OptMsDos, 0, 0);
    startChoices->addWidget(OptWindows, 0, 1);
    startChoices->addWidget(OptA4, 1, 0);
    startChoices->addWidget(OptCustom, 1, 1);
    startChoices->addWidget(new QLabel(QStringLiteral("Width"), FrStart), 2, 0);
    startChoices->addWidget(txtWidth, 2, 1);
    startChoices->addWidget(new QLabel(QStringLiteral("Height"), FrStart), 3, 0);
    startChoices->addWidget(txtHeight, 3, 1);
    start->addLayout(startChoices);

    FraSettings = new QGroupBox(QStringLiteral("Layout"), this);
    FraSettings->setObjectName(QStringLiteral("FraSettings"));
    auto* grid = new QGridLayout(FraSettings);
    auto* mode = new QButtonGroup(FraSettings);
    auto* paper = new QButtonGroup(FraSettings);
    Option3 = option("Option3", "MS DOS", FraSettings, mode);
    Option4 = option("Option4", "WINDOWS", FraSettings, mode);
    chkPrintMode = new QCheckBox(QStringLiteral("Condense Print"), FraSettings);
    chkPrintMode->setObjectName(QStringLiteral("chkPrintMode"));
    chkPrintModedtl = new QCheckBox(QStringLiteral("Condense Details"), FraSettings);
    chkPrintModedtl->setObjectName(QStringLiteral("chkPrintModedtl"));
    Option1 = option("Option1", "A4", FraSettings, paper);
    Option2 = option("Option2", "Custom", FraSettings, paper);
    Text1 = box("Text1", FraSettings);
    Text2 = box("Text2", FraSettings);
    grid->addWidget(Option3, 0, 0);
    grid->addWidget(Option4, 0, 1);
    grid->addWidget(chkPrintMode, 1, 0);
    grid->addWidget(chkPrintModedtl, 1, 1);
    grid->addWidget(Option1, 2, 0);
    grid->addWidget(Option2, 2, 1);
    grid->addWidget(Text1, 3, 0);
    grid->addWidget(Text2, 3, 1);

    auto* scrollFrame = new QGroupBox(QStringLiteral("Scroll Limit"), FraSettings);
    auto* scrollForm = new QFormLayout(scrollFrame);
    txtFScroll = box("txtFScroll", scrollFrame);
    txtBScroll = box("txtBScroll", scrollFrame);
    scrollForm->addRow(QStringLiteral("FScroll"), txtFScroll);
    scrollForm->addRow(QStringLiteral("BScroll"), txtBScroll);
    grid->addWidget(scrollFrame, 4, 0, 1, 2);

    auto* limitFrame = new QGroupBox(QStringLiteral("Section Limit"), FraSettings);
    auto* limitForm = new QFormLayout(limitFrame);
    static const struct {
        const char *name, *caption;
    } limits[] = {{"txtHead", "Header"},      {"txtDetail", "Detail"},      {"txtFooter", "Footer"},
                  {"txtAdjust", "Adjustment"}, {"txtGrand", "Grand Footer"}, {"txtPay", "Payments"}};
    for (int b = 0; b < layout::kBandCount; ++b) {
        limitBoxes_[b] = box(limits[b].name, limitFrame);
        limitForm->addRow(QString::fromLatin1(limits[b].caption), limitBoxes_[b]);
    }
    limitForm->addRow(new QLabel(QStringLiteral("0 if no limit"), limitFrame));
    grid->addWidget(limitFrame, 5, 0, 1, 2);
    Text3 = box("Text3", FraSettings);
    grid->addWidget(new QLabel(QStringLiteral("End Skip"), FraSettings), 6, 0);
    grid->addWidget(Text3, 6, 1);
    FraSettings->hide();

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
    if (dos) {
        chkPrintMode->setChecked(l.condensed());
        chkPrintModedtl->setChecked(l.detailCondensed());
    }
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
    // The limits of the bands the layout's kind has.
    const bool receipt = l.kind.startsWith(QLatin1String("Receipt"), Qt::CaseInsensitive);
    limitBoxes_[layout::Adjust]->setEnabled(l.hasAdjustBand());
    limitBoxes_[layout::Grand]->setEnabled(!receipt);
    limitBoxes_[layout::Pay]->setEnabled(blnPayBand || l.hasPayBand());
    showingSettings_ = false;
}

void FrmDesigner::chooseTextMode(bool dos) {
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
    blnDirty = true;
    // Text mode puts every label on its text line.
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
    blnDirty = true;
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
    }
    txtWidth->setText(Text1->text());
    txtHeight->setText(Text2->text());
    for (QLineEdit* e : {Text1, Text2, txtWidth, txtHeight}) e->setEnabled(!a4);
    layout_.paper = a4 ? QStringLiteral("A4") : QStringLiteral("CUSTOM");
    blnDirty = true;
}

void FrmDesigner::boxEdited(QLineEdit* box) {
    if (showingSettings_) return;
    const double v = Val(box->text());
    // The start panel's size boxes and the settings panel's are one value.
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
    blnDirty = true;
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
        FraSettings->show();
        box->selectAll();
        box->setFocus();
    }
}

void FrmDesigner::selectLabel(int band, int index) {
    if (band < 1 || band > layout::kBandCount) return;
    intBand = band;
    const int b = band - 1;
    if (index < 1 || index > labelWidgets_[b].size()) return;
    intLabel[b] = index;
    selectedItem = labelWidgets_[b].at(index - 1);
}

bool FrmDesigner::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (watched == txtlabelKeyPress && type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Function keys go on to the window's commands.
        if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F12) return false;
        labelKey(k->key());
        return true;
    }
    const bool mouse = type == QEvent::MouseButtonPress || type == QEvent::MouseMove ||
                       type == QEvent::MouseButtonRelease || type == QEvent::MouseButtonDblClick;
    if (!mouse) return QWidget::eventFilter(watched, e);
    for (int b = 0; b < layout::kBandCount; ++b) {
        const qsizetype i = labelWidgets_[b].indexOf(static_cast<QWidget*>(watched));
        if (i >= 0) return labelEvent(b, int(i), e);
        if (watched != bandFrames_[b]) continue;
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint at(Twips::fromPixels(qRound(m->position().x())), Twips::fromPixels(qRound(m->position().y())));
        if (type == QEvent::MouseButtonPress) {
            intBand = b + 1;
            if (captionEditors_[b]) captionEditors_[b]->hide();
            if (m->button() != Qt::LeftButton) return false;
            press_[b] = at;
            blnBandPressed = true;
            if (blnLabelTool)
                createLabel(b + 1, at);
            else if (blnLineTool)
                placeLine(b + 1, at);
        } else if (type == QEvent::MouseButtonDblClick) {
            // A double-click is a press on the band first.
            if (m->button() == Qt::LeftButton) {
                press_[b] = at;
                blnBandPressed = true;
            }
            if (blnBandPressed) {
                createLabel(b + 1, press_[b]);
            } else {
                settingFontSize_ = true;
                txtfontsize->setText(QStringLiteral("9"));
                settingFontSize_ = false;
            }
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

void FrmDesigner::toolbarRemoveLastLabel() {
    const int b = intBand - 1;
    selectedItem = nullptr;
    if (b < 0 || b >= layout::kBandCount || layout_.bands[b].labels.isEmpty()) return;
    layout_.bands[b].labels.removeLast();
    delete labelWidgets_[b].takeLast();
    intLastLabelBand = 0;
    deleted_[b].removeLast();
    intLabel[b] = std::max(0, intLabel[b] - 1);
    blnDirty = true;
}

void FrmDesigner::sbHideLabel(int index) {
    const int b = intBand - 1;
    if (index <= 0 || b < 0 || b >= layout::kBandCount || index > labelWidgets_[b].size()) return;
    labelWidgets_[b].at(index - 1)->hide();
    layout_.bands[b].labels[index - 1].visible = false;
    deleted_[b][index - 1] = true;
}

void FrmDesigner::toolbarDeleteSelected() {
    const int b = intBand - 1;
    if (b >= 0 && b < layout::kBandCount) sbHideLabel(intLabel[b]);
    blnDirty = true;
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
