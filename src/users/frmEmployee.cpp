#include "users/frmEmployee.h"
#include "core/db/ErrorText.h"

#include "core/db/Connection.h"
#include "core/state/ProgramState.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/WindowSetup.h"
#include "core/hooks/MainWindowParts.h"
#include "platform/ControlEvents.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/KeyCodes.h"
#include "users/UsersState.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>

namespace {

constexpr int kEmployeeMenu = 80;

// A multi-line box that takes at most `limit` characters.
void limitText(QPlainTextEdit* box, int limit) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString t = box->toPlainText();
        if (t.size() <= limit) return;
        box->setPlainText(t.left(limit));
        box->moveCursor(QTextCursor::End);
    });
}

QPlainTextEdit* makeMultiLine(QWidget* parent, const QString& name, int limit, const QString& tip) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(name);
    box->setToolTip(tip);
    box->setTabChangesFocus(true);
    limitText(box, limit);
    return box;
}

DatePicker* makePicker(QWidget* parent, const QString& name, const QString& tip) {
    auto* p = new DatePicker(parent);
    p->setObjectName(name);
    p->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    if (!tip.isEmpty()) p->setToolTip(tip);
    return p;
}

}  // namespace

frmEmployee::frmEmployee(QWidget* parent)
    : UsersForm(QStringLiteral("frmEmployee"), QStringLiteral("Employee Information"), parent) {
    setProperty("MDIChild", true);
    buildControls();
    wireKeys();
    installKeyPreview();
}

