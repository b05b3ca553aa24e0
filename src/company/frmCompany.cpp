#include "company/frmCompany.h"

#include "core/controls/MultiLineBox.h"

#include "company/CompanyDetails.h"
#include "company/CompanyOpen.h"
#include "core/db/ErrorText.h"
#include "company/MainWindowLink.h"
#include "core/hooks/MainWindowParts.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/KeyNavigation.h"
#include "core/state/ProgramState.h"
#include "core/ui/SmallChecks.h"
#include "core/hooks/WindowRegistry.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <exception>

namespace {

const QString kTitle = QStringLiteral("Company Information");
constexpr int kAddressLimit = 100;

bool phoneChar(int ascii) {
    return (ascii >= '0' && ascii <= '9') || ascii == ' ' || ascii == '+' || ascii == '(' || ascii == ')' ||
           ascii == ',' || ascii == '-' || ascii == KeyCodes::vbKeyBack;
}

}  // namespace

frmCompany::frmCompany(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName(QStringLiteral("frmCompany"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grid = new QGridLayout(this);
    int row = 0;
    auto label = [&](const QString& name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        return l;
    };
    auto line = [&](const char* name, int limit, const QString& tip) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setMaxLength(limit);
        if (!tip.isEmpty()) e->setToolTip(tip);
        return e;
    };
    auto place = [&](QLabel* l, QWidget* w) {
        grid->addWidget(l, row, 0);
        grid->addWidget(w, row, 1);
        ++row;
    };

    txtCompName = line("txtCompName", 50, QStringLiteral("Enter company name"));
    place(label(QStringLiteral("lblCompName"), QStringLiteral("* Company Name")), txtCompName);
    chkTaxApplicable = new QCheckBox(QStringLiteral("&Tax Applicable"), this);
    chkTaxApplicable->setObjectName(QStringLiteral("chkTaxApplicable"));
    chkTaxApplicable->setToolTip(QStringLiteral("Tick to enable tax"));
    chkDistributor = new QCheckBox(QStringLiteral("&Distributor"), this);
    chkDistributor->setObjectName(QStringLiteral("chkDistributor"));
    chkDistributor->setToolTip(QStringLiteral("Tick to enable distributor"));
    auto* switches = new QHBoxLayout;
    switches->addWidget(chkTaxApplicable);
    switches->addWidget(chkDistributor);
    grid->addLayout(switches, row++, 1);
    txtAddr = new MultiLineBox(QStringLiteral("txtAddr"), kAddressLimit, 3, this);
    txtAddr->setToolTip(QStringLiteral("Enter company address (Press 'Ctrl + Enter' for new line)"));
    place(label(QStringLiteral("lblAddr"), QStringLiteral("Address:")), txtAddr);
    // The company's text boxes, in their order: the box, its length and tip,
    // its caption (kept where the tax switch renames it).
    struct Field {
        QLineEdit** box;
        const char* name;
        int limit;
        const char* tip;
        const char* labelName;
        const char* labelText;
        QLabel** label = nullptr;
    };
    const Field fields[] = {
        {&txtCity, "txtCity", 50, "Enter name of city where company is situated", "lblCity", "City:"},
        {&txtPin, "txtPin", 7, "Enter postal code", "lblPin", "Postal Code:"},
        {&txtPhNo, "txtPhNo", 20, "Enter phone No", "lblPhNo", "Telephone"},
        {&txtCellNo, "txtCellNo", 35, "Enter mobile No", "lblCellNo", "Mobile No:"},
        {&txtEmail, "txtEmail", 50, "Enter Email ID", "lblEmail", "Email ID:"},
        {&txtKGSTNo, "txtKGSTNo", 20, "", "lblTax1", "Tax 1 No:", &lblTax1},
        {&txtCSTNo, "txtCSTNo", 20, "", "lblTax2", "Tax 2 No:", &lblTax2},
        {&txttax3, "txttax3", 20, "", "lblTax3", "Tax 3 No:", &lblTax3},
        {&TxtVatNo, "TxtVatNo", 20, "Enter VAT No", "lblVatNo", "VAT No"},
        {&txtPLNo, "txtPLNo", 50, "Enter pharmacy licence No", "lblPLNo", "Pharmacy Licence:"},
        {&txtDLNo1, "txtDLNo1", 50, "Enter drug licence No. 1", "lblDLNo1", "Drug Licence 1:"},
        {&txtDLNo2, "txtDLNo2", 50, "Enter drug licence No. 2", "lblDLNo2", "Drug Licence 2:"},
    };
    for (const Field& f : fields) {
        *f.box = line(f.name, f.limit, QString::fromLatin1(f.tip));
        QLabel* caption = label(QString::fromLatin1(f.labelName), QString::fromLatin1(f.labelText));
        if (f.label) *f.label = caption;
        place(caption, *f.box);
    }
    bcCurrency = new BCombo(this);
    bcCurrency->setObjectName(QStringLiteral("bcCurrency"));
    bcCurrency->setToolTip(QStringLiteral("Select the currency"));
    place(label(QStringLiteral("lblCurrency"), QStringLiteral("* Local Currency")), bcCurrency);
    cmdclose = new QPushButton(QStringLiteral("&OK"), this);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    cmdclose->setToolTip(QStringLiteral("Save Information (Alt+O)"));
    cmdcanel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdcanel->setObjectName(QStringLiteral("cmdcanel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdclose);
    buttons->addWidget(cmdcanel);
    grid->addLayout(buttons, row, 0, 1, 2);

    const QList<QWidget*> order = {txtCompName, chkTaxApplicable, chkDistributor, txtAddr,  txtCity,
                                   txtPin,      txtPhNo,          txtCellNo,      txtEmail, txtKGSTNo,
                                   txtCSTNo,    txttax3,          TxtVatNo,       txtPLNo,  txtDLNo1,
                                   txtDLNo2,    bcCurrency,       cmdclose,       cmdcanel};
    for (int i = 0; i + 1 < order.size(); ++i) setTabOrder(order.at(i), order.at(i + 1));
    for (QLineEdit* box : {txtKGSTNo, txtCSTNo, txttax3, TxtVatNo}) box->setEnabled(false);

    connect(cmdclose, &QPushButton::clicked, this, &frmCompany::cmdclose_Click);
    connect(cmdcanel, &QPushButton::clicked, this, &frmCompany::cmdcanel_Click);
    connect(chkTaxApplicable, &QCheckBox::toggled, this, [this] { chkTaxApplicable_Click(); });
    connect(bcCurrency, &BCombo::Click, this, [this] { bcCurrency_Click(); });
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);

    load();
}

int frmCompany::message(const QString& text, int icon) { return MsgBox::show(text, MsgBox::OkOnly | icon, kTitle); }

void frmCompany::sbFillCurrencyList() {
    bcCurrency->Clear();
    for (const CompanyDetails::Currency& c : CompanyDetails::currencies(gConn)) {
        bcCurrency->AddItem(c.description);
        bcCurrency->setItemText(bcCurrency->NewIndex(), c.code);
    }
}

void frmCompany::load() {
    loading_ = true;
    try {
        sbCentreForm(this);
        sbFillCurrencyList();
        if (!gTaxLabel1.isEmpty()) lblTax1->setText(gTaxLabel1.toUpper());
        if (!gTaxLabel2.isEmpty()) lblTax2->setText(gTaxLabel2.toUpper());
        if (!gTaxInfo.Tax3Label.isEmpty()) lblTax3->setText(gTaxInfo.Tax3Label.toUpper());

        const std::optional<QVariantMap> row = CompanyDetails::readRow(gConn);
        const std::pair<QLineEdit*, const char*> boxes[] = {
            {txtCompName, "compname"}, {txtCity, "city"},   {txtPin, "pin"},     {txtPhNo, "phno"},
            {txtCellNo, "cellno"},     {txtEmail, "email"}, {txtKGSTNo, "kgst"}, {txtCSTNo, "cst"},
            {txttax3, "tax3"},         {TxtVatNo, "vat"},   {txtPLNo, "plno"},   {txtDLNo1, "dlno1"},
            {txtDLNo2, "dlno2"}};
        if (!row) {
            for (const auto& [box, column] : boxes) box->clear();
            txtAddr->clear();
            txtCompName->setText(QStringLiteral("Default Company."));
            bcCurrency->setText(QString());
        } else {
            for (const auto& [box, column] : boxes) {
                const QVariant v = row->value(QLatin1String(column));
                if (!v.isNull()) box->setText(v.toString());
            }
            const QVariant address = row->value(QStringLiteral("address"));
            if (!address.isNull()) txtAddr->setText(address.toString());
            const QVariant tax = row->value(QStringLiteral("taxapplicable"));
            if (!tax.isNull()) chkTaxApplicable->setChecked(tax.toInt() != 0);
            const QVariant distributor = row->value(QStringLiteral("distributor"));
            if (!distributor.isNull()) chkDistributor->setChecked(distributor.toInt() != 0);
            const QVariant currency = row->value(QStringLiteral("localcurrency"));
            if (!currency.isNull()) bcCurrency->setListIndex(bcCurrency->ItemTextIndex(currency.toString()));
        }
        chkTaxApplicable_Click();
        txtKGSTNo->setToolTip(QStringLiteral("Enter ") + lblTax1->text());
        txtCSTNo->setToolTip(QStringLiteral("Enter ") + lblTax2->text());
        txttax3->setToolTip(QStringLiteral("Enter ") + lblTax3->text());
        if (txtCompName->text() == QLatin1String("Default Company.")) txtCompName->selectAll();
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Information);
    }
    loading_ = false;
}

void frmCompany::chkTaxApplicable_Click() {
    const bool on = chkTaxApplicable->isChecked();
    for (QLineEdit* box : {txtKGSTNo, txtCSTNo, TxtVatNo, txttax3}) box->setEnabled(on);
}

void frmCompany::bcCurrency_Click() {
    if (loading_) return;  // the stored currency: the settings keep their own words
    try {
        if (bcCurrency->ListIndex() < 0 || bcCurrency->Text().trimmed().isEmpty()) return;
        const auto words = CompanyDetails::currencyWords(gConn, bcCurrency->ItemText(bcCurrency->ListIndex()));
        if (!words) return;
        QWidget* settings = WindowRegistry::window(QStringLiteral("frmSetting"));
        if (!settings) return;
        if (QWidget* box = settings->findChild<QWidget*>(QStringLiteral("txtCurrency"))) box->setProperty("text", words->first);
        if (QWidget* box = settings->findChild<QWidget*>(QStringLiteral("txtFraction"))) box->setProperty("text", words->second);
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Information);
    }
}

