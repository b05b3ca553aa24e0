#pragma once

#include "printing/FrmDesigner.h"
#include "printing/LabelFormat.h"

#include <QLabel>
#include <QPointF>
#include <QWidget>

class QComboBox;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QListWidget;
class QMenu;
class QMouseEvent;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolBar;
class QToolButton;

// One item on the label canvas: a text ("0"), a data field or the bar code
// ("_#"); positions in twips on the label.
class LabelFieldView : public QLabel {
    Q_OBJECT
public:
    explicit LabelFieldView(QWidget* parent) : QLabel(parent) {}
    bool isField() const { return property("Tag").toString() == LabelFormat::kFieldPrefix; }
    bool isBarcode() const { return property("barcode").toBool(); }
    int fontSize = 10;
    // The item's place on the label in twips, kept exactly (the screen shows it
    // to the nearest pixel).
    QPointF at;
    void place(const QPointF& twips);
    // Sets the font size and sizes the item to its caption (the bar code to
    // its symbol).
    void setSize(int points);

protected:
    void paintEvent(QPaintEvent* e) override;
};

// The bar-code label designer (Tools > "Barcode Designer"): the start panel
// fraDialog (voucher types with their label formats, New, Open, Set Format,
// Exit), the design panel fraMain (printer, bar-code kind, sheet geometry,
// the label canvas picArea with its items) and the label print PrintOut,
// which the material receipt, opening stock, purchase invoice and point of
// sale windows call by name. Sizes and positions are in twips.
class frmBarcodeDesigner : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMenuId = 176;
    explicit frmBarcodeDesigner(QWidget* parent = nullptr);

    Q_INVOKABLE void Form_Load();
    // Prints labels for the goods of a calling window (its item grid).
    Q_INVOKABLE void PrintOut(QWidget* form);

    Q_INVOKABLE void CmdOK_Click();
    Q_INVOKABLE void CmdOpen_Click();
    Q_INVOKABLE void CmdSetFormat_Click();
    Q_INVOKABLE void LstItems_Click();
    void sbSaveLabelFormat();
    void sbOpenLabelFormat();
    void sbShowSheet();
    void sbDeleteField();
    // Places a new item (the Bind Field menu's tool 1..12) at a point of the label.
    void placeItem(int tool, const QPointF& twips);
    void selectField(int index);
    // Save As: asks for a new file.
    void saveAs();

    // The file dialog (filter, start folder, save form); tests install their own.
    static FrmDesigner::FileChooser setFileChooser(FrmDesigner::FileChooser chooser);

    // The design as it stands on the design panel.
    LabelFormat::Format design() const;
    QList<LabelFieldView*> fields() const { return lblField; }

    int intCurField = 0;
    int intTool = 0;
    bool blnChanged = false;
    bool blnSaved = false;
    bool blnOpened = false;
    int intDecimals = 2;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct SheetBoxes {
        QLineEdit *txtAcross, *txtDown, *maskWidth, *maskHeight;
        QRadioButton *OptInches, *OptCentimeter;
        QLabel *lblWidth, *lblHeight;
    };
    SheetBoxes buildSheet(QWidget* panel, int index);
    QWidget* buildUpDown(QWidget* panel, const char* name, QLineEdit* box, int max);
    void startAfresh();
    void unitSwitch(int index, bool centimetres);
    void writeLength(QLineEdit* box, double value, bool size);
    // A length box left: clamped to its bounds and formatted.
    void leaveLength(QLineEdit* box);
    bool lengthKey(QLineEdit* box, int key);
    bool countKey(QLineEdit* box, QKeyEvent* key);
    void loadDesign(const LabelFormat::Format& f);
    void setDesignEnabled(bool on);
    bool askSaveChanges();
    int selectedSlot() const;
    void refreshFormats();
    void moveField(int index, const QPointF& by);
    void armTool(int tool);
    void removeLast();
    void newDesign();
    void startEdit(int index);
    void commitEdit();
    void exitDesigner();
    bool canvasMouse(QObject* watched, QMouseEvent* mouse);
    void resizeMouse(QMouseEvent* mouse);
    // The bar code's handle: follows the selected bar code; its drag sizes it.
    void placeBarcodeHandle();
    void barcodeResizeMouse(QMouseEvent* mouse);
    // The page's edges, the gap lines and the sheet's outline on the preview area.
    void paintSheet();
    // The toolbar's Open: asks about unsaved changes first.
    void toolbarOpen();
    void markChanged() { blnChanged = true; }

    bool loaded_ = false;
    bool converting_ = false;
    bool designing_ = false;
    QString filePath_;  // the design's file; empty while untitled
    QStringList strLayoutFiles;

    QFrame* fraDialog = nullptr;
    QFrame* fraMain = nullptr;
    QListWidget* LstItems = nullptr;
    QLabel* lblPath = nullptr;
    QLabel* lblBar = nullptr;
    QToolButton* cmdCloseFrame = nullptr;
    QLabel* lblItem = nullptr;
    QPushButton *CmdOK = nullptr, *CmdCancel = nullptr, *CmdOpen = nullptr, *CmdSetFormat = nullptr;
    SheetBoxes sheet_[2];
    QComboBox* bcPrinter = nullptr;
    QRadioButton *OptProdWise = nullptr, *OptInternal = nullptr;
    QLineEdit *maskTop = nullptr, *maskLeft = nullptr, *maskRight = nullptr, *maskBottom = nullptr;
    QWidget* fraArea = nullptr;
    QWidget* picArea = nullptr;
    QWidget* picResize = nullptr;
    // The selected bar code's own resize handle (its bottom right corner).
    QWidget* picBarResize = nullptr;
    bool barResizing_ = false;
    // The captions of the margin and gap boxes: Top, Left, Right, Bottom.
    QLabel* marginCaptions_[4] = {};
    // What the design panel says when the sheet does not fit an A4 page.
    QLabel* lblFit = nullptr;
    QLineEdit* txtField = nullptr;
    QFrame* outline_ = nullptr;
    LabelFieldView* ghost_ = nullptr;
    QToolBar* Toolbar = nullptr;
    QSpinBox* txtFontSize = nullptr;
    QList<LabelFieldView*> lblField;

    // An item being dragged: its index, the grab point inside it and the
    // place it started from (twips).
    int dragField_ = 0;
    QPointF grab_, dragStart_;
    // The resize handle's press point, in pixels of the handle.
    QPoint resizeFrom_;
    bool resizing_ = false;
};
