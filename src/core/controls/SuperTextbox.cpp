#include "core/controls/SuperTextbox.h"

#include "core/controls/OleColor.h"
#include "core/controls/PropertyBag.h"
#include "core/controls/PropertyChange.h"
#include "core/numbers/Conversions.h"
#include "platform/KeyCodes.h"
#include "platform/SendKeys.h"

#include <QLineEdit>

SuperTextbox::SuperTextbox(QWidget* parent) : TextBoxControl(parent) {
    setObjectName(QStringLiteral("SuperTextbox"));
}

void SuperTextbox::setAllowNumbers(bool on) {
    changeProperty(this, allowNumbers_, on, "AllowNumbers");
}

void SuperTextbox::setAllowAlpha(bool on) {
    changeProperty(this, allowAlpha_, on, "AllowAlpha");
}

void SuperTextbox::setAllowPunctuation(bool on) {
    changeProperty(this, allowPunctuation_, on, "AllowPunctuation");
}

void SuperTextbox::setAllowNumberModifiers(bool on) {
    changeProperty(this, allowNumberModifiers_, on, "AllowNumberModifiers");
}

void SuperTextbox::setAllowSpace(bool on) {
    changeProperty(this, allowSpace_, on, "AllowSpace");
}

void SuperTextbox::setAllowDecimals(bool on) {
    changeProperty(this, allowDecimals_, on, "AllowDecimals");
}

void SuperTextbox::setAllowedCase(const QVariant& value) {
    allowedCase_ = toInt32(strictNumberOrThrow(value));
    emit PropertyChanged(QStringLiteral("AllowedCase"));
}

void SuperTextbox::setAutoProper(bool on) {
    changeProperty(this, autoProper_, on, "AutoProper");
}

QString SuperTextbox::ConvProper(const QString& sArg) {
    QString out;
    out.reserve(sArg.size());
    for (qsizetype i = 0; i < sArg.size(); ++i) {
        const QChar c = sArg.at(i);
        const bool upper = i == 0 || sArg.at(i - 1) == QLatin1Char(' ');
        out.append(upper ? c.toUpper() : c.toLower());
    }
    return out;
}

int SuperTextbox::allowedKey(const Allowed& a, QLineEdit& box, int code, bool* placed) {
    // The decimal point is placed by the box itself, once, at the end, as
    // typed (the text counts as the user's); a second point, or one where
    // decimals are off, is refused.
    if (code == '.') {
        code = 0;
        // The point replaces a selection, as any character typed does: the
        // text left must hold no point (a whole figure selected and ".5"
        // typed reads .5, never the old figure with .5 after it).
        QString rest = box.text();
        if (box.hasSelectedText()) rest.remove(box.selectionStart(), box.selectedText().size());
        if (a.decimals && !rest.contains(QLatin1Char('.'))) {
            if (box.hasSelectedText()) box.del();
            box.end(false);
            box.insert(QStringLiteral("."));
            if (placed) *placed = true;
        }
    }
    if (a.letterCase == 1 && code >= 'a' && code <= 'z') code -= 32;
    if (a.letterCase == 2 && code >= 'A' && code <= 'Z') code += 32;
    if (!a.numbers && code >= '0' && code <= '9') code = 0;
    if (!a.alpha && ((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z'))) code = 0;
    if (!a.space && code == ' ') code = 0;
    if (!a.punctuation && code != '+' && code != '-') {
        const bool punctuation = (code >= 32 && code <= 47) || (code >= 58 && code <= 64) ||
                                 (code >= 91 && code <= 96) || code >= 123;
        if (punctuation) code = 0;
    }
    if (!a.numberModifiers && (code == '+' || code == '-')) code = 0;
    return code;
}

int SuperTextbox::filterCharacter(int code) {
    if (EnterKeyTabs() && code == 13) SendKeys::postKey(KeyCodes::vbKeyTab);
    return allowedKey({allowNumbers_, allowAlpha_, allowPunctuation_, allowNumberModifiers_, allowSpace_, allowDecimals_,
                       allowedCase_},
                      *Text1, code, &characterPlaced_);
}

void SuperTextbox::focusEntered() {
    if (SelectOnFocus())
        Text1->selectAll();
    else
        Text1->deselect();
    if (FocusedEntry()) {
        applyBackColor(OleColor::WindowBackground);
        applyLook(1, 1);
    }
}

void SuperTextbox::focusLeaving() {
    if (FocusedEntry()) {
        applyBackColor(OleColor::ButtonFace);
        applyLook(0, 1);
    }
    if (autoProper_) {
        const QString proper = ConvProper(Text1->text());
        if (proper != Text1->text()) Text1->setText(proper);
    }
}

void SuperTextbox::InitProperties() {
    allowNumbers_ = allowAlpha_ = allowPunctuation_ = allowNumberModifiers_ = allowSpace_ = allowDecimals_ = true;
    allowedCase_ = 0;
    autoProper_ = false;
    initCommon();
}

void SuperTextbox::ReadProperties(const PropertyBag& bag) {
    readHead(bag);
    allowNumbers_ = bag.ReadProperty(QStringLiteral("AllowNumbers"), true).toBool();
    allowAlpha_ = bag.ReadProperty(QStringLiteral("AllowAlpha"), true).toBool();
    allowPunctuation_ = bag.ReadProperty(QStringLiteral("AllowPunctuation"), true).toBool();
    allowNumberModifiers_ = bag.ReadProperty(QStringLiteral("AllowNumberModifiers"), true).toBool();
    allowSpace_ = bag.ReadProperty(QStringLiteral("AllowSpace"), true).toBool();
    readMiddle(bag, QStringLiteral("Text1"));
    allowedCase_ = bag.ReadProperty(QStringLiteral("AllowedCase"), 0).toInt();
    autoProper_ = bag.ReadProperty(QStringLiteral("AutoProper"), false).toBool();
    readTail(bag);
    allowDecimals_ = bag.ReadProperty(QStringLiteral("AllowDecimals"), true).toBool();
}

void SuperTextbox::WriteProperties(PropertyBag& bag) {
    writeHead(bag);
    bag.WriteProperty(QStringLiteral("AllowNumbers"), allowNumbers_, true);
    bag.WriteProperty(QStringLiteral("AllowAlpha"), allowAlpha_, true);
    bag.WriteProperty(QStringLiteral("AllowPunctuation"), allowPunctuation_, true);
    bag.WriteProperty(QStringLiteral("AllowNumberModifiers"), allowNumberModifiers_, true);
    bag.WriteProperty(QStringLiteral("AllowSpace"), allowSpace_, true);
    writeMiddle(bag, QStringLiteral("Text1"));
    bag.WriteProperty(QStringLiteral("AllowedCase"), allowedCase_, 0);
    bag.WriteProperty(QStringLiteral("AutoProper"), autoProper_, false);
    writeTail(bag);
    bag.WriteProperty(QStringLiteral("AllowDecimals"), allowDecimals_, true);
}