void frmEmployee::buildControls() {
    fraEmpInfo = new QGroupBox(QStringLiteral("Employee Information"), this);
    fraEmpInfo->setObjectName(QStringLiteral("fraEmpInfo"));
    QWidget* f = fraEmpInfo;
    const auto text = [f](const QString& name, int max, const QString& tip) {
        auto* box = new QLineEdit(f);
        box->setObjectName(name);
        box->setMaxLength(max);
        box->setToolTip(tip);
        return box;
    };
    const auto check = [f](const QString& name, const QString& caption, const QString& tip) {
        auto* c = new QCheckBox(caption, f);
        c->setObjectName(name);
        c->setToolTip(tip);
        return c;
    };
    const auto label = [f](const QString& caption) { return new QLabel(caption, f); };

    txtEmpName = text(QStringLiteral("txtEmpName"), 40, QStringLiteral("Enter Name"));
    txtDepartment = text(QStringLiteral("txtDepartment"), 40, QStringLiteral("Enter Department"));
    txtClientAddress = makeMultiLine(f, QStringLiteral("txtClientAddress"), 60, QStringLiteral("Enter Address"));
    txtClientState = text(QStringLiteral("txtClientState"), 20, QStringLiteral("Enter State"));
    txtClientPhone = text(QStringLiteral("txtClientPhone"), 15, QStringLiteral("Enter Phone"));
    txtNationality = text(QStringLiteral("txtNationality"), 30, QStringLiteral("Enter Nationality"));
    txtPassportNo = text(QStringLiteral("txtPassportNo"), 20, QStringLiteral("Enter Passport Number"));
    txtVisaStatus = text(QStringLiteral("txtVisaStatus"), 30, QStringLiteral("Enter Visa Status"));
    dtpPassportExpDate = makePicker(f, QStringLiteral("dtpPassportExpDate"), QStringLiteral("Select Passport Expiry date"));
    ChkSalesMan = check(QStringLiteral("ChkSalesMan"), QStringLiteral("Sales Man"),
                        QStringLiteral("Select if the employee is a sales man"));
    txtClientCity = text(QStringLiteral("txtClientCity"), 25, QStringLiteral("Enter City"));
    txtClientPin = text(QStringLiteral("txtClientPin"), 15, QStringLiteral("Enter Pin"));
    txtEmail = text(QStringLiteral("txtEmail"), 30, QStringLiteral("Enter Email"));
    dtpVisaDate = makePicker(f, QStringLiteral("dtpVisaDate"), QStringLiteral("Select Visa Date"));
    dtpDateJoin = makePicker(f, QStringLiteral("dtpDateJoin"), QStringLiteral("Select Date of Join"));
    chkContractEmp = check(QStringLiteral("chkContractEmp"), QStringLiteral("Contract Employee"),
                           QStringLiteral("Select if the employee is working on contract basis"));
    dtpContractEndDate = makePicker(f, QStringLiteral("dtpContractEndDate"), QString());
    dtpContractEndDate->setEnabled(false);
    chkActiveEmp = check(QStringLiteral("chkActiveEmp"), QStringLiteral("Active Employee"),
                         QStringLiteral("Select if the employee is an active employee"));
    txtClientRemarks = makeMultiLine(f, QStringLiteral("txtClientRemarks"), 80, QStringLiteral("Enter Remarks (if any)"));
    txtEmpid = text(QStringLiteral("txtEmpid"), 15, QStringLiteral("Enter Employee ID"));
    txtEmpid->setEnabled(false);
    UpDown1 = new QWidget(f);
    UpDown1->setObjectName(QStringLiteral("UpDown1"));
    UpDown1Up = new QToolButton(UpDown1);
    UpDown1Up->setObjectName(QStringLiteral("UpDown1Up"));
    UpDown1Up->setArrowType(Qt::UpArrow);
    UpDown1Up->setFocusPolicy(Qt::NoFocus);
    UpDown1Down = new QToolButton(UpDown1);
    UpDown1Down->setObjectName(QStringLiteral("UpDown1Down"));
    UpDown1Down->setArrowType(Qt::DownArrow);
    UpDown1Down->setFocusPolicy(Qt::NoFocus);
    auto* arrows = new QVBoxLayout(UpDown1);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(UpDown1Up);
    arrows->addWidget(UpDown1Down);

    auto* idRow = new QHBoxLayout;
    idRow->addWidget(txtEmpid);
    idRow->addWidget(UpDown1);
    auto* pinEmail = new QHBoxLayout;
    pinEmail->addWidget(txtClientPin);
    pinEmail->addWidget(label(QStringLiteral("Email")));
    pinEmail->addWidget(txtEmail);

    auto* g = new QGridLayout(fraEmpInfo);
    int r = 0;
    g->addWidget(label(QStringLiteral("Employee ID")), r, 0);
    g->addLayout(idRow, r, 1);
    g->addWidget(label(QStringLiteral("Passport Expiry date")), r, 2);
    g->addWidget(dtpPassportExpDate, r++, 3);
    g->addWidget(label(QStringLiteral("* Name")), r, 0);
    g->addWidget(txtEmpName, r, 1);
    g->addWidget(ChkSalesMan, r++, 3);
    g->addWidget(label(QStringLiteral("* Department")), r, 0);
    g->addWidget(txtDepartment, r, 1);
    g->addWidget(label(QStringLiteral("City")), r, 2);
    g->addWidget(txtClientCity, r++, 3);
    g->addWidget(label(QStringLiteral("Address")), r, 0);
    g->addWidget(txtClientAddress, r, 1);
    g->addWidget(label(QStringLiteral("Pin")), r, 2);
    g->addLayout(pinEmail, r++, 3);
    g->addWidget(label(QStringLiteral("State")), r, 0);
    g->addWidget(txtClientState, r, 1);
    g->addWidget(label(QStringLiteral("Visa Date")), r, 2);
    g->addWidget(dtpVisaDate, r++, 3);
    g->addWidget(label(QStringLiteral("Phone")), r, 0);
    g->addWidget(txtClientPhone, r, 1);
    g->addWidget(label(QStringLiteral("Date of Join")), r, 2);
    g->addWidget(dtpDateJoin, r++, 3);
    g->addWidget(label(QStringLiteral("Nationality")), r, 0);
    g->addWidget(txtNationality, r, 1);
    g->addWidget(chkContractEmp, r++, 3);
    g->addWidget(label(QStringLiteral("Passport Number")), r, 0);
    g->addWidget(txtPassportNo, r, 1);
    g->addWidget(label(QStringLiteral("Contract End Date")), r, 2);
    g->addWidget(dtpContractEndDate, r++, 3);
    g->addWidget(label(QStringLiteral("Visa Status")), r, 0);
    g->addWidget(txtVisaStatus, r, 1);
    g->addWidget(chkActiveEmp, r++, 3);
    g->addWidget(label(QStringLiteral("Remarks")), r, 0);
    g->addWidget(txtClientRemarks, r++, 1, 1, 3);

    fraEmpSearch = new QGroupBox(this);
    fraEmpSearch->setObjectName(QStringLiteral("fraEmpSearch"));
    Dgrid = new FlexGrid(fraEmpSearch);
    Dgrid->setObjectName(QStringLiteral("Dgrid"));
    Dgrid->setToolTip(QStringLiteral("Press Escape to cancel and back to the main form"));
    Dgrid->setSelectionMode(FlexGrid::flexSelectionByRow);
    Dgrid->setFixedCols(0);
    auto* searchLayout = new QVBoxLayout(fraEmpSearch);
    auto* gridCaption = new QLabel(QStringLiteral("Employee"), fraEmpSearch);
    searchLayout->addWidget(gridCaption);
    searchLayout->addWidget(Dgrid);
    fraEmpSearch->hide();

    CmdSave = makeButton(QStringLiteral("CmdSave"), QStringLiteral("&Save"),
                         QStringLiteral("Click to Save Employee Information (Alt+S)"));
    cmdSearch = makeButton(QStringLiteral("cmdSearch"), QStringLiteral("Sea&rch"), QStringLiteral("Click to Search Data (Alt+H)"));
    CmdClear = makeButton(QStringLiteral("CmdClear"), QStringLiteral("&Clear"), QStringLiteral("Click to Clear Data (Alt+C)"));
    cmdUsers = makeButton(QStringLiteral("cmdUsers"), QStringLiteral("&User"),
                          QStringLiteral("Click to allot a password to the employee (Alt+U)"));
    cmdclose = makeButton(QStringLiteral("cmdclose"), QStringLiteral("C&lose"), QStringLiteral("Click to Close the form (Alt+L)"));
    lblBottomCaption = makeLabel(QStringLiteral("lblBottomCaption"), QStringLiteral("Press ESC Key to Return Back "));
    lblBottomCaption->hide();

    auto* main = new QGridLayout(this);
    main->addWidget(fraEmpInfo, 0, 0);
    main->addWidget(fraEmpSearch, 0, 0);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {CmdSave, cmdSearch, CmdClear, cmdUsers, cmdclose}) buttons->addWidget(b);
    main->addLayout(buttons, 1, 0);
    main->addWidget(lblBottomCaption, 2, 0);

    QWidget* order[] = {txtEmpName,    txtDepartment, txtClientAddress, txtClientState,     txtClientPhone,
                        txtNationality, txtPassportNo, txtVisaStatus,    dtpPassportExpDate, ChkSalesMan,
                        txtClientCity, txtClientPin,  txtEmail,         dtpVisaDate,        dtpDateJoin,
                        chkContractEmp, dtpContractEndDate, chkActiveEmp, txtClientRemarks,  CmdSave,
                        cmdSearch,     CmdClear,      cmdUsers,         cmdclose,           txtEmpid};
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    connect(CmdSave, &QPushButton::clicked, this, &frmEmployee::CmdSave_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmEmployee::CmdClear_Click);
    connect(cmdUsers, &QPushButton::clicked, this, &frmEmployee::cmdUsers_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(cmdSearch, &QPushButton::clicked, this, &frmEmployee::cmdSearch_Click);
    connect(UpDown1Up, &QToolButton::clicked, this, &frmEmployee::UpDown1_UpClick);
    connect(UpDown1Down, &QToolButton::clicked, this, &frmEmployee::UpDown1_DownClick);
    connect(chkContractEmp, &QCheckBox::clicked, this,
            [this] { dtpContractEndDate->setEnabled(chkContractEmp->isChecked()); });
    for (QLineEdit* box : {txtEmpName, txtDepartment, txtEmail, txtClientCity, txtClientPhone, txtClientPin, txtClientState})
        connect(box, &QLineEdit::textChanged, this, [this] { CmdSave->setEnabled(true); });
    for (QPlainTextEdit* box : {txtClientAddress, txtClientRemarks})
        connect(box, &QPlainTextEdit::textChanged, this, [this] { CmdSave->setEnabled(true); });
    connect(Dgrid, &FlexGrid::DblClick, this, [this] { takeGridRow(); });
    connect(Dgrid, &FlexGrid::KeyUp, this, [this](int& code, int&) {
        if (code == KeyCodes::vbKeyEscape) closeSearchByEsc();
        else if (code == KeyCodes::vbKeyReturn) takeGridRow();
    });
}

