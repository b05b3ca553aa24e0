#include "core/controls/TextBoxControl.h"

#include "core/controls/FigureEntry.h"

#include "core/controls/MouseArgs.h"
#include "core/controls/OleColor.h"
#include "core/controls/PropertyBag.h"
#include "core/controls/PropertyChange.h"
#include "platform/ControlEvents.h"
#include "platform/Twips.h"
#include "platform/SelStart.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScopedValueRollback>

namespace {

// QLineEdit's "no limit".
constexpr int kNoLimit = 32767;

}  // namespace

TextBoxControl::TextBoxControl(QWidget* parent)
    : QWidget(parent), Text1(new QLineEdit(this)), backColor_(OleColor::WindowBackground),
      foreColor_(OleColor::WindowText), rangeErrMessage_(QStringLiteral("Out of range")) {
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setMouseTracking(true);
    Text1->installEventFilter(this);
    setFocusProxy(Text1);
    setFocusPolicy(Qt::StrongFocus);
    connect(Text1, &QLineEdit::textChanged, this, [this] { emit Change(); });
    Text1->setGeometry(rect());
    Text1->clear();
    setSizePolicy(Text1->sizePolicy());
}

QSize TextBoxControl::sizeHint() const { return Text1->sizeHint(); }

QSize TextBoxControl::minimumSizeHint() const { return Text1->minimumSizeHint(); }

QFont TextBoxControl::ambientFont() const {
    return parentWidget() ? parentWidget()->font() : QApplication::font();
}

// ---- pass-through properties ----------------------------------------------------

void TextBoxControl::applyBackColor(quint32 color) {
    QPalette p = Text1->palette();
    p.setColor(QPalette::Base, OleColor::toColor(color));
    Text1->setPalette(p);
    backColor_ = color;
}

void TextBoxControl::applyLook(int appearance, int borderStyle) {
    appearance_ = appearance;
    borderStyle_ = borderStyle;
    Text1->setFrame(borderStyle != 0);
}

