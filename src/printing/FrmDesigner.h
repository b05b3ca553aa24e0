#pragma once

#include "printing/DesignerBands.h"
#include "printing/FieldCatalogue.h"
#include "printing/LayoutFile.h"

#include <QWidget>

#include <array>

#include <functional>
#include <memory>

class QBoxLayout;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QPagedPaintDevice;
class QLabel;
class QListWidget;
class QPushButton;
class QScrollBar;
class QToolBar;
class QToolButton;
class QAction;
class QComboBox;
class QFrame;
class QMenu;
class SuperLine;

// The layout designer (Tools > "Invoice Designer"). The start panel FrStart
// picks the voucher type, its format (Set Format), the page and the print
// mode, and makes a new layout (Create New) or opens one. The layout being
// designed is a layout::Layout that the window edits in place: the page panel
// fraPage stacks the six band frames with their band buttons, and the labels,
// lines and logo on the frames are views of the layout, redrawn from it. The
// floating panel FraLayout changes the page set-up. Where items land, how the
// bands stack and what the buttons say are plain functions (DesignerEdit,
// DesignerBands); the file format and the slots live in LayoutFile and
// LayoutSlots. Every change marks the layout changed (blnDirty), and closing
// asks before it is lost.
//
// The designer (`FrmDesigner`, with its surface in `FrmDesignerSurface.cpp`) edits its `layout::Layout` in
// place: Create New makes one from the start panel's choices (or an open reads one), and the page panel
// `fraPage` with its band frames, band buttons, labels (`HLabel1` ...), lines (`HLine1` ..., `SuperLine`),
// logo (`picLogo`) and the preview `FrPreview` are views of it, redrawn from it; every edit sets
// `blnDirty`, and closing, New and Open ask before dropping it. A new layout's line limits are
// `kNewLineLimits`: the detail band without a limit (0, which the refresh keeps for every kind), so an
// ordinary voucher's lines share its page.
class FrmDesigner : public QWidget {
    Q_OBJECT
public:
    explicit FrmDesigner(QWidget* parent = nullptr);

    // The file dialogs: title, start folder, filter in the "Text|pattern|…" form
    // and whether the Save form is shown. Returns the chosen path, empty when
    // cancelled. Tests install their own.
    using FileChooser = std::function<QString(QWidget*, const QString& filter, const QString& folder, bool saveForm)>;
    static FileChooser setFileChooser(FileChooser chooser);

    // Prints the current voucher of a window through its slot's layout, on the
    // printer set, or in a print preview when none is set. Every failure is
    // shown here, titled with the designer's caption (a box titles an
    // "Untitled" designer with the program's name). A print leaves the layout
    // being designed, its slot and its field lists as they were.
    Q_INVOKABLE void PrintOut(QWidget* ThisForm, QWidget* ThisForm2, const QString& TransType);
    // Whether the last PrintOut composed its voucher and sent it to the printer
    // (or, with no printer set, to its print preview).
    bool printSent() const { return printSent_; }
    // Where graphics prints go (the printer; tests give a PDF writer).
    using GraphicsDevice = std::function<std::unique_ptr<QPagedPaintDevice>()>;
    static GraphicsDevice setGraphicsDevice(GraphicsDevice device);
    // The slot the last print used.
    int intVoucherSlot = 0;
    // The fields labels of the designed slot can be bound to.
    FieldCatalogue catalogue;
    // The captions of the extra product fields (at most four).
    QStringList productFieldLabels;

    Q_INVOKABLE void LstItems_Click();
    Q_INVOKABLE void LstItems_DblClick();
    Q_INVOKABLE void CmdSetFormat_Click();
    Q_INVOKABLE void CmdOpen_Click();
    // "&Create New": checks the page size and opens band editing for the type chosen.
    Q_INVOKABLE void cmdOk_Click();
    // Toolbar Open and Save (and Save As, which always asks for the name).
    void toolbarOpen();
    void toolbarSave(bool saveAs = false);
    // Toolbar New: a fresh designer (after the question about unsaved changes).
    void toolbarNew();
    // Toolbar "Remove lastly created field" and "Delete Selected Item", on the
    // current band intBand.
    void toolbarRemoveLastLabel();
    void toolbarDeleteSelected();
    // Hides a label of the band intBand (1 to its count); left out of the next save.
    void sbHideLabel(int index);
    // Selects a label of a band (band 1 Header ... 6 Payments, label from 1), as a press on it does.
    void selectLabel(int band, int index);
    // The band buttons' captions, the line-count boxes, the page panel's size
    // and the scroll ranges, after a change of the bands or the page set-up.
    void sbRefreshBands();
    // The settings boxes (print mode, paper, scroll, section limits, end skip)
    // show the layout's header values; what is typed or chosen in them goes
    // straight into the layout.
    void sbShowSettings();
    // Every close: asks about unsaved changes (Yes saves, Cancel keeps the window).
    // True when the window may go.
    bool sbAskSaveChanges(bool* proceed = nullptr);
    // The window that toolbar New opened last (tests look at it).
    static FrmDesigner* lastFresh();

