#include "reports/CriteriaWindow.h"

#include "core/books/VoucherChecks.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QButtonGroup>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <exception>

CriteriaWindow::CriteriaWindow(const char* name, const QString& caption, QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setWindowTitle(caption);
    setAttribute(Qt::WA_DeleteOnClose);
}

CriteriaWindow::~CriteriaWindow() {
    if (close_) qApp->removeEventFilter(this);
}

void CriteriaWindow::showEvent(QShowEvent* e) {
    Form_Load();
    QWidget::showEvent(e);
}

void CriteriaWindow::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    load();
}

void CriteriaWindow::message(const QString& text, int icon) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | icon, windowTitle(), this);
}

bool CriteriaWindow::attempt(const std::function<void()>& step, int icon, const QString& title) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        if (title.isEmpty()) {
            message(errorText(e), icon);
        } else {
            Screen::setMousePointer(Screen::vbDefault);
            MsgBox::show(errorText(e), MsgBox::OkOnly | icon, title, this);
        }
        return false;
    }
}

bool CriteriaWindow::holdsButton(QChar right) {
    return holdsButtonRight(this, right, windowTitle());
}

void CriteriaWindow::refuse(const QString& text, QWidget* focus) {
    message(text);
    if (focus && focus->isEnabled()) focus->setFocus();
}

bool CriteriaWindow::productChosen(const QAbstractButton* product, QLineEdit* box, const QAbstractButton* group,
                                   BCombo* groups) {
    if (product->isChecked() && box->text().isEmpty()) {
        refuse(QStringLiteral("Enter a product"), box);
        return false;
    }
    if (group->isChecked() && groups->ListIndex() < 0) {
        refuse(QStringLiteral("Select a group"), groups);
        return false;
    }
    return true;
}

bool CriteriaWindow::enterMovesOn(int& code, std::initializer_list<QWidget*> controls) {
    if (code != KeyCodes::vbKeyReturn) return false;
    for (QWidget* w : controls)
        for (QWidget* p = QApplication::focusWidget(); p; p = p->parentWidget())
            if (p == w) {
                sbSendTab();
                code = 0;
                return true;
            }
    return false;
}

void CriteriaWindow::enterMovesTo(DatePicker* picker, QWidget* next) {
    connect(picker, &DatePicker::KeyDown, this, [next](int& code, int&) {
        if (code != KeyCodes::vbKeyReturn) return;
        code = 0;
        next->setFocus(Qt::TabFocusReason);
    });
}

void CriteriaWindow::watchKeys(QAbstractButton* close) {
    if (!close_) qApp->installEventFilter(this);
    close_ = close;
}

bool CriteriaWindow::eventFilter(QObject* watched, QEvent* event) {
    if (close_ && CriteriaControls::windowKey(this, watched, event, close_)) return true;
    return QWidget::eventFilter(watched, event);
}

QHBoxLayout* CriteriaWindow::buttonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

QHBoxLayout* CriteriaWindow::rightButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

QGridLayout* CriteriaWindow::rowsGrid(QWidget* frame, std::initializer_list<std::pair<QWidget*, QWidget*>> rows) {
    auto* grid = new QGridLayout(frame);
    int r = 0;
    for (const auto& [first, beside] : rows) {
        grid->addWidget(first, r, 0);
        if (beside) grid->addWidget(beside, r, 1);
        ++r;
    }
    return grid;
}

void CriteriaWindow::stack(std::initializer_list<QObject*> parts) {
    auto* outer = new QVBoxLayout(this);
    for (QObject* part : parts) {
        if (auto* w = qobject_cast<QWidget*>(part))
            outer->addWidget(w);
        else if (auto* l = qobject_cast<QLayout*>(part))
            outer->addLayout(l);
    }
}

void CriteriaWindow::tabChain(std::initializer_list<QWidget*> order) {
    QWidget* before = nullptr;
    for (QWidget* w : order) {
        if (before) QWidget::setTabOrder(before, w);
        before = w;
    }
}

