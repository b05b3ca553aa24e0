#include "core/controls/CurrencyCvtr.h"

#include "core/books/ExchangeRateLookup.h"
#include "core/controls/MouseArgs.h"
#include "core/controls/OleColor.h"
#include "core/controls/PropertyBag.h"
#include "core/controls/PropertyChange.h"
#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/Outcome.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "platform/BCombo.h"
#include "platform/ControlError.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/SendKeys.h"
#include "platform/Twips.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace {

enum Part { PLabel1, PList, PLabel2, PRate, PLabel3, PNetAmt };

QLabel* makeCaption(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QLabel* makeBox(QWidget* parent, const char* name, QColor background) {
    auto* l = new QLabel(QStringLiteral("0.000"), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setFrameStyle(QFrame::Box | QFrame::Plain);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, background);
    l->setPalette(p);
    return l;
}

void setTextColour(QWidget* w, QPalette::ColorRole role, quint32 color) {
    QPalette p = w->palette();
    p.setColor(role, OleColor::toColor(color));
    w->setPalette(p);
}


}  // namespace

CurrencyCvtr::CurrencyCvtr(QWidget* parent)
    : TwipsControl(parent), Label1(makeCaption(this, "Label1", "Currency")), bcCurrency(new BCombo(this)),
      Label2(makeCaption(this, "Label2", "Conv. Rate")), lblExRate(makeBox(this, "lblExRate", QColor(224, 224, 224))),
      Label3(makeCaption(this, "Label3", "Total")),
      lblExNetAmt(makeBox(this, "lblExNetAmt", QColor(208, 208, 208))),
      backColor_(OleColor::ButtonFace), foreColor_(OleColor::ButtonText), netAmtColor_(OleColor::ActiveTitleBar) {
    setObjectName(QStringLiteral("CurrencyCvtr"));
    bcCurrency->setObjectName(QStringLiteral("bcCurrency"));
    bcCurrency->setToolTip(QStringLiteral("Select Currency"));
    {
        QPalette p = bcCurrency->lineEdit()->palette();
        p.setColor(QPalette::Base, Qt::white);
        bcCurrency->lineEdit()->setPalette(p);
    }
    setTextColour(lblExRate, QPalette::WindowText, OleColor::WindowText);
    setAutoFillBackground(true);
    // The captions and the two boxes are parts of their own: the mouse on them is
    // not on the control's surface, so it raises none of the control's events.
    for (QLabel* label : {Label1, Label2, Label3, lblExRate, lblExNetAmt}) label->installEventFilter(this);

    QWidget* parts[6] = {Label1, bcCurrency, Label2, lblExRate, Label3, lblExNetAmt};
    for (int i = 0; i < 6; ++i) {
        parts_[i] = std::make_unique<TwipsBox>(parts[i]);
        addPart(*parts_[i]);
    }
    parts_[PLabel1]->setGeometry(0, 60, 630, 195);
    parts_[PList]->setGeometry(750, 0, 2040, 315);
    parts_[PLabel2]->setGeometry(2925, 60, 810, 195);
    parts_[PRate]->setGeometry(3825, 15, 795, 270);
    parts_[PLabel3]->setGeometry(4725, 60, 360, 195);
    parts_[PNetAmt]->setGeometry(5325, 15, 1395, 270);

    font_ = ambientFont();
    applyFont(font_);
    setBackColor(backColor_);
    applyForeColor(foreColor_);
    setTextColour(lblExNetAmt, QPalette::WindowText, netAmtColor_);
    box_.resize(6720, 315);

    connect(bcCurrency, &BCombo::Click, this, [this] {
        if (fromCode_) return;
        keepRecalledRate_ = false;  // a currency picked takes the stored rate
        conversionRun();
    });
    connect(bcCurrency, &BCombo::KeyPress, this, [](int& ascii) {
        if (ascii == 13) SendKeys::postKey(KeyCodes::vbKeyTab);
    });
}

CurrencyCvtr::~CurrencyCvtr() = default;

QFont CurrencyCvtr::ambientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

// ---- connection and list ------------------------------------------------------------