void frmEmployee::wireKeys() {
    // Enter moves on: on the key-down in these ...
    for (QWidget* w : std::initializer_list<QWidget*>{txtEmpName, txtDepartment, txtNationality, txtPassportNo, txtVisaStatus})
        enterMovesOn(w);
    for (DatePicker* p : {dtpPassportExpDate, dtpVisaDate, dtpDateJoin, dtpContractEndDate}) {
        connect(p, &DatePicker::KeyDown, this, [](int& code, int&) {
            if (code != KeyCodes::vbKeyReturn) return;
            code = 0;
            sbSendTab();
        });
        connect(p, &DatePicker::KeyPress, this, [](int& ascii) {
            if (ascii == '\'') ascii = 0;
        });
    }
    // ... and on the typed character in these.
    for (QWidget* w : std::initializer_list<QWidget*>{txtClientCity, txtClientPhone, txtClientPin, txtClientState, txtEmail,
                                                      ChkSalesMan, chkActiveEmp}) {
        connect(ControlEvents::of(w), &ControlEvents::KeyPress, this, [](int& ascii) {
            if (ascii == KeyCodes::vbKeyReturn) {
                ascii = 0;
                sbSendTab();
            }
        });
    }
    // The address takes no line break from Enter; the remarks take it and move on.
    connect(ControlEvents::of(txtClientAddress), &ControlEvents::KeyPress, this, [](int& ascii) {
        if (ascii != KeyCodes::vbKeyReturn) return;
        ascii = 0;
        sbSendTab();
    });
    connect(ControlEvents::of(txtClientRemarks), &ControlEvents::KeyPress, this, [](int& ascii) {
        if (ascii == KeyCodes::vbKeyReturn) sbSendTab();
    });
    // Contract Employee: any key moves to the end date while it is enabled.
    connect(ControlEvents::of(chkContractEmp), &ControlEvents::KeyPress, this, [this](int& ascii) {
        if (dtpContractEndDate->isEnabled()) {
            ascii = 0;
            dtpContractEndDate->setFocus(Qt::TabFocusReason);
        } else if (ascii == KeyCodes::vbKeyReturn) {
            ascii = 0;
            sbSendTab();
        }
    });
    for (QWidget* w : std::initializer_list<QWidget*>{txtEmpName, txtDepartment, txtClientAddress, txtClientState,
                                                      txtClientPhone, txtNationality, txtPassportNo, txtVisaStatus,
                                                      ChkSalesMan, txtClientCity, txtClientPin, txtEmail, chkActiveEmp,
                                                      txtClientRemarks, chkContractEmp})
        dropApostrophe(w);
}