void frmCompany::cmdclose_Click() {
    // Not holdsButtonRight: like every box of this window the refusal has no
    // parent (it sits over the active window).
    if (!RightsHook::windowHoldsButton(this, QLatin1Char('S'))) {
        message(RightsHook::kNoRightMessage, MsgBox::Information);
        return;
    }
    try {
        if (txtCompName->text().trimmed().isEmpty()) {
            message(QStringLiteral("Name should have a value."), MsgBox::Exclamation);
            if (txtCompName->isEnabled()) txtCompName->setFocus();
            return;
        }
        if (bcCurrency->ListIndex() < 0) {
            message(QStringLiteral("Local Currency should have a value."), MsgBox::Exclamation);
            if (bcCurrency->isEnabled()) bcCurrency->setFocus();
            return;
        }
        // Checked as stored: blanks around it pass, a line break does not.
        const QString email = txtEmail->text();
        if (!email.trimmed().isEmpty() && !ChkEmail(email)) {
            message(QStringLiteral("Enter valid email ID."), MsgBox::Information);
            if (txtEmail->isEnabled()) {
                txtEmail->setFocus();
                txtEmail->selectAll();
            }
            return;
        }
        CompanyDetails::Values v;
        v.compName = txtCompName->text();
        v.address = txtAddr->toPlainText();
        v.city = txtCity->text();
        v.pin = txtPin->text();
        v.phNo = txtPhNo->text();
        v.cellNo = txtCellNo->text();
        v.email = txtEmail->text();
        v.kgst = txtKGSTNo->text();
        v.cst = txtCSTNo->text();
        v.tax3 = txttax3->text();
        v.vat = TxtVatNo->text();
        v.plNo = txtPLNo->text();
        v.dlNo1 = txtDLNo1->text();
        v.dlNo2 = txtDLNo2->text();
        v.taxApplicable = chkTaxApplicable->isChecked();
        v.distributor = chkDistributor->isChecked();
        v.localCurrency = bcCurrency->ItemText(bcCurrency->ListIndex());
        CompanyDetails::save(gConn, v, QDateTime::currentDateTime());

        CompanyDetails::applyToProgramState(v);
        using Option = MainWindowParts::Option;
        MainWindowParts::applyOptions(MainWindowParts::mainWindow(),
                                      {{QStringLiteral("mnuTax"), gTaxApplicable, Option::Visible},
                                       {QStringLiteral("mnuVATReport"), gTaxApplicable, Option::Visible},
                                       {QStringLiteral("mnuCESSReport"), gBlnCess, Option::Visible},
                                       {QStringLiteral("mnuDistributor"), gCompDistributor, Option::Visible | Option::Enabled},
                                       {QStringLiteral("mnuRDistributor"), gCompDistributor, Option::Visible | Option::Enabled}});
        MainWindowLink::setStatusPanel(1, companyText(gCompName));
        close();
    } catch (const std::exception& e) {
        message(errorText(e), MsgBox::Information);
    }
}

