#pragma once

#include "core/controls/TwipsControl.h"

#include <QFont>
#include <QVariant>

class PropertyBag;
class QLineEdit;
class QListWidget;
class QToolButton;

// A drop-down list with a check box on every item, for choosing several items.
// Closed, it is a one-line text box with an arrow button at its right end; the
// box names the ticked item, or shows "(...)" when several are ticked. The arrow
// opens the list below the box. The host fills it with Clear and AddItem and
// reads the choice through ListCount and Selected; it hears through Click once
// for each mouse click on an item and for each key that ticks an item or moves
// the current item.
//
// Sizes are in twips. ForeColor, Font, BackStyle and BorderStyle are kept and
// stored only; they change nothing on screen. List, ListIndex and Selected with
// a position outside the list throw ControlError (381).
class Pickgrid : public TwipsControl {
    Q_OBJECT
    Q_PROPERTY(int ListIndex READ ListIndex WRITE setListIndex)
    Q_PROPERTY(int ListCount READ ListCount)
public:
    explicit Pickgrid(QWidget* parent = nullptr);

    QLineEdit* const Text1;
    QToolButton* const Command1;
    QListWidget* const List1;

    quint32 ForeColor() const { return foreColor_; }
    void setForeColor(quint32 color);
    bool Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }
    // Enables or disables the control, the box and the arrow button.
    void setEnabled(bool enabled);
    QFont Font() const { return font_; }
    void setFont(const QFont& font);
    int BackStyle() const { return backStyle_; }
    void setBackStyle(int style);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void Refresh() {}
    // Adds the item at `Index`, or at the end when Index is not given.
    void AddItem(const QString& Item, const QVariant& Index = QVariant());
    void Clear();
    quint32 BackColor() const { return backColor_; }
    void setBackColor(quint32 color);
    int ListCount() const;
    QString List(int Index) const;
    void setList(int Index, const QString& text);
    int ListIndex() const;
    void setListIndex(int index);
    bool Selected(int Index) const;
    void setSelected(int Index, bool ticked);
    int SelCount() const;
    // The control's height becomes that of the box; the list's shown state stays.
    QVariant Collapse();
    // The control's height becomes that of the box and the list; the shown state stays.
    QVariant Expand();
    bool Sorted() const { return false; }

    // Whether the list counts as shown (the arrow button flips it).
    bool listShown() const { return listShown_; }

    void InitProperties();
    void ReadProperties(const PropertyBag& bag);
    void WriteProperties(PropertyBag& bag) const;

signals:
    void Click();
    void DblClick();
    void PropertyChanged(const QString& name);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutParts() override;
    void arrowClicked();
    void updateChoiceText();
    void checkIndex(int index) const;
    QFont ambientFont() const;

    TwipsBox text1Box_;
    TwipsBox command1Box_;
    TwipsBox list1Box_;
    quint32 foreColor_ = 0;
    quint32 backColor_;
    QFont font_;
    int backStyle_ = 0;
    int borderStyle_ = 0;
    bool listShown_ = false;
    bool expanded_ = false;  // the control as high as the box and the list
    bool fromCode_ = false;
    bool keyDown_ = false;  // a key is down in the list
};
