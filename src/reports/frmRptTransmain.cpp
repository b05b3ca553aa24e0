#include "reports/frmRptTransmain.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/NamedControls.h"
#include "core/ui/PeriodDateBox.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/BookRows.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"
#include "reports/ReportRun.h"
#include "reports/TransactionAnalysis.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <exception>
#include <stdexcept>

frmRptTransmain::frmRptTransmain(QWidget* parent)
    : CriteriaWindow("frmRptTransmain", QStringLiteral("Transaction Analysis"), parent) {
    // The depot is chosen only where the company keeps stock per depot, read each time the window becomes the active one.
    whenActivated(this, [this] { bcDpt->setEnabled(gBlnDepot); });
    fraMode = new QGroupBox(this);
    fraMode->setObjectName(QStringLiteral("fraMode"));
    optProd = namedOption(fraMode, "optProd", QStringLiteral("Product"),
                          QStringLiteral("Select to view a single product's report"));
    optGroup = namedOption(fraMode, "optGroup", QStringLiteral("Group"),
                           QStringLiteral("Select to view a product group wise report"));
    optAll = namedOption(fraMode, "optAll", QStringLiteral("All"), QStringLiteral("Select to view all products report"));
    auto* modes = new QVBoxLayout(fraMode);
    modes->addWidget(optProd);
    modes->addWidget(optGroup);
    modes->addWidget(optAll);

    auto* choice = new QGroupBox(this);
    choice->setObjectName(QStringLiteral("fraChoice"));
    lblCtrl = namedLabel(choice, "lblCtrl", QStringLiteral("Product"));
    txtProduct = namedLineEdit(choice, "txtProduct", 100, QStringLiteral("Select product (F2)"));
    cmdBrowse = namedButton(choice, "cmdBrowse", QStringLiteral("F2"), QString());
    BCgrp = namedPickList(choice, "BCgrp", QStringLiteral("Select product group"));
    lblDepot = namedLabel(choice, "lblDepot", QStringLiteral("Depot"));
    bcDpt = namedPickList(choice, "bcDpt", QStringLiteral("Select depot"));
    lblProduct = namedLabel(choice, "lblProduct", QString());
    auto* picks = new QGridLayout(choice);
    picks->addWidget(lblCtrl, 0, 0);
    picks->addWidget(txtProduct, 0, 1);
    picks->addWidget(cmdBrowse, 0, 2);
    picks->addWidget(BCgrp, 0, 1, 1, 2);
    picks->addWidget(lblDepot, 1, 0);
    picks->addWidget(bcDpt, 1, 1, 1, 2);
    picks->addWidget(lblProduct, 2, 0, 1, 3);
    picks->setColumnStretch(1, 1);
    auto* top = new QHBoxLayout;
    top->addWidget(fraMode);
    top->addWidget(choice, 1);

    chkManufact = namedCheck(this, "chkManufact", QStringLiteral("All Manufacturer"),
                             QStringLiteral("Check this to view all manufacturers report"));
    bcManufact = namedPickList(this, "bcManufact", QStringLiteral("Select manufacturer"));
    auto* maker = new QHBoxLayout;
    maker->addWidget(chkManufact);
    maker->addWidget(bcManufact, 1);

    fraPeriod = new QGroupBox(QStringLiteral("Select a Period"), this);
    fraPeriod->setObjectName(QStringLiteral("fraPeriod"));
    dtpPeriodFrom = namedDatePicker(fraPeriod, "dtpPeriodFrom", QStringLiteral("Select from date"));
    dtpPeriodTo = namedDatePicker(fraPeriod, "dtpPeriodTo", QStringLiteral("Select to date"));
    auto* period = new QHBoxLayout(fraPeriod);
    period->addWidget(namedLabel(fraPeriod, "lblPerFrom", QStringLiteral("From")));
    period->addWidget(dtpPeriodFrom);
    period->addWidget(namedLabel(fraPeriod, "lblPerTo", QStringLiteral("To")));
    period->addWidget(dtpPeriodTo);

    cmdShow = namedButton(this, "cmdShow", QStringLiteral("&Show"), QStringLiteral("Click to show report (Alt+S)"));
    cmdClose = namedButton(this, "cmdClose", QStringLiteral("C&lose"), QStringLiteral("Click to close form (Alt+L)"));

    stack({top, maker, fraPeriod, buttonRow({cmdShow, cmdClose})});

    tabChain({optProd, optGroup, optAll, bcDpt, BCgrp, dtpPeriodFrom, dtpPeriodTo, cmdShow, cmdClose, chkManufact,
              bcManufact, txtProduct, cmdBrowse});

    for (QRadioButton* o : {optProd, optGroup, optAll})
        connect(o, &QRadioButton::clicked, this, [this, o] { modeChosen(o); });
    connect(chkManufact, &QCheckBox::clicked, this, [this] {
        if (gBlnManufacturer) bcManufact->setEnabled(!chkManufact->isChecked());
    });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmRptTransmain::browse);
    takeTypedEntries({BCgrp, bcDpt, bcManufact});
    keepTypedInPeriod({dtpPeriodFrom, dtpPeriodTo});
    connect(cmdShow, &QPushButton::clicked, this, &frmRptTransmain::cmdshow_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    watchKeys(cmdClose);
}