void frmCompany::cmdcanel_Click() { close(); }

void frmCompany::closeEvent(QCloseEvent* event) {
    if (txtCompName->text().isEmpty()) {
        message(QStringLiteral("Name should have a value."), MsgBox::Exclamation);
        if (txtCompName->isEnabled()) txtCompName->setFocus();
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmCompany::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Screen::setMousePointer(Screen::vbDefault);
}

QWidget* frmCompany::controlOf(QObject* watched) const {
    for (QObject* o = watched; o && o != this; o = o->parent()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && w->parentWidget() == this) return w;
    }
    return nullptr;
}

bool frmCompany::handleKey(QWidget* control, QKeyEvent* key) {
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const int ascii = KeyCodes::keyAscii(key);
    // Ctrl+Enter makes a new line in the address box itself.
    if (control == txtAddr && enter && (key->modifiers() & Qt::ControlModifier)) return false;
    if (ascii != 0 && ascii != 113 && ascii != KeyCodes::vbKeyEscape) {
        int code = ascii;
        sbKeyNavigate(code, this);
    }
    const bool textBox = qobject_cast<QLineEdit*>(control) || control == txtAddr;
    if (textBox || control == bcCurrency) {
        if (ascii == '\\' || ascii == '\'') return true;
        if (enter) {
            if (control == txtPin) {
                txtPhNo->setFocus();
            } else {
                sbSendTab();
                QApplication::processEvents();
            }
            return true;
        }
        if ((control == txtPhNo || control == txtCellNo) && ascii != 0 && !phoneChar(ascii)) return true;
        return false;
    }
    if (qobject_cast<QCheckBox*>(control)) {
        if (ascii == '\'') return true;
        if (enter) {
            sbSendTab();
            return true;
        }
    }
    return false;
}

bool frmCompany::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            const bool closed = close();
            QWidget* main = MainWindowLink::mainWindow();
            if (closed && main && main->isEnabled()) main->setFocus();
            return true;
        }
        try {
            if (QWidget* control = controlOf(watched); control && handleKey(control, key)) return true;
        } catch (const std::exception& e) {
            message(errorText(e), MsgBox::Information);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