void frmEmployee::setMode(const QString& text) { MainWindowParts::setModePanel(text); }

void frmEmployee::setPicker(DatePicker* picker, const QDate& date) {
    if (date.isValid() && date >= picker->MinDate() && date <= picker->MaxDate()) {
        picker->setValue(date);
        picker->setEnabled(true);
    } else {
        // No date: the picker is disabled and shows today, never another employee's date.
        picker->setValue(QDate::currentDate());
        picker->setEnabled(false);
    }
}

void frmEmployee::load() {
    blnSearchPending = false;
    sbCentreForm(this);
    guarded([this] { sbClearEmployee(); });
    blnNewEmployee = true;
    setMode(QStringLiteral("MODE : NEW"));
    chkActiveEmp->setChecked(true);
    try {
        RightsHook::subfnPrev(this, kEmployeeMenu);
    } catch (const std::exception&) {
        // The rights are checked again when a button is pressed.
    }
}

void frmEmployee::activated() {
    try {
        cmdSearch->setEnabled(EmployeeStore::anyEmployee(gConn));
    } catch (const std::exception&) {
        cmdSearch->setEnabled(false);
    }
}

void frmEmployee::deactivated() { setMode(QString()); }

void frmEmployee::unloading() { setMode(QString()); }

void frmEmployee::sbLoadBrowseList() {
    try {
        rsBrowse = EmployeeStore::browseList(gConn);
    } catch (const std::exception&) {
        rsBrowse = DataTable();
    }
    browsePos_ = rsBrowse.rowCount() - 1;
}

