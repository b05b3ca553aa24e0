#pragma once

#include "core/controls/TwipsControl.h"
#include "core/numbers/Money.h"

#include <QFont>
#include <QVariant>

#include <memory>

class BCombo;
class Connection;
class PropertyBag;
class QLabel;

// Shows a document's total in a foreign currency: the caption "Currency", a
// list of currencies (from CurCodes), the caption "Conv. Rate" with the rate
// box, and the caption "Total" with the converted amount.
//
// The host calls Connect, answers ComboClick by setting LocalCurrencyCode and
// LocalCurrencyAmt, and reads ConvertionRate and the chosen code (ItemText of
// ListIndex) when it saves. Choosing a currency (or calling calculate) runs the
// conversion: the rate comes from ExRates, read in either direction (a rate r
// from local to foreign counts as 1/r), rounded once from its six stored
// decimals to three; the converted amount is the local amount divided by the
// rate, rounded once to three decimals. Setting ListIndex from code only shows
// the entry, so a saved document keeps the rate it was saved with.
//
// A host showing a saved document gives its rate to keepRecalledRate: until the
// user picks a currency (or the host sets a rate), calculate converts at that
// rate and reads no stored rate, so edits of the document's total keep it.
// Clearing the choice (ListIndex -1) ends the hold as well.
//
// Amounts and the rate are held as Money; the double properties convert at once.
//
// A window showing a saved document hands its rate to `CurrencyCvtr::keepRecalledRate`: the control's
// `calculate` then converts at it, without a look-up, until the user picks a currency (or the window sets
// a rate or clears the choice). `showRecalled` chooses the saved code and holds its rate; a code the list
// lacks (read before the currency was added, or not read at all) makes it read the list again once, so a
// voucher saved again never drops its currency; every window that recalls a document in a currency shows
// it so. Its master keeps the currency converter's code and rate (`CurrencyCode`, `ExRate`; 1 and none
// without a currency), which a recall shows again with the rate held (`CurrencyCvtr::showRecalled`, as the
// sales window recalls it). Opened by no command, it acts under the sales invoice's menu (22). The
// currency chosen in the window's `CurrencyCvtr` (multi-currency companies) goes into `document()` as its
// rate and code; the recall shows it again at the stored rate. The window prints only after the commit.
class CurrencyCvtr : public TwipsControl {
    Q_OBJECT
    Q_PROPERTY(double ConversionAmt READ ConversionAmt WRITE setConversionAmt)
    Q_PROPERTY(double ConvertionRate READ ConvertionRate WRITE setConvertionRate)
    Q_PROPERTY(QString LocalCurrencyCode READ LocalCurrencyCode WRITE setLocalCurrencyCode)
    Q_PROPERTY(double LocalCurrencyAmt READ LocalCurrencyAmt WRITE setLocalCurrencyAmt)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
public:
    explicit CurrencyCvtr(QWidget* parent = nullptr);
    ~CurrencyCvtr() override;

    QLabel* const Label1;
    BCombo* const bcCurrency;
    QLabel* const Label2;
    QLabel* const lblExRate;
    QLabel* const Label3;
    QLabel* const lblExNetAmt;

    QString LocalCurrencyCode() const { return localCode_; }
    void setLocalCurrencyCode(const QString& code);
    double LocalCurrencyAmt() const { return localAmt_.toDouble(); }
    void setLocalCurrencyAmt(double amount) { setLocalCurrencyAmt(Money(amount)); }
    Money localAmount() const { return localAmt_; }
    void setLocalCurrencyAmt(Money amount);
    QString ItemText(int Index) const;
    void setItemText(int Index, const QString& code);
    // The entry whose code is ITMTXT, or -1.
    int ItemTextIndex(const QVariant& ITMTXT) const;
    // Opens the control's own connection from the connection-string text and
    // fills the list; with a code, it becomes LocalCurrencyCode.
    void Connect(const QString& connectionString, const QVariant& localCurrencyCode = QVariant());
    // The same over a connection the host keeps open (not owned).
    void Connect(Connection& connection, const QVariant& localCurrencyCode = QVariant());
    qint32 ItemData(int Index) const;
    void setItemData(int Index, qint32 value);
    double ConversionAmt() const { return conversionAmt_.toDouble(); }
    void setConversionAmt(double amount) { setConversionAmt(Money(amount)); }
    Money conversionAmount() const { return conversionAmt_; }
    void setConversionAmt(Money amount);
    quint32 backColor() const { return backColor_; }
    void setBackColor(quint32 color);
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    // The control with its captions, list and boxes.
    void setEnabled(bool enabled);
    void Refresh() { update(); }
    quint32 foreColor() const { return foreColor_; }
    void setForeColor(quint32 color);
    QFont Font() const { return font_; }
    void setFont(const QFont& font);
    quint32 NetAmtColor() const { return netAmtColor_; }
    void setNetAmtColor(quint32 color);
    QString List(int Index) const;
    void setList(int Index, const QString& text);
    int ListCount() const;
    int ListIndex() const;
    void setListIndex(int index);
    bool Locked() const;
    void setLocked(bool locked);
    double ConvertionRate() const { return rate_.toDouble(); }
    void setConvertionRate(double rate) { setConvertionRate(Money(rate)); }
    Money conversionRate() const { return rate_; }
    // Sets the rate and ends a kept recalled rate.
    void setConvertionRate(Money rate);
    // Holds a recalled document's own rate (see above).
    void keepRecalledRate(Money rate);
    // Shows a saved document's currency: the entry of its code chosen (none
    // for an empty code or one the list lacks, read again first) and, when one
    // is, its rate held.
    void showRecalled(const QString& code, Money rate);
    // Shows no currency, for a new document: no entry chosen, no rate, and
    // the control usable.
    void clearForNew();
    bool keepsRecalledRate() const { return keepRecalledRate_; }
    // Runs the conversion as if the user had chosen the current entry; while a
    // recalled rate is kept, converts at it.
    void calculate();
    // Converts LocalCurrencyAmt at the rate the control holds, without looking
    // the rate up again (a saved document keeps its own rate).
    void convertAtRate();

    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

signals:
    void Click();
    void ComboClick();
    void DblClick();
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void PropertyChanged(const QString& name);

public:
    // In a layout: wide enough for each caption to show whole in its share of
    // the width, and as high as the box is drawn.
    QSize sizeHint() const override { return minimumSizeHint(); }
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList(Connection& conn);
    void conversionRun();
    void layoutParts() override;
    // Widens (never narrows) each caption to its text in the current font.
    void fitCaptions();
    void applyFont(const QFont& font);
    void applyForeColor(quint32 color);
    QFont ambientFont() const;

    std::unique_ptr<TwipsBox> parts_[6];
    std::unique_ptr<Connection> ownConnection_;
    Connection* conn_ = nullptr;
    QString localCode_;
    Money localAmt_;
    Money rate_;
    Money conversionAmt_;
    quint32 backColor_;
    quint32 foreColor_;
    quint32 netAmtColor_;
    QFont font_;
    bool fromCode_ = false;
    bool keepRecalledRate_ = false;
};
