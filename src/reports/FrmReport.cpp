#include "reports/FrmReport.h"

#include "core/db/ErrorText.h"

#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"

#include "core/ui/ChartPrinting.h"
#include "core/ui/EntryWindowParts.h"
#include "core/db/Connection.h"
#include "core/numbers/Conversions.h"
#include "core/controls/OleColor.h"
#include "core/state/ProgramState.h"
#include "platform/ControlEvents.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "reports/ColumnFit.h"
#include "reports/FrmReportWizard.h"
#include "reports/PageGeometry.h"
#include "reports/ReportCaller.h"
#include "reports/ReportDrill.h"
#include "reports/ReportPreview.h"
#include "reports/ReportState.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

QPointer<FrmReport>& currentWindow() {
    static QPointer<FrmReport> w;
    return w;
}
FrmReport::OutputHandler& outputHandler() {
    static FrmReport::OutputHandler h;
    return h;
}
std::function<void(QWidget*)>& windowHost() {
    static std::function<void(QWidget*)> h;
    return h;
}

constexpr int kStripTop = 400;  // the sliding strips run just below the toolbar

int px(double twips) { return Twips::toPixels(twips); }
int tw(int pixels) { return Twips::fromPixels(pixels); }

// Places a control by twips inside its parent.
void place(QWidget* w, double left, double top, double width = -1, double height = -1) {
    Twips::Move(w, left, top, width, height);
}

QFrame* makeFrame(QWidget* parent, const char* name, const QColor& colour = QColor()) {
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    if (colour.isValid()) {
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, colour);
        f->setPalette(p);
    }
    return f;
}

}  // namespace

// ---- process-wide ------------------------------------------------------------------

void FrmReport::setOutputHandler(OutputHandler handler) { outputHandler() = std::move(handler); }
void FrmReport::setWindowHost(std::function<void(QWidget*)> host) { windowHost() = std::move(host); }

FrmReport& FrmReport::current() {
    if (!currentWindow()) currentWindow() = new FrmReport;
    return *currentWindow();
}

FrmReport* FrmReport::currentIfAny() {
    return currentWindow();
}

qint16 FrmReport::CreateReport(QWidget* CForm, int /*ReportID: not used*/) {
    auto* w = new FrmReport;
    currentWindow() = w;
    w->RepType = gRepType;
    w->RepFrm = CForm;
    // The report acts under the menu of the window that builds it.
    RightsHook::actUnderOpener(w, CForm);
    if (gDrillDownActive) w->cmdrefresh->setEnabled(false);
    w->model_.DetCnt = 0;

    if (windowHost()) {
        windowHost()(w);
    } else {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* main = qobject_cast<QMainWindow*>(top);
            if (auto* area = main ? qobject_cast<QMdiArea*>(main->centralWidget()) : nullptr) {
                area->addSubWindow(w);
                break;
            }
        }
    }
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        connect(frame, &QMdiSubWindow::aboutToActivate, w, &FrmReport::Activate);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w->parentWidget()); frame && frame->mdiArea()) {
        // In the main window: the size the last viewer was left at, else the
        // whole work area, from its top left corner.
        const QSize area = frame->mdiArea()->viewport()->size();
        const QSize last = lastViewerSize();
        frame->setGeometry(QRect(QPoint(0, 0), last.isValid() ? last.boundedTo(area) : area));
    } else {
        // On its own: 10000 x 6500 twips, centred on the screen.
        const int left = std::max(0, (Screen::Width() - 10000) / 2);
        const int top = std::max(0, (Screen::Height() - 6500) / 2);
        Twips::Move(w, left, top, 10000, 6500);
    }
    Forms::show(w);
    w->Activate();
    return 0;
}

// ---- load ------------------------------------------------------------------------------

FrmReport::FrmReport(QWidget* parent) : QWidget(parent) {
    gReportId = 0;  // a new report window: no report identified yet
    setObjectName(QStringLiteral("FrmReport"));
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("MDIChild", true);
    model_.setErrorSink([this](const QString& text, int icon) { showError(text, icon); });

    buildControls();
    PaintControlCaptions();
    fillPrinterLists();
    resize(px(10000), px(6500));
    model_.p_PageSize = 20;
    zoomPercent_ = 100;
    LayoutPage();
    PictBox->hide();
    toolbarButton(8)->setVisible(false);
    toolbarButton(9)->setVisible(false);
    installKeyPreview();
}

FrmReport::~FrmReport() { model_.removeDetailFile(); }

void FrmReport::buildControls() {
    setAutoFillBackground(true);
    buildToolbar();

    // The page and its shadows are seen through the view: the window's area
    // left of the vertical scroll bar and above the horizontal one.
    pageView_ = new QWidget(this);
    pageView_->setObjectName(QStringLiteral("PageView"));
    pageView_->setGeometry(0, 0, width(), height());
    FrPage = makeFrame(pageView_, "FrPage", Qt::white);
    Grid = named(new FlexGrid(FrPage), "Grid");
    Grid->setFixedRows(0);
    Grid->setFixedCols(0);
    Grid->setRows(0);
    Grid->setCols(2);
    Grid->setScrollBars(FlexGrid::flexScrollBarNone);
    Grid->setBackColorBkg(Qt::white);
    Grid->setFrameShape(QFrame::Box);
    connect(Grid, &FlexGrid::EnterCell, this, &FrmReport::gridEnterCell);
    connect(Grid, &FlexGrid::RowColChange, this, &FrmReport::gridRowColChange);
    connect(Grid, &FlexGrid::DblClick, this, &FrmReport::gridDblClick);
    connect(Grid, &FlexGrid::MouseMove, this, [this](int, int, double, double) { gridMouseMove(); });

    ShpHor = makeFrame(pageView_, "ShpHor", QColor(64, 64, 64));
    ShpVer = makeFrame(pageView_, "ShpVer", QColor(64, 64, 64));
    ShpHormask = makeFrame(pageView_, "ShpHormask", palette().color(QPalette::Window));
    ShpVerMask = makeFrame(pageView_, "ShpVerMask", palette().color(QPalette::Window));
    place(ShpHormask, 0, 0, 100, 100);
    place(ShpVerMask, 0, 0, 100, 150);

    HScrollBar = named(new QScrollBar(Qt::Horizontal, this), "HScrollBar");
    VScrollBar = named(new QScrollBar(Qt::Vertical, this), "VScrollBar");
    for (QScrollBar* b : {HScrollBar, VScrollBar}) {
        b->setSingleStep(500);
        b->setPageStep(1000);
        b->setFocusPolicy(Qt::StrongFocus);
        b->hide();
    }
    HScrollBar->setRange(0, 32767);
    VScrollBar->setRange(-450, 0);
    VScrollBar->setValue(-450);
    connect(HScrollBar, &QScrollBar::valueChanged, this, &FrmReport::onHScroll);
    connect(VScrollBar, &QScrollBar::valueChanged, this, &FrmReport::onVScroll);
    ShapeScroll = makeFrame(this, "ShapeScroll", palette().color(QPalette::Button));
    ShapeScroll->hide();

    PictBox = named(new ReportPreview(this), "PictBox");

    FrPageLabels = makeFrame(this, "FrPageLabels");
    lblPageno = named(new QLabel(FrPageLabels), "lblPageno");
    lblgotopage = named(new QLabel(FrPageLabels), "lblgotopage");
    txtPageTO = named(new QLineEdit(FrPageLabels), "txtPageTO");
    place(FrPageLabels, 5000, kStripTop, 4200, 300);
    place(lblPageno, 0, 30, 1700, 270);
    place(lblgotopage, 1750, 30, 1150, 270);
    place(txtPageTO, 2950, 0, 800, 300);
    connect(ControlEvents::of(txtPageTO), &ControlEvents::KeyPress, this, [this](int& ascii) {
        if (ascii == KeyCodes::vbKeyReturn) {
            ascii = 0;
            gotoPageTyped();
        } else if (ascii < '0' || ascii > '9') {
            ascii = 0;
        }
    });

    lblLoading = named(new QLabel(this), "lblLoading");
    place(lblLoading, 4000, 3000, 3000, 300);

    buildPanels();
    wizard_ = new FrmReportWizard(model_, this);
    connect(wizard_, &FrmReportWizard::printerChosen, this, [this](int i) {
        if (i >= cmbPrnName->count()) return;
        cmbPrnName->setCurrentIndex(i);
        output(OutputRequest::PrinterChosen);
    });
    connect(wizard_, &FrmReportWizard::finished, this, &FrmReport::wizardFinished);

    Timer2 = named(new QTimer(this), "Timer2");
    Timer2->setInterval(PanelSlider::kTickMs);
    connect(Timer2, &QTimer::timeout, this, &FrmReport::slideTick);

    // Stacking: page and its shadows, then the page labels, strips, preview, wizard.
    FrPageLabels->raise();
    PictBox->raise();
    for (QWidget* w : {static_cast<QWidget*>(HScrollBar), static_cast<QWidget*>(VScrollBar),
                       static_cast<QWidget*>(ShapeScroll), static_cast<QWidget*>(FrPrint),
                       static_cast<QWidget*>(FrFind), static_cast<QWidget*>(FrRange),
                       static_cast<QWidget*>(lblLoading), static_cast<QWidget*>(wizard_),
                       static_cast<QWidget*>(Toolbar)})
        w->raise();
    applyPanels();
}

