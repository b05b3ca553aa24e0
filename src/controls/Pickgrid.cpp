#include "controls/Pickgrid.h"

#include "core/controls/OleColor.h"
#include "core/controls/PropertyBag.h"
#include "core/controls/PropertyChange.h"
#include "platform/ControlError.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QStyledItemDelegate>
#include <QToolButton>


namespace {

constexpr double kTextHeight = 315;
constexpr double kButtonWidth = 240;
constexpr double kButtonHeight = 285;
constexpr double kListHeight = 1860;

// A click anywhere on an item ticks or unticks it, not only on its check box.
class TickOnClickDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* me = static_cast<QMouseEvent*>(event);
            if (me->button() != Qt::LeftButton || !option.rect.contains(me->position().toPoint())) return false;
            if (!(index.flags() & Qt::ItemIsUserCheckable) || !(index.flags() & Qt::ItemIsEnabled)) return false;
            const bool ticked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            return model->setData(index, ticked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        return QStyledItemDelegate::editorEvent(event, model, option, index);
    }
};

}  // namespace

Pickgrid::Pickgrid(QWidget* parent)
    : TwipsControl(parent), Text1(new QLineEdit(this)), Command1(new QToolButton(this)), List1(new QListWidget(this)),
      text1Box_(Text1), command1Box_(Command1), list1Box_(List1), backColor_(OleColor::ButtonFace) {
    setObjectName(QStringLiteral("Pickgrid"));
    Text1->setObjectName(QStringLiteral("Text1"));
    // The box takes typing; what is typed there is never read as a choice.
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setArrowType(Qt::DownArrow);
    List1->setObjectName(QStringLiteral("List1"));
    List1->setItemDelegate(new TickOnClickDelegate(List1));
    List1->setSortingEnabled(false);
    List1->hide();
    Text1->installEventFilter(this);
    List1->installEventFilter(this);
    setAutoFillBackground(true);
    font_ = ambientFont();

    for (const TwipsBox* part : {&text1Box_, &command1Box_, &list1Box_}) addPart(*part);
    text1Box_.setGeometry(0, 0, 1800, kTextHeight);
    command1Box_.setGeometry(0, 0, kButtonWidth, kButtonHeight);
    list1Box_.setGeometry(0, kTextHeight, 1800, kListHeight);
    setHeight(kTextHeight);

    connect(Command1, &QToolButton::clicked, this, &Pickgrid::arrowClicked);
    connect(List1, &QListWidget::itemChanged, this, [this] {
        if (!fromCode_) emit Click();
        updateChoiceText();
    });
    // A mouse click reports itself once, through the tick it makes; the current
    // item moving under the mouse or on taking the focus is no click of its own.
    // The arrow keys moving the current item are.
    connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (fromCode_) return;
        if (keyDown_) emit Click();
        updateChoiceText();
    });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { emit DblClick(); });
}

QFont Pickgrid::ambientFont() const { return parentWidget() ? parentWidget()->font() : QApplication::font(); }

void Pickgrid::layoutParts() {
    // Open, the control keeps the list's height whatever sizes it from outside
    // (its window's layout running again): only the arrow, Collapse and a focus
    // leaving the control close it.
    if (expanded_ && box_.height() != text1Box_.height() + list1Box_.height())
        box_.setHeight(text1Box_.height() + list1Box_.height());
    const double w = box_.width();
    text1Box_.setGeometry(0, 0, w, text1Box_.height());
    list1Box_.setGeometry(0, text1Box_.height(), text1Box_.width(), list1Box_.height());
    command1Box_.setGeometry(text1Box_.width() - command1Box_.width(), 0, command1Box_.width(), command1Box_.height());
}

void Pickgrid::arrowClicked() {
    expanded_ = !listShown_;
    if (!listShown_)
        box_.setHeight(text1Box_.height() + list1Box_.height());
    else
        box_.setHeight(text1Box_.height());
    listShown_ = !listShown_;
    List1->setVisible(listShown_);
    if (listShown_) {
        raise();
        List1->setFocus(Qt::OtherFocusReason);
    }
}

QVariant Pickgrid::Collapse() {
    expanded_ = false;
    box_.setHeight(text1Box_.height());
    return QVariant();
}

QVariant Pickgrid::Expand() {
    expanded_ = true;
    box_.setHeight(text1Box_.height() + list1Box_.height());
    raise();
    return QVariant();
}

bool Pickgrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == List1 && event->type() == QEvent::KeyPress) keyDown_ = true;
    if (watched == List1 && (event->type() == QEvent::KeyRelease || event->type() == QEvent::FocusOut)) keyDown_ = false;
    // Focus going from the box to the list stays inside the control.
    if ((watched == Text1 || watched == List1) && event->type() == QEvent::FocusOut &&
        !isAncestorOf(QApplication::focusWidget())) {
        expanded_ = false;
        box_.setHeight(text1Box_.height());
    }
    return QWidget::eventFilter(watched, event);
}

void Pickgrid::updateChoiceText() {
    int ticked = 0;
    QString last;
    for (int i = 0; i < List1->count(); ++i) {
        if (List1->item(i)->checkState() == Qt::Checked) {
            ++ticked;
            last = List1->item(i)->text();
        }
    }
    Text1->setText(ticked == 0 ? QString() : ticked == 1 ? last : QStringLiteral("(...)"));
}

// ---- properties ----------------------------------------------------------------

