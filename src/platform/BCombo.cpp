#include "platform/BCombo.h"

#include "platform/EnabledInStep.h"
#include "platform/ControlError.h"
#include "platform/ControlEvents.h"
#include "platform/FlexGrid.h"
#include "platform/SelStart.h"

#include <QAbstractItemView>
#include <QAbstractListModel>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCompleter>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

class BCombo::Model : public QAbstractListModel {
public:
    explicit Model(BCombo* owner) : QAbstractListModel(owner), owner_(owner) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : int(owner_->items_.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= owner_->items_.size()) return {};
        // The tool tip shows an entry whole, however narrow the list.
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole)
            return owner_->items_.at(index.row()).text;
        return {};
    }
    void beginReset() { beginResetModel(); }
    void endReset() { endResetModel(); }
    void beginInsert(int row) { beginInsertRows(QModelIndex(), row, row); }
    void endInsert() { endInsertRows(); }
    void beginRemove(int row) { beginRemoveRows(QModelIndex(), row, row); }
    void endRemove() { endRemoveRows(); }
    void changed(int row) { emit dataChanged(index(row), index(row)); }

private:
    BCombo* owner_;
};

BCombo::BCombo(QWidget* parent)
    : QWidget(parent), model_(new Model(this)), edit_(new QLineEdit(this)), button_(new QToolButton(this)),
      completer_(new QCompleter(this)) {
    keepEnabledInStep();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(edit_);
    layout->addWidget(button_);
    edit_->setObjectName(QStringLiteral("qt_bcombo_edit"));
    edit_->setFocusProxy(this);
    edit_->installEventFilter(this);
    button_->setArrowType(Qt::DownArrow);
    button_->setFocusPolicy(Qt::NoFocus);
    button_->setAutoRaise(false);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    completer_->setModel(model_);
    completer_->setWidget(this);
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    completer_->setFilterMode(Qt::MatchStartsWith);
    completer_->setMaxVisibleItems(12);
    // The list hands the focus on to the control only while it is shown (see
    // eventFilter); closed, it has no focus proxy.
    completer_->popup()->installEventFilter(this);
    completer_->popup()->setFocusProxy(nullptr);
    // A click picks an entry and closes the list: the second click of a double
    // click must not then act on whatever lay under the list.
    completer_->popup()->viewport()->installEventFilter(this);
    connect(completer_->popup(), &QAbstractItemView::clicked, this, [this] { dropSecondClick(); });

    connect(edit_, &QLineEdit::textEdited, this, &BCombo::onTextEdited);
    connect(edit_, &QLineEdit::textChanged, this, [this] {
        if (!quietText_) emit Change();
    });
    connect(completer_, QOverload<const QModelIndex&>::of(&QCompleter::activated), this, &BCombo::onActivated);
    connect(button_, &QToolButton::clicked, this, [this] {
        if (isListShown()) {
            hideList();
        } else if (ControlEvents::takeFocus(this, Qt::MouseFocusReason)) {
            showList();
        }
    });
}

BCombo::~BCombo() = default;

QSize BCombo::sizeHint() const {
    const QSize e = edit_->sizeHint();
    return {e.width() + button_->sizeHint().width(), e.height()};
}

void BCombo::checkIndex(int index) const {
    if (index < 0 || index >= items_.size()) throw ControlError(381, QStringLiteral("Invalid property array index"));
}

// ---- entries ------------------------------------------------------------------------

void BCombo::Clear() {
    hideList();
    model_->beginReset();
    items_.clear();
    keys_.reset();
    pickedFor_.reset();
    model_->endReset();
    listIndex_ = -1;
    newIndex_ = -1;
    quietText_ = true;
    setEditText(QString());
    quietText_ = false;
}

void BCombo::AddItem(const QString& text, int index) {
    if (index < -1 || index > items_.size()) throw ControlError(5, QStringLiteral("Invalid procedure call or argument"));
    const int at = index < 0 ? int(items_.size()) : index;
    model_->beginInsert(at);
    items_.insert(at, Item{text, QString(), 0});
    keys_.reset();
    pickedFor_.reset();
    model_->endInsert();
    if (listIndex_ >= at) ++listIndex_;
    newIndex_ = at;
}