void TextBoxControl::setBackColor(quint32 color) {
    applyBackColor(color);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void TextBoxControl::setForeColor(quint32 color) {
    QPalette p = Text1->palette();
    p.setColor(QPalette::Text, OleColor::toColor(color));
    Text1->setPalette(p);
    foreColor_ = color;
    emit PropertyChanged(QStringLiteral("ForeColor"));
}

bool TextBoxControl::Enabled() const { return Text1->isEnabledTo(this); }

void TextBoxControl::setEnabled(bool enabled) {
    Text1->setEnabled(enabled);
    if (enablesControlItself()) QWidget::setEnabled(enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

QFont TextBoxControl::Font() const { return Text1->font(); }

void TextBoxControl::setFont(const QFont& font) {
    Text1->setFont(font);
    emit PropertyChanged(QStringLiteral("Font"));
}

void TextBoxControl::setBorderStyle(int style) {
    applyLook(appearance_, style);
    emit PropertyChanged(QStringLiteral("BorderStyle"));
}

void TextBoxControl::Refresh() { Text1->update(); }

void TextBoxControl::setAlignment(int alignment) {
    const Qt::Alignment h = alignment == 1 ? Qt::AlignRight : alignment == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
    Text1->setAlignment(h | Qt::AlignVCenter);
    alignment_ = alignment;
    emit PropertyChanged(QStringLiteral("Alignment"));
}

void TextBoxControl::setAppearance(int appearance) {
    applyLook(appearance, borderStyle_);
    emit PropertyChanged(QStringLiteral("Appearance"));
}

void TextBoxControl::setDataMember(const QString& member) {
    changeProperty(this, dataMember_, member, "DataMember");
}

void TextBoxControl::setDataFormat(const QVariant& format) {
    changeProperty(this, dataFormat_, format, "DataFormat");
}

void TextBoxControl::setDataSource(const QVariant& source) {
    changeProperty(this, dataSource_, source, "DataSource");
}

void TextBoxControl::setMouseIcon(const QVariant& icon) {
    changeProperty(this, mouseIcon_, icon, "MouseIcon");
}

void TextBoxControl::setOLEDragMode(int mode) {
    oleDragMode_ = mode;
    Text1->setDragEnabled(mode != 0);
    emit PropertyChanged(QStringLiteral("OLEDragMode"));
}

void TextBoxControl::setOLEDropMode(int mode) {
    oleDropMode_ = mode;
    Text1->setAcceptDrops(mode != 0);
    emit PropertyChanged(QStringLiteral("OLEDropMode"));
}

void TextBoxControl::setPasswordChar(const QString& c) {
    passwordChar_ = c.left(1);
    Text1->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    emit PropertyChanged(QStringLiteral("PasswordChar"));
}

int TextBoxControl::MaxLength() const { return Text1->maxLength() >= kNoLimit ? 0 : Text1->maxLength(); }

void TextBoxControl::setMaxLength(int length) {
    Text1->setMaxLength(length <= 0 ? kNoLimit : length);
    emit PropertyChanged(QStringLiteral("MaxLength"));
}

QString TextBoxControl::Text() const { return Text1->text(); }

void TextBoxControl::setText(const QString& text) {
    Text1->setText(text);
    emit PropertyChanged(QStringLiteral("Text"));
}

QString TextBoxControl::ToolTipText() const { return Text1->toolTip(); }

void TextBoxControl::setToolTipText(const QString& text) {
    Text1->setToolTip(text);
    emit PropertyChanged(QStringLiteral("ToolTipText"));
}

void TextBoxControl::setSelectOnFocus(bool on) {
    changeProperty(this, selectOnFocus_, on, "SelectOnFocus");
}

void TextBoxControl::setEnterKeyTabs(bool on) {
    changeProperty(this, enterKeyTabs_, on, "EnterKeyTabs");
}

void TextBoxControl::setDataField(const QString& field) {
    changeProperty(this, dataField_, field, "DataField");
}

void TextBoxControl::setRangeFrom(double v) {
    changeProperty(this, rangeFrom_, v, "RangeFrom");
}

void TextBoxControl::setRangeTo(double v) {
    changeProperty(this, rangeTo_, v, "RangeTo");
}

void TextBoxControl::setRangeErrMessage(const QString& message) {
    changeProperty(this, rangeErrMessage_, message, "RangeErrMessage");
}

bool TextBoxControl::Locked() const { return Text1->isReadOnly(); }

void TextBoxControl::setLocked(bool locked) {
    Text1->setReadOnly(locked);
    emit PropertyChanged(QStringLiteral("Locked"));
}

void TextBoxControl::setFocusedEntry(bool on) {
    changeProperty(this, focusedEntry_, on, "FocusedEntry");
}

void TextBoxControl::setArrowkeyTabs(bool on) {
    changeProperty(this, arrowkeyTabs_, on, "ArrowkeyTabs");
}

QString TextBoxControl::SelText() const { return Text1->selectedText(); }

void TextBoxControl::setSelText(const QString& text) {
    Text1->insert(text);
    emit PropertyChanged(QStringLiteral("SelText"));
}

int TextBoxControl::SelStart() const {
    return ::SelStart(*Text1);
}

void TextBoxControl::setSelStart(int start) {
    Text1->setCursorPosition(qBound(0, start, int(Text1->text().size())));
    emit PropertyChanged(QStringLiteral("SelStart"));
}

int TextBoxControl::SelLength() const { return Text1->hasSelectedText() ? Text1->selectionLength() : 0; }

void TextBoxControl::setSelLength(int length) {
    const int start = SelStart();
    const int len = qBound(0, length, int(Text1->text().size()) - start);
    if (len == 0)
        Text1->setCursorPosition(start);
    else
        Text1->setSelection(start, len);
    emit PropertyChanged(QStringLiteral("SelLength"));
}

// ---- events ------------------------------------------------------------------------

void TextBoxControl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Text1->setGeometry(0, 0, width(), height());
}

bool TextBoxControl::handleKeyPress(QKeyEvent* e) {
    keyGoingDown();
    return ControlEvents::keyPressed(
        e, [this](int& code, int& shift) { emit KeyDown(code, shift); },
        [this](int& ascii) {
            const int typed = ascii;
            characterPlaced_ = false;
            ascii = filterCharacter(ascii);
            if (typed >= 32 && ascii == 0 && !characterPlaced_) emit KeyRefused(typed);
            emit KeyPress(ascii);
        },
        [this](QKeyEvent* changed) { QCoreApplication::sendEvent(Text1, changed); });
}

bool TextBoxControl::eventFilter(QObject* watched, QEvent* event) {
    if (watched != Text1) return QWidget::eventFilter(watched, event);
    // A figure box entered by a click or a double click selects its whole text.
    if (selectsWholeOnClick()) FigureEntry::observe(Text1, event, selectOnRelease_);
    switch (event->type()) {
    case QEvent::KeyPress: return handleKeyPress(static_cast<QKeyEvent*>(event));
    case QEvent::KeyRelease: ControlEvents::keyReleased(this, static_cast<QKeyEvent*>(event)); return false;
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        afterDoubleClick_ = false;
        mouseGoingDown();
        MouseArgs::raise(this, &TextBoxControl::MouseDown, me);
        return false;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        MouseArgs::raise(this, &TextBoxControl::MouseMove, me);
        return false;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        MouseArgs::raise(this, &TextBoxControl::MouseUp, me);
        if (me->button() == Qt::LeftButton && !afterDoubleClick_ && Text1->rect().contains(me->position().toPoint()))
            emit Click();
        afterDoubleClick_ = false;
        return false;
    }
    case QEvent::MouseButtonDblClick:
        afterDoubleClick_ = true;
        emit DblClick();
        return false;
    case QEvent::FocusIn: {
        bool entered = false;
        ControlEvents::focusIn(this, static_cast<QFocusEvent*>(event), [&] {
            // The box takes the focus first (it selects its text on Tab), then the control's own step.
            static_cast<QObject*>(Text1)->event(event);
            focusEntered();
            entered = true;
        });
        return entered;
    }
    case QEvent::FocusOut:
        ControlEvents::focusOut(this, Text1, static_cast<QFocusEvent*>(event), {}, [this] {
            const QScopedValueRollback<bool> formatting(formattingOnLeave_, true);
            focusLeaving();
        });
        return false;
    default: return false;
    }
}

// ---- stored set --------------------------------------------------------------------------

void TextBoxControl::initCommon() {
    selectOnFocus_ = true;
    enterKeyTabs_ = true;
    dataField_.clear();
    rangeFrom_ = 0;
    rangeTo_ = 0;
    rangeErrMessage_ = QStringLiteral("Out of range");
    focusedEntry_ = false;
    arrowkeyTabs_ = true;
    Text1->clear();
    resize(width(), Twips::toPixels(300));
}

void TextBoxControl::readHead(const PropertyBag& bag) {
    applyBackColor(bag.ReadProperty(QStringLiteral("BackColor"), OleColor::WindowBackground).toUInt());
    {
        QPalette p = Text1->palette();
        foreColor_ = bag.ReadProperty(QStringLiteral("ForeColor"), OleColor::WindowText).toUInt();
        p.setColor(QPalette::Text, OleColor::toColor(foreColor_));
        Text1->setPalette(p);
    }
    Text1->setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
    Text1->setFont(bag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>());
    applyLook(appearance_, bag.ReadProperty(QStringLiteral("BorderStyle"), 1).toInt());
    {
        const int a = bag.ReadProperty(QStringLiteral("Alignment"), 0).toInt();
        const Qt::Alignment h = a == 1 ? Qt::AlignRight : a == 2 ? Qt::AlignHCenter : Qt::AlignLeft;
        Text1->setAlignment(h | Qt::AlignVCenter);
        alignment_ = a;
    }
    applyLook(bag.ReadProperty(QStringLiteral("Appearance"), 1).toInt(), borderStyle_);
    innerDataField_ = bag.ReadProperty(QStringLiteral("DataField"), QString()).toString();
    dataMember_ = bag.ReadProperty(QStringLiteral("DataMember"), QString()).toString();
    setDataFormat(bag.ReadProperty(QStringLiteral("DataFormat")));
    setDataSource(bag.ReadProperty(QStringLiteral("DataSource")));
    setMouseIcon(bag.ReadProperty(QStringLiteral("MouseIcon")));
    oleDragMode_ = bag.ReadProperty(QStringLiteral("OLEDragMode"), 0).toInt();
    Text1->setDragEnabled(oleDragMode_ != 0);
    oleDropMode_ = bag.ReadProperty(QStringLiteral("OLEDropMode"), 0).toInt();
    Text1->setAcceptDrops(oleDropMode_ != 0);
    passwordChar_ = bag.ReadProperty(QStringLiteral("PasswordChar"), QString()).toString().left(1);
    Text1->setEchoMode(passwordChar_.isEmpty() ? QLineEdit::Normal : QLineEdit::Password);
    const int maxLength = bag.ReadProperty(QStringLiteral("MaxLength"), 0).toInt();
    Text1->setMaxLength(maxLength <= 0 ? kNoLimit : maxLength);
}

void TextBoxControl::readMiddle(const PropertyBag& bag, const QString& textDefault) {
    Text1->setText(bag.ReadProperty(QStringLiteral("Text"), textDefault).toString());
    Text1->setToolTip(bag.ReadProperty(QStringLiteral("ToolTipText"), QString()).toString());
    selectOnFocus_ = bag.ReadProperty(QStringLiteral("SelectOnFocus"), true).toBool();
    enterKeyTabs_ = bag.ReadProperty(QStringLiteral("EnterKeyTabs"), true).toBool();
    dataField_ = bag.ReadProperty(QStringLiteral("DataField"), QString()).toString();
    rangeFrom_ = bag.ReadProperty(QStringLiteral("RangeFrom"), 0.0).toDouble();
    rangeTo_ = bag.ReadProperty(QStringLiteral("RangeTo"), 0.0).toDouble();
    rangeErrMessage_ = bag.ReadProperty(QStringLiteral("RangeErrMessage"), QStringLiteral("Out of range")).toString();
    Text1->setReadOnly(bag.ReadProperty(QStringLiteral("Locked"), false).toBool());
    focusedEntry_ = bag.ReadProperty(QStringLiteral("FocusedEntry"), false).toBool();
    arrowkeyTabs_ = bag.ReadProperty(QStringLiteral("ArrowkeyTabs"), true).toBool();
}

void TextBoxControl::readTail(const PropertyBag& bag) {
    const QString selText = bag.ReadProperty(QStringLiteral("SelText"), QString()).toString();
    if (!selText.isEmpty()) Text1->insert(selText);
    const int start = bag.ReadProperty(QStringLiteral("SelStart"), 0).toInt();
    Text1->setCursorPosition(qBound(0, start, int(Text1->text().size())));
    const int length = bag.ReadProperty(QStringLiteral("SelLength"), 0).toInt();
    if (length > 0) Text1->setSelection(SelStart(), qMin(length, int(Text1->text().size()) - SelStart()));
}

void TextBoxControl::writeHead(PropertyBag& bag) {
    bag.WriteProperty(QStringLiteral("BackColor"), backColor_, OleColor::WindowBackground);
    bag.WriteProperty(QStringLiteral("ForeColor"), foreColor_, OleColor::WindowText);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    // The control's own enabled state follows the inner box's as it is saved.
    if (enablesControlItself()) QWidget::setEnabled(Enabled());
    bag.WriteProperty(QStringLiteral("Font"), Text1->font(), ambientFont());
    bag.WriteProperty(QStringLiteral("BorderStyle"), borderStyle_, 1);
    bag.WriteProperty(QStringLiteral("Alignment"), alignment_, 0);
    bag.WriteProperty(QStringLiteral("Appearance"), appearance_, 1);
    bag.WriteProperty(QStringLiteral("DataMember"), dataMember_, QString());
    bag.WriteProperty(QStringLiteral("DataFormat"), dataFormat_);
    bag.WriteProperty(QStringLiteral("DataSource"), dataSource_);
    bag.WriteProperty(QStringLiteral("MouseIcon"), mouseIcon_);
    bag.WriteProperty(QStringLiteral("OLEDragMode"), oleDragMode_, 0);
    bag.WriteProperty(QStringLiteral("OLEDropMode"), oleDropMode_, 0);
    bag.WriteProperty(QStringLiteral("PasswordChar"), passwordChar_, QString());
    bag.WriteProperty(QStringLiteral("MaxLength"), MaxLength(), 0);
}

void TextBoxControl::writeMiddle(PropertyBag& bag, const QString& textDefault) const {
    bag.WriteProperty(QStringLiteral("Text"), Text1->text(), textDefault);
    bag.WriteProperty(QStringLiteral("ToolTipText"), Text1->toolTip(), QString());
    bag.WriteProperty(QStringLiteral("SelectOnFocus"), selectOnFocus_, true);
    bag.WriteProperty(QStringLiteral("EnterKeyTabs"), enterKeyTabs_, true);
    bag.WriteProperty(QStringLiteral("DataField"), dataField_, QString());
    bag.WriteProperty(QStringLiteral("RangeFrom"), rangeFrom_, 0.0);
    bag.WriteProperty(QStringLiteral("RangeTo"), rangeTo_, 0.0);
    bag.WriteProperty(QStringLiteral("RangeErrMessage"), rangeErrMessage_, QStringLiteral("Out of range"));
    bag.WriteProperty(QStringLiteral("Locked"), Text1->isReadOnly(), false);
    bag.WriteProperty(QStringLiteral("FocusedEntry"), focusedEntry_, false);
    bag.WriteProperty(QStringLiteral("ArrowkeyTabs"), arrowkeyTabs_, true);
}

void TextBoxControl::writeTail(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("SelText"), SelText(), QString());
    bag.WriteProperty(QStringLiteral("SelStart"), SelStart(), 0);
    bag.WriteProperty(QStringLiteral("SelLength"), SelLength(), 0);
}
