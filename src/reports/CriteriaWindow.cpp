#include "reports/CriteriaWindow.h"

#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "reports/CriteriaControls.h"
#include "reports/PeriodTabs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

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

void CriteriaWindow::message(const QString& text) {
    Screen::setMousePointer(Screen::vbDefault);
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, windowTitle(), this);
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

void CriteriaWindow::keepInPeriod(std::initializer_list<DatePicker*> pickers) {
    for (DatePicker* p : pickers)
        connect(p, &DatePicker::Validate, this, [p](bool&) { p->setValue(PeriodDates::clamp(p->Value())); });
}

void CriteriaWindow::takeTypedEntries(std::initializer_list<BCombo*> lists) {
    for (BCombo* list : lists)
        connect(list, &BCombo::Validate, this, [list](bool&) { CriteriaControls::pickListLeft(list); });
}
