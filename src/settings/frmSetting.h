#pragma once

#include "settings/DefaultsPickers.h"

#include <QHash>
#include <QWidget>

#include <array>

class BCombo;
class DatePicker;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTimeEdit;

namespace SettingsSave {
struct Change;
}

// "Settings": the company's options on twelve pages chosen from the page list
// lstOption at the left. The window loads hidden (Form_Load) from the program
// state, the printer, font and day-closing rows, taxmaster and the defaults;
// other windows write into txtCurrency, txtFraction and dtpEditLock by name.
// Every edit lights Apply. Apply and OK store everything in one save
// (SettingsSave) and need the right of the menu the window acts under (the
// General settings menu when it acts under none); OK closes only after a save
// that succeeded. Cancel and Esc close without saving and put the cess switch
// and the "Free Issue" menu item back as they were when the window loaded.
// Enter in a field moves to the next one (from an edit-lock mode into its date
// or day count; on the lock date and the credit-limit, dosage, cess and
// closing-stock choices it does nothing); an apostrophe typed anywhere in the
// window is dropped.
//
// The elements of a control array (chktax1, txttax01, optNstock, optExBudget,
// optcrlimit, optEditLock, OptClosingStk) share their name and carry their
// index in the property "Index".
class frmSetting : public QWidget {
    Q_OBJECT
public:
    explicit frmSetting(QWidget* parent = nullptr);

    // What the Printer page says on a desk with no printer installed.
    static inline const QString kNoPrinterText =
        QStringLiteral("No printer is installed: every print opens the print preview, which prints to a "
                       "queue or saves a PDF file.");

    // The load; runs once per window (again after a load that failed).
    Q_INVOKABLE void Form_Load();
    bool loaded() const { return blnLoaded; }

    void CmdApply_Click();
    void cmdOk_Click();
    void cmdCancel_Click();

    // The page switch: page n of the list shown, its fields the only tab stops.
    void lstOption_Click();

    // What the controls hold, as the save takes it.
    SettingsSave::Change change() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* page(int index);
    QCheckBox* box(const QString& name) const;
    void loadSwitches();
    void loadEditLock();
    void loadLists();
    void loadShortExpiry();
    void loadFonts();
    void loadDayClosing();
    void loadTaxes();
    void loadDefaults();
    void wireRules();
    void lightApply();
    bool save();
    bool allowed();
    void message(const QString& text);

    // interlocks
    void chktax1_Click(int index);
    void chkdisafter_Click();
    void chkCess_Click();
    void sbSetPurSkipFree();
    void sbSetSalesSkipFree();
    void chkcrlimit_Click();
    void chkOEditLock_Click();
    void optEditLock_Click();
    void ChkDayClose_Click();
    void txtDecimal_Validate();
    void txtCount_Validate();
    // The loaded edit-lock date moved into the financial period.
    void dtpEditLock_Validate();
    void sbShowTaxOptions(bool applicable);
    // The chosen font name in the chosen font and size, centred in fraPreview.
    void sbPreviewFont();
    // Every check box at least as wide as its caption and two blanks in its
    // font one point larger, plus 300 twips, and as high as that caption.
    void sbFitCheckBoxes();
    void sbClearTabStops();
    void SSTab1_Click();

    bool blnLoaded = false;
    bool loading_ = false;
    int intNStock = 0;
    int intExBudget = 0;
    int intCrLimit = 0;
    // What Cancel puts back: the two settings that act before saving.
    bool cessAtLoad_ = false;
    bool freeIssueAtLoad_ = false;

    QHash<QString, QCheckBox*> boxes_;
    QTabWidget* sstSettings;
    QListWidget* lstOption;
    QStackedWidget* pages_;
    QHash<int, QWidget*> pageByIndex_;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;
    QPushButton* CmdApply;
    QGroupBox* fraEditLock;
    std::array<QRadioButton*, 2> optEditLock{};
    DatePicker* dtpEditLock;
    QLineEdit* txtEditDays;
    QTimeEdit* DTPTime;
    QLineEdit* txtTax1;
    QLineEdit* txtTax2;
    QRadioButton* optDEnglish;
    QRadioButton* optDArabic;
    BCombo* bcSalesRate;
    std::array<QRadioButton*, 3> optNstock{};
    std::array<QRadioButton*, 3> optExBudget{};
    std::array<QRadioButton*, 3> optcrlimit{};
    QGroupBox* Frame7;
    BCombo* bcPrinter;
    QLineEdit* txtDecimal;
    QLineEdit* txtCurrency;
    QLineEdit* txtFraction;
    QLineEdit* txtCount;
    BCombo* bcPeriod;
    std::array<QCheckBox*, 7> chktax1{};
    std::array<QLineEdit*, 3> txttax01{};
    QGroupBox* Frame1;
    QLabel* Label15;
    BCombo* bcFontName;
    BCombo* bcFontSize;
    QGroupBox* fraPreview;
    QLabel* lblPreview;
    QLabel* lblNoPrinter; // shown while no printer is installed
    DefaultsPickers::Tabs defaults_;
};