void frmEmployee::sbClearEmployee() {
    QString next;
    try {
        next = EmployeeStore::GiveNextEmpId(gConn);
    } catch (const DbException& e) {
        inform(errorText(e));
    }
    txtEmpid->setText(next);
    lblBottomCaption->hide();
    for (QLineEdit* box : {txtEmpName, txtDepartment, txtEmail, txtClientCity, txtClientPhone, txtClientPin,
                           txtClientState, txtNationality, txtPassportNo, txtVisaStatus})
        box->clear();
    txtClientAddress->clear();
    txtClientRemarks->clear();
    fraEmpSearch->hide();
    ChkSalesMan->setChecked(false);
    chkContractEmp->setChecked(false);
    dtpContractEndDate->setEnabled(false);
    for (DatePicker* p : {dtpPassportExpDate, dtpVisaDate, dtpDateJoin}) setPicker(p, QDate::currentDate());
    dtpContractEndDate->setValue(QDate::currentDate());
    CmdSave->setEnabled(true);
    sbLoadBrowseList();
    focusIfPossible(txtEmpName);
    cmdUsers->setEnabled(true);
    blnNewEmployee = true;
    setMode(QStringLiteral("MODE : NEW"));
}

EmployeeRecord frmEmployee::record() const {
    EmployeeRecord e;
    e.empId = txtEmpid->text();
    e.name = txtEmpName->text();
    e.dept = txtDepartment->text();
    e.address = txtClientAddress->toPlainText();
    e.city = txtClientCity->text();
    e.state = txtClientState->text();
    e.pin = txtClientPin->text();
    e.phone = txtClientPhone->text();
    e.email = txtEmail->text();
    e.remarks = txtClientRemarks->toPlainText();
    e.sm = gEmpSM;
    e.salesMan = ChkSalesMan->isChecked();
    e.nationality = txtNationality->text();
    e.passportNo = txtPassportNo->text();
    e.visaStatus = txtVisaStatus->text();
    e.passportExpDate = dtpPassportExpDate->isEnabled() ? dtpPassportExpDate->Value() : QDate();
    e.visaDate = dtpVisaDate->isEnabled() ? dtpVisaDate->Value() : QDate();
    e.dateJoin = dtpDateJoin->isEnabled() ? dtpDateJoin->Value() : QDate();
    e.contract = chkContractEmp->isChecked();
    e.contractEndDate = dtpContractEndDate->Value();
    e.active = chkActiveEmp->isChecked();
    return e;
}