void FrmReport::buildToolbar() {
    Toolbar = named(new QToolBar(this), "Toolbar");
    Toolbar->setIconSize(QSize(16, 16));
    Toolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    QStyle* st = style();
    const QStyle::StandardPixmap icons[14] = {
        QStyle::SP_FileDialogDetailedView, QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
        QStyle::SP_MediaSeekForward,       QStyle::SP_MediaSkipForward,  QStyle::SP_DialogSaveButton,
        QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogInfoView, QStyle::SP_DialogCloseButton,
        QStyle::SP_DriveFDIcon,            QStyle::SP_FileDialogStart,   QStyle::SP_FileDialogListView,
        QStyle::SP_DirLinkIcon,            QStyle::SP_MessageBoxInformation};
    buttons_.resize(14);
    menus_.resize(14);
    for (int i = 0; i < 14; ++i) {
        auto* a = new QAction(st->standardIcon(icons[i]), QString(), this);
        a->setData(i + 1);
        a->setObjectName(QStringLiteral("Toolbar_%1").arg(i + 1));
        buttons_[i] = a;
        if (i + 1 == 6 || i + 1 == 8 || i + 1 == 10) {
            auto* m = new QMenu(this);
            menus_[i] = m;
            const int count = i + 1 == 6 ? 3 : i + 1 == 8 ? 7 : 2;
            for (int k = 1; k <= count; ++k) {
                QAction* item = m->addAction(QString());
                item->setData(QString::number(i + 1));  // the tag: the button's index
                connect(item, &QAction::triggered, this, [this, i, k] { toolbarMenuItem(i + 1, k); });
            }
            a->setMenu(m);
        }
        if (i + 1 == 12) a->setCheckable(true);
        connect(a, &QAction::triggered, this, [this, i] { toolbarClicked(i + 1); });
        Toolbar->addAction(a);
        if (auto* b = qobject_cast<QToolButton*>(Toolbar->widgetForAction(a))) {
            if (menus_[i]) b->setPopupMode(QToolButton::MenuButtonPopup);
            if (i + 1 == 14) b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        }
    }
    cmdrefresh = named(new QPushButton(Toolbar), "cmdrefresh");
    cmdrefresh->setText(QStringLiteral("Refresh"));
    cmdrefresh->setToolTip(QStringLiteral("Relaod the Report (F5)"));
    cmdrefresh->setFocusPolicy(Qt::NoFocus);
    Toolbar->addWidget(cmdrefresh);
    connect(cmdrefresh, &QPushButton::clicked, this, &FrmReport::refreshClicked);
}

void FrmReport::buildPanels() {
    const QColor strip = palette().color(QPalette::Button);
    // Find panel.
    FrFind = makeFrame(this, "FrFind", strip);
    place(FrFind, PanelSlider::kHiddenLeft, kStripTop, 6945, 300);
    lblfindwhat = named(new QLabel(FrFind), "lblfindwhat");
    TxtFind = named(new QComboBox(FrFind), "TxtFind");
    TxtFind->setEditable(true);
    TxtFind->setInsertPolicy(QComboBox::NoInsert);
    CmdFind = named(new QToolButton(FrFind), "CmdFind");
    CmdFind->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdFCancel = named(new QToolButton(FrFind), "cmdFCancel");
    cmdFCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    chkWhole = named(new QCheckBox(FrFind), "chkWhole");
    chkMatch = named(new QCheckBox(FrFind), "chkMatch");
    place(lblfindwhat, 60, 30, 900, 270);
    place(TxtFind, 960, 0, 2100, 300);
    place(CmdFind, 3080, 0, 330, 300);
    place(cmdFCancel, 3420, 0, 330, 300);
    place(chkWhole, 3800, 0, 1700, 300);
    place(chkMatch, 5550, 0, 1350, 300);
    connect(ControlEvents::of(TxtFind->lineEdit()), &ControlEvents::KeyPress, this, [this](int& ascii) {
        if (ascii == KeyCodes::vbKeyReturn) {
            ascii = 0;
            runFind();
        }
    });
    connect(CmdFind, &QToolButton::clicked, this, &FrmReport::runFind);
    connect(cmdFCancel, &QToolButton::clicked, this, &FrmReport::closeFindPanel);

    // Print panel.
    FrPrint = makeFrame(this, "FrPrint", strip);
    place(FrPrint, PanelSlider::kHiddenLeft, kStripTop, 7005, 630);
    Label5 = named(new QLabel(FrPrint), "Label5");
    cmbPrnName = named(new QComboBox(FrPrint), "cmbPrnName");
    lblPrnPort = named(new QLabel(FrPrint), "lblPrnPort");
    CmdPCancel = named(new QToolButton(FrPrint), "CmdPCancel");
    CmdPCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    place(Label5, 60, 30, 600, 270);
    place(cmbPrnName, 700, 0, 3000, 300);
    place(lblPrnPort, 3800, 30, 2700, 270);
    place(CmdPCancel, 6600, 0, 330, 300);
    optCurr = named(new QRadioButton(FrPrint), "optCurr");
    optAll = named(new QRadioButton(FrPrint), "optAll");
    CmdPrint3 = named(new QPushButton(FrPrint), "CmdPrint3");
    optCurr->setChecked(true);
    place(optCurr, 700, 330, 1700, 270);
    place(optAll, 2500, 330, 1400, 270);
    place(CmdPrint3, 3800, 300, 1100, 300);
    connect(CmdPrint3, &QPushButton::clicked, this, [this] { output(OutputRequest::PanelPrint); });
    connect(cmbPrnName, qOverload<int>(&QComboBox::activated), this,
            [this](int) { output(OutputRequest::PrinterChosen); });
    connect(CmdPCancel, &QToolButton::clicked, this, [this] {
        slider_.start(PanelSlider::Print);
        Timer2->start();
    });

    // Page-range panel.
    FrRange = makeFrame(this, "FrRange", strip);
    place(FrRange, PanelSlider::kRangeStart, kStripTop, 4260, 300);
    Label1 = named(new QLabel(FrRange), "Label1");
    TxtFrom = named(new QLineEdit(FrRange), "TxtFrom");
    Label2 = named(new QLabel(FrRange), "Label2");
    TxtTo = named(new QLineEdit(FrRange), "TxtTo");
    cmdRangePrint = named(new QPushButton(FrRange), "cmdRangePrint");
    cmdRange = named(new QToolButton(FrRange), "cmdRange");
    cmdRange->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    place(Label1, 60, 30, 500, 270);
    place(TxtFrom, 600, 0, 700, 300);
    place(Label2, 1400, 30, 300, 270);
    place(TxtTo, 1750, 0, 700, 300);
    place(cmdRangePrint, 2600, 0, 1100, 300);
    place(cmdRange, 3850, 0, 330, 300);
    connect(cmdRangePrint, &QPushButton::clicked, this, [this] { output(OutputRequest::PrintRange); });
    // The page boxes take digits only.
    for (QLineEdit* box : {TxtFrom, TxtTo})
        connect(ControlEvents::of(box), &ControlEvents::KeyPress, this, [](int& ascii) {
            if (ascii < '0' || ascii > '9') ascii = 0;
        });
    connect(cmdRange, &QToolButton::clicked, this, [this] {
        slider_.start(PanelSlider::Range);
        Timer2->start();
    });
}

