#pragma once

#include "platform/TabStopAndTag.h"

#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

#include <optional>
#include <utility>

class QCompleter;
class QModelIndex;
class QToolButton;

// The pick list: an edit box with a drop-down list of entries. Each entry has a
// shown text, a code text (`ItemText`, a master row's key) and a whole number
// (`ItemData`). Entries count from 0; -1 stands for no entry.
//
// - `ListIndex` is the chosen entry. Setting it (also to -1, also to the value it
//   has) shows that entry's text and raises Click (not Change) before it
//   returns. The user raises Click too by picking an entry from the list or with
//   Up and Down.
// - Typing, or setting `Text`, changes the text and raises Change; text that is
//   no longer the chosen entry's text leaves no entry chosen (ListIndex -1).
//   While typing, the list drops down with the entries that begin with the
//   typed text (any letter case).
// - Text typed that is an entry's whole text (any letter case) picks that
//   entry, raising Click, on Enter or Tab (before the window sees the key) and
//   as the focus leaves (before Validate). Enter on the drop-down list takes
//   its highlighted entry or, when it shows one entry only, that one. Up or
//   Down from typed text lands on that entry, or on the first that begins
//   with the text, before moving on.
//
// - `ListTextIndex` finds an entry by its whole shown text, ignoring letter case;
//   `ItemTextIndex` by its code, exactly. Both give -1 when none matches.
// - A list may hold a name twice (two areas "North"): the entry picked is the
//   one chosen, never the first of that name (`PickedIndex`). Typed text that
//   is the whole text of several entries picks none of them on Enter, Tab or
//   leaving (`NamesSeveral`); the window refuses it or asks which.
// - `ItemText` and `ItemData` of -1 (or any index outside the list) read as empty
//   text and 0.
// - `Clear` removes the entries, the choice and the text (raising neither
//   Click nor Change).
//
// Keys, focus and validation are raised as KeyDown/KeyPress/KeyUp, GotFocus,
// Validate and LostFocus, as ControlEvents describes.
//
// Its drop-down list passes the focus on to the control only while shown, so the
// window system's late activation of a list that keys typed ahead already closed neither pulls the focus
// back into the pick list nor keeps the window from being active. Its drop-down list is as wide as its
// longest entry and each entry's tool tip is its text, so every entry reads whole; a window may open it
// with an entry highlighted for Enter (`showList(orElse)`). Windows hide a cell editor by disabling,
// hiding and enabling it, often again from the editor's own lost-focus step while the first disabling is
// handing the focus on; Qt then disables the inner parts of a control that ends up enabled (a pick list's
// box and button greyed, taking no typing).
//
// A pick list a window floats over a grid's cell as the cell's editor (no layout places it) shows its whole
// text: narrower than its text and button need, it grows to the right over the next cells, from the width
// the window gave it, as its text is set and as it is placed or shown; one a layout places keeps the
// layout's width.
class BCombo : public QWidget, public TabStopAndTag<BCombo> {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text WRITE setText)
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    explicit BCombo(QWidget* parent = nullptr);
    ~BCombo() override;

    void Clear();
    // Adds an entry with the shown text, at `index` or after the last one (-1).
    void AddItem(const QString& text, int index = -1);
    void RemoveItem(int index);
    // The index of the entry added last (-1 when none since the last Clear).
    int NewIndex() const { return newIndex_; }
    int ListCount() const { return int(items_.size()); }

    // The shown text of an entry.
    QString List(int index) const;
    void setList(int index, const QString& text);
    QString ItemText(int index) const;
    void setItemText(int index, const QString& code);
    qint32 ItemData(int index) const;
    void setItemData(int index, qint32 value);

    int ItemTextIndex(const QString& code) const;
    int ListTextIndex(const QString& text) const;
    // The entry the box stands for, by which a window reads the key of what was
    // picked: the chosen entry while the text is its text; with none chosen, the
    // one entry whose whole text is the text (any letter case). -1 for none, and
    // for a text that is the whole text of several entries (`NamesSeveral`).
    int PickedIndex() const;
    // No entry chosen and the text, typed, is the whole text of two or more
    // entries (a name the list holds twice): it stands for none of them.
    bool NamesSeveral() const;

    int ListIndex() const { return listIndex_; }
    void setListIndex(int index);

    QString Text() const;
    // Sets the edit text; the choice stays only while the text is the chosen entry's.
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int pos);
    int SelLength() const;
    void setSelLength(int length);

    bool Locked() const { return locked_; }
    void setLocked(bool locked);
    void SetFont(const QString& name, double size, bool bold = false);

    // The drop-down list, the chosen entry highlighted or, when none is chosen,
    // the entry `orElse` (-1: none); Enter takes the highlighted entry.
    void showList(int orElse = -1);
    void hideList();
    bool isListShown() const;

    QLineEdit* lineEdit() const { return edit_; }
    QSize sizeHint() const override;

signals:
    void Click();
    void DblClick();
    void Change();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    void KeyUp(int& KeyCode, int& Shift);
    void GotFocus();
    void LostFocus();
    void Validate(bool& Cancel);

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery q) const override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Item {
        QString text;
        QString code;
        qint32 data = 0;
    };
    class Model;

    void checkIndex(int index) const;
    void setEditText(const QString& text);
    void onTextEdited(const QString& text);
    void onActivated(const QModelIndex& index);
    // The entry whose whole text is the typed text (or, with orFirstBeginning,
    // else the first that begins with it); -1 for none.
    int typedEntry(bool orFirstBeginning) const;
    // Where the drop-down list opens: under the control, wide enough for every entry.
    QRect listRect() const;
    // After an entry picked by a click, the next click there within the double
    // click time (the second of a double click) is dropped.
    void dropSecondClick();
    bool dropsSecondClick(QObject* watched, QEvent* e);
    void pickTypedEntry();
    // Enter on the open list with nothing highlighted: the one entry it shows, when it shows one, is highlighted.
    void highlightSoleEntry();
    // Floated over a grid's cell: grows to show its whole text beside its button.
    void fitText();
    bool floatsOverGrid() const;

    // The entries by their text and by their code, for a long list: built when
    // first asked, dropped as the entries change. `ListTextIndex`,
    // `ItemTextIndex`, `PickedIndex` and `NamesSeveral` give the answers a
    // scan of every entry gives, a long list (a company's parties) unscanned.
    struct Keys {
        QHash<QString, QList<int>> byText;  // every entry of each text, as letter case aside compares it
        QHash<QString, int> byCode;         // the first entry of each code
    };
    // The keys, or null for a list short enough to scan.
    const Keys* keys() const;
    // The entries whose whole text is `text` (any letter case), in their order, at most `most`.
    QList<int> entriesNamed(const QString& text, int most) const;

    QVector<Item> items_;
    mutable std::optional<Keys> keys_;
    // PickedIndex's answer for a text typed, kept until the entries change:
    // a long list is not scanned again for the same text.
    mutable std::optional<std::pair<QString, int>> pickedFor_;
    Model* model_;
    QLineEdit* edit_;
    QToolButton* button_;
    QCompleter* completer_;
    int listIndex_ = -1;
    int newIndex_ = -1;
    bool locked_ = false;
    bool suppressActivation_ = false;
    bool quietText_ = false;  // the text follows the choice: no Change
    QDeadlineTimer dropUntil_;
    QPoint pickedAt_;
    bool droppingSecondClick_ = false;
};