void frmRptTransmain::showEvent(QShowEvent* e) {
    Form_Load();
    bcDpt->setEnabled(gBlnDepot);
    QWidget::showEvent(e);
}

void frmRptTransmain::message(const QString& text, bool titled) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, titled ? windowTitle() : QString(), this);
}

void frmRptTransmain::refuse(const QString& text, QWidget* focus, bool titled) {
    message(text, titled);
    focus->setFocus();
}

void frmRptTransmain::load() {
    lblCtrl->setText(QStringLiteral("Product"));
    try {
        CriteriaControls::fillCodes(gConn, BCgrp, QStringLiteral("SELECT gpcode, gpname FROM productgroup ORDER BY gpcode"));
        CriteriaControls::fillCodes(gConn, bcDpt, QStringLiteral("SELECT dcode, dname FROM depot ORDER BY dcode"));
        if (gBlnManufacturer)
            CriteriaControls::fillCodes(gConn, bcManufact,
                                        QStringLiteral("SELECT manfcode, manfname FROM manufacturer ORDER BY manfname"));
        else
            bcManufact->Clear();
    } catch (const std::exception& e) {
        message(errorText(e), false);
    }
    chkManufact->setVisible(gBlnManufacturer);
    bcManufact->setVisible(gBlnManufacturer);
    dtpPeriodFrom->setValue(gPeriodFrom);
    dtpPeriodTo->setValue(PeriodDates::clamp(QDate::currentDate()));
    bcDpt->setListIndex(bcDpt->ItemTextIndex(QString::number(gDefaultDepot)));
    BCgrp->setListIndex(-1);
    bcManufact->setListIndex(-1);
    // Ticked at load: every manufacturer, the list disabled until the box is cleared.
    chkManufact->setChecked(true);
    bcManufact->setEnabled(false);
    optProd->setChecked(true);
    modeChosen(optProd);
}

void frmRptTransmain::modeChosen(QRadioButton* mode) {
    if (mode == optProd) {
        lblCtrl->setText(QStringLiteral("Product"));
        lblCtrl->setEnabled(true);
        txtProduct->setVisible(true);
        txtProduct->setEnabled(true);
        cmdBrowse->setVisible(true);
        cmdBrowse->setEnabled(true);
        BCgrp->setVisible(false);
    } else if (mode == optGroup) {
        lblCtrl->setText(QStringLiteral("Group"));
        lblCtrl->setEnabled(true);
        txtProduct->setVisible(false);
        txtProduct->clear();
        cmdBrowse->setVisible(false);
        cmdBrowse->setEnabled(false);
        BCgrp->setVisible(true);
        BCgrp->setEnabled(true);
        lblProduct->clear();
    } else {
        lblCtrl->setEnabled(false);
        txtProduct->setEnabled(false);
        txtProduct->clear();
        cmdBrowse->setEnabled(false);
        BCgrp->setEnabled(false);
        lblProduct->clear();
    }
    const bool product = mode == optProd, group = mode == optGroup;
    txtProduct->setFocusPolicy(product ? Qt::StrongFocus : Qt::NoFocus);
    cmdBrowse->setFocusPolicy(product ? Qt::StrongFocus : Qt::NoFocus);
    BCgrp->setTabStop(group);
}