void FrmReport::PaintControlCaptions() {
    setWindowTitle(QStringLiteral("Report"));
    Label1->setText(QStringLiteral("From"));
    Label2->setText(QStringLiteral("To"));
    cmdRangePrint->setText(QStringLiteral("Print"));
    lblfindwhat->setText(QStringLiteral("Find What:"));
    Label5->setText(QStringLiteral("Name"));
    optCurr->setText(QStringLiteral("Current Page"));
    optAll->setText(QStringLiteral("All Pages"));
    CmdPrint3->setText(QStringLiteral("Print"));
    CmdPCancel->setToolTip(QStringLiteral("Close Print Window"));
    lblPageno->setText(QStringLiteral("Page 1 of 1"));
    lblgotopage->setText(QStringLiteral("Go to Page:"));
    cmdRange->setToolTip(QStringLiteral("Close Find Window"));
    cmdRangePrint->setToolTip(QStringLiteral("Print"));
    lblLoading->setText(QStringLiteral("Loading....."));

    static const char* const tips[14] = {"Settings", "First Page", "Previous Page", "Next Page", "Last Page",
                                         "Print && Print Settings", "Preview", "Zoom", "Close Preview", "Export",
                                         "Find", "Grid Lines", "Email", "Send SMS"};
    for (int i = 0; i < 14; ++i) {
        // "&&" shows as one ampersand, as the toolbar shows it.
        buttons_[i]->setToolTip(QString::fromLatin1(tips[i]).replace(QLatin1String("&&"), QLatin1String("&")));
        buttons_[i]->setIconText(buttons_[i]->toolTip());
    }
    buttons_[13]->setText(QStringLiteral("Send SMS"));
    const QList<QAction*> printItems = menus_[5]->actions();
    printItems[0]->setText(QStringLiteral("Printer Settings"));
    printItems[1]->setText(QStringLiteral("Print All Pages"));
    printItems[2]->setText(QStringLiteral("Selection"));
    const QList<QAction*> exportItems = menus_[9]->actions();
    exportItems[0]->setText(QStringLiteral("Export All Pages"));
    exportItems[1]->setText(QStringLiteral("Export Current Page"));
    static const int zooms[7] = {25, 50, 75, 100, 150, 200, 300};
    const QList<QAction*> zoomItems = menus_[7]->actions();
    for (int k = 0; k < 7; ++k) zoomItems[k]->setText(QStringLiteral("%1%").arg(zooms[k]));

    TxtFind->setToolTip(QStringLiteral("Enter words to find in the report"));
    CmdFind->setToolTip(QStringLiteral("Search Button"));
    cmdFCancel->setToolTip(QStringLiteral("Close Find Window"));
    chkWhole->setText(QStringLiteral("Whole word only"));
    chkWhole->setToolTip(QStringLiteral("If Checked search for whole word as given as search text"));
    chkMatch->setText(QStringLiteral("Match Case"));
    chkMatch->setToolTip(QStringLiteral("If Checked search for Case sensitive words"));
}

void FrmReport::fillPrinterLists() {
    QStringList names;
    for (const QPrinterInfo& p : QPrinterInfo::availablePrinters()) names << p.printerName();
    cmbPrnName->clear();
    cmbPrnName->addItems(names);
    wizard_->setPrinters(names);
}

void FrmReport::installKeyPreview() {
    installEventFilter(this);
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

// ---- events --------------------------------------------------------------------------

bool FrmReport::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && isWindow()) Activate();
    return QWidget::event(e);
}

void FrmReport::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (Toolbar) Toolbar->setGeometry(0, 0, width(), Toolbar->sizeHint().height());
    resizeHandler();
}

QSize& FrmReport::lastViewerSize() {
    static QSize size;
    return size;
}

void FrmReport::closeEvent(QCloseEvent* e) {
    // The next viewer opens at the size this one is left at (a maximised one at the work area's).
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->mdiArea())
        lastViewerSize() = frame->isMaximized() ? QSize() : frame->size();
    Screen::setMousePointer(Screen::vbDefault);
    Timer2->stop();
    model_.removeDetailFile();
    e->accept();
}

bool FrmReport::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        // A drop-down menu of the toolbar keeps its keys: Escape closes the menu alone.
        if (qobject_cast<QMenu*>(watched)) return QWidget::eventFilter(watched, e);
        auto* k = static_cast<QKeyEvent*>(e);
        const int code = KeyCodes::keyCode(k);
        const int shift = KeyCodes::shiftState(k->modifiers());
        if (handleWindowKey(code, shift)) return true;
        // Arrow keys across the two scroll bars.
        if (watched == HScrollBar && (code == KeyCodes::vbKeyUp || code == KeyCodes::vbKeyDown) &&
            VScrollBar->isVisible()) {
            VScrollBar->setFocus();
            return true;
        }
        if (watched == VScrollBar && (code == KeyCodes::vbKeyLeft || code == KeyCodes::vbKeyRight) &&
            HScrollBar->isVisible()) {
            HScrollBar->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, e);
}