void BCombo::RemoveItem(int index) {
    checkIndex(index);
    model_->beginRemove(index);
    items_.removeAt(index);
    keys_.reset();
    pickedFor_.reset();
    model_->endRemove();
    if (listIndex_ == index) listIndex_ = -1;
    else if (listIndex_ > index) --listIndex_;
    if (newIndex_ == index) newIndex_ = -1;
    else if (newIndex_ > index) --newIndex_;
}

QString BCombo::List(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index).text : QString();
}

void BCombo::setList(int index, const QString& text) {
    checkIndex(index);
    items_[index].text = text;
    keys_.reset();
    pickedFor_.reset();
    model_->changed(index);
    if (index == listIndex_) setEditText(text);
}

QString BCombo::ItemText(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index).code : QString();
}

void BCombo::setItemText(int index, const QString& code) {
    checkIndex(index);
    items_[index].code = code;
    keys_.reset();
}

qint32 BCombo::ItemData(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index).data : 0;
}

void BCombo::setItemData(int index, qint32 value) {
    checkIndex(index);
    items_[index].data = value;
}

namespace {

// Whether an entry reads as the text in any letter case. Texts of other
// lengths never do (letter case aside, each character stands for one), so a
// long list is passed over by its lengths and only entries of the same
// length are compared.
bool sameText(const QString& entry, const QString& text) {
    return entry.size() == text.size() && entry.compare(text, Qt::CaseInsensitive) == 0;
}

// The text as a comparison ignoring letter case sees it: each character (a
// pair of surrogates as the one character it makes) case folded. Two texts
// that compare equal so have the same key.
QString foldedKey(const QString& text) {
    QString key;
    key.reserve(text.size());
    char16_t last = 0;
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        char32_t c = unit;
        if (QChar::isLowSurrogate(unit) && QChar::isHighSurrogate(last)) c = QChar::surrogateToUcs4(last, unit);
        last = unit;
        const char32_t folded = QChar::toCaseFolded(c);
        if (QChar::requiresSurrogates(folded)) {
            key += QChar(QChar::highSurrogate(folded));
            key += QChar(QChar::lowSurrogate(folded));
        } else {
            key += QChar(char16_t(folded));
        }
    }
    return key;
}

// Lists up to this long are scanned; a longer one is looked up by its keys.
constexpr int kScannedEntries = 64;

}  // namespace

const BCombo::Keys* BCombo::keys() const {
    if (items_.size() <= kScannedEntries) return nullptr;
    if (!keys_) {
        Keys k;
        k.byText.reserve(items_.size());
        k.byCode.reserve(items_.size());
        for (int i = 0; i < items_.size(); ++i) {
            k.byText[foldedKey(items_.at(i).text)].append(i);
            if (!k.byCode.contains(items_.at(i).code)) k.byCode.insert(items_.at(i).code, i);
        }
        keys_ = std::move(k);
    }
    return &*keys_;
}

QList<int> BCombo::entriesNamed(const QString& text, int most) const {
    QList<int> found;
    const auto take = [&](int i) {
        if (!sameText(items_.at(i).text, text)) return true;
        found << i;
        return found.size() < most;
    };
    if (const Keys* k = keys()) {
        const auto it = k->byText.constFind(foldedKey(text));
        if (it != k->byText.constEnd())
            for (const int i : *it)
                if (!take(i)) break;
        return found;
    }
    for (int i = 0; i < items_.size(); ++i)
        if (!take(i)) break;
    return found;
}

int BCombo::ItemTextIndex(const QString& code) const {
    if (const Keys* k = keys()) return k->byCode.value(code, -1);
    for (int i = 0; i < items_.size(); ++i)
        if (items_.at(i).code == code) return i;
    return -1;
}

int BCombo::ListTextIndex(const QString& text) const {
    const QList<int> found = entriesNamed(text, 1);
    return found.isEmpty() ? -1 : found.first();
}

