#pragma once

#include "core/controls/TextBoxControl.h"

class QLineEdit;

// The entry box for amounts, rates, discounts and tax percentages.
//
// Typing lets through only what keeps the text a number: digits, one ".", and
// one "-" in front; Backspace always. "%", "&", "'" and "(" pass too (a
// discount typed as "10%"); a host that must refuse one drops it in KeyPress. A dropped character reaches the host's
// KeyPress as 0. Taking the focus selects the whole text; leaving it formats the
// text: two decimals ("0.00") with TwoDecimals, else the company's decimal places
// (fnFormatNumber) unless NoNumberModifiers, else as typed. Entered by a click
// or a double click it selects its whole text as well (FigureEntry). With WholeNumbers the
// box takes digits only (a count of days, a year, a document's number) and
// leaving it shows the whole number it holds ("007" as "7", empty as empty),
// whatever the other switches. A mouse press makes
// the box read-only (Locked) until the next key press. Text set from code is
// taken as it is and formatted when the box next loses the focus.
//
// SelectOnFocus, EnterKeyTabs, ArrowkeyTabs, FocusedEntry, RangeFrom, RangeTo
// and RangeErrMessage are stored and returned only.
//
// The registration number and year, the due days and the invoice's return number are whole-number boxes
// (`NumericText::WholeNumbers`: digits only, shown and stored whole).
class NumericText : public TextBoxControl {
    Q_OBJECT
    Q_PROPERTY(bool TwoDecimals READ TwoDecimals WRITE setTwoDecimals)
    Q_PROPERTY(bool NoNumberModifiers READ NoNumberModifiers WRITE setNoNumberModifiers)
    Q_PROPERTY(bool WholeNumbers READ WholeNumbers WRITE setWholeNumbers)
public:
    explicit NumericText(QWidget* parent = nullptr);

    bool NoNumberModifiers() const { return noNumberModifiers_; }
    void setNoNumberModifiers(bool on);
    bool TwoDecimals() const { return twoDecimals_; }
    void setTwoDecimals(bool on);
    bool WholeNumbers() const { return wholeNumbers_; }
    void setWholeNumbers(bool on);

    // The starting values of a control newly placed on a window (height 300 twips).
    void InitProperties() override;
    void ReadProperties(const PropertyBag& bag) override;
    void WriteProperties(PropertyBag& bag) override;

    // The text the box shows after leaving it, for the current switches.
    QString formattedText(const QString& text) const;

    // The character `code` typed into `box` as a number box takes it: the code,
    // or 0 when it would not leave the text a number (whole numbers only with
    // `wholeNumbers`). Backspace passes; Enter, Esc and the Ctrl characters do not.
    // Grid editors that are plain line edits filter their typing with it.
    static int numberKey(const QLineEdit& box, int code, bool wholeNumbers = false);

protected:
    void keyGoingDown() override;
    void mouseGoingDown() override;
    int filterCharacter(int code) override;
    void focusEntered() override;
    void focusLeaving() override;
    bool enablesControlItself() const override { return true; }
    bool selectsWholeOnClick() const override { return true; }

private:
    bool noNumberModifiers_ = false;
    bool twoDecimals_ = false;
    bool wholeNumbers_ = false;
};