bool FrmReport::handleWindowKey(int code, int shift) {
    if (code == KeyCodes::vbKeyF5) {
        if (!cmdrefresh->isEnabled()) return false;
        refreshClicked();
        return true;
    }
    if (code == KeyCodes::vbKeyEscape) {
        Forms::unload(this);
        return true;
    }
    if (shift == KeyCodes::CtrlMask && code == KeyCodes::vbKeyA + ('G' - 'A')) {
        txtPageTO->setFocus();
        return true;
    }
    if (shift == KeyCodes::AltMask) {
        switch (code) {
        case KeyCodes::vbKeyRight: pageStep(ReportModel::PageMove::Next, false); return true;
        case KeyCodes::vbKeyLeft: pageStep(ReportModel::PageMove::Previous, false); return true;
        case KeyCodes::vbKeyHome: pageStep(ReportModel::PageMove::First, false); return true;
        case KeyCodes::vbKeyEnd: pageStep(ReportModel::PageMove::Last, false); return true;
        default: break;
        }
    }
    return false;
}

void FrmReport::showError(const QString& text, int icon) { MsgBox::show(text, icon, windowTitle(), this); }

void FrmReport::output(OutputRequest r) {
    // Printing, export and e-mail take the report out of the program: they need
    // the Print right of the menu the report acts under, at the moment they run.
    const bool takesOut = r != OutputRequest::PrinterChosen && r != OutputRequest::FillPrintPanel;
    if (takesOut && !holdsButtonRight(this, QLatin1Char('P'), windowTitle())) return;
    if (outputHandler()) outputHandler()(*this, r);
}

bool FrmReport::panelCurrentPage() const { return optCurr->isChecked(); }

QAction* FrmReport::toolbarButton(int index) const { return buttons_.value(index - 1); }
QMenu* FrmReport::toolbarMenu(int index) const { return menus_.value(index - 1); }

// ---- the building protocol -------------------------------------------------------------

void FrmReport::SetReportID(Connection& conn, qint16 ReportID, qint16 PaperWidth, const QString& YourPrinter) {
    model_.SetReportID(conn, ReportID, PaperWidth, YourPrinter);
}

void FrmReport::SetPaperSize(qint16 PaperWidth, qint16 PaperHeight) { model_.SetPaperSize(PaperWidth, PaperHeight); }

void FrmReport::SetReportHeader(const QString& c, qint32 a, qint32 f, qint32 b, bool bold, qint32 s) {
    model_.SetReportHeader(c, a, f, b, bold, s);
}
void FrmReport::SetPageHeader(const QString& c, qint32 a, qint32 f, qint32 b, bool bold, qint32 s) {
    model_.SetPageHeader(c, a, f, b, bold, s);
}
void FrmReport::SetGroupFooter(const QString& c, qint32 a, qint32 f, qint32 b, bool bold, qint32 s) {
    model_.SetGroupFooter(c, a, f, b, bold, s);
}
void FrmReport::SetReportFooter(const QString& c, qint32 a, qint32 f, qint32 b, bool bold, qint32 s) {
    model_.SetReportFooter(c, a, f, b, bold, s);
}
void FrmReport::SetPageFooter(const QString& c, qint32 a, qint32 f, qint32 b, bool bold, qint32 s) {
    model_.SetPageFooter(c, a, f, b, bold, s);
}

void FrmReport::SetGroupHeader(const QString& Rpt_Caption, const QString& Rpt_Width, const QString& Rpt_Alignment,
                               qint32 Rpt_ForeColor, qint32 Rpt_BackColor, bool Rpt_Bold, qint32 Rpt_FontSize) {
    Screen::setMousePointer(Screen::vbHourglass);
    model_.SetGroupHeader(Rpt_Caption, Rpt_Width, Rpt_Alignment, Rpt_ForeColor, Rpt_BackColor, Rpt_Bold,
                          Rpt_FontSize);
}

void FrmReport::SetReportDetail(const QString& Rpt_Caption, bool Rpt_RowMerge, qint32 Rpt_BackColor,
                                qint32 Rpt_ForeColor, bool Rpt_Bold, qint32 RPT_ALIGNMENTS,
                                const QString& Rpt_ColAlign) {
    model_.SetReportDetail(Rpt_Caption, Rpt_RowMerge, Rpt_BackColor, Rpt_ForeColor, Rpt_Bold, RPT_ALIGNMENTS,
                           Rpt_ColAlign);
}

void FrmReport::ExecuteSQL(Connection& conn, const QString& SqlQuery, bool Rpt_RowMerge, qint32 Rpt_ForeColor,
                           qint32 Rpt_BackColor, bool Rpt_Bold, qint32 RPT_ALIGNMENTS, const QString& Rpt_ColAlign) {
    int rows = -1;
    try {
        rows = model_.ExecuteSQL(conn, SqlQuery, Rpt_RowMerge, Rpt_ForeColor, Rpt_BackColor, Rpt_Bold,
                                 RPT_ALIGNMENTS, Rpt_ColAlign);
    } catch (const DbException& e) {
        // The report cannot be complete: say so rather than show a report that looks empty.
        showError(errorText(e), MsgBox::Critical);
        return;
    }
    if (rows > 0) updatePageLabel();
    if (rows == 0) {
        FrPage->hide();
        Grid->hide();
    }
}

void FrmReport::ClearGrid() {
    model_.ClearGrid();
    refreshGrid();
}

void FrmReport::ShowReportDetail() {
    FrPage->hide();
    model_.ShowReportDetail();
    updatePageLabel();
    refreshGrid();
    LayoutPage();
    SetGridCentre();
    SetScrollBars();
    Screen::setMousePointer(Screen::vbArrow);
    if (model_.StoredRows > 0) {
        FrPage->show();
        Grid->show();
        Activate();
        PictBox->hide();
        focusScrollBars();
    } else {
        FrPage->hide();
        QPointer<FrmReport> self(this);
        QTimer::singleShot(100, this, [self] {
            if (!self) return;
            place(self->lblLoading, Twips::Left(self->lblLoading) - 1000, Twips::Top(self->lblLoading));
            self->lblLoading->setText(QStringLiteral("No Records Found!"));
            self->lblLoading->show();
            self->lblLoading->raise();
            QTimer::singleShot(1000, self, [self] {
                if (self) Forms::unload(self);
            });
        });
    }
}

// ---- the grid on screen ------------------------------------------------------------------