int BCombo::PickedIndex() const {
    if (listIndex_ >= 0) return listIndex_;
    const QString text = edit_->text();
    if (text.isEmpty()) return -1;
    if (pickedFor_ && pickedFor_->first == text) return pickedFor_->second;
    const QList<int> found = entriesNamed(text, 2);
    pickedFor_ = std::pair{text, found.size() == 1 ? found.first() : -1};
    return pickedFor_->second;
}

bool BCombo::NamesSeveral() const {
    if (listIndex_ >= 0) return false;
    const QString text = edit_->text();
    if (text.isEmpty()) return false;
    return entriesNamed(text, 2).size() > 1;
}

// ---- choice and text ------------------------------------------------------------------

void BCombo::setListIndex(int index) {
    if (index < -1 || index >= items_.size()) throw ControlError(380, QStringLiteral("Invalid property value"));
    listIndex_ = index;
    quietText_ = true;
    setEditText(index >= 0 ? items_.at(index).text : QString());
    quietText_ = false;
    emit Click();
}

QString BCombo::Text() const { return edit_->text(); }

void BCombo::setText(const QString& text) {
    if (listIndex_ >= 0 && items_.at(listIndex_).text != text) listIndex_ = -1;
    setEditText(text);
}

void BCombo::setEditText(const QString& text) {
    if (edit_->text() != text) edit_->setText(text);
    edit_->setCursorPosition(int(text.size()));
    fitText();
}

bool BCombo::floatsOverGrid() const {
    const QWidget* holder = parentWidget();
    if (!holder || !isVisible()) return false;
    if (holder->layout() && holder->layout()->indexOf(const_cast<BCombo*>(this)) >= 0) return false;
    const QPoint corner = mapToGlobal(QPoint(0, 0));
    for (const FlexGrid* g : holder->findChildren<FlexGrid*>())
        if (g->isVisible() && QRect(g->mapToGlobal(QPoint(0, 0)), g->size()).contains(corner)) return true;
    for (const QWidget* w = holder; w; w = w->parentWidget())
        if (qobject_cast<const FlexGrid*>(w)) return true;
    return false;
}

void BCombo::fitText() {
    if (!floatsOverGrid()) return;
    // The text, the box's frame and margins, the caret, and the button beside it.
    const int frame = edit_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edit_);
    const QMargins m = edit_->textMargins() + edit_->contentsMargins();
    const int need = edit_->fontMetrics().horizontalAdvance(edit_->text()) + 2 * frame + m.left() + m.right() + 2 * 2 + 2 +
                     button_->sizeHint().width();
    if (width() < need) resize(need, height());
}

void BCombo::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    fitText();
}

void BCombo::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    fitText();
}

int BCombo::SelStart() const {
    return ::SelStart(*edit_);
}

void BCombo::setSelStart(int pos) { edit_->setCursorPosition(pos); }

int BCombo::SelLength() const { return int(edit_->selectedText().size()); }

void BCombo::setSelLength(int length) { edit_->setSelection(edit_->cursorPosition(), length); }

void BCombo::setLocked(bool locked) {
    locked_ = locked;
    edit_->setReadOnly(locked);
    button_->setEnabled(!locked);
    if (locked) hideList();
}

void BCombo::SetFont(const QString& name, double size, bool bold) {
    QFont f = font();
    if (!name.isEmpty()) f.setFamily(name);
    if (size > 0) f.setPointSizeF(size);
    f.setBold(bold);
    setFont(f);
    completer_->popup()->setFont(f);
}

// ---- the list ---------------------------------------------------------------------------

void BCombo::showList(int orElse) {
    if (locked_ || items_.isEmpty()) return;
    completer_->setCompletionPrefix(QString());
    completer_->complete(listRect());
    const int highlighted = listIndex_ >= 0 ? listIndex_ : orElse;
    if (highlighted >= 0 && highlighted < items_.size())
        completer_->popup()->setCurrentIndex(completer_->completionModel()->index(highlighted, 0));
}

