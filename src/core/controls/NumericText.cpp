#include "core/controls/NumericText.h"

#include "core/controls/PropertyBag.h"
#include "core/controls/PropertyChange.h"
#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "platform/SelStart.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QValidator>

#include <algorithm>

namespace {

// A number as it is being typed: digits, at most one "." and at most one "-". The percent sign, ampersand, apostrophe and opening parenthesis stand
// anywhere beside it: a discount box takes "10%", and a host that must refuse
// one of them drops it in its own KeyPress.
bool isPassedSign(QChar c) { return c.unicode() >= 37 && c.unicode() <= 40; }

bool numberInProgress(QString text) {
    // The one "-" may stand where it was typed (at the first or second place,
    // and wherever digits typed in front of it have pushed it since).
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("[0-9]*\\.?[0-9]*")));
    text.removeIf(isPassedSign);
    if (text.count(QLatin1Char('-')) > 1) return false;
    text.remove(QLatin1Char('-'));
    return re.match(text).hasMatch();
}

// A whole number as it is being typed: digits only.
bool wholeNumberInProgress(const QString& text) {
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

class NumberValidator : public QValidator {
public:
    NumberValidator(QObject* parent, const bool& whole) : QValidator(parent), whole_(whole) {}
    State validate(QString& input, int&) const override {
        return (whole_ ? wholeNumberInProgress(input) : numberInProgress(input)) ? Acceptable : Invalid;
    }

private:
    const bool& whole_;
};

}  // namespace

NumericText::NumericText(QWidget* parent) : TextBoxControl(parent) {
    setObjectName(QStringLiteral("NumericText"));
    // Pasted or dropped text must keep the box a number as well.
    Text1->setValidator(new NumberValidator(Text1, wholeNumbers_));
}

void NumericText::setNoNumberModifiers(bool on) {
    changeProperty(this, noNumberModifiers_, on, "NoNumberModifiers");
}

void NumericText::setTwoDecimals(bool on) {
    changeProperty(this, twoDecimals_, on, "TwoDecimals");
}

void NumericText::setWholeNumbers(bool on) {
    changeProperty(this, wholeNumbers_, on, "WholeNumbers");
}

void NumericText::keyGoingDown() { Text1->setReadOnly(false); }

void NumericText::mouseGoingDown() { Text1->setReadOnly(true); }

int NumericText::numberKey(const QLineEdit& box, int code, bool wholeNumbers) {
    if (code == 8) return code;   // Backspace
    if (code < 32) return 0;      // Enter, Esc and the Ctrl characters
    // The text as it would read with the character typed over the selection.
    QString after = box.text();
    const int start = ::SelStart(box);
    const int length = box.hasSelectedText() ? box.selectionLength() : 0;
    // A "-" is taken while the text holds none, typed at the first or second
    // place (whatever the selection covers).
    if (code == '-' && !wholeNumbers)
        return box.text().contains(QLatin1Char('-')) || start > 1 ? 0 : code;
    after.replace(start, length, QString(QChar(code)));
    return (wholeNumbers ? wholeNumberInProgress(after) : numberInProgress(after)) ? code : 0;
}

int NumericText::filterCharacter(int code) { return numberKey(*Text1, code, wholeNumbers_); }

void NumericText::focusEntered() { Text1->selectAll(); }

QString NumericText::formattedText(const QString& text) const {
    if (wholeNumbers_) {
        // The digits the text starts with, without leading noughts (text set
        // from code may hold a point: "30.00" shows as "30").
        const QString t = text.trimmed();
        qsizetype end = 0;
        while (end < t.size() && t.at(end) >= u'0' && t.at(end) <= u'9') ++end;
        if (end == 0) return QString();
        qsizetype start = 0;
        while (start < end - 1 && t.at(start) == u'0') ++start;
        return t.sliced(start, end - start);
    }
    if (twoDecimals_) {
        const QString t = text.trimmed();
        if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("-") || t == QLatin1String("-."))
            return formatFixed(0, 2);
        if (const auto exact = formatFixedExact(t, 2)) return *exact;
        if (const auto v = strictNumber(t)) return formatFixed(*v, 2);
        return text;
    }
    if (!noNumberModifiers_) return fnFormatNumber(text);
    return text;
}

void NumericText::focusLeaving() {
    const QString text = Text1->text();
    const QString formatted = formattedText(text);
    if (formatted != text) Text1->setText(formatted);
}

void NumericText::InitProperties() {
    noNumberModifiers_ = false;
    twoDecimals_ = false;
    wholeNumbers_ = false;
    initCommon();
}

void NumericText::ReadProperties(const PropertyBag& bag) {
    readHead(bag);
    noNumberModifiers_ = bag.ReadProperty(QStringLiteral("NoNumberModifiers"), false).toBool();
    twoDecimals_ = bag.ReadProperty(QStringLiteral("TwoDecimals"), false).toBool();
    wholeNumbers_ = bag.ReadProperty(QStringLiteral("WholeNumbers"), false).toBool();
    readMiddle(bag, QStringLiteral("0"));
    readTail(bag);
}

void NumericText::WriteProperties(PropertyBag& bag) {
    writeHead(bag);
    bag.WriteProperty(QStringLiteral("NoNumberModifiers"), noNumberModifiers_, false);
    bag.WriteProperty(QStringLiteral("TwoDecimals"), twoDecimals_, false);
    bag.WriteProperty(QStringLiteral("WholeNumbers"), wholeNumbers_, false);
    writeMiddle(bag, QStringLiteral("0"));
    writeTail(bag);
}