void frmEmployee::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    const EmployeeRecord e = record();
    const EmployeeCheck check = checkEmployee(e, QDate::currentDate());
    if (check != EmployeeCheck::Ok) {
        inform(employeeCheckMessage(check));
        if (check == EmployeeCheck::NameEmpty) focusIfPossible(txtEmpName);
        if (check == EmployeeCheck::DeptEmpty) focusIfPossible(txtDepartment);
        if (check == EmployeeCheck::ContractBeforeJoin) focusIfPossible(dtpContractEndDate);
        return;
    }
    // A failure loses nothing: the fields stay as typed and Save can be pressed again.
    QString savedId;
    if (!EmployeeStore::save(gConn, e, blnNewEmployee, &savedId).show(this, windowTitle())) return;
    gCurEmpId = savedId;
    if (blnNewEmployee && !cmdSearch->isEnabled()) cmdSearch->setEnabled(true);
    guarded([this] { sbClearEmployee(); });
}

void frmEmployee::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    guarded([this] { sbClearEmployee(); });
}

void frmEmployee::cmdUsers_Click() {
    // The user window acts under this window's menu.
    const int menu = RightsHook::menuIdOfWindow(this);
    close();
    MainWindowParts::showChildWindow(QStringLiteral("frmUsers"), menu);
}

void frmEmployee::cmdSearch_Click() {
    guarded([this] {
        const bool wasPending = blnSearchPending;
        if (fraEmpSearch->isVisible()) {
            fraEmpSearch->hide();
            lblBottomCaption->hide();
            cmdSearch->setText(QStringLiteral("Sea&rch"));
            setMode(strSavedStatus);
            for (QPushButton* b : {CmdSave, CmdClear, cmdUsers}) b->setEnabled(true);
            focusIfPossible(txtEmpName);
        } else {
            strSavedStatus = MainWindowParts::modePanel();
            fraEmpSearch->show();
            fraEmpSearch->raise();
            cmdSearch->setText(QStringLiteral("&Back"));
            const QList<QStringList> rows = EmployeeStore::searchRows(gConn);
            if (!rows.isEmpty()) {
                const QStringList captions = EmployeeStore::searchCaptions();
                Dgrid->setRedraw(false);
                Dgrid->setRows(1);
                Dgrid->setCols(int(captions.size()));
                Dgrid->setFixedRows(1);
                Dgrid->setRows(int(rows.size()) + 1);
                for (int c = 0; c < captions.size(); ++c) Dgrid->setTextMatrix(0, c, captions.at(c));
                for (int r = 0; r < rows.size(); ++r)
                    for (int c = 0; c < rows.at(r).size(); ++c) Dgrid->setTextMatrix(r + 1, c, rows.at(r).at(c));
                Dgrid->setRedraw(true);
                Dgrid->setRow(1);
                Dgrid->setCol(1);
                Dgrid->setFocus(Qt::OtherFocusReason);
                setMode(QStringLiteral("MODE : SEARCH"));
            }
            if (Dgrid->Cols() > 0) Dgrid->setColWidth(0, 0);
            for (QPushButton* b : {CmdSave, CmdClear, cmdUsers}) b->setEnabled(false);
            blnSearchPending = true;
        }
        if (blnSearchPending && wasPending) {
            takeGridRow();
            blnSearchPending = false;
        }
    });
}

void frmEmployee::takeGridRow() {
    fraEmpSearch->hide();
    lblBottomCaption->hide();
    const int r = Dgrid->Row();
    if (r < Dgrid->FixedRows() || Dgrid->Cols() < 19) return;
    const auto cell = [this, r](int c) { return Dgrid->TextMatrix(r, c); };
    txtEmpid->setText(cell(0));
    txtEmpName->setText(cell(1));
    txtDepartment->setText(cell(2));
    txtClientAddress->setPlainText(cell(3));
    txtClientCity->setText(cell(4));
    txtClientState->setText(cell(5));
    txtClientPin->setText(cell(6));
    txtClientPhone->setText(cell(7));
    txtEmail->setText(cell(8));
    txtClientRemarks->setPlainText(cell(9));
    txtNationality->setText(cell(10));
    txtPassportNo->setText(cell(11));
    txtVisaStatus->setText(cell(12));
    const auto date = [&](int c) { return QDate::fromString(cell(c).trimmed(), QStringLiteral("yyyy-MM-dd")); };
    setPicker(dtpPassportExpDate, date(13));
    setPicker(dtpVisaDate, date(14));
    setPicker(dtpDateJoin, date(15));
    const QDate end = date(16);
    setPicker(dtpContractEndDate, end);
    chkContractEmp->setChecked(end.isValid());
    chkActiveEmp->setChecked(cell(17).trimmed() == QLatin1String("Yes"));
    ChkSalesMan->setChecked(cell(18).trimmed() == QLatin1String("Yes"));
    gCurEmpId = txtEmpid->text().trimmed();
    blnNewEmployee = false;
    setMode(QStringLiteral("MODE : EDIT"));
    for (QPushButton* b : {cmdclose, CmdClear, cmdUsers}) b->setEnabled(true);
    focusIfPossible(txtEmpName);
}