void CurrencyCvtr::Connect(const QString& connectionString, const QVariant& localCurrencyCode) {
    if (localCurrencyCode.isValid()) setLocalCurrencyCode(localCurrencyCode.toString());
    try {
        if (ownConnection_ && ownConnection_->isOpen()) ownConnection_->close();
        if (!ownConnection_) ownConnection_ = std::make_unique<Connection>();
        conn_ = ownConnection_.get();
        ownConnection_->open(connectionString);
        fillList(*ownConnection_);
    } catch (const std::exception& e) {
        Outcome::failure(e, fnAppTitle(), MsgBox::Critical).show(this);
    }
}

void CurrencyCvtr::Connect(Connection& connection, const QVariant& localCurrencyCode) {
    if (localCurrencyCode.isValid()) setLocalCurrencyCode(localCurrencyCode.toString());
    if (ownConnection_) ownConnection_->close();
    conn_ = &connection;
    try {
        fillList(connection);
    } catch (const std::exception& e) {
        Outcome::failure(e, fnAppTitle(), MsgBox::Critical).show(this);
    }
}

void CurrencyCvtr::fillList(Connection& conn) {
    Recordset rs = conn.openRecordset(QStringLiteral("Select Code,Description from CurCodes order by Description"));
    fromCode_ = true;
    bcCurrency->Clear();
    for (; !rs.eof(); rs.moveNext()) {
        bcCurrency->AddItem(rs.text(QStringLiteral("Description")));
        bcCurrency->setItemText(bcCurrency->NewIndex(), rs.text(QStringLiteral("Code")));
    }
    fromCode_ = false;
}

// ---- conversion ---------------------------------------------------------------------------

void CurrencyCvtr::calculate() { conversionRun(); }

void CurrencyCvtr::convertAtRate() {
    const Money converted = rate_.isZero() ? Money() : localAmt_.dividedHalfAway(rate_, 3);
    lblExNetAmt->setText(converted.toString(3));
    conversionAmt_ = converted;
}

namespace {

// A hundred times an ExRates rate. The table keeps six decimals; scaled by a
// hundred they fit Money's four, so the rate and its reciprocal round only once,
// straight to the three decimals shown.
Money hundredfold(const QString& rate) {
    QString t = rate.trimmed();
    const int point = int(t.indexOf(QLatin1Char('.')));
    if (point < 0) {
        t += QStringLiteral("00");
    } else {
        const QString fraction = t.mid(point + 1).leftJustified(2, QLatin1Char('0'));
        t = t.left(point) + fraction.left(2) + QLatin1Char('.') + fraction.mid(2);
    }
    return Money::fromLeadingNumber(t);
}

const Money kHundred(100);

}  // namespace

void CurrencyCvtr::keepRecalledRate(Money rate) {
    setConvertionRate(rate);
    keepRecalledRate_ = true;
}

void CurrencyCvtr::clearForNew() {
    setListIndex(-1);
    setConvertionRate(Money());
    setEnabled(true);
}

void CurrencyCvtr::showRecalled(const QString& code, Money rate) {
    const QString wanted = code.trimmed();
    int at = wanted.isEmpty() ? -1 : ItemTextIndex(wanted);
    if (at < 0 && !wanted.isEmpty() && conn_ && conn_->isOpen()) {
        // The list read when the window loaded may lack it (filled before the
        // currency was added, or not filled at all): read it again once.
        try {
            fillList(*conn_);
        } catch (const std::exception& e) {
            Outcome::failure(e, fnAppTitle(), MsgBox::Critical).show(this);
        }
        at = ItemTextIndex(wanted);
    }
    setListIndex(at);
    if (at >= 0) keepRecalledRate(rate);
}