void FrmReport::refreshGrid() {
    updatingGrid_ = true;
    // No heading or cell of the page is cut: its columns grow to their texts
    // (a two-sided statement's rule columns aside), and the page with them.
    QList<int> rules;
    if (isTwoSidedReport(model_.WindowReportId)) rules = {model_.RuleColumns.begin(), model_.RuleColumns.end()};
    const bool grew = ColumnFit::fitToText(model_.grid, Grid->font(), rules);
    const ReportGrid& g = model_.grid;
    Grid->setRedraw(false);
    Grid->setCols(std::max(1, g.cols()));
    Grid->setRows(g.rows());
    Grid->setMergeCells(g.freeMerge() ? FlexGrid::flexMergeFree : FlexGrid::flexMergeNever);
    for (int r = 0; r < g.rows(); ++r) {
        Grid->setRowHeight(r, g.rowHeight(r));
        Grid->setMergeRow(r, g.mergeRow(r));
        for (int c = 0; c < g.cols(); ++c) {
            const ReportCell& cell = g.cell(r, c);
            Grid->setTextMatrix(r, c, cell.text);
            Grid->setCellBackColorAt(r, c, OleColor::toColor(quint32(cell.backColor)));
            Grid->setCellForeColorAt(r, c, OleColor::toColor(quint32(cell.foreColor)));
            Grid->setCellAlignmentAt(r, c, cell.alignment);
            Grid->setCellFontBoldAt(r, c, cell.bold);
            Grid->setCellFontSizeAt(r, c, cell.fontSize);
        }
    }
    for (int c = 0; c < g.cols(); ++c) Grid->setColWidth(c, g.colWidth(c));
    // The page grid never scrolls inside itself: the page frame moves instead.
    if (Grid->Rows() > 0) Grid->setTopRow(0);
    Grid->setLeftCol(0);
    Grid->setGridLines(g.gridLines() == 1);
    Grid->setFrameShape(g.borderStyle() == 1 ? QFrame::Box : QFrame::NoFrame);
    Grid->setRedraw(true);
    updatingGrid_ = false;
    if (grew) {
        SetGridCentre();
        resizeHandler();
    }
}

void FrmReport::updatePageLabel() { lblPageno->setText(model_.pageLabel()); }

void FrmReport::showGraphicsRunPage() {
    refreshGrid();
    lblPageno->setText(QStringLiteral("Page%1 of %2").arg(GetCurrentPage()).arg(GetTotalPages()));
}

void FrmReport::gridEnterCell() {
    if (updatingGrid_) return;
    if (Grid->Row() < model_.bands.pageHeaderStart && Grid->Col() != 0) Grid->setCol(0);
}

void FrmReport::gridRowColChange() {
    if (updatingGrid_ || model_.gridBusy) return;
    const int r = Grid->Row();
    if (r >= 0 && r < Grid->Rows() && Grid->MergeRow(r)) {
        if (Grid->Col() != 0) Grid->setCol(0);
        Grid->setColSel(Grid->Cols() - 1);
    }
}

// ---- drill-down ------------------------------------------------------------------------

namespace {
Connection& drillConnection(const ReportModel& m) { return m.connection() ? *m.connection() : gConn; }

// True while a drill runs; cleared on every way out.
struct DrillFlag {
    DrillFlag() { gDrillDownActive = true; }
    ~DrillFlag() { gDrillDownActive = false; }
    DrillFlag(const DrillFlag&) = delete;
    DrillFlag& operator=(const DrillFlag&) = delete;
};
}  // namespace

QString FrmReport::drillField(int field) {
    // This window's own report id and column settings, whichever report was built last.
    const int col = ReportDrill::giveDisplayColumn(drillConnection(model_), model_.WindowReportId, field);
    return model_.grid.text(Grid->Row(), col);
}

void FrmReport::gridDblClick() {
    DrillFlag flag;
    try {
        using ReportDrill::Drill;
        switch (ReportDrill::drillFor(model_.WindowReportId)) {
        case Drill::Ledgers: DrillLedgers(); break;
        case Drill::DayBook: DrillDayBook(); break;
        case Drill::SalesSummary: DrillSalesSummary(); break;
        case Drill::PurchaseDetail: DrillPIDetail(); break;
        case Drill::Journal: DrillJE(); break;
        case Drill::ForLedger: DrillForLedger(); break;
        case Drill::TrialBalance: DrillTB(); break;
        case Drill::ProfitAndLoss: DrillPL(); break;
        case Drill::BalanceSheet: DrillBalanceSheet(); break;
        case Drill::SalesInvoiceDetail: DrillSIDetail(); break;
        case Drill::ForLedgerWithName: DrillForLedgerWithName(drillField(0)); break;
        case Drill::None: break;
        }
    } catch (const std::exception& e) {
        // The pointer is back already: the drill restores it on its way out.
        MsgBox::show(errorText(e), MsgBox::Information, windowTitle(), this);
    }
}

namespace {
void openDrilled(const std::optional<ReportDrill::Target>& t, QWidget* viewer, Connection& conn) {
    if (!t) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // A point-of-sale bill opens in the point-of-sale window, not as a sales invoice.
    ReportDrill::open(ReportDrill::pointOfSaleRoute(conn, *t), viewer, viewer->windowTitle());
}
}  // namespace

void FrmReport::DrillLedgers() { openDrilled(ReportDrill::ledgerRow(drillField(1)), this, drillConnection(model_)); }

void FrmReport::DrillDayBook() { openDrilled(ReportDrill::dayBookRow(drillField(2), drillField(3)), this, drillConnection(model_)); }

void FrmReport::DrillJE() {
    openDrilled(ReportDrill::journalRow(model_.WindowReportId, drillField(0), drillField(1)), this, drillConnection(model_));
}

void FrmReport::DrillSalesSummary() {
    openDrilled(ReportDrill::salesSummaryRow(model_.WindowReportId, Grid->Row(), drillField(0), drillField(3),
                                             model_.blnCounterSalesRpt),
                this, drillConnection(model_));
}

void FrmReport::DrillPIDetail() { openDrilled(ReportDrill::purchaseRow(drillField(0)), this, drillConnection(model_)); }

void FrmReport::DrillSIDetail() {
    openDrilled(ReportDrill::salesInvoiceDetailRow(drillField(0), drillField(1), drillField(3)), this, drillConnection(model_));
}

// These two read the row and open nothing.
void FrmReport::DrillForLedger() { (void)drillField(0); }

void FrmReport::DrillForLedgerWithName(QString sName) {
    (void)ReportDrill::accountCode(drillConnection(model_), {false, sName.trimmed()});
}

void FrmReport::SplitVNo(QString& strFullVNo, QWidget* objForm, const QString& VType) {
    if (!objForm) return;
    const auto parts = ReportDrill::splitVNo(drillConnection(model_), strFullVNo, VType);
    if (!parts) return;
    strFullVNo = parts->full;
    const std::pair<const char*, QString> boxes[] = {
        {"txtPrefix", parts->prefix}, {"txtSuffix", parts->suffix}, {"TxtVNo", parts->number}};
    for (const auto& [name, text] : boxes) {
        QWidget* box = objForm->findChild<QWidget*>(QString::fromLatin1(name));
        if (!box) return;
        box->setProperty(box->metaObject()->indexOfProperty("Text") >= 0 ? "Text" : "text", text);
    }
}

// The option chosen in the sales register window (optTrans 0 to 6); -1 when that
// window is not in the program or shows none.
static int salesRegisterOption() {
    const QString name = QStringLiteral("frmRptGenSales");
    QWidget* w = WindowRegistry::isRegistered(name) ? WindowRegistry::window(name) : nullptr;
    if (!w) return -1;
    for (QRadioButton* b : w->findChildren<QRadioButton*>(QStringLiteral("optTrans")))
        if (b->isChecked()) return b->property("Index").toInt();
    return -1;
}