void frmEmployee::closeSearchByEsc() {
    fraEmpSearch->hide();
    lblBottomCaption->hide();
    for (QPushButton* b : {cmdclose, CmdClear, cmdUsers}) b->setEnabled(true);
    setMode(blnNewEmployee ? QStringLiteral("MODE : NEW") : QStringLiteral("MODE : EDIT"));
}

void frmEmployee::fillFromBrowse(int row) {
    const auto v = [this, row](const char* column) { return rsBrowse.value(row, QLatin1String(column)); };
    const auto str = [&](const char* column) { return v(column).toString(); };
    txtEmpid->setText(str("Empid"));
    txtEmpName->setText(str("EmpName"));
    txtDepartment->setText(str("Dept"));
    txtClientAddress->setPlainText(str("Address"));
    txtClientCity->setText(str("City"));
    txtClientState->setText(str("State"));
    txtClientPin->setText(str("Pin"));
    txtClientPhone->setText(str("Phone"));
    txtEmail->setText(str("Email"));
    txtClientRemarks->setPlainText(str("Remarks"));
    ChkSalesMan->setChecked(v("SalesMan").toInt() == 1);
    txtNationality->setText(str("Nationality"));
    txtPassportNo->setText(str("PassportNo"));
    txtVisaStatus->setText(str("VisaStatus"));
    setPicker(dtpPassportExpDate, v("PassPortExpDate").toDate());
    setPicker(dtpVisaDate, v("VisaDate").toDate());
    setPicker(dtpDateJoin, v("DateJoin").toDate());
    const QDate end = v("ContractEndDate").toDate();
    chkContractEmp->setChecked(end.isValid());
    setPicker(dtpContractEndDate, end);
    chkActiveEmp->setChecked(v("ActiveEmp").toInt() == 1);
}

void frmEmployee::UpDown1_UpClick() {
    guarded([this] {
        const int count = rsBrowse.rowCount();
        if (count == 0 || browsePos_ >= count) return;
        if (browsePos_ >= 0 && txtEmpid->text() == rsBrowse.value(browsePos_, QStringLiteral("Empid")).toString().trimmed()) {
            ++browsePos_;
            if (browsePos_ >= count) sbClearEmployee();  // reloads the list, on its last row
        }
        if (rsBrowse.rowCount() == 0) return;
        browsePos_ = qBound(0, browsePos_, rsBrowse.rowCount() - 1);
        fillFromBrowse(browsePos_);
        setMode(QStringLiteral("MODE : EDIT"));
        blnNewEmployee = false;
        gCurEmpId = txtEmpid->text();
    });
}

void frmEmployee::UpDown1_DownClick() {
    guarded([this] {
        const int count = rsBrowse.rowCount();
        if (count == 0 || browsePos_ < 0) return;
        if (txtEmpid->text() == rsBrowse.value(browsePos_, QStringLiteral("Empid")).toString().trimmed()) {
            --browsePos_;
            if (browsePos_ < 0) browsePos_ = count - 1;
        }
        fillFromBrowse(browsePos_);
        setMode(QStringLiteral("MODE : EDIT"));
        blnNewEmployee = false;
        gCurEmpId = txtEmpid->text();
    });
}
