#pragma once

#include <QFont>
#include <QVariant>
#include <QWidget>

class PropertyBag;
class QLineEdit;

// The common body of the program's text-box controls (NumericText,
// SuperTextbox): one inner box `Text1` that fills the control, appearance and
// selection properties that pass straight through to it, a few stored values
// of the control's own, and the inner box's events raised again to the host with
// their arguments by reference (a value the host's handler changes is what the
// box goes on with).
//
// Colours are stored as 0x00BBGGRR or 0x800000NN (system colour NN).
// Mouse positions are in twips from the inner box's top left corner.
// Besides the inner box's events the control raises GotFocus, Validate and
// LostFocus as its window sees them: Validate(Cancel) first when the focus
// leaves (Cancel keeps the focus in the box and skips the rest), then the
// control's own focus-out step, then LostFocus.
class TextBoxControl : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText)
    Q_PROPERTY(bool Locked READ Locked WRITE setLocked)
    Q_PROPERTY(int SelStart READ SelStart WRITE setSelStart)
    Q_PROPERTY(int SelLength READ SelLength WRITE setSelLength)
    Q_PROPERTY(QString SelText READ SelText WRITE setSelText)
    Q_PROPERTY(int MaxLength READ MaxLength WRITE setMaxLength)
    Q_PROPERTY(quint32 backColor READ backColor WRITE setBackColor)
    Q_PROPERTY(quint32 foreColor READ foreColor WRITE setForeColor)
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
public:
    explicit TextBoxControl(QWidget* parent = nullptr);

    QLineEdit* const Text1;

    quint32 backColor() const { return backColor_; }
    void setBackColor(quint32 color);
    quint32 foreColor() const { return foreColor_; }
    void setForeColor(quint32 color);
    bool Enabled() const;
    // Hides QWidget::setEnabled: NumericText enables the control and the box,
    // SuperTextbox the box only.
    void setEnabled(bool enabled);
    QFont Font() const;
    void setFont(const QFont& font);
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void Refresh();
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    int Appearance() const { return appearance_; }
    void setAppearance(int appearance);
    QString DataMember() const { return dataMember_; }
    void setDataMember(const QString& member);
    QVariant DataFormat() const { return dataFormat_; }
    void setDataFormat(const QVariant& format);
    QVariant DataSource() const { return dataSource_; }
    void setDataSource(const QVariant& source);
    QVariant MouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QVariant& icon);
    int OLEDragMode() const { return oleDragMode_; }
    void setOLEDragMode(int mode);
    int OLEDropMode() const { return oleDropMode_; }
    void setOLEDropMode(int mode);
    QString PasswordChar() const { return passwordChar_; }
    void setPasswordChar(const QString& c);
    int ScrollBars() const { return 0; }
    int MaxLength() const;
    void setMaxLength(int length);
    QString Text() const;
    void setText(const QString& text);
    QString ToolTipText() const;
    void setToolTipText(const QString& text);
    bool SelectOnFocus() const { return selectOnFocus_; }
    void setSelectOnFocus(bool on);
    bool EnterKeyTabs() const { return enterKeyTabs_; }
    void setEnterKeyTabs(bool on);
    QString DataField() const { return dataField_; }
    void setDataField(const QString& field);
    // The data field the inner box is bound to (given on loading).
    QString innerDataField() const { return innerDataField_; }
    double RangeFrom() const { return rangeFrom_; }
    void setRangeFrom(double v);
    double RangeTo() const { return rangeTo_; }
    void setRangeTo(double v);
    QString RangeErrMessage() const { return rangeErrMessage_; }
    void setRangeErrMessage(const QString& message);
    bool Locked() const;
    void setLocked(bool locked);
    bool FocusedEntry() const { return focusedEntry_; }
    void setFocusedEntry(bool on);
    bool ArrowkeyTabs() const { return arrowkeyTabs_; }
    void setArrowkeyTabs(bool on);
    QString SelText() const;
    void setSelText(const QString& text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    // True while the control rewrites its own text as the focus leaves it (the
    // number boxes put it in their format): the same value, not a new one.
    bool formattingOnLeave() const { return formattingOnLeave_; }

    // Design settings: a new instance takes its starting values; a placed one
    // loads its stored set; saving writes the set in the same order.
    virtual void InitProperties() = 0;
    virtual void ReadProperties(const PropertyBag& bag) = 0;
    virtual void WriteProperties(PropertyBag& bag) = 0;

signals:
    void Validate(bool& Cancel);
    void Click();
    void DblClick();
    void KeyDown(int& KeyCode, int& Shift);
    void KeyPress(int& KeyAscii);
    // A typed character that the control's own filter dropped (before KeyPress,
    // which then receives 0); a character the host drops in KeyPress is not one,
    // nor one the filter placed in the text itself.
    void KeyRefused(int typed);
    void KeyUp(int& KeyCode, int& Shift);
    void MouseDown(int& Button, int& Shift, float& X, float& Y);
    void MouseMove(int& Button, int& Shift, float& X, float& Y);
    void MouseUp(int& Button, int& Shift, float& X, float& Y);
    void Change();
    void GotFocus();
    void LostFocus();
    // The host's notice that a stored property changed, under its stored name.
    void PropertyChanged(const QString& name);

public:
    // In a layout the control takes the room of its inner box, and grows as a line edit does.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    // Stages the subclasses fill in.
    virtual void keyGoingDown() {}
    virtual void mouseGoingDown() {}
    // The character filter; returns the code the host's KeyPress receives. A
    // filter that puts the character into the text itself (and so hands on 0)
    // sets characterPlaced_, so the character counts as taken, not refused.
    virtual int filterCharacter(int code) = 0;
    bool characterPlaced_ = false;
    virtual void focusEntered() {}
    virtual void focusLeaving() {}
    virtual bool enablesControlItself() const = 0;
    // A box of figures: entered by a click or a double click it selects its
    // whole text, as when entered by a key (FigureEntry).
    virtual bool selectsWholeOnClick() const { return false; }
    bool selectOnRelease_ = false;

    // The shared parts of the stored set, in their places in the order.
    void readHead(const PropertyBag& bag);     // "BackColor" … "MaxLength"
    void readMiddle(const PropertyBag& bag, const QString& textDefault);  // "Text" … "ArrowkeyTabs"
    void readTail(const PropertyBag& bag);     // "SelText" … "SelLength"
    void writeHead(PropertyBag& bag);
    void writeMiddle(PropertyBag& bag, const QString& textDefault) const;
    void writeTail(PropertyBag& bag) const;
    // What a new instance starts with besides its own settings (both controls
    // share it): the shared own values, no text, 300 twips high.
    void initCommon();

    // Applies a colour and look to the inner box without touching the stored values' notices.
    void applyBackColor(quint32 color);
    void applyLook(int appearance, int borderStyle);

    QFont ambientFont() const;

private:
    bool handleKeyPress(class QKeyEvent* e);

    bool formattingOnLeave_ = false;

    quint32 backColor_;
    quint32 foreColor_;
    int borderStyle_ = 1;
    int alignment_ = 0;
    int appearance_ = 1;
    QString dataMember_;
    QVariant dataFormat_;
    QVariant dataSource_;
    QVariant mouseIcon_;
    int oleDragMode_ = 0;
    int oleDropMode_ = 0;
    QString passwordChar_;
    bool selectOnFocus_ = true;
    bool enterKeyTabs_ = true;
    QString dataField_;
    QString innerDataField_;
    double rangeFrom_ = 0;
    double rangeTo_ = 0;
    QString rangeErrMessage_;
    bool focusedEntry_ = false;
    bool arrowkeyTabs_ = true;
    bool afterDoubleClick_ = false;
};
