#pragma once

#include "core/controls/TextBoxControl.h"

class QLineEdit;

// A one-line text box that filters typed characters by class (digits, letters,
// space, punctuation, "+" and "-", the decimal point), can force the case of
// typed letters, can turn its text into proper case when it loses the focus,
// selects its text on entry, and can take a distinct look while it has the focus.
//
// The decimal point never reaches the box as typed: with AllowDecimals the
// control appends one "." at the end of the text when the text holds none.
// With EnterKeyTabs, Enter moves the focus on as Tab would (the host's KeyPress
// still receives 13). ArrowkeyTabs, RangeFrom, RangeTo and RangeErrMessage are
// stored and returned only.
class SuperTextbox : public TextBoxControl {
    Q_OBJECT
public:
    explicit SuperTextbox(QWidget* parent = nullptr);

    bool AllowNumbers() const { return allowNumbers_; }
    void setAllowNumbers(bool on);
    bool AllowAlpha() const { return allowAlpha_; }
    void setAllowAlpha(bool on);
    bool AllowPunctuation() const { return allowPunctuation_; }
    void setAllowPunctuation(bool on);
    bool AllowNumberModifiers() const { return allowNumberModifiers_; }
    void setAllowNumberModifiers(bool on);
    bool AllowSpace() const { return allowSpace_; }
    void setAllowSpace(bool on);
    bool AllowDecimals() const { return allowDecimals_; }
    void setAllowDecimals(bool on);
    // 0 letters as typed, 1 upper case, 2 lower case (other values as 0).
    int AllowedCase() const { return allowedCase_; }
    // The value is read as a whole number (halves to even); a value that is not
    // a number throws ConversionError and the setting keeps its value.
    void setAllowedCase(const QVariant& value);
    bool AutoProper() const { return autoProper_; }
    void setAutoProper(bool on);

    // Which characters a box lets through, as the Allow... switches and
    // AllowedCase say; `decimals` as AllowDecimals.
    struct Allowed {
        bool numbers = true, alpha = true, punctuation = true, numberModifiers = true, space = true, decimals = true;
        int letterCase = 0;
    };
    // The character `code` typed into `box` as those switches take it: the code
    // (its letter case forced), or 0 when refused. A "." is not handed on: with
    // decimals the box gets one "." at the end of its text when the text, less
    // what is selected (the point replaces a selection), holds none, inserted
    // as typed, and `placed` (when given) is set: the point counts as taken,
    // not refused. Grid editors that are plain line edits filter their
    // typing with it.
    static int allowedKey(const Allowed& allowed, QLineEdit& box, int code, bool* placed = nullptr);

    // The first character and every character after a blank in upper case, all
    // others in lower case: "mary-ANN smith" -> "Mary-ann Smith".
    static QString ConvProper(const QString& sArg);

    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

protected:
    int filterCharacter(int code) override;
    void focusEntered() override;
    void focusLeaving() override;
    bool enablesControlItself() const override { return false; }
    // A box of figures (digits, no letters) that selects its text on entry
    // selects it whole when entered by a click or a double click too.
    bool selectsWholeOnClick() const override { return SelectOnFocus() && allowNumbers_ && !allowAlpha_; }

private:
    bool allowNumbers_ = true;
    bool allowAlpha_ = true;
    bool allowPunctuation_ = true;
    bool allowNumberModifiers_ = true;
    bool allowSpace_ = true;
    bool allowDecimals_ = true;
    int allowedCase_ = 0;
    bool autoProper_ = false;
};
