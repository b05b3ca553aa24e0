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
#include "printing/VoucherPrint.h"
#include "core/hooks/PrintHook.h"
#include "platform/RawPrint.h"

#include <QPrinter>

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolBar>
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

void FrmDesigner::PrintOut(QWidget* ThisForm, QWidget* /*ThisForm2*/, const QString& TransType) {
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
        const VoucherPrint::ValueOf values;  // bound fields print their captions until the voucher values are read
        if (p.layout.textMode()) {
            const QByteArray bytes = VoucherPrint::composeText(p.layout, values);
            const RawPrint::Outcome sent = RawPrint::send(bytes, gPrinterPort);
            if (!sent.ok) message(QStringLiteral("The voucher was not printed: %1").arg(sent.message), MsgBox::Critical);
            return;
        }
        std::unique_ptr<QPagedPaintDevice> device = graphicsDevice()();
        (void)VoucherPrint::printGraphics(p.layout, values, *device, windowTitle()).show(this);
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
    } buttons[] = {{"tbOpen", "Open", [this] { toolbarOpen(); }},
                   {"tbSave", "Save", [this] { toolbarSave(false); }},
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

void FrmDesigner::showTypeFormat() {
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
    showTypeFormat();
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
    showTypeFormat();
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
    return true;
}

void FrmDesigner::CmdOpen_Click() {
    intSlot = selectedSlot();
    const QString path =
        chooser()(this, QString::fromLatin1(LayoutSlots::slot(intSlot)->openFilter), dialogFolder(), false);
    if (path.isEmpty()) return;
    if (readFile(path)) FrStart->hide();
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
    if (!layout::saveLayoutFile(path, layout_, windowTitle()).show(this)) return;
    path_ = path;
    setWindowTitle(path);
    blnDirty = false;
    blnSaved = true;
    // The slot's format changes only once its file is written.
    if (setAsDefault) {
        (void)LayoutSlots::setFormat(gConn, intSlot, path, windowTitle()).show(this);
        showTypeFormat();
    }
}

void registerPrintingWindows() {
    WindowRegistry::registerWindow(QStringLiteral("FrmDesigner"), [] { return new FrmDesigner; });
    PrintHook::installed = [](QWidget* form, QWidget* form2, const QString& transType) {
        auto* designer = qobject_cast<FrmDesigner*>(WindowRegistry::window(QStringLiteral("FrmDesigner")));
        if (!designer) return;
        // Reached from a voucher window, the designer still acts under its own command.
        RightsHook::actUnder(designer, kDesignerMenuId);
        designer->PrintOut(form, form2, transType);
    };
}