void FrmReport::drillDocument(int which) {
    using D = ReportDrill::DocumentDrill;
    const auto drill = D(which);
    const int option = drill == D::SalesReturnDetail || drill == D::PurReturnDetail ? salesRegisterOption() : -1;
    openDrilled(ReportDrill::documentRow(drill, model_.WindowReportId, option, drillField(0), drillField(1)), this, drillConnection(model_));
}

void FrmReport::DrillDNMRUBSum() { drillDocument(int(ReportDrill::DocumentDrill::DNMRUBSum)); }
void FrmReport::DrillStockTransfer() { drillDocument(int(ReportDrill::DocumentDrill::StockTransfer)); }
void FrmReport::DrillSalesReturn() { drillDocument(int(ReportDrill::DocumentDrill::SalesReturn)); }
void FrmReport::DrillSalesEstimate() { drillDocument(int(ReportDrill::DocumentDrill::SalesEstimate)); }
void FrmReport::DrillSalesOrder() {}
void FrmReport::DrillDNote() { drillDocument(int(ReportDrill::DocumentDrill::DNote)); }
void FrmReport::DrillShortage() { drillDocument(int(ReportDrill::DocumentDrill::Shortage)); }
void FrmReport::Damage() { drillDocument(int(ReportDrill::DocumentDrill::Damage)); }
void FrmReport::DrillSalesReturnDetail() { drillDocument(int(ReportDrill::DocumentDrill::SalesReturnDetail)); }
void FrmReport::DrillDNoteDetail() { drillDocument(int(ReportDrill::DocumentDrill::DNoteDetail)); }
void FrmReport::DrillShortageDetail() { drillDocument(int(ReportDrill::DocumentDrill::ShortageDetail)); }
void FrmReport::DrillDamageDetail() { drillDocument(int(ReportDrill::DocumentDrill::DamageDetail)); }
void FrmReport::DrillOS() { drillDocument(int(ReportDrill::DocumentDrill::OS)); }
void FrmReport::DrillPurchaseEstimate() { drillDocument(int(ReportDrill::DocumentDrill::PurchaseEstimate)); }
void FrmReport::DrillPurReturnDetail() { drillDocument(int(ReportDrill::DocumentDrill::PurReturnDetail)); }

void FrmReport::DrillTB() { drillFinalAccounts(int(ReportDrill::Drill::TrialBalance)); }
void FrmReport::DrillPL() { drillFinalAccounts(int(ReportDrill::Drill::ProfitAndLoss)); }
void FrmReport::DrillBalanceSheet() { drillFinalAccounts(int(ReportDrill::Drill::BalanceSheet)); }

// The group or ledger details behind a final-accounts line, built by the balance
// sheet window for the period of the window that built this report.
void FrmReport::drillFinalAccounts(int which) {
    const auto drill = ReportDrill::Drill(which);
    const int row = Grid->Row();
    const int col = Grid->Col();
    if (!ReportDrill::finalAccountsCellDrills(drill, row, col)) return;
    ReportDrill::AccountCell cell = ReportDrill::readAccountCell(model_.grid.text(row, col));
    QString code = ReportDrill::accountCode(drillConnection(model_), cell);
    // The trial balance writes its ledgers' names as they are stored, not
    // indented as the other statements do: a name there that is no group's
    // is a ledger's.
    if (code.isEmpty() && cell.group && drill == ReportDrill::Drill::TrialBalance) {
        cell.group = false;
        code = ReportDrill::accountCode(drillConnection(model_), cell);
    }
    if (code.isEmpty()) return;

    const QString builder = QStringLiteral("frmRptBS");
    const QString periodWindow = drill == ReportDrill::Drill::TrialBalance    ? QStringLiteral("frmRptTB")
                                 : drill == ReportDrill::Drill::ProfitAndLoss ? QStringLiteral("frmRptPL")
                                                                              : builder;
    for (const QString& name : {builder, periodWindow})
        if (!WindowRegistry::isRegistered(name)) {
            MsgBox::show(ReportDrill::notAvailableMessage(name), MsgBox::Information, windowTitle(), this);
            return;
        }
    QWidget* period = WindowRegistry::window(periodWindow);
    auto dateOf = [&](const char* picker) {
        QWidget* p = period ? period->findChild<QWidget*>(QString::fromLatin1(picker)) : nullptr;
        return p ? p->property("Value").toDate() : QDate();
    };
    QDate from = gPeriodFrom;
    QDate to;
    switch (drill) {
    case ReportDrill::Drill::TrialBalance: to = dateOf("dtpTB"); break;
    case ReportDrill::Drill::ProfitAndLoss:
        from = dateOf("dtpFrom");
        to = dateOf("dtpTo");
        break;
    default: to = dateOf("dtpBS"); break;
    }
    QWidget* bs = WindowRegistry::window(builder);
    if (!bs) return;
    if (cell.group) {
        bool built = false;
        QMetaObject::invokeMethod(bs, "sbGroupBS", Qt::DirectConnection, Q_RETURN_ARG(bool, built), Q_ARG(QDate, from),
                                  Q_ARG(QDate, to), Q_ARG(QString, code),
                                  Q_ARG(QString, QStringLiteral("Details of group ") + cell.name));
    } else {
        QMetaObject::invokeMethod(bs, "sbLedegerBS", Qt::DirectConnection, Q_ARG(QDate, from), Q_ARG(QDate, to),
                                  Q_ARG(QString, code),
                                  Q_ARG(QString, QStringLiteral("Details of Ledger  ") + cell.name));
    }
}

void FrmReport::gridMouseMove() {
    const int r = Grid->MouseRow(), c = Grid->MouseCol();
    if (r >= 0 && c >= 0 && r < Grid->Rows() && c < Grid->Cols()) Grid->setToolTip(Grid->TextMatrix(r, c));
}

// ---- page view, zoom and scrolling ---------------------------------------------------------

void FrmReport::LayoutPage() {
    const PageGeometry::PageLayout p = PageGeometry::layoutPage(tw(width()), Twips::Width(FrPage), Twips::Height(Grid));
    place(FrPage, p.frame.left, p.frame.top, p.frame.width, p.frame.height);
    placeShadows();
}

void FrmReport::placeShadows() {
    const PageGeometry::PageLayout p = PageGeometry::shadowsFor(
        {Twips::Left(FrPage), Twips::Top(FrPage), Twips::Width(FrPage), Twips::Height(FrPage)});
    place(ShpHor, p.shadowBelow.left, p.shadowBelow.top, p.shadowBelow.width, p.shadowBelow.height);
    place(ShpVer, p.shadowRight.left, p.shadowRight.top, p.shadowRight.width, p.shadowRight.height);
    place(ShpHormask, p.maskBelow.left, p.maskBelow.top);
    place(ShpVerMask, p.maskRight.left, p.maskRight.top);
}

void FrmReport::SetGridCentre() {
    // The page is as wide as the grid's columns and as high as its rows, at the height of the first row.
    // (plus the grid's border, so that no column is cut off and scrolls the grid)
    const int width = model_.grid.totalWidth() + tw(2 * Grid->frameWidth());
    const int height = model_.grid.rows() > 0 ? model_.grid.rowHeight(0) : ReportGrid::kDefaultRowHeight;
    const PageGeometry::Box b = PageGeometry::gridCentre(Twips::Width(FrPage), width, height, model_.grid.rows());
    place(Grid, b.left, b.top, b.width, b.height);
}

