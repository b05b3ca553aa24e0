#include "core/ui/NamedControls.h"

#include "core/numbers/Conversions.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

template <class W>
W* named(W* w, const char* name, const QString& tip) {
    w->setObjectName(QString::fromLatin1(name));
    if (!tip.isEmpty()) w->setToolTip(tip);
    return w;
}

}  // namespace

QPushButton* namedButton(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = named(new QPushButton(text, parent), name, tip);
    b->setAutoDefault(true);  // Enter presses the button that has the focus
    return b;
}

QRadioButton* namedOption(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    return named(new QRadioButton(text, parent), name, tip);
}

QCheckBox* namedCheck(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    return named(new QCheckBox(text, parent), name, tip);
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text) {
    return named(new QLabel(text, parent), name, QString());
}

QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength, const QString& tip) {
    auto* b = named(new QLineEdit(parent), name, tip);
    b->setMaxLength(maxLength);
    return b;
}

BCombo* namedPickList(QWidget* parent, const char* name, const QString& tip) {
    return named(new BCombo(parent), name, tip);
}

DatePicker* namedDatePicker(QWidget* parent, const char* name, const QString& tip, const QString& format) {
    auto* p = named(new DatePicker(parent), name, tip);
    p->setCustomFormat(format.isEmpty() ? QString::fromLatin1(kDateFormat) : format);
    return p;
}