void CurrencyCvtr::conversionRun() {
    emit ComboClick();
    if (keepRecalledRate_) {
        convertAtRate();
        return;
    }
    try {
        const int chosen = bcCurrency->ListIndex();
        Money rate;
        if (chosen == -1) {
            fromCode_ = true;
            bcCurrency->setText(QString());
            fromCode_ = false;
        } else {
            if (!conn_ || !conn_->isOpen())
                throw DbException(DbError{0, QStringLiteral("The connection is not open."), QString()});
            const auto stored = ExchangeRateLookup::find(*conn_, bcCurrency->ItemText(chosen), localCode_);
            if (stored && !stored->reversed) {
                rate = hundredfold(stored->rate).dividedHalfAway(kHundred, 3);
            } else if (stored) {
                const Money r = hundredfold(stored->rate);
                if (!r.isZero()) rate = kHundred.dividedHalfAway(r, 3);
            }
        }
        // The rate box shows the rate as the number it holds ("1.5", "0").
        setConvertionRate(rate);
        convertAtRate();
    } catch (const std::exception& e) {
        MsgBox::show(numberedErrorText(e), MsgBox::Information, fnAppTitle(), this);
    }
}

// ---- properties ---------------------------------------------------------------------------

void CurrencyCvtr::setLocalCurrencyCode(const QString& code) {
    changeProperty(this, localCode_, code, "LocalCurrencyCode");
}

void CurrencyCvtr::setLocalCurrencyAmt(Money amount) {
    changeProperty(this, localAmt_, amount, "LocalCurrencyAmt");
}

QString CurrencyCvtr::ItemText(int Index) const { return bcCurrency->ItemText(Index); }

void CurrencyCvtr::setItemText(int Index, const QString& code) {
    bcCurrency->setItemText(Index, code);
    emit PropertyChanged(QStringLiteral("ItemText"));
}

int CurrencyCvtr::ItemTextIndex(const QVariant& ITMTXT) const { return bcCurrency->ItemTextIndex(ITMTXT.toString()); }

qint32 CurrencyCvtr::ItemData(int Index) const { return bcCurrency->ItemData(Index); }

void CurrencyCvtr::setItemData(int Index, qint32 value) {
    bcCurrency->setItemData(Index, value);
    emit PropertyChanged(QStringLiteral("ItemData"));
}

void CurrencyCvtr::setConversionAmt(Money amount) {
    conversionAmt_ = amount;
    lblExNetAmt->setText(amount.toString());
    emit PropertyChanged(QStringLiteral("ConversionAmt"));
}

void CurrencyCvtr::setConvertionRate(Money rate) {
    rate_ = rate;
    keepRecalledRate_ = false;
    lblExRate->setText(rate.toString());
    emit PropertyChanged(QStringLiteral("ConvertionRate"));
}

void CurrencyCvtr::setBackColor(quint32 color) {
    backColor_ = color;
    setTextColour(this, QPalette::Window, color);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void CurrencyCvtr::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void CurrencyCvtr::applyForeColor(quint32 color) {
    foreColor_ = color;
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(lblExRate)})
        setTextColour(w, QPalette::WindowText, color);
    setTextColour(bcCurrency->lineEdit(), QPalette::Text, color);
}

void CurrencyCvtr::setForeColor(quint32 color) {
    applyForeColor(color);
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

void CurrencyCvtr::applyFont(const QFont& font) {
    font_ = font;
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Label3),
                       static_cast<QWidget*>(lblExRate), static_cast<QWidget*>(bcCurrency)})
        w->setFont(font);
    QFont net = lblExNetAmt->font();
    net.setFamily(font.family());
    net.setPointSizeF(font.pointSizeF());
    net.setItalic(font.italic());
    net.setUnderline(font.underline());
    net.setStrikeOut(font.strikeOut());
    net.setBold(true);
    lblExNetAmt->setFont(net);
}

void CurrencyCvtr::setFont(const QFont& font) {
    applyFont(font);
    emit PropertyChanged(QStringLiteral("Font"));
}

void CurrencyCvtr::setNetAmtColor(quint32 color) {
    netAmtColor_ = color;
    setTextColour(lblExNetAmt, QPalette::WindowText, color);
    emit PropertyChanged(QStringLiteral("NetAmtColor"));
}

QString CurrencyCvtr::List(int Index) const { return bcCurrency->List(Index); }

void CurrencyCvtr::setList(int Index, const QString& text) {
    bcCurrency->setList(Index, text);
    emit PropertyChanged(QStringLiteral("List"));
}