void FrmReport::SetPictureBox() { place(PictBox, 0, 401, tw(width()), tw(height())); }

void FrmReport::SetScrollBars() {
    if (isMinimized()) return;
    PageGeometry::ScrollInput in;
    in.windowWidth = tw(width());
    in.windowHeight = tw(height());
    in.preview = previewMode_;
    in.frameWidth = Twips::Width(FrPage);
    in.frameHeight = Twips::Height(FrPage);
    in.zoomWidth = zoomWidth_;
    in.zoomHeight = zoomHeight_;
    in.twipsPerPixelX = Twips::kPerPixel;
    in.twipsPerPixelY = Twips::kPerPixel;
    in.previousHMax = HScrollBar->maximum();
    in.previousVMax = VScrollBar->maximum();
    const PageGeometry::ScrollLayout s = PageGeometry::scrollBars(in);
    auto apply = [](QScrollBar* bar, const PageGeometry::ScrollBar& b) {
        bar->setVisible(b.visible);
        place(bar, b.box.left, b.box.top, b.box.width, b.box.height);
        bar->setRange(b.min, std::max(b.min, b.max));
        bar->setValue(b.value);
    };
    apply(VScrollBar, s.v);
    apply(HScrollBar, s.h);
    // Rows below the horizontal bar or right of the vertical one are not shown.
    pageView_->setGeometry(0, 0, s.v.visible ? VScrollBar->x() : width(),
                           s.h.visible ? HScrollBar->y() : height());
    if (!previewMode_) {
        ShapeScroll->setVisible(s.cornerVisible);
        place(ShapeScroll, s.corner.left, s.corner.top, s.corner.width, s.corner.height);
    }
}

void FrmReport::resizeHandler() {
    if (!FrPage || !Grid) return;
    Twips::setWidth(FrPage, Twips::Width(Grid) + 3000);
    LayoutPage();
    SetGridCentre();
    SetScrollBars();
    SetPictureBox();
    if (previewMode_) {
        Zoom(zoomPercent_);
        const bool any = HScrollBar->isVisible() || VScrollBar->isVisible();
        ShapeScroll->setVisible(any);
        if (any) place(ShapeScroll, tw(width()) - 451, tw(height()) - 700, 320, 320);
    }
}

void FrmReport::onHScroll(int value) {
    if (previewMode_) {
        drawPreviewScrolled();
        return;
    }
    const double factor = PageGeometry::hScrollFactor(Twips::Width(FrPage));
    Twips::setLeft(FrPage, -value * factor);
    placeShadows();
}

void FrmReport::onVScroll(int value) {
    if (previewMode_) {
        drawPreviewScrolled();
        return;
    }
    Twips::setTop(FrPage, -value);
    placeShadows();
}

void FrmReport::focusScrollBars() {
    if (VScrollBar->isVisible()) VScrollBar->setFocus();
    if (HScrollBar->isVisible()) HScrollBar->setFocus();
}

void FrmReport::CapturePage() {
    capture_ = QPixmap(std::max(1, width()), std::max(1, height()));
    capture_.fill(Qt::white);
    Grid->setFocusRect(0);
    Grid->repaint();
    const QRect area(0, 0, px(Twips::Width(FrPage) - 100), px(Twips::Height(FrPage) - 400));
    const QPixmap page = FrPage->grab(area);
    QPainter p(&capture_);
    p.drawPixmap(0, 0, page);
    p.end();
    Grid->setFocusRect(1);
}

QRect FrmReport::previewTarget() const { return PictBox->target(); }

void FrmReport::Zoom(int ZoomValue) {
    zoomPercent_ = ZoomValue;
    PictBox->show();
    PictBox->clear();
    const int srcW = tw(capture_.width()), srcH = tw(capture_.height());
    const PageGeometry::ZoomPlacement z = PageGeometry::zoom(srcW, srcH, PictBox->width(), PictBox->height(),
                                                             ZoomValue, Twips::kPerPixel, Twips::kPerPixel);
    zoomWidth_ = z.zoomWidth;
    zoomHeight_ = z.zoomHeight;
    PictBox->resize(capture_.size());
    const QRect source(0, 0, std::max(1, capture_.width() - 40), std::max(1, capture_.height() - 80));
    PictBox->draw(capture_, source, QRect(z.x, z.y, px(zoomWidth_), px(zoomHeight_)));
}

// The scroll bars always take the size of the zoom about to be drawn, never
// the last one's: a page that fits gets no range to scroll, a larger one the
// whole of it. Below 100% the bars come first and the zoom then centres the
// image; from 100% up the zoom comes first and the bars then shift the image
// to their values.
void FrmReport::zoomWithScrollBars(int percent) {
    if (percent < 100) {
        const PageGeometry::ZoomPlacement z =
            PageGeometry::zoom(tw(capture_.width()), tw(capture_.height()), PictBox->width(), PictBox->height(),
                               percent, Twips::kPerPixel, Twips::kPerPixel);
        zoomWidth_ = z.zoomWidth;
        zoomHeight_ = z.zoomHeight;
        SetScrollBars();
        Zoom(percent);
    } else {
        Zoom(percent);
        SetScrollBars();
    }
}

void FrmReport::drawPreviewScrolled() {
    const QRect source(0, 0, std::max(1, capture_.width() - 40), std::max(1, capture_.height() - 80));
    PictBox->clear();
    PictBox->draw(capture_, source,
                  QRect(-HScrollBar->value(), -450 - VScrollBar->value(), px(zoomWidth_), px(zoomHeight_)));
}

void FrmReport::Activate() {
    VScrollBar->show();
    resizeHandler();
    slider_.setLeft(PanelSlider::Find, PanelSlider::kHiddenLeft);
    slider_.setLeft(PanelSlider::Print, PanelSlider::kHiddenLeft);
    Twips::setLeft(FrPageLabels, 5000);
    lblLoading->hide();
    if (!previewMode_) FrPage->show();
    ShpHor->show();
    ShpVer->show();
    FrPageLabels->show();
    applyPanels();
    if (!activatedOnce_ && HScrollBar->isVisible()) {
        Twips::setLeft(FrPage, 0);
        HScrollBar->setValue(0);
        Twips::setLeft(FrPage, 0);
        placeShadows();
        activatedOnce_ = true;
    }
    focusScrollBars();
}

// ---- sliding panels ------------------------------------------------------------------------

void FrmReport::applyPanels() {
    struct P {
        QFrame* frame;
        PanelSlider::Mode mode;
    } panels[] = {{FrPrint, PanelSlider::Print}, {FrFind, PanelSlider::Find}, {FrRange, PanelSlider::Range}};
    for (const P& p : panels) {
        Twips::setLeft(p.frame, slider_.left(p.mode));
        // A panel out of sight stays hidden also in a window wider than its parking place.
        const bool moving = slider_.running() && slider_.mode() == p.mode;
        p.frame->setVisible(slider_.shown(p.mode) || moving);
    }
}

