#include "reports/FrmReportWizard.h"
#include "core/db/ErrorText.h"

#include "core/db/Connection.h"
#include "core/controls/OleColor.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/ControlEvents.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/Twips.h"
#include "reports/ReportModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace {

const QString kFinish = QStringLiteral("&Finish");
const QString kNext = QStringLiteral("&Next");

QString lines(std::initializer_list<const char*> parts) {
    QStringList l;
    for (const char* p : parts) l << QString::fromLatin1(p);
    return l.join(QLatin1String("\r\n"));
}

const QString& openingText() {
    static const QString t = lines({"Report Format Wizard ", "",
                                    " This wizard allows you to format the way the Report is to be printed.",
                                    "To begin formatting the Report, select the Report and click Next"});
    return t;
}
const QString& backText() {
    static const QString t = lines({"Report Format Wizard:", "",
                                    " This wizard allows you to format the way the Report is to be printed.",
                                    "To begin formatting the Report select the Report and click Next"});
    return t;
}
const QString& cancelText() {
    static const QString t = lines({"Report Format Wizard:", "",
                                    " This wizard allows you to format the way the Report is printed.",
                                    "To begin formatting the Report, select the Report and click Next"});
    return t;
}
const QString& step2Text() {
    static const QString t =
        lines({"", "", " You can use the Wizard to set the format for each Columns in the Report.",
               "Click on the cell to change the setting for each Column. ",
               "You can specify the Fields / Columns which need to come on the Print. ",
               "You can specify the width (in Characters), Alignment for each Column. "});
    return t;
}
const QString& step3Text() {
    static const QString t = lines({"Print Options:", "",
                                    "You can set the Title of the Report, whether to Print the Header / Footer "
                                    "section while printing."});
    return t;
}

void place(QWidget* w, double left, double top, double width = -1, double height = -1) {
    Twips::Move(w, left, top, width, height);
}

}  // namespace

FrmReportWizard::FrmReportWizard(ReportModel& model, QWidget* report)
    : QFrame(report), model_(model), report_(report) {
    build();
}