void Pickgrid::setForeColor(quint32 color) {
    changeProperty(this, foreColor_, color, "ForeColor");
}

void Pickgrid::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    Text1->setEnabled(enabled);
    Command1->setEnabled(enabled);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void Pickgrid::setFont(const QFont& font) {
    changeProperty(this, font_, font, "Font");
}

void Pickgrid::setBackStyle(int style) {
    changeProperty(this, backStyle_, style, "BackStyle");
}

void Pickgrid::setBorderStyle(int style) {
    changeProperty(this, borderStyle_, style, "BorderStyle");
}

void Pickgrid::setBackColor(quint32 color) {
    backColor_ = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, OleColor::toColor(color));
    setPalette(p);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

void Pickgrid::AddItem(const QString& Item, const QVariant& Index) {
    auto* item = new QListWidgetItem(Item);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
    fromCode_ = true;
    if (Index.isValid()) {
        const int at = Index.toInt();
        if (at < 0 || at > List1->count()) {
            fromCode_ = false;
            delete item;
            throw ControlError(5, QStringLiteral("Invalid procedure call or argument"));
        }
        List1->insertItem(at, item);
    } else {
        List1->addItem(item);
    }
    fromCode_ = false;
}

void Pickgrid::Clear() {
    fromCode_ = true;
    List1->clear();
    fromCode_ = false;
    updateChoiceText();
}

int Pickgrid::ListCount() const { return List1->count(); }

void Pickgrid::checkIndex(int index) const {
    if (index < 0 || index >= List1->count()) throw ControlError(381, QStringLiteral("Invalid property array index"));
}

QString Pickgrid::List(int Index) const {
    checkIndex(Index);
    return List1->item(Index)->text();
}

void Pickgrid::setList(int Index, const QString& text) {
    checkIndex(Index);
    fromCode_ = true;
    List1->item(Index)->setText(text);
    fromCode_ = false;
    updateChoiceText();
    emit PropertyChanged(QStringLiteral("List"));
}

int Pickgrid::ListIndex() const { return List1->currentRow(); }

void Pickgrid::setListIndex(int index) {
    if (index != -1) checkIndex(index);
    fromCode_ = true;
    List1->setCurrentRow(index);
    fromCode_ = false;
    emit PropertyChanged(QStringLiteral("ListIndex"));
}

bool Pickgrid::Selected(int Index) const {
    checkIndex(Index);
    return List1->item(Index)->checkState() == Qt::Checked;
}

void Pickgrid::setSelected(int Index, bool ticked) {
    checkIndex(Index);
    fromCode_ = true;
    List1->item(Index)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    fromCode_ = false;
    updateChoiceText();
    emit PropertyChanged(QStringLiteral("Selected"));
}

int Pickgrid::SelCount() const {
    int n = 0;
    for (int i = 0; i < List1->count(); ++i)
        if (List1->item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

// ---- stored set --------------------------------------------------------------------

void Pickgrid::InitProperties() {
    foreColor_ = 0;
    font_ = ambientFont();
    backStyle_ = 0;
    borderStyle_ = 0;
}

void Pickgrid::ReadProperties(const PropertyBag& bag) {
    foreColor_ = bag.ReadProperty(QStringLiteral("ForeColor"), 0u).toUInt();
    font_ = bag.ReadProperty(QStringLiteral("Font"), ambientFont()).value<QFont>();
    backStyle_ = bag.ReadProperty(QStringLiteral("BackStyle"), 0).toInt();
    borderStyle_ = bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt();
    backColor_ = bag.ReadProperty(QStringLiteral("BackColor"), OleColor::WindowBackground).toUInt();
    QPalette p = palette();
    p.setColor(QPalette::Window, OleColor::toColor(backColor_));
    setPalette(p);
    // Item 0 and the current item only apply when the list already holds them.
    const QString list0 = bag.ReadProperty(QStringLiteral("List0"), QString()).toString();
    const int listIndex = bag.ReadProperty(QStringLiteral("ListIndex"), 0).toInt();
    const bool selected0 = bag.ReadProperty(QStringLiteral("Selected0"), false).toBool();
    fromCode_ = true;
    if (List1->count() > 0) {
        List1->item(0)->setText(list0);
        List1->item(0)->setCheckState(selected0 ? Qt::Checked : Qt::Unchecked);
    }
    if (listIndex >= -1 && listIndex < List1->count()) List1->setCurrentRow(listIndex);
    fromCode_ = false;
    updateChoiceText();
    QWidget::setEnabled(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
}

void Pickgrid::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("ForeColor"), foreColor_, 0u);
    bag.WriteProperty(QStringLiteral("Font"), font_, ambientFont());
    bag.WriteProperty(QStringLiteral("BackStyle"), backStyle_, 0);
    bag.WriteProperty(QStringLiteral("BorderStyle"), borderStyle_, 0);
    bag.WriteProperty(QStringLiteral("BackColor"), backColor_, OleColor::WindowBackground);
    bag.WriteProperty(QStringLiteral("List0"), List1->count() > 0 ? List1->item(0)->text() : QString(), QString());
    bag.WriteProperty(QStringLiteral("ListIndex"), List1->currentRow(), 0);
    bag.WriteProperty(QStringLiteral("Selected0"), List1->count() > 0 && List1->item(0)->checkState() == Qt::Checked,
                      false);
    bag.WriteProperty(QStringLiteral("Enabled"), Enabled(), true);
    bag.WriteProperty(QStringLiteral("Sorted"), false, true);
}