void FrmReport::slideTick() {
    slider_.tick(Twips::Left(this));
    applyPanels();
    if (!slider_.running()) Timer2->stop();
}

// ---- page changes ----------------------------------------------------------------------------

void FrmReport::pageStep(ReportModel::PageMove move, bool fromToolbar) {
    Screen::setMousePointer(Screen::vbHourglass);
    FrPage->hide();
    if (model_.movePage(move, fromToolbar)) {
        updatePageLabel();
        refreshGrid();
        focusScrollBars();
    }
    FrPage->show();
    Screen::setMousePointer(Screen::vbArrow);
}

void FrmReport::gotoPageTyped() {
    const int n = int(std::min(2147483647.0, Val(txtPageTO->text())));
    if (n >= 1 && n <= model_.GetTotalPages()) {
        Screen::setMousePointer(Screen::vbHourglass);
        FrPage->hide();
        model_.gotoPage(n);
        updatePageLabel();
        refreshGrid();
        focusScrollBars();  // as after every page fill: the arrow keys scroll at once
        FrPage->show();
        Screen::setMousePointer(Screen::vbArrow);
    } else {
        txtPageTO->selectAll();
    }
}

// ---- toolbar -----------------------------------------------------------------------------------

void FrmReport::toolbarClicked(int index) {
    try {
        switch (index) {
        case 1: wizard_->open(); break;
        case 2: pageStep(ReportModel::PageMove::First, true); break;
        case 3: pageStep(ReportModel::PageMove::Previous, true); break;
        case 4: pageStep(ReportModel::PageMove::Next, true); break;
        case 5: pageStep(ReportModel::PageMove::Last, true); break;
        case 6:
            LoadSettings(model_.WindowReportId);
            if (model_.prt.PrtMode == QLatin1String("1") || model_.prt.PrtMode == QLatin1String("2")) {
                const QPrinterInfo company = GivePrinter(gPrinter.printerName());
                gPrinterPort = company.printerName();
                lblPrnPort->setText(company.printerName());
            }
            output(OutputRequest::PrintPage);
            break;
        case 7:
            for (int i = 1; i <= 12; ++i) toolbarButton(i)->setVisible(false);
            toolbarButton(8)->setVisible(true);
            toolbarButton(9)->setVisible(true);
            txtPageTO->setEnabled(false);
            CapturePage();
            FrPage->hide();
            PictBox->show();
            PictBox->raise();
            previewMode_ = true;
            SetPictureBox();
            zoomWithScrollBars(70);
            break;
        case 9:
            FrPage->show();
            PictBox->hide();
            previewMode_ = false;
            txtPageTO->setEnabled(true);
            SetScrollBars();
            for (int i = 1; i <= 12; ++i) toolbarButton(i)->setVisible(true);
            toolbarButton(8)->setVisible(false);
            toolbarButton(9)->setVisible(false);
            break;
        case 11: startFindPanel(); break;
        case 12: {
            const bool lines = model_.grid.gridLines() == 1;
            model_.grid.setGridLines(lines ? 0 : 1);
            model_.grid.setBorderStyle(lines ? 0 : 1);
            refreshGrid();
            break;
        }
        case 13:
            Screen::setMousePointer(Screen::vbHourglass);
            output(OutputRequest::Email);
            Screen::setMousePointer(Screen::vbDefault);
            break;
        default: break;  // Zoom, Export and Send SMS: the button itself does nothing
        }
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Critical, windowTitle(), this);
    }
}

void FrmReport::toolbarMenuItem(int buttonIndex, int item) {
    switch (buttonIndex) {
    case 8: {
        static const int zooms[7] = {25, 50, 75, 100, 150, 200, 300};
        if (item < 1 || item > 7) return;
        SetPictureBox();
        zoomWithScrollBars(zooms[item - 1]);
        break;
    }
    case 6:
        if (item == 1) {
            if (!slider_.shown(PanelSlider::Print)) {
                output(OutputRequest::FillPrintPanel);
            }
            slider_.start(PanelSlider::Print);
            FrPrint->raise();
            Timer2->start();
        } else if (item == 2) {
            output(OutputRequest::PrintAllPages);
        } else if (item == 3) {
            TxtFrom->setText(QStringLiteral("1"));
            TxtTo->setText(QString::number(model_.GetTotalPages()));
            slider_.setShown(PanelSlider::Range, false);
            FrRange->show();
            FrRange->raise();
            slider_.start(PanelSlider::Range);
            Timer2->start();
        }
        break;
    case 10: output(item == 1 ? OutputRequest::ExportAllPages : OutputRequest::ExportCurrentPage); break;
    default: break;
    }
}

void FrmReport::refreshClicked() {
    // The window that built the report builds it again, in a new report window.
    auto* caller = dynamic_cast<ReportCaller*>(RepFrm.data());
    if (!caller) return;
    caller->cmdshow_Click();
    Forms::unload(this);
}

// ---- find ---------------------------------------------------------------------------------------

void FrmReport::startFindPanel() {
    model_.gridBusy = true;
    Screen::setMousePointer(Screen::vbHourglass);
    model_.restorePageHighlights();
    refreshGrid();
    Screen::setMousePointer(Screen::vbArrow);
    model_.gridBusy = false;
    slider_.start(PanelSlider::Find);
    TxtFind->setFocus();
    FrFind->raise();
    Timer2->start();
    applyPanels();
}

void FrmReport::closeFindPanel() {
    Screen::setMousePointer(Screen::vbHourglass);
    model_.restorePageHighlights();
    refreshGrid();
    Screen::setMousePointer(Screen::vbArrow);
    slider_.start(PanelSlider::Find);
    Timer2->start();
}

void FrmReport::runFind() {
    const QString typed = TxtFind->currentText();
    if (typed.trimmed().isEmpty()) return;
    Screen::setMousePointer(Screen::vbHourglass);
    bool known = false;
    for (int i = 0; i < TxtFind->count() && !known; ++i)
        known = TxtFind->itemText(i).compare(typed, Qt::CaseInsensitive) == 0;
    if (!known) {
        TxtFind->addItem(typed);
        TxtFind->setEditText(typed);
    }
    const bool matched = model_.find(typed, chkWhole->isChecked(), chkMatch->isChecked());
    refreshGrid();
    Screen::setMousePointer(Screen::vbArrow);
    if (!matched)
        MsgBox::show(QStringLiteral("No Matching For'") + typed + QLatin1Char('\''),
                     MsgBox::Information, windowTitle(), this);
}

// ---- settings used by the toolbar ------------------------------------------------------------------

void FrmReport::LoadSettings(qint16 ReportId) {
    if (model_.LoadSettings(ReportId)) wizard_->showPrinter(model_.prt.r_PrinterPath);
}

void FrmReport::wizardFinished() {
    model_.setColWidths();
    if (isTwoSidedReport(model_.WindowReportId)) model_.FormatRuleColumns();
    refreshGrid();
    // After a second the page is laid out again for its new widths.
    QTimer::singleShot(1000, this, [this] {
        LayoutPage();
        SetGridCentre();
        SetScrollBars();
        if (!previewMode_) FrPage->show();
        Activate();
        QApplication::processEvents();
    });
}

void FrmReport::setColWidths() {
    model_.setColWidths();
    refreshGrid();
}