void frmRptTransmain::browse() {
    txtProduct->clear();
    CriteriaControls::browseProduct(txtProduct);
}

bool frmRptTransmain::eventFilter(QObject* watched, QEvent* event) {
    if (CriteriaControls::windowKey(this, watched, event, cmdClose,
                                    {optProd, txtProduct, cmdBrowse, [this] { browse(); }, false}))
        return true;
    return QWidget::eventFilter(watched, event);
}

void frmRptTransmain::cmdshow_Click() {
    if (!holdsButton(QLatin1Char('H'))) return;
    using TransactionAnalysis::Criteria;
    if (bcDpt->ListIndex() < 0) return refuse(QStringLiteral("Select the Depot"), bcDpt, true);
    Criteria c;
    c.from = dtpPeriodFrom->Value();
    c.to = dtpPeriodTo->Value();
    if (c.from > c.to) return message(QStringLiteral("From date should be smaller then To date"));
    c.valuedFrom = gPeriodFrom.isValid() && gPeriodFrom <= c.from ? gPeriodFrom : c.from;
    c.depot = qint16(bcDpt->ItemText(bcDpt->ListIndex()).toInt());

    QString title;
    if (optProd->isChecked()) {
        if (txtProduct->text().isEmpty()) return refuse(QStringLiteral("Select the Product"), txtProduct, false);
        c.products = Criteria::Products::One;
    } else if (optGroup->isChecked()) {
        if (BCgrp->ListIndex() < 0) return refuse(QStringLiteral("Select the Group"), BCgrp, false);
        c.products = Criteria::Products::Group;
        c.code = BCgrp->ItemText(BCgrp->ListIndex());
    } else {
        c.products = Criteria::Products::All;
    }
    const bool chosenMaker = !chkManufact->isChecked();
    if (chosenMaker) {
        if (bcManufact->ListIndex() < 0) return refuse(QStringLiteral("Select Manufacturer"), bcManufact, false);
        c.manufacturer = bcManufact->ItemText(bcManufact->ListIndex());
    }
    const QString maker = chosenMaker ? bcManufact->List(bcManufact->ListIndex()) : QString();
    const QString from = BookText::date(c.from), to = BookText::date(c.to);

    runReport(
        this,
        [&]() -> std::optional<RegisterReport> {
            if (c.products == Criteria::Products::One) {
                c.code = CriteriaControls::productCode(gConn, txtProduct->text());
                const QList<TransactionAnalysis::Product> listed = TransactionAnalysis::products(gConn, c);
                if (listed.isEmpty()) return std::nullopt;
                c.title = chosenMaker ? QStringLiteral("Transaction Analysis of Product:") + listed.first().name +
                                            QStringLiteral("  between ") + from + QStringLiteral(" and ") + to +
                                            QStringLiteral(" Manufacturer: ") + maker
                                      : QStringLiteral("Transaction Analysis of Product  : ") + listed.first().name +
                                            QStringLiteral("  between ") + from + QStringLiteral("  and  ") + to;
            } else if (c.products == Criteria::Products::Group) {
                if (TransactionAnalysis::products(gConn, c).isEmpty()) return std::nullopt;
                const QVariant name =
                    gConn.scalar(QStringLiteral("SELECT gpname FROM productgroup WHERE gpcode = ?"), {c.code});
                if (name.isNull()) throw std::runtime_error("The product group no longer exists.");
                c.title = QStringLiteral("Transaction Analysis of Group  : ") + name.toString() +
                          QStringLiteral("  between  ") + from + QStringLiteral("  and  ") + to;
                if (chosenMaker) c.title += QStringLiteral("  Manufacturer: ") + maker;
            } else {
                c.title = QStringLiteral("Transaction Analysis of Depot : ") + bcDpt->List(bcDpt->ListIndex()) +
                          QStringLiteral("  between ") + from + QStringLiteral("  and  ") + to;
                if (chosenMaker) c.title += QStringLiteral("  Manufacturer: ") + maker;
            }
            return TransactionAnalysis::build(gConn, c);
        },
        [this] { message(QStringLiteral("No record.")); });
}