    int intSlot = 1;                       // the voucher type of the layout designed
    int intBand = 1;                       // the current band: 1 Header ... 6 Payments
    std::array<int, layout::kBandCount> intLabel{};  // the selected label of each band (0: none)
    QWidget* selectedItem = nullptr;       // the item the arrow keys move
    bool blnPayBand = true;                // the type chosen on the start panel has a payments band
    bool blnDirty = false;
    bool blnSaved = false;
    bool blnOpened = false;
    bool blnBandDrag = false;
    // Editing on the bands (band 1 Header ... 6 Payments; points in twips on the band's frame).
    // A label made at the press point, selected; false when the band is full.
    bool createLabel(int band, QPoint press);
    // A line placed by the armed line tool at the press point.
    void placeLine(int band, QPoint press);
    // The item commands on the selected label of the current band (F2 to F8 run them).
    void sbEditCaption();
    void sbFontCondensed();
    void sbFontNormal();
    void sbFontEnlarged();
    void sbToggleBold();
    void sbAlignRight();
    void sbAlignLeft();
    void sbRemoveBind();
    void sbDeleteSelected();
    // Binds the selected label of the current band to entry k (from 0) of its
    // band's field list, while the Bind Field menu shows that band's fields.
    void bindSelected(int entry);
    // The "Bind Field" menu: the fields of the band for the voucher type designed.
    void sbFillBindMenu(int band);
    QMenu* bindMenu() const { return bindMenu_; }
    // Re-places every label in text mode (after a change to MS-DOS print mode).
    void sbSnapAllLabels();
    // Every label white, the highlighted one yellow; bound labels in red.
    void sbSetBGColor();
    // The preview of the layout at a zoom divisor (4, 2, 1.333, 1), and its closing.
    void sbShowPreview(double d);
    void closePreview();
    // "Insert Logo": a picture for the header band.
    void cmdPic_Click();
    bool blnLabelTool = false;
    bool blnLineTool = false;
    bool blnLineHorizontal = true;
    bool blnBandPressed = false;
    int intLastLabel = 0;
    int intLastLabelBand = 0;
    int intBindBand = 0;
    const layout::Layout& currentLayout() const { return layout_; }
    // Puts a layout on the surface as an edit does.
    void setLayout(const layout::Layout& l);
    QString filePath() const { return path_; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // The details window a print of a sales, purchase or point-of-sale voucher
    // reads its lines' details from: one of its own, loaded from the voucher
    // window (null where the slot reads none, a stand-in was handed over, or
    // no details window is part of the program).
    static std::unique_ptr<QWidget> detailsOf(QWidget* form, QWidget* given, int slot, const QString& transType);
    int selectedSlot() const;
    // Marks the layout changed: every edit does.
    void markChanged() { blnDirty = true; }
    // Band editing after Create New or an open from the start panel.
    void startEditing();
    bool closeWindow();
    void escapePressed();
    // The selected label of the current band (null when none).
    layout::Label* selectedModelLabel();
    // The surface drawn again from the layout: frames, labels, lines, logo.
    void sbShowLayout();
    QWidget* makeLabelWidget(int b, int i);
    SuperLine* makeLineWidget(int b, int i);
    // Shows label i of band b (0-based) as the layout holds it.
    void showLabel(int b, int i);
    void showLine(int b, int i);
    // The lines of a layout just opened, settled as a released line settles:
    // inside their band and on the grid.
    void settleOpenedLines();
    void showLogo();
    // The bands stacked on the page panel at the layout's heights.
    void stackBands();
    void applyPageWidth();
    void updateScrollBars();
    designer::Strip strip() const;
    designer::BandSet bandSet() const { return designer::BandSet::of(layout_); }
    // The lowest bottom of the band's visible labels in its frame (-1: none).
    double lowestLabelBottom(int b) const;
    // The band's frame size in twips.
    double frameWidth() const;
    double frameHeight(int b) const;
    void setBandHeight(int b, double twips);
    // A band button: moved, released, clicked.
    bool bandButtonEvent(int button, QEvent* e);
    void bandButtonUp(int button);
    // Places the selected label of band b (0-based): text mode snaps to lines.
    void placeSelected(int b, double x, double y);
    bool labelEvent(int b, int i, QEvent* e);
    bool bandFrameEvent(int b, QEvent* e);
    bool logoEvent(QEvent* e);
    bool previewEvent(QEvent* e);
    bool settingsPanelEvent(QEvent* e);
    void lineMouse(int b, SuperLine* w, int what, int button, float x, float y);
    void lineKey(int b, SuperLine* w, int key, int shift);
    void labelKey(int key);
    void functionKey(int key);
    // The window's own keys, seen before the control that has the focus.
    bool keyPreview(QObject* watched, QEvent* e);
    // The size box changed (left: it was left, or Enter pressed in it).
    void fontSizeTyped(bool left);
    void fontChosen();
    void captionTyped(int b);
    void showFontTools(bool shown);
    bool allowed(QChar letter);
    void message(const QString& text, int icon = 64);
    bool readFile(const QString& path);
    void sbShowFormat();
    void buildToolbar();
    void buildSettings(QBoxLayout* start);
    void buildSurface(QBoxLayout* outer);
    // The handling of a choice in the settings (or its twin on the start panel).
    void chooseTextMode(bool dos);
    void choosePaper(bool a4);
    void condenseClicked(bool whole);
    void boxEdited(QLineEdit* box);
    // Leaving the page set-up boxes: false when the value is refused (the box keeps the focus).
    bool boxLeft(QLineEdit* box);
    void refuseBox(QLineEdit* box, const QString& text);
    // Shows the settings panel FraLayout (placed beside the page when it was hidden).
    void showSettingsPanel();
    // After a refused save: the box of the band check's message gets the focus.
    void focusLimitBox(const QString& message);
    void setFormatFor(int slot);

    QWidget* FrStart;
    QListWidget* LstItems;
    QLabel* lblBar;
    QLabel* lblFormat;
    QCheckBox* ChkAdjust;
    QPushButton* CmdOK;
    QPushButton* CmdSetFormat;
    QPushButton* CmdOpen;
    QPushButton* CmdCancel;
    QToolBar* Toolbar;
    QMenu* bindMenu_;
    QWidget* FrTopBar;
    QPushButton* cmdPic;
    QPushButton* CmdLayout;
    QPushButton* cmdExit;
    QComboBox* bcfont;
    QLineEdit* txtfontsize;
    QWidget* ud;
    QLineEdit* txtlabelKeyPress;
    // The page set-up.
    QGroupBox* FraLayout;
    QRadioButton* OptWindows;
    QRadioButton* OptMsDos;
    QRadioButton* OptA4;
    QRadioButton* OptCustom;
    QLineEdit* txtWidth;
    QLineEdit* txtHeight;
    QRadioButton* Option1;  // A4
    QRadioButton* Option2;  // Custom
    QRadioButton* Option3;  // MS DOS
    QRadioButton* Option4;  // WINDOWS
    QCheckBox* chkPrintMode;
    QCheckBox* chkPrintModedtl;
    QLineEdit* Text1;  // page width, cm
    QLineEdit* Text2;  // page height, cm
    QLineEdit* Text3;  // end skip lines
    QLineEdit* txtFScroll;
    QLineEdit* txtBScroll;
    std::array<QLineEdit*, layout::kBandCount> limitBoxes_{};  // txtHead ... txtPay
    QList<QLineEdit*> digitBoxes_;
    bool showingSettings_ = false;
    bool checkingBox_ = false;
    QPoint grab_;  // where the settings panel was pressed
    // The work area: the page panel and its scroll bars.
    QWidget* FraEdit;
    QWidget* FraWork;
    QWidget* fraPage;
    QScrollBar* HScroll1;
    QScrollBar* inVScroll;
    QPushButton* Command1;
    std::array<QFrame*, layout::kBandCount> bandFrames_{};
    std::array<QPushButton*, layout::kBandCount> bandBars_{};
    std::array<QList<QWidget*>, layout::kBandCount> labelWidgets_;
    std::array<QList<SuperLine*>, layout::kBandCount> lineWidgets_;
    std::array<QFrame*, layout::kBandCount> outlines_{};        // ShpLabel: the drag outline
    std::array<QLineEdit*, layout::kBandCount> captionEditors_{};  // txtSetCaption
    QFrame* ShpDrag = nullptr;  // the header band's rubber band
    bool blnHeadRubberBand = false;
    QLabel* picLogo = nullptr;
    QPoint logoDrag_;
    struct Drag {
        bool on = false;
        QPoint start;      // press point inside the item
        QPointF startPos;  // the label's place at the press
        QPoint last;       // last pointer point of the drag; (0, 0) none
    };
    std::array<Drag, layout::kBandCount> drag_;
    std::array<QPoint, layout::kBandCount> press_;
    // The label shown highlighted (band from 0, label from 0; band -1: none).
    QPoint highlight_{-1, -1};
    // The preview panel.
    QGroupBox* FrPreview;
    QFrame* shpPaper;
    QPushButton* cmdclose;
    QList<QLabel*> previewLabels_;
    bool previewPressed_ = false;
    QPoint previewPress_, previewLast_;
    bool settingFontSize_ = false;
    layout::Layout layout_;
    QString path_;
    bool activated_ = false;
    bool printSent_ = false;
};