void FrmReportWizard::build() {
    setObjectName(QStringLiteral("FrSettings"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    place(this, 100, 1200, 7065, 5355);
    hide();

    lblBorder = named(new QLabel(this), "lblBorder");
    lblBorder->setAutoFillBackground(true);
    {
        QPalette p = lblBorder->palette();
        p.setColor(QPalette::Window, OleColor::toColor(0x800000));
        p.setColor(QPalette::WindowText, Qt::white);
        lblBorder->setPalette(p);
    }
    lblBorder->setText(QStringLiteral(" Report Format Wizard"));
    place(lblBorder, 0, 0, 7035, 285);
    lblBorder->installEventFilter(this);  // the panel is dragged by its title strip

    LblMsge = named(new QLabel(this), "LblMsge");
    LblMsge->setWordWrap(true);
    LblMsge->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    place(LblMsge, 120, 360, 6800, 1250);

    CmbReports = named(new QComboBox(this), "CmbReports");
    place(CmbReports, 120, 1700, 5000, 315);
    LblReportTitle = named(new QLabel(this), "LblReportTitle");
    place(LblReportTitle, 5200, 1700, 1800, 315);
    LblReportTitle->hide();

    GridFields = named(new FlexGrid(this), "GridFields");
    place(GridFields, 120, 1700, 4700, 2900);
    GridFields->hide();
    TxtFields = named(new QLineEdit(this), "TxtFields");
    TxtFields->setMaxLength(2);
    TxtFields->hide();

    frMove = named(new QFrame(this), "frMove");
    place(frMove, 4950, 1700, 420, 1700);
    frMove->hide();
    const QStyle::StandardPixmap moveIcons[4] = {QStyle::SP_ArrowUp, QStyle::SP_ArrowUp, QStyle::SP_ArrowDown,
                                                 QStyle::SP_ArrowDown};
    for (int i = 0; i < 4; ++i) {
        auto* b = named(new QToolButton(frMove), "cmdMove");
        b->setProperty("Index", i);
        b->setIcon(style()->standardIcon(moveIcons[i]));
        place(b, 0, i * 420, 400, 400);
        connect(b, &QToolButton::clicked, this, [this, i] { moveClicked(i); });
        cmdMove.append(b);
    }
    cmdMove[0]->setToolTip(QStringLiteral("Move to top"));
    cmdMove[3]->setToolTip(QStringLiteral("Move to bottom"));

    cmdRestore = named(new QPushButton(this), "cmdRestore");
    place(cmdRestore, 4950, 3600, 1950, 360);
    cmdRestore->hide();
    picResDef = named(new QFrame(cmdRestore), "picResDef");
    place(picResDef, 1650, 30, 270, 300);
    Label3 = named(new QLabel(picResDef), "Label3");
    Label3->setText(QString(QChar(0x25BC)));  // a down-pointing triangle
    Label3->setAlignment(Qt::AlignCenter);
    place(Label3, 0, 0, 270, 300);
    Label3->installEventFilter(this);
    picResDef->hide();
    popReport = named(new QMenu(this), "popReport");
    const char* const restoreItems[3] = {"Column Width", "Column Position", "Both"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = popReport->addAction(QString::fromLatin1(restoreItems[i]));
        connect(a, &QAction::triggered, this, [this, i] { RestoreDefaults(i); });
    }

    FrSet = named(new QFrame(this), "FrSet");
    place(FrSet, 120, 1700, 6800, 2900);
    FrSet->hide();
    LblRTitle = named(new QLabel(FrSet), "LblRTitle");
    LblRTitle->setText(QStringLiteral("Report Title "));
    TxtReportTitle = named(new QLineEdit(FrSet), "TxtReportTitle");
    TxtReportTitle->setMaxLength(72);
    ChkHeader = named(new QCheckBox(FrSet), "ChkHeader");
    ChkFooter = named(new QCheckBox(FrSet), "ChkFooter");
    ChkPageNo = named(new QCheckBox(FrSet), "ChkPageNo");
    chkPrintMode = named(new QCheckBox(FrSet), "chkPrintMode");
    chkGraphics = named(new QCheckBox(QStringLiteral("Graphics"), FrSet), "chkGraphics");
    chkPrintGrid = named(new QCheckBox(QStringLiteral("Grid Lines"), FrSet), "chkPrintGrid");
    // "&&" shows one ampersand; a single one would mark the blank as the box's key.
    chkdate = named(new QCheckBox(QStringLiteral("Date && Time"), FrSet), "chkdate");
    chkdate->setToolTip(QStringLiteral("Print Date and time"));
    Chkuser = named(new QCheckBox(QStringLiteral("User Name"), FrSet), "Chkuser");
    Chkuser->setToolTip(QStringLiteral("Printer username"));
    Lbl1SkipHeader = named(new QLabel(FrSet), "Lbl1SkipHeader");
    TxtSkipHeader = named(new QLineEdit(FrSet), "TxtSkipHeader");
    TxtSkipHeader->setMaxLength(2);
    LblSkipFooter = named(new QLabel(FrSet), "LblSkipFooter");
    TxtSkipFooter = named(new QLineEdit(FrSet), "TxtSkipFooter");
    TxtSkipFooter->setMaxLength(2);
    LblSeparator = named(new QLabel(FrSet), "LblSeparator");
    TxtSeperator = named(new QLineEdit(FrSet), "TxtSeperator");
    TxtSeperator->setMaxLength(3);
    TxtSeperator->setToolTip(QStringLiteral("Separator Character "));
    LblPageSize = named(new QLabel(FrSet), "LblPageSize");
    TxtPageSize = named(new QLineEdit(FrSet), "TxtPageSize");
    TxtPageSize->setMaxLength(2);
    TxtPageSize->setToolTip(QStringLiteral("No of lines per Page"));
    LblPrinterPath = named(new QLabel(FrSet), "LblPrinterPath");
    bcPrinter = named(new BCombo(FrSet), "bcPrinter");

    place(LblRTitle, 0, 30, 1300, 285);
    place(TxtReportTitle, 1350, 0, 5400, 315);
    place(ChkHeader, 0, 420, 1500, 285);
    place(ChkFooter, 1600, 420, 1500, 285);
    place(ChkPageNo, 3200, 420, 1500, 285);
    place(chkdate, 4800, 420, 1900, 285);
    place(chkPrintMode, 0, 780, 1600, 285);
    place(chkGraphics, 1600, 780, 1500, 285);
    place(chkPrintGrid, 3200, 780, 1500, 285);
    place(Chkuser, 4800, 780, 1900, 285);
    place(Lbl1SkipHeader, 0, 1170, 2400, 285);
    place(TxtSkipHeader, 2450, 1140, 500, 315);
    place(LblSkipFooter, 3200, 1170, 2400, 285);
    place(TxtSkipFooter, 5650, 1140, 500, 315);
    place(LblSeparator, 0, 1560, 2400, 285);
    place(TxtSeperator, 2450, 1530, 500, 315);
    place(LblPageSize, 3200, 1560, 2400, 285);
    place(TxtPageSize, 5650, 1530, 500, 315);
    place(LblPrinterPath, 0, 1980, 2400, 285);
    place(bcPrinter, 2450, 1950, 4300, 315);

    cmdBack = named(new QPushButton(this), "cmdBack");
    cmdCancel = named(new QPushButton(this), "cmdCancel");
    cmdNext = named(new QPushButton(this), "cmdNext");
    place(cmdBack, 2600, 4800, 1300, 375);
    place(cmdCancel, 4000, 4800, 1300, 375);
    place(cmdNext, 5400, 4800, 1300, 375);
    cmdBack->setEnabled(false);

    connect(cmdNext, &QPushButton::clicked, this, &FrmReportWizard::next);
    connect(cmdBack, &QPushButton::clicked, this, &FrmReportWizard::back);
    connect(cmdCancel, &QPushButton::clicked, this, &FrmReportWizard::cancel);
    connect(cmdRestore, &QPushButton::clicked, this, &FrmReportWizard::restoreMenu);
    connect(GridFields, &FlexGrid::Click, this, &FrmReportWizard::gridFieldsClick);
    connect(GridFields, &FlexGrid::LeaveCell, this, &FrmReportWizard::gridFieldsLeaveCell);
    connect(GridFields, &FlexGrid::Scroll, TxtFields, &QWidget::hide);

    ControlEvents* fields = ControlEvents::of(TxtFields);
    connect(fields, &ControlEvents::GotFocus, TxtFields, &QLineEdit::selectAll);
    connect(fields, &ControlEvents::KeyPress, this, [](int& ascii) {
        if (ascii < '0' || ascii > '9') ascii = 0;
    });
    connect(fields, &ControlEvents::KeyDown, this, [this](int& code, int&) {
        const int r = GridFields->Row();
        if (code == KeyCodes::vbKeyMinus) {
            code = 0;
        } else if ((code == KeyCodes::vbKeyDown || code == KeyCodes::vbKeyReturn) && r < GridFields->Rows() - 1) {
            code = 0;
            GridFields->setRow(r + 1);
            gridFieldsClick();
        } else if (code == KeyCodes::vbKeyUp && r >= 2) {
            code = 0;
            GridFields->setRow(r - 1);
            gridFieldsClick();
        }
    });
    auto noApostrophe = [](int& ascii) {
        if (ascii == '\'') ascii = 0;
    };
    connect(ControlEvents::of(TxtSeperator), &ControlEvents::KeyPress, this, noApostrophe);
    connect(ControlEvents::of(TxtReportTitle), &ControlEvents::KeyPress, this, [this, noApostrophe](int& ascii) {
        noApostrophe(ascii);
        if (ascii == KeyCodes::vbKeyReturn) {
            ascii = 0;
            focusNextChild();
        }
    });
    // Enter in the printer list moves on, as Tab does.
    connect(bcPrinter, &BCombo::KeyDown, this, [](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        sbSendTab();
    });
    connect(chkPrintMode, &QCheckBox::clicked, this, [this] {
        chkGraphics->setEnabled(chkPrintMode->isChecked());
        if (!chkPrintMode->isChecked()) chkPrintGrid->setEnabled(false);
    });
    connect(chkGraphics, &QCheckBox::clicked, this,
            [this] { chkPrintGrid->setEnabled(chkGraphics->isChecked()); });

    LblPrinterPath->setText(QStringLiteral("Default Printer"));
    Lbl1SkipHeader->setText(QStringLiteral("Skip lines after Header"));
    ChkHeader->setText(QStringLiteral("Header"));
    LblSkipFooter->setText(QStringLiteral("Skip lines after Footer"));
    ChkFooter->setText(QStringLiteral("Footer"));
    LblSeparator->setText(QStringLiteral("Separator"));
    ChkPageNo->setText(QStringLiteral("Page No"));
    LblPageSize->setText(QStringLiteral("Page Size"));
    chkPrintMode->setText(QStringLiteral("Windows Mode"));
    cmdRestore->setText(QStringLiteral("&Restore Default"));
    cmdBack->setText(QStringLiteral("&Back"));
    cmdNext->setText(QStringLiteral("&Next"));
    cmdCancel->setText(QStringLiteral("Cancel"));
    ChkHeader->setToolTip(QStringLiteral("Print Header Section"));
    ChkFooter->setToolTip(QStringLiteral("Print Footer Section"));
    ChkPageNo->setToolTip(QStringLiteral("Print Page No:"));
    chkPrintMode->setToolTip(QStringLiteral("Printing mode graphical / DOS "));
    cmdRestore->setToolTip(QStringLiteral("Click to Restore Default"));
    cmdCancel->setToolTip(QStringLiteral("Close Print Window"));
}

void FrmReportWizard::setPrinters(const QStringList& names) {
    bcPrinter->Clear();
    for (const QString& name : names) {
        bcPrinter->AddItem(name);
        bcPrinter->setItemText(bcPrinter->NewIndex(), name);  // the printer's path: its queue
    }
}

void FrmReportWizard::showPrinter(const QString& path) {
    const int i = bcPrinter->ListTextIndex(path);
    if (i >= 0) bcPrinter->setListIndex(i);
}

void FrmReportWizard::open() {
    frMove->hide();
    SetFieldGridHeader();
    if (model_.WindowReportId != 0) ShowSettings();
    GridFields->setColWidth(3, 0);
}

void FrmReportWizard::showError(const QString& text, int icon) {
    MsgBox::show(text, icon, report_->windowTitle(), report_);
}

bool FrmReportWizard::maySave() {
    return holdsButtonRight(report_, QLatin1Char('S'), report_->windowTitle());
}

bool FrmReportWizard::eventFilter(QObject* watched, QEvent* e) {
    if (watched == lblBorder && (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseMove)) {
        auto* m = static_cast<QMouseEvent*>(e);
        const QPointF pos = m->position();
        const int x = Twips::fromPixels(qRound(pos.x())), y = Twips::fromPixels(qRound(pos.y()));
        if (e->type() == QEvent::MouseButtonPress) {
            if (m->button() == Qt::LeftButton) grab_ = QPoint(x, y);
        } else if (m->buttons() & Qt::LeftButton) {
            const int newLeft = Twips::Left(this) + x - grab_.x();
            if (newLeft > -4950 && newLeft <= 11190) Twips::setLeft(this, newLeft);
            const int newTop = Twips::Top(this) + y - grab_.y();
            if (newTop >= 0 && newTop <= 4905) Twips::setTop(this, newTop);
        }
        return true;
    }
    if (watched == Label3 && e->type() == QEvent::MouseButtonRelease) {
        restoreMenu();
        return true;
    }
    return QFrame::eventFilter(watched, e);
}

void FrmReportWizard::setMessage(const QString& text) {
    QPalette p = LblMsge->palette();
    p.setColor(QPalette::WindowText, QColor(116, 113, 91));
    LblMsge->setPalette(p);
    QFont f = LblMsge->font();
    f.setBold(true);
    f.setPointSize(9);
    LblMsge->setFont(f);
    LblMsge->setText(text);
}

void FrmReportWizard::SetFieldGridHeader() {
    GridFields->setCols(4);
    if (GridFields->Rows() < 1) GridFields->setRows(1);
    GridFields->setFixedRows(1);
    GridFields->setFixedCols(0);
    const char* const heads[4] = {"", "Field  / Column  ", "Width", "Align"};
    const int widths[4] = {200, 3400, 600, 0};
    for (int c = 0; c < 4; ++c) {
        GridFields->setTextMatrix(0, c, QString::fromLatin1(heads[c]));
        GridFields->setColWidth(c, widths[c]);
    }
    GridFields->setLeftCol(0);
}

void FrmReportWizard::ShowSettings() {
    Screen::setMousePointer(Screen::vbHourglass);
    try {
        if (model_.LoadSettings(model_.WindowReportId)) showPrinter(model_.prt.r_PrinterPath);
    } catch (const DbException& e) {
        showError(errorText(e), MsgBox::Critical);
    }
    Screen::setMousePointer(Screen::vbDefault);
    Screen::setMousePointer(Screen::vbHourglass);
    setMessage(openingText());
    FillReportList();
    Screen::setMousePointer(Screen::vbDefault);
    place(this, 100, 1200);
    show();
    raise();
}

void FrmReportWizard::FillReportList() {
    Connection* conn = model_.connection();
    if (!conn) return;
    try {
        const auto list = ReportSettings::ReportList(*conn, model_.WindowReportId);
        CmbReports->clear();
        for (const auto& item : list) CmbReports->addItem(item.second, item.first);
        if (CmbReports->count() > 0) CmbReports->setCurrentIndex(0);
    } catch (const DbException& e) {
        showError(errorText(e) + QLatin1Char('\n'), MsgBox::Information);
    }
}

int FrmReportWizard::selectedReportId() const {
    return CmbReports->currentIndex() < 0 ? 0 : CmbReports->currentData().toInt();
}

QVector<FieldRow> FrmReportWizard::fieldRows() const {
    QVector<FieldRow> rows;
    for (int r = 1; r < GridFields->Rows(); ++r)
        rows.append({GridFields->TextMatrix(r, 0), GridFields->TextMatrix(r, 1), GridFields->TextMatrix(r, 2),
                     GridFields->TextMatrix(r, 3)});
    return rows;
}

void FrmReportWizard::GetSettings(int Step) {
    Connection* conn = model_.connection();
    if (!conn) return;
    const int id = selectedReportId();
    if (Step == 1) {
        TxtFields->hide();
        const QVector<FieldRow> rows = ReportSettings::ColumnRows(*conn, id);
        fillingFields_ = true;
        GridFields->setRows(int(rows.size()) + 1);
        if (!rows.isEmpty()) GridFields->setColAlignment(0, FlexGrid::flexAlignCenterCenter);
        GridFields->setVisible(false);
        for (int r = 1; r <= rows.size(); ++r) {
            GridFields->setRow(r);
            GridFields->setCol(0);
            GridFields->setCellForeColor(QColor(128, 128, 128));
            GridFields->setCellFontBold(true);
            GridFields->setCellBackColor(QColor(255, 224, 192));
            const FieldRow& f = rows[r - 1];
            GridFields->setTextMatrix(r, 0, QString());
            GridFields->setTextMatrix(r, 1, f.name);
            GridFields->setTextMatrix(r, 2, f.width);
            GridFields->setTextMatrix(r, 3, f.posi);
        }
        fillingFields_ = false;
        GridFields->setVisible(true);
    } else if (Step == 2) {
        WizardPrintOptions o = printOptionsOnForm();
        if (!ReportSettings::ReadPrintOptions(*conn, id, o)) return;
        TxtReportTitle->setText(o.title);
        ChkHeader->setChecked(o.header);
        ChkFooter->setChecked(o.footer);
        ChkPageNo->setChecked(o.pageNo);
        int i = o.printer.isEmpty() ? -1 : bcPrinter->ListTextIndex(o.printer);
        if (i < 0 && !o.printer.isEmpty()) {
            // A printer this desk does not have stays the report's printer.
            bcPrinter->AddItem(o.printer);
            i = bcPrinter->NewIndex();
        }
        bcPrinter->setListIndex(i);
        TxtSkipHeader->setText(o.skipHeader);
        TxtSkipFooter->setText(o.skipFooter);
        TxtPageSize->setText(o.pageSize);
        TxtSeperator->setText(o.separator);
        chkPrintMode->setChecked(o.windowsMode);
        chkGraphics->setChecked(o.graphics);
        chkPrintGrid->setChecked(o.printGrid);
        chkGraphics->setEnabled(o.windowsMode);
        chkPrintGrid->setEnabled(o.windowsMode && o.graphics);
        chkdate->setChecked(o.date);
        Chkuser->setChecked(o.user);
    }
}

WizardPrintOptions FrmReportWizard::printOptionsOnForm() const {
    WizardPrintOptions o;
    o.title = TxtReportTitle->text();
    o.header = ChkHeader->isChecked();
    o.footer = ChkFooter->isChecked();
    o.pageNo = ChkPageNo->isChecked();
    o.printer = bcPrinter->Text();
    o.skipHeader = TxtSkipHeader->text();
    o.skipFooter = TxtSkipFooter->text();
    o.pageSize = TxtPageSize->text();
    o.separator = TxtSeperator->text();
    o.windowsMode = chkPrintMode->isChecked();
    o.graphics = chkGraphics->isChecked();
    o.printGrid = chkPrintGrid->isChecked();
    o.date = chkdate->isChecked();
    o.user = Chkuser->isChecked();
    return o;
}

void FrmReportWizard::SaveSettings(int Step) {
    Connection* conn = model_.connection();
    if (!conn) return;
    const int id = selectedReportId();
    if (Step == 1) {
        if (GridFields->Rows() <= 1) return;
        GridFields->setTextMatrix(GridFields->Row(), GridFields->Col(), TxtFields->text());
        TxtFields->clear();
        TxtFields->hide();
        GridFields->setRow(0);
        GridFields->setCol(0);
        ReportSettings::SaveColumnRows(*conn, id, fieldRows(), model_.prt.PrtMode, model_.RuleColumns);
    } else if (Step == 2) {
        WizardPrintOptions o = printOptionsOnForm();
        o.separator = o.separator.trimmed();
        model_.prt.r_PrinterPath = o.printer;
        if (bcPrinter->ListIndex() >= 0) emit printerChosen(bcPrinter->ListIndex());
        ReportSettings::SavePrintOptions(*conn, id, o);
    }
}

// ---- wizard steps --------------------------------------------------------------------------------

void FrmReportWizard::next() {
    try {
        if (cmdNext->text() == kFinish) {
            finish();
            return;
        }
        if (!cmdBack->isEnabled()) {  // step 1: the report chosen
            LblReportTitle->setText(CmbReports->currentText());
            if (CmbReports->currentIndex() < 0) return;
            GetSettings(1);
            setMessage(step2Text());
            cmdBack->setEnabled(true);
            GridFields->show();
            LblReportTitle->show();
            CmbReports->hide();
            cmdRestore->show();
            picResDef->show();
            frMove->show();
            enableMoveButtons();
            return;
        }
        // Step 2: the columns saved, on to the print options.
        if (!maySave()) return;
        frMove->hide();
        CmbReports->hide();
        cmdNext->setEnabled(false);
        SaveSettings(1);
        GridFields->hide();
        GetSettings(2);
        FrSet->show();
        cmdNext->setText(kFinish);
        setMessage(step3Text());
        cmdNext->setEnabled(true);
        cmdRestore->hide();
        picResDef->hide();
        TxtReportTitle->setFocus();
        enableMoveButtons();
    } catch (const DbException& e) {
        cmdNext->setEnabled(true);
        showError(errorText(e), MsgBox::Critical);
    }
}

void FrmReportWizard::finish() {
    if (!maySave()) return;
    frMove->hide();
    SaveSettings(2);
    if (CmbReports->count() > 0) CmbReports->setCurrentIndex(0);
    CmbReports->show();
    FrSet->hide();
    cmdBack->setEnabled(false);
    hide();
    model_.prt.PrtTitle = TxtReportTitle->text();
    cmdNext->setText(kNext);
    enableMoveButtons();
    emit finished();
}

void FrmReportWizard::enableMoveButtons() {
    const bool fixed = isFixedOrderReport(selectedReportId());
    frMove->setEnabled(!fixed);
    for (QToolButton* b : cmdMove) b->setEnabled(!fixed);
}

void FrmReportWizard::back() {
    if (cmdNext->text() != kFinish) {
        frMove->hide();
        GridFields->hide();
        LblReportTitle->hide();
        cmdNext->setText(kNext);
        cmdNext->setEnabled(true);
        CmbReports->show();
        cmdBack->setEnabled(false);
        TxtFields->hide();
        setMessage(backText());
        cmdRestore->hide();
        picResDef->hide();
    } else {
        FrSet->hide();
        cmdNext->setText(kNext);
        GridFields->show();
        cmdRestore->show();
        picResDef->show();
        frMove->show();
    }
}

void FrmReportWizard::cancel() {
    FrSet->hide();
    TxtFields->hide();
    cmdNext->setText(kNext);
    cmdBack->setEnabled(false);
    GridFields->hide();
    CmbReports->show();
    setMessage(cancelText());
    cmdRestore->hide();
    picResDef->hide();
    hide();
}

// ---- the column grid ----------------------------------------------------------------------------------

void FrmReportWizard::gridFieldsClick() {
    if (GridFields->MouseRow() == 0 || GridFields->Rows() < 2) return;
    const int c = GridFields->Col();
    if (c != 1 && c != 2) return;
    if (GridFields->Row() < 1) return;
    GridFields->setCol(2);
    place(TxtFields, Twips::Left(GridFields) + GridFields->CellLeft(), Twips::Top(GridFields) + GridFields->CellTop(),
          GridFields->CellWidth(), GridFields->CellHeight());
    TxtFields->setText(GridFields->TextMatrix(GridFields->Row(), 2).trimmed());
    TxtFields->show();
    TxtFields->raise();
    TxtFields->setFocus();
    TxtFields->selectAll();
}

void FrmReportWizard::gridFieldsLeaveCell() {
    if (fillingFields_) return;
    if (rowsMoved_) {
        rowsMoved_ = false;
        TxtFields->hide();
        return;
    }
    const int r = GridFields->Row();
    if (GridFields->Col() != 2 || r == 0) return;
    if (!TxtFields->text().trimmed().isEmpty())
        GridFields->setTextMatrix(r, 2, TxtFields->text());
    else if (GridFields->TextMatrix(r, 2).isEmpty())
        GridFields->setTextMatrix(r, 2, QStringLiteral("0"));
}

void FrmReportWizard::moveClicked(int index) {
    const int r = GridFields->Row();
    if (r < 1 || r >= GridFields->Rows()) return;
    QVector<FieldRow> rows = fieldRows();
    const int target = MoveFieldRow(rows, r, index);
    if (target > 0) {
        rowsMoved_ = true;
        for (int k : {r, target}) {
            GridFields->setTextMatrix(k, 1, rows[k - 1].name);
            GridFields->setTextMatrix(k, 2, rows[k - 1].width);
            GridFields->setTextMatrix(k, 3, rows[k - 1].posi);
        }
        GridFields->setRow(target);
    }
    QApplication::processEvents();
    gridFieldsClick();
}

void FrmReportWizard::restoreMenu() {
    for (QAction* a : popReport->actions()) {
        a->setEnabled(true);
        a->setVisible(true);
    }
    const QPoint below = cmdRestore->mapToGlobal(QPoint(0, cmdRestore->height()));
    popReport->popup(below);
}

void FrmReportWizard::RestoreDefaults(int which) {
    if (!maySave()) return;
    // The question of the report pop-up, titled as the main window's own boxes are.
    if (MsgBox::show(ReportSettings::kRestoreDefaultsQuestion, int(MsgBox::YesNo) | int(MsgBox::Information),
                     MainWindowParts::caption(), report_) != MsgBox::Yes)
        return;
    Connection* conn = model_.connection();
    if (!conn) return;
    try {
        // The report the wizard shows, whichever report window was identified last.
        ReportSettings::RestoreDefaults(*conn, selectedReportId(), which);
        GetSettings(1);
    } catch (const DbException& e) {
        showError(errorText(e), MsgBox::Information);
    }
}