QRect BCombo::listRect() const {
    // As wide as the control, or as its longest entry with the list's frame and scroll bar.
    QAbstractItemView* popup = completer_->popup();
    const QFontMetrics fm(popup->font());
    int widest = 0;
    for (const Item& i : items_)
        widest = std::max(widest, fm.horizontalAdvance(i.text));
    const int room = 2 * popup->frameWidth() + popup->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                     4 * fm.averageCharWidth();
    QRect r = rect();
    r.setWidth(std::max(r.width(), widest + room));
    return r;
}

void BCombo::hideList() {
    if (completer_->popup()->isVisible()) completer_->popup()->hide();
}

bool BCombo::isListShown() const { return completer_->popup()->isVisible(); }

void BCombo::onTextEdited(const QString& text) {
    if (listIndex_ >= 0 && items_.at(listIndex_).text != text) listIndex_ = -1;
    if (text.isEmpty() || locked_) {
        hideList();
        return;
    }
    completer_->setCompletionPrefix(text);
    if (completer_->completionCount() > 0) {
        completer_->complete(listRect());
    } else {
        hideList();
    }
}

int BCombo::typedEntry(bool orFirstBeginning) const {
    const QString text = edit_->text();
    if (text.isEmpty()) return -1;
    const int whole = ListTextIndex(text);
    if (whole >= 0 || !orFirstBeginning) return whole;
    for (int i = 0; i < items_.size(); ++i)
        if (items_.at(i).text.startsWith(text, Qt::CaseInsensitive)) return i;
    return -1;
}

void BCombo::pickTypedEntry() {
    if (locked_ || listIndex_ >= 0 || NamesSeveral()) return;
    if (const int i = typedEntry(false); i >= 0) setListIndex(i);
}

void BCombo::highlightSoleEntry() {
    QAbstractItemView* popup = completer_->popup();
    if (popup->isVisible() && !popup->currentIndex().isValid() && completer_->completionModel()->rowCount() == 1)
        popup->setCurrentIndex(completer_->completionModel()->index(0, 0));
}

void BCombo::onActivated(const QModelIndex& index) {
    if (suppressActivation_) return;
    auto* proxy = qobject_cast<QAbstractProxyModel*>(completer_->completionModel());
    const QModelIndex source = proxy ? proxy->mapToSource(index) : index;
    if (!source.isValid()) return;
    hideList();
    setListIndex(source.row());
}

// ---- events -------------------------------------------------------------------------------

bool BCombo::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int key = ke->key();
        if (isListShown()) {
            // Enter and Tab take the highlighted entry before the window sees the key;
            // Esc only closes the list.
            if (key == Qt::Key_Escape) {
                hideList();
                e->accept();
                return true;
            }
            if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab) {
                if (key == Qt::Key_Return || key == Qt::Key_Enter) highlightSoleEntry();
                const QModelIndex current = completer_->popup()->currentIndex();
                hideList();
                if (current.isValid()) {
                    onActivated(current);
                    // The completer hands on the same key and entry once the
                    // window has seen the key: that second pick is the same one.
                    suppressActivation_ = true;
                    QTimer::singleShot(0, this, [this] { suppressActivation_ = false; });
                }
            }
        }
        // Text typed that is an entry's whole text picks that entry before the window sees the key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab)
            pickTypedEntry();
        if (ControlEvents::keyPressed(this, ke, [this](QKeyEvent* changed) { keyPressEvent(changed); })) return true;
    }
    return QWidget::event(e);
}

void BCombo::keyPressEvent(QKeyEvent* e) {
    const bool alt = e->modifiers() & Qt::AltModifier;
    switch (e->key()) {
    case Qt::Key_F4:
        if (!alt) {
            isListShown() ? hideList() : showList();
            e->accept();
            return;
        }
        break;
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (alt) {
            isListShown() ? hideList() : showList();
            e->accept();
            return;
        }
        if (!locked_ && !items_.isEmpty()) {
            // From typed text the first step lands on the entry it names (or the first beginning with it).
            const int typed = listIndex_ < 0 ? typedEntry(true) : -1;
            const int next = typed >= 0                     ? typed
                             : e->key() == Qt::Key_Down ? std::min(int(items_.size()) - 1, listIndex_ + 1)
                                                        : std::max(0, listIndex_ - 1);
            if (next != listIndex_) setListIndex(next);
        }
        e->accept();
        return;
    default: break;
    }
    e->setAccepted(false);
    static_cast<QObject*>(edit_)->event(e);
}

