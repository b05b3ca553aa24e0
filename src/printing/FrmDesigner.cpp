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
#include "platform/RawPrint.h"
#include "platform/Twips.h"
#include "core/controls/SuperLine.h"
#include "core/hooks/MainWindowParts.h"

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
#include <QFrame>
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
    static FrmDesigner::GraphicsDevice d = [] {
        return std::unique_ptr<QPagedPaintDevice>(new QPrinter(QPrinter::HighResolution));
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
        if (p.layout.textMode()) {
            const QByteArray bytes = VoucherPrint::composeText(p.layout, &values, intVoucherSlot);
            showNotes();
            printSent_ = true;
            const RawPrint::Outcome sent = RawPrint::send(bytes, gPrinterPort);
            if (!sent.ok) message(QStringLiteral("The voucher was not printed: %1").arg(sent.message), MsgBox::Critical);
            return;
        }
        std::unique_ptr<QPagedPaintDevice> device = graphicsDevice()();
        const Outcome printed = VoucherPrint::printGraphics(p.layout, &values, intVoucherSlot, *device, windowTitle());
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
    outer->addWidget(Toolbar);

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
    static const char letters[] = {'H', 'D', 'F', 'A', 'G', 'P'};
    selectedItem = nullptr;
    for (int b = 0; b < layout::kBandCount; ++b) {
        QWidget* frame = bandFrames_[b];
        qDeleteAll(frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        labelWidgets_[b].clear();
        deleted_[b] = QList<bool>(layout_.bands[b].labels.size(), false);
        intLabel[b] = 0;
        frame->setFixedHeight(std::max(1, Twips::toPixels(layout_.heights[b])));
        frame->setMinimumWidth(Twips::toPixels(layout_.pageWidth * 567));
        frame->show();
        bandBars_[b]->show();
        static const char* const captions[] = {"Header", "Detail", "Footer", "Adjustments", "Grand Footer", "Payments"};
        bandBars_[b]->setText(QString::fromLatin1(captions[b]));
        const QList<layout::Label>& labels = layout_.bands[b].labels;
        for (int i = 0; i < labels.size(); ++i) {
            const layout::Label& lb = labels.at(i);
            auto* w = new QLabel(lb.caption, frame);
            w->setObjectName(QStringLiteral("%1Label%2").arg(QLatin1Char(letters[b])).arg(i + 1));
            QFont f = w->font();
            if (!lb.fontName.isEmpty()) f.setFamily(lb.fontName);
            if (lb.fontSize > 0) f.setPointSizeF(lb.fontSize);
            f.setBold(lb.bold);
            w->setFont(f);
            w->adjustSize();
            Twips::setLeft(w, lb.left);
            Twips::setTop(w, lb.top);
            w->setVisible(lb.visible);
            w->installEventFilter(this);
            labelWidgets_[b] << w;
        }
        const QList<layout::Line>& lines = layout_.bands[b].lines;
        for (int i = 0; i < lines.size(); ++i) {
            const layout::Line& ln = lines.at(i);
            auto* w = new SuperLine(frame);
            w->setObjectName(QStringLiteral("%1Line%2").arg(QLatin1Char(letters[b])).arg(i + 1));
            w->setOrientation(ln.vertical() ? 2 : 1);
            if (ln.vertical())
                w->setHeight(ln.length);
            else
                w->setWidth(ln.length);
            Twips::setLeft(w, ln.left);
            Twips::setTop(w, ln.top);
            w->setVisible(ln.visible);
        }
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
    if (layout_.shortHeader) sbApplyShortHeader();
}

void FrmDesigner::sbApplyShortHeader() {
    const bool adjust = layout_.heights[layout::Adjust] > 15;
    ChkAdjust->setEnabled(adjust);
    ChkAdjust->setChecked(adjust);
    bandBars_[layout::Footer]->setText(adjust ? QStringLiteral("Footer") : QString());
    for (int b : {layout::Adjust, layout::Grand}) {
        bandFrames_[b]->setVisible(adjust);
        bandBars_[b]->setVisible(adjust);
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
    if (e->type() == QEvent::MouseButtonPress) {
        for (int b = 0; b < layout::kBandCount; ++b) {
            if (watched == bandFrames_[b]) intBand = b + 1;
            const qsizetype i = labelWidgets_[b].indexOf(static_cast<QWidget*>(watched));
            if (i >= 0) selectLabel(b + 1, int(i) + 1);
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
