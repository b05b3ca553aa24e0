#pragma once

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
class QToolBar;
class QAction;
class QComboBox;
class QFrame;
class QMenu;
class SuperLine;

// The layout designer (Tools > "Invoice Designer"): the start panel FrStart with
// the voucher-type list, each type's format, Set Format and Open, and the file
// commands of the toolbar. The layout being designed is a layout::Layout; the
// file format and the slots live in LayoutFile and LayoutSlots.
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
    // "Untitled" designer with the program's name).
    Q_INVOKABLE void PrintOut(QWidget* ThisForm, QWidget* ThisForm2, const QString& TransType);
    // Whether the last PrintOut composed its voucher and sent it to the printer
    // (or, with no printer set, to its print preview).
    bool printSent() const { return printSent_; }
    // Where graphics prints go (the printer; tests give a PDF writer).
    using GraphicsDevice = std::function<std::unique_ptr<QPagedPaintDevice>()>;
    static GraphicsDevice setGraphicsDevice(GraphicsDevice device);
    int intVoucherSlot = 0;
    // The fields labels can be bound to, for the slot printed or designed last.
    FieldCatalogue catalogue;
    // The captions of the extra product fields (at most four).
    QStringList productFieldLabels;

    Q_INVOKABLE void LstItems_Click();
    Q_INVOKABLE void LstItems_DblClick();
    Q_INVOKABLE void CmdSetFormat_Click();
    Q_INVOKABLE void CmdOpen_Click();
    // Toolbar Open and Save (and Save As, which always asks for the name).
    void toolbarOpen();
    void toolbarSave(bool saveAs = false);
    // Toolbar New: a fresh designer (after the question about unsaved changes).
    void toolbarNew();
    // Toolbar "Remove lastly created field" and "Delete Selected Item", on the
    // band intBand.
    void toolbarRemoveLastLabel();
    void toolbarDeleteSelected();
    // Hides a label of the band intBand (1 to its count); left out of the next save.
    void sbHideLabel(int index);
    // Selects a label of a band (band 1 Header ... 6 Payments, label from 1), as a click on it does.
    void selectLabel(int band, int index);
    // The bands of the layout on the design surface: frames, labels, lines, logo.
    void sbRefreshBands();
    // A nine-field header shown on the surface: no adjustments or grand footer
    // band unless its height says so.
    void sbApplyShortHeader();
    // The settings boxes (print mode, paper, scroll, section limits, end skip)
    // show the layout's header values; what is typed or chosen in them goes
    // straight into the layout.
    void sbShowSettings();
    // Every close: asks about unsaved changes (Yes saves, Cancel keeps the window).
    // True when the window may go.
    bool sbAskSaveChanges(bool* proceed = nullptr);
    // The window that toolbar New opened last (tests look at it).
    static FrmDesigner* lastFresh();

    int intSlot = 1;
    int intBand = 1;                      // 1 Header, 2 Detail, 3 Footer, 4 Adjustments, 5 Grand Footer, 6 Payments
    std::array<int, layout::kBandCount> intLabel{};  // the current label of each band (0: none)
    QWidget* selectedItem = nullptr;      // the item the arrow keys move
    bool blnPayBand = true;
    bool blnDirty = false;
    bool blnSaved = false;
    bool blnOpened = false;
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
    // Binds the selected label of the current band to a field of its band's list.
    void bindSelected(const QString& field);
    // The "Bind Field" menu: the fields of the band for the voucher type designed.
    void sbFillBindMenu(int band);
    QMenu* bindMenu() const { return bindMenu_; }
    // Re-places every label in text mode (after a change to MS-DOS print mode).
    void sbSnapAllLabels();
    // Every label white, the selected one yellow; bound labels in blue.
    void sbSetBGColor();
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
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    int selectedSlot() const;
    // Marks the layout changed: every edit does.
    void markChanged() { blnDirty = true; }
    // The selected label of the current band (null when none).
    layout::Label* selectedModelLabel();
    QWidget* makeLabelWidget(int b, int i);
    SuperLine* makeLineWidget(int b, int i);
    // Shows label i of band b (0-based) as the layout holds it.
    void showLabel(int b, int i);
    void showLine(int b, int i);
    // The band's frame size in twips.
    double frameWidth() const;
    double frameHeight(int b) const;
    void setBandHeight(int b, double twips);
    // Places the selected label of band b (0-based): text mode snaps to lines.
    void placeSelected(int b, double x, double y);
    bool labelEvent(int b, int i, QEvent* e);
    bool lineEvent(int b, int i, QEvent* e);
    void labelKey(int key);
    void fontSizeTyped();
    void fontChosen();
    void captionTyped(int b);
    void updateBandCaptions();
    bool allowed(QChar letter);
    void message(const QString& text, int icon = 64);
    bool readFile(const QString& path);
    void sbShowFormat();
    void buildSettings(QBoxLayout* start);
    // The handling of a choice in the settings (or its twin on the start panel).
    void chooseTextMode(bool dos);
    void choosePaper(bool a4);
    void condenseClicked(bool whole);
    void boxEdited(QLineEdit* box);
    // After a refused save: the box of the band check's message gets the focus.
    void focusLimitBox(const QString& message);

    QWidget* FrStart;
    QListWidget* LstItems;
    QLabel* lblBar;
    QLabel* lblFormat;
    QCheckBox* ChkAdjust;
    QPushButton* CmdSetFormat;
    QPushButton* CmdOpen;
    QToolBar* Toolbar;
    QWidget* FraLayout;
    QGroupBox* FraSettings;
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
    bool showingSettings_ = false;
    std::array<QWidget*, layout::kBandCount> bandFrames_{};
    std::array<QPushButton*, layout::kBandCount> bandBars_{};
    std::array<QList<QWidget*>, layout::kBandCount> labelWidgets_;
    // Labels hidden by Delete Selected Item: left out of the next save.
    std::array<QList<bool>, layout::kBandCount> deleted_;
    std::array<QList<SuperLine*>, layout::kBandCount> lineWidgets_;
    std::array<QFrame*, layout::kBandCount> outlines_{};        // ShpLabel: the drag outline
    std::array<QLineEdit*, layout::kBandCount> captionEditors_{};  // txtSetCaption
    struct Drag {
        bool on = false;
        QPoint start;      // press point inside the item
        QPointF startPos;  // the label's place at the press
        QPoint last;       // last pointer point of the drag; (0, 0) none
    };
    std::array<Drag, layout::kBandCount> drag_;
    std::array<QPoint, layout::kBandCount> press_;
    QLineEdit* txtlabelKeyPress;
    QComboBox* bcfont;
    QLineEdit* txtfontsize;
    QMenu* bindMenu_;
    bool settingFontSize_ = false;
    layout::Layout layout_;
    QString path_;
    bool activated_ = false;
    bool printSent_ = false;
};