CriteriaWindow::PeriodFrame CriteriaWindow::periodFrame(const QString& fromTip, const QString& toTip, bool oneRow,
                                                        const QString& title) {
    auto* frame = new QGroupBox(title, this);
    frame->setObjectName(QStringLiteral("fraPeriod"));
    PeriodFrame p{frame, namedDatePicker(frame, "dtpPeriodFrom", fromTip),
                  namedDatePicker(frame, "dtpPeriodTo", toTip)};
    auto* grid = new QGridLayout(frame);
    grid->addWidget(namedLabel(frame, "lblPerFrom", QStringLiteral("From")), 0, 0);
    grid->addWidget(p.from, 0, 1);
    grid->addWidget(namedLabel(frame, "lblPerTo", QStringLiteral("To")), oneRow ? 0 : 1, oneRow ? 2 : 0);
    grid->addWidget(p.to, oneRow ? 0 : 1, oneRow ? 3 : 1);
    dtpPeriodFrom = p.from;
    dtpPeriodTo = p.to;
    return p;
}

CriteriaWindow::NumberChoice CriteriaWindow::numberChoice(QWidget* page, const char* boxName, const QString& allTip,
                                                          const QString& singleTip, const QString& boxTip) {
    NumberChoice c;
    c.all = namedOption(page, "optVNoAll", QStringLiteral("All"), allTip);
    c.single = namedOption(page, "optVNoSingle", QStringLiteral("Single"), singleTip);
    c.box = namedLineEdit(page, boxName, 9, boxTip);
    c.box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), c.box));
    c.grid = new QGridLayout(page);
    c.grid->addWidget(c.all, 0, 0);
    c.grid->addWidget(c.single, 1, 0);
    c.grid->addWidget(c.box, 1, 1);
    c.grid->setRowStretch(2, 1);
    return c;
}

CriteriaWindow::ProductOptions CriteriaWindow::productOptions(QWidget* frame, const char* groupList,
                                                              const QString& groupTip, bool withAll, bool productFirst) {
    ProductOptions o;
    if (withAll)
        o.all = namedOption(frame, "optAll", QStringLiteral("All"), QStringLiteral("Select to view all products report"));
    o.group = namedOption(frame, "optGroup", QStringLiteral("Select Group"), groupTip);
    o.product = namedOption(frame, "optProduct", QStringLiteral("Select Product"),
                            QStringLiteral("Select to view a single product's report"));
    o.box = namedLineEdit(frame, "txtProduct", 100, QStringLiteral("Select product (F2)"));
    o.browse = namedButton(frame, "cmdBrowse", QStringLiteral("F2"), QString());
    o.groups = namedPickList(frame, groupList, QStringLiteral("Select product group"));
    const int groupRow = productFirst ? 2 : 1, productRow = productFirst ? 1 : 2;
    o.grid = new QGridLayout(frame);
    if (o.all) o.grid->addWidget(o.all, 0, 0);
    o.grid->addWidget(o.group, groupRow, 0);
    o.grid->addWidget(o.groups, groupRow, 1, 1, 2);
    o.grid->addWidget(o.product, productRow, 0);
    o.grid->addWidget(o.box, productRow, 1);
    o.grid->addWidget(o.browse, productRow, 2);
    o.grid->setColumnStretch(1, 1);
    return o;
}

void CriteriaWindow::oneChoice(std::initializer_list<QRadioButton*> options) {
    auto* choice = new QButtonGroup(this);
    for (QRadioButton* o : options) choice->addButton(o);
}

void CriteriaWindow::whenChosen(std::initializer_list<QRadioButton*> options, const std::function<void()>& react) {
    for (QRadioButton* o : options)
        connect(o, &QRadioButton::toggled, this, [react](bool on) {
            if (on) react();
        });
}

void CriteriaWindow::takeTypedEntries(std::initializer_list<BCombo*> lists) {
    for (BCombo* list : lists)
        connect(list, &BCombo::Validate, this, [list](bool&) { CriteriaControls::pickListLeft(list); });
}