int CurrencyCvtr::ListCount() const { return bcCurrency->ListCount(); }

int CurrencyCvtr::ListIndex() const { return bcCurrency->ListIndex(); }

void CurrencyCvtr::setListIndex(int index) {
    fromCode_ = true;
    try {
        bcCurrency->setListIndex(index);
    } catch (...) {
        fromCode_ = false;
        throw;
    }
    fromCode_ = false;
    if (index < 0) keepRecalledRate_ = false;  // no currency, no rate to keep
    emit PropertyChanged(QStringLiteral("ListIndex"));
}

bool CurrencyCvtr::Locked() const { return bcCurrency->Locked(); }

void CurrencyCvtr::setLocked(bool locked) {
    bcCurrency->setLocked(locked);
    emit PropertyChanged(QStringLiteral("Locked"));
}

// ---- layout and mouse ------------------------------------------------------------------------

void CurrencyCvtr::layoutParts() {
    double h = box_.height();
    const double w = box_.width();
    if (h > 400) {
        box_.setHeight(315);
        h = 315;
    }
    fitCaptions();
    for (Part caption : {PLabel1, PLabel2, PLabel3}) parts_[caption]->setTop((h - parts_[caption]->height()) / 2);
    parts_[PLabel1]->setLeft(0);
    parts_[PList]->setGeometry(w * 11.16 / 100, parts_[PList]->top(), w * 30.357 / 100, h - 45);
    parts_[PLabel2]->setLeft(w * 43.526 / 100);
    parts_[PRate]->setGeometry(w * 56.919 / 100, parts_[PRate]->top(), w * 11.83 / 100, h - 45);
    parts_[PLabel3]->setLeft(w * 70.312 / 100);
    parts_[PNetAmt]->setGeometry(w * 79.241 / 100, parts_[PNetAmt]->top(), w * 20.758 / 100, h - 45);
}

void CurrencyCvtr::fitCaptions() {
    const std::pair<Part, const QLabel*> captions[] = {{PLabel1, Label1}, {PLabel2, Label2}, {PLabel3, Label3}};
    for (const auto& [caption, label] : captions) {
        const QSize text = label->sizeHint();
        parts_[caption]->resize(std::max(parts_[caption]->width(), double(Twips::fromPixels(text.width()))),
                                std::max(parts_[caption]->height(), double(Twips::fromPixels(text.height()))));
    }
}

QSize CurrencyCvtr::minimumSizeHint() const {
    // Each caption's share of the width: from its left to the next part's, as layoutParts places them.
    const struct {
        const QLabel* caption;
        double percent;
    } shares[] = {{Label1, 11.16}, {Label2, 56.919 - 43.526}, {Label3, 79.241 - 70.312}};
    int width = Twips::toPixels(6720);
    for (const auto& s : shares)
        width = std::max(width, int(std::ceil((s.caption->sizeHint().width() + 4) * 100 / s.percent)));
    return {width, Twips::toPixels(315)};
}

void CurrencyCvtr::mousePressEvent(QMouseEvent* event) {
    MouseArgs::raise(this, &CurrencyCvtr::MouseDown, event);
}

void CurrencyCvtr::mouseMoveEvent(QMouseEvent* event) {
    MouseArgs::raise(this, &CurrencyCvtr::MouseMove, event);
}

void CurrencyCvtr::mouseReleaseEvent(QMouseEvent* event) {
    MouseArgs::raise(this, &CurrencyCvtr::MouseUp, event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Click();
}

void CurrencyCvtr::mouseDoubleClickEvent(QMouseEvent*) { emit DblClick(); }

bool CurrencyCvtr::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        if (watched == Label1 && event->type() == QEvent::MouseButtonRelease && bcCurrency->isEnabled())
            bcCurrency->setFocus(Qt::MouseFocusReason);
        return watched != this && qobject_cast<QLabel*>(watched) != nullptr;
    default:
        return QWidget::eventFilter(watched, event);
    }
}

// ---- stored set -------------------------------------------------------------------------------

