#include "core/ui/NamedControls.h"

#include "core/numbers/Conversions.h"
#include "core/ui/BoxNote.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char* const kSaysWhenFull = "saysWhenFull";
// A line edit's length when none is set.
constexpr int kUnlimitedLength = 32767;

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

void namedOptions(QWidget* parent, std::initializer_list<OptionRow> options) {
    for (const OptionRow& o : options)
        o.into = namedOption(parent, o.name, QString::fromUtf8(o.text), QString::fromUtf8(o.tip));
}

QGroupBox* namedFrame(QWidget* parent, const char* name, const QString& title) {
    return named(new QGroupBox(title, parent), name, QString());
}

QCheckBox* namedCheck(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    return named(new QCheckBox(text, parent), name, tip);
}

QLabel* namedLabel(QWidget* parent, const char* name, const QString& text) {
    return named(new QLabel(text, parent), name, QString());
}

QLabel* namedHeading(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = namedLabel(parent, name, text);
    QFont heading = label->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 2);
    label->setFont(heading);
    return label;
}

QLineEdit* namedLineEdit(QWidget* parent, const char* name, int maxLength, const QString& tip) {
    auto* b = named(new QLineEdit(parent), name, tip);
    b->setMaxLength(maxLength);
    sayWhenFull(b);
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

QString fullBoxText(int maxLength) {
    return maxLength == 1 ? QStringLiteral("Takes at most 1 character")
                          : QStringLiteral("Takes at most %1 characters").arg(maxLength);
}

void sayWhenFull(QLineEdit* box) {
    if (!box || box->property(kSaysWhenFull).toBool()) return;
    box->setProperty(kSaysWhenFull, true);
    // Qt refuses a character for want of room, or by the box's validator: only
    // a full box has run out of room.
    QObject::connect(box, &QLineEdit::inputRejected, box, [box] {
        if (box->maxLength() >= kUnlimitedLength || box->text().size() < box->maxLength()) return;
        QApplication::beep();
        BoxNote::show(box, fullBoxText(box->maxLength()));
    });
}