void BCombo::keyReleaseEvent(QKeyEvent* e) {
    ControlEvents::keyReleased(this, e);
    e->setAccepted(false);
    static_cast<QObject*>(edit_)->event(e);
}

void BCombo::focusInEvent(QFocusEvent* e) {
    static_cast<QObject*>(edit_)->event(e);
    QWidget::focusInEvent(e);
    ControlEvents::focusIn(this, e);
}

void BCombo::focusOutEvent(QFocusEvent* e) {
    static_cast<QObject*>(edit_)->event(e);
    QWidget::focusOutEvent(e);
    ControlEvents::focusOut(this, this, e, [this] {
        hideList();
        pickTypedEntry();
    });
}

void BCombo::inputMethodEvent(QInputMethodEvent* e) { static_cast<QObject*>(edit_)->event(e); }

QVariant BCombo::inputMethodQuery(Qt::InputMethodQuery q) const { return edit_->inputMethodQuery(q); }

void BCombo::mouseDoubleClickEvent(QMouseEvent* e) {
    QWidget::mouseDoubleClickEvent(e);
    emit DblClick();
}

void BCombo::dropSecondClick() {
    dropUntil_ = QDeadlineTimer(QApplication::doubleClickInterval());
    if (!droppingSecondClick_) qApp->installEventFilter(this);
    droppingSecondClick_ = true;
}

bool BCombo::dropsSecondClick(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return false;
    if (!qobject_cast<QWidget*>(watched) || dropUntil_.hasExpired()) {
        if (dropUntil_.hasExpired()) {
            qApp->removeEventFilter(this);
            droppingSecondClick_ = false;
        }
        return false;
    }
    const auto* m = static_cast<QMouseEvent*>(e);
    if ((m->globalPosition().toPoint() - pickedAt_).manhattanLength() > QApplication::startDragDistance())
        return false;
    if (type == QEvent::MouseButtonRelease) {
        // The rest of the second click goes with it; then nothing more is dropped.
        qApp->removeEventFilter(this);
        droppingSecondClick_ = false;
    }
    e->accept();
    return true;
}

bool BCombo::eventFilter(QObject* watched, QEvent* e) {
    if (droppingSecondClick_ && watched != completer_->popup()->viewport() && dropsSecondClick(watched, e))
        return true;
    if (watched == completer_->popup()->viewport()) {
        if (e->type() == QEvent::MouseButtonRelease)
            pickedAt_ = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
        return QWidget::eventFilter(watched, e);
    }
    if (watched == completer_->popup()) {
        // Shown, the list passes the focus on to the control, as the completer
        // wants. The window system may answer the list's showing with an
        // activation that arrives only after keys typed ahead closed the list
        // again; the closed list then neither pulls the focus back into the
        // control (it has no focus proxy any more) nor keeps the activation
        // from the window.
        QWidget* popup = completer_->popup();
        if (e->type() == QEvent::Show) {
            popup->setFocusProxy(this);
        } else if (e->type() == QEvent::Hide) {
            popup->setFocusProxy(nullptr);
        } else if (e->type() == QEvent::WindowActivate && !popup->isVisible()) {
            QTimer::singleShot(0, this, [this] {
                if (QApplication::activeWindow() == completer_->popup() && !isListShown()) window()->activateWindow();
            });
        }
        return QWidget::eventFilter(watched, e);
    }
    if (watched == edit_ && e->type() == QEvent::MouseButtonDblClick) emit DblClick();
    // A key sent straight to the edit box goes through the control as one sent
    // to the control does: its key events, the list keys and, for Tab, the
    // focus leaving through Validate. (The control hands keys to the box by
    // calling its event() directly, which passes no filter.)
    if (watched == edit_ && (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease)) {
        // Handed on from the control as a key of its own would be; accepted
        // here so that it is not handed up a second time.
        QCoreApplication::sendEvent(this, e);
        e->accept();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}