void CurrencyCvtr::InitProperties() {
    localCode_.clear();
    localAmt_ = Money();
    conversionAmt_ = Money();
    rate_ = Money();
    applyFont(ambientFont());
    resizeTwips(6570, 345);
}

void CurrencyCvtr::ReadProperties(const PropertyBag& bag) {
    localAmt_ = Money::fromVariant(bag.ReadProperty(QStringLiteral("LocalCurrencyAmt"), 0.0));
    localCode_ = bag.ReadProperty(QStringLiteral("LocalCurrencyCode"), QString()).toString();
    // Entry 0 takes its saved values only when the list already holds it.
    const bool hasEntry0 = bcCurrency->ListCount() > 0;
    const QString itemText0 = bag.ReadProperty(QStringLiteral("ItemText0"), QString()).toString();
    const qint32 itemData0 = bag.ReadProperty(QStringLiteral("ItemData0"), 0).toInt();
    if (hasEntry0) {
        bcCurrency->setItemText(0, itemText0);
        bcCurrency->setItemData(0, itemData0);
    }
    conversionAmt_ = Money::fromVariant(bag.ReadProperty(QStringLiteral("ConversionAmt"), 0.0));
    backColor_ = bag.ReadProperty(QStringLiteral("BackColor"), OleColor::ButtonFace).toUInt();
    setTextColour(this, QPalette::Window, backColor_);
    QWidget::setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    applyForeColor(bag.ReadProperty(QStringLiteral("ForeColor"), OleColor::ButtonText).toUInt());
    applyFont(bag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    netAmtColor_ = bag.ReadProperty(QStringLiteral("NetAmtColor"), OleColor::ActiveTitleBar).toUInt();
    setTextColour(lblExNetAmt, QPalette::WindowText, netAmtColor_);
    const QString list0 = bag.ReadProperty(QStringLiteral("List0"), QString()).toString();
    if (hasEntry0) bcCurrency->setList(0, list0);
    const int listIndex = bag.ReadProperty(QStringLiteral("ListIndex"), -1).toInt();
    if (listIndex >= -1 && listIndex < bcCurrency->ListCount()) {
        fromCode_ = true;
        bcCurrency->setListIndex(listIndex);
        fromCode_ = false;
    }
    bcCurrency->setLocked(bag.ReadProperty(QStringLiteral("Locked"), false).toBool());
    rate_ = Money::fromVariant(bag.ReadProperty(QStringLiteral("ConvertionRate"), 0.0));
    lblExRate->setText(rate_.toString());
}

void CurrencyCvtr::WriteProperties(PropertyBag& bag) const {
    const bool hasEntry0 = bcCurrency->ListCount() > 0;
    bag.WriteProperty(QStringLiteral("LocalCurrencyAmt"), localAmt_.toDouble(), 0.0);
    bag.WriteProperty(QStringLiteral("LocalCurrencyCode"), localCode_, QString());
    bag.WriteProperty(QStringLiteral("ItemText0"), hasEntry0 ? bcCurrency->ItemText(0) : QString(), QString());
    bag.WriteProperty(QStringLiteral("ItemData0"), hasEntry0 ? bcCurrency->ItemData(0) : 0, 0);
    bag.WriteProperty(QStringLiteral("ConversionAmt"), conversionAmt_.toDouble(), 0.0);
    bag.WriteProperty(QStringLiteral("BackColor"), backColor_, OleColor::ButtonFace);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("ForeColor"), foreColor_, OleColor::ButtonText);
    bag.WriteProperty(QStringLiteral("Font"), font_, ambientFont());
    bag.WriteProperty(QStringLiteral("NetAmtColor"), netAmtColor_, OleColor::ActiveTitleBar);
    bag.WriteProperty(QStringLiteral("List0"), hasEntry0 ? bcCurrency->List(0) : QString(), QString());
    bag.WriteProperty(QStringLiteral("ListIndex"), bcCurrency->ListIndex(), -1);
    bag.WriteProperty(QStringLiteral("Locked"), bcCurrency->Locked(), false);
    bag.WriteProperty(QStringLiteral("ConvertionRate"), rate_.toDouble(), 0.0);
}
