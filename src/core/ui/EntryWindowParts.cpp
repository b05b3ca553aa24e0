#include "core/ui/EntryWindowParts.h"
#include "core/ui/GridNumberEntry.h"

#include "core/books/VoucherChecks.h"
#include "core/controls/NumericText.h"
#include "core/controls/OleColor.h"
#include "core/controls/SuperTextbox.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Formatting.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryColumns.h"
#include "core/ui/GridColours.h"
#include "core/ui/ListFilling.h"
#include "core/ui/UnsavedEntries.h"
#include "core/ui/WindowSetup.h"
#include "core/ui/clsGridView.h"
#include "platform/BCombo.h"
#include "platform/Clock.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/GridEditors.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"

#include <QDateTime>
#include <QLocale>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool kept(const ColumnWidthKey& k) { return !k.when || *k.when; }

}  // namespace

QPushButton* entryButton(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* b = named(new QPushButton(QString::fromLatin1(caption), parent), name);
    b->setToolTip(QString::fromLatin1(tip));
    return b;
}

std::tuple<QPushButton*, QPushButton*, QPushButton*, QPushButton*, QPushButton*, QPushButton*> makeVoucherButtons(
    QWidget* parent, bool clearBeforePrint) {
    QPushButton* save = entryButton(parent, "CmdSave", "&Save", "Save Voucher (Alt+S)");
    QPushButton* edit = entryButton(parent, "cmdedit", "&Edit", "Edit Voucher (Alt+E)");
    QPushButton* remove = entryButton(parent, "CmdDelete", "&Delete", "Delete Voucher (Alt+D)");
    QPushButton* print = nullptr;
    QPushButton* clear = nullptr;
    if (clearBeforePrint) clear = entryButton(parent, "CmdClear", "&Clear", "Clear Voucher (Alt+C)");
    print = entryButton(parent, "CmdPrint", "&Print", "Print Voucher (Alt+P)");
    if (!clearBeforePrint) clear = entryButton(parent, "CmdClear", "&Clear", "Clear Voucher (Alt+C)");
    QPushButton* close = entryButton(parent, "cmdclose", "C&lose", "Close the form(Alt+L)");
    return {save, edit, remove, print, clear, close};
}

VoucherArrows makeVoucherArrows(QWidget* parent) {
    VoucherArrows a;
    a.box = named(new QWidget(parent), "udVoucher");
    a.up = named(new QToolButton(a.box), "udVoucherUp");
    a.up->setArrowType(Qt::UpArrow);
    a.down = named(new QToolButton(a.box), "udVoucherDown");
    a.down->setArrowType(Qt::DownArrow);
    auto* column = new QVBoxLayout(a.box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(a.up);
    column->addWidget(a.down);
    return a;
}

void wireVoucherNumber(QWidget* window, NumericText* box, QToolButton* up, QToolButton* down, const bool* locked,
                       const VoucherNumberActions& actions) {
    QObject::connect(box, &NumericText::KeyDown, window, [box, actions](int& k, int&) {
        if (k == KeyCodes::vbKeyReturn) {
            k = 0;
            actions.enter();
        } else if (k == KeyCodes::vbKeyUp || k == KeyCodes::vbKeyDown) {
            const int delta = k == KeyCodes::vbKeyUp ? 1 : -1;
            k = 0;
            actions.step(delta);
            if (actions.focusAfterKey) box->setFocus();
        }
    });
    QObject::connect(box, &NumericText::KeyPress, window, [locked, refuses = actions.refusesTyping](int& a) {
        if (a == KeyCodes::vbKeyReturn) return;
        if (refuses ? refuses() : *locked) a = 0;  // a shown voucher's number is not typed over
    });
    QObject::connect(box, &NumericText::LostFocus, window, [locked, leave = actions.leave] {
        if (!*locked) leave();
    });
    QObject::connect(up, &QToolButton::clicked, window, [step = actions.step] { step(1); });
    QObject::connect(down, &QToolButton::clicked, window, [step = actions.step] { step(-1); });
}

void addVoucherNumberRow(QGridLayout* header, QWidget* parent, const char* labelName, NumericText* number,
                         QWidget* arrows, DatePicker* date) {
    header->addWidget(named(new QLabel(QStringLiteral("Voucher No"), parent), labelName), 0, 0);
    auto* row = new QHBoxLayout;
    row->addWidget(number);
    row->addWidget(arrows);
    header->addLayout(row, 0, 1);
    header->addWidget(named(new QLabel(QStringLiteral("Date"), parent), "lblDate"), 0, 2);
    header->addWidget(date, 0, 3);
}

void addDepotAndRemarks(QGridLayout* header, QWidget* parent, QWidget* depotLabel, QWidget* depot, QWidget* remarks) {
    header->addWidget(depotLabel, 0, 4);
    header->addWidget(depot, 0, 5);
    header->addWidget(named(new QLabel(QStringLiteral("Remarks"), parent), "Label5"), 1, 0);
    header->addWidget(remarks, 1, 1, 1, 5);
}

QHBoxLayout* layOutVoucher(QWidget* window, QObject* header, QWidget* body, std::initializer_list<QLayout*> rows,
                           std::initializer_list<QPushButton*> buttons, int widthTwips, int heightTwips) {
    auto* buttonRow = new QHBoxLayout;
    for (QPushButton* b : buttons) buttonRow->addWidget(b);
    auto* outer = new QVBoxLayout(window);
    if (auto* layout = qobject_cast<QLayout*>(header)) outer->addLayout(layout);
    else outer->addWidget(static_cast<QWidget*>(header));
    outer->addWidget(body, 1);
    for (QLayout* row : rows) outer->addLayout(row);
    outer->addLayout(buttonRow);
    window->resize(Twips::toPixels(widthTwips), Twips::toPixels(heightTwips));
    return buttonRow;
}

void stayOnFreeNumber(NumericText* box, bool& newVoucher, int number, const std::function<int()>& next,
                      const std::function<void()>& clear) {
    if (!newVoucher) {
        const QString typed = box->Text();
        clear();
        box->setText(typed);
    }
    newVoucher = true;
    const int free = next();
    if (number == 0 || number > free) box->setText(QString::number(free));
}

void removeItemRow(clsGridView& view, FlexGrid* grid, int slNoCol, int firstCol, int markCol) {
    const int row = grid->Row();
    const int last = grid->Rows() - 1;
    int land = row == last && row > 1 ? row - 1 : row;
    if (last <= 1) {
        grid->AddItem(QString());
        grid->RemoveItem(1);
        grid->setCol(firstCol);
        for (int c = 0; c < grid->Cols(); ++c) grid->setTextMatrix(1, c, QString());
        if (markCol >= 0) grid->setTextMatrix(1, markCol, QStringLiteral("x"));
        land = 1;
    } else {
        grid->RemoveItem(row);
    }
    view.FillSlNoRow(slNoCol);
    grid->setRow(land);
}

void tellNoValidEntries(QWidget* window, FlexGrid* grid, int firstCol, const QString& title, QTabWidget* tabs) {
    MsgBox::show(QStringLiteral("No valid entries.The Invoice can't be saved."), MsgBox::Information, title, window);
    if (tabs) tabs->setCurrentIndex(0);
    if (grid->isEnabled()) {
        grid->setFocus();
        grid->setRow(1);
        grid->setCol(firstCol);
    }
}

bool goOnWithoutRows(QWidget* window, const QList<int>& rows, const QString& rest, int style, const QString& title) {
    if (rows.isEmpty()) return true;
    QStringList listed;
    for (int r : rows) listed << QString::number(r);
    return MsgBox::show(QStringLiteral("The row[s] ") + listed.join(QLatin1Char(',')) + rest, style, title, window) ==
           MsgBox::Yes;
}

bool refusedByEditLock(QWidget* window, DatePicker* date, const QString& title) {
    if (!ChkEditLock(QLocale::c().toString(date->Value(), QStringLiteral("dd/MMM/yyyy")))) return false;
    MsgBox::show(QStringLiteral("No transactions are allowed on this date."), MsgBox::Information, title, window);
    date->setFocus();
    return true;
}

bool quantityPastLimit(QWidget* window, SuperTextbox* box, const QString& title) {
    // The quantity editor's own number path: the limit, a whole number text and
    // no character refused while it was typed.
    if (auto* entry = box->findChild<GridNumberEntry*>(QString(), Qt::FindDirectChildrenOnly))
        return entry->refuses(window, title);
    if (Quantity::fromLeadingNumber(box->Text()) <= kQuantityLimit) return false;
    MsgBox::show(kLimitText, MsgBox::Information, title, window);
    box->setFocus();
    return true;
}

Money completeRowsTotal(const FlexGrid* grid, int markCol, int amountCol) {
    Money total;
    for (int r = 1; r < grid->Rows(); ++r)
        if (grid->TextMatrix(r, markCol).isEmpty()) total += Money::fromLeadingNumber(grid->TextMatrix(r, amountCol));
    return total;
}

void focusAfterNumber(QPushButton* edit, QPushButton* remove, QPushButton* clear, DatePicker* date, bool editShown,
                      bool clearShown, const QList<QWidget*>& stops) {
    if (edit->isEnabled() && (!editShown || edit->isVisible())) {
        edit->setFocus();
    } else if (ChkEditLock(QLocale::c().toString(date->Value(), QStringLiteral("dd/MMM/yyyy")))) {
        remove->setEnabled(false);
        edit->setEnabled(false);
        if (!clearShown || clear->isVisible()) clear->setFocus();
    } else {
        for (QWidget* w : stops)
            if (w && w->isEnabled() && w->isVisible()) {
                w->setFocus();
                return;
            }
        sbSendTab();
    }
}

void styleTotalLabel(QLabel* label) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    label->setPalette(p);
    label->setMinimumWidth(Twips::toPixels(1500));
}

void focusShownVoucher(QPushButton* edit, QPushButton* remove, QPushButton* clear, const QDate& date,
                       bool onlyVisible) {
    if (ChkEditLock(QLocale::c().toString(date, QStringLiteral("dd/MMM/yyyy")))) {
        remove->setEnabled(false);
        edit->setEnabled(false);
        if (!onlyVisible || clear->isVisible()) clear->setFocus();
    } else {
        if (!onlyVisible || edit->isVisible()) edit->setFocus();
    }
}

bool leavesCell(int keyCode) {
    using namespace KeyCodes;
    return keyCode == vbKeyReturn || keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyUp ||
           keyCode == vbKeyDown;
}

bool keyTyped(QLineEdit* box) {
    const bool typed = box->isModified();
    box->setModified(false);
    return typed;
}

namespace {

void showGridStart(FlexGrid* grid) {
    if (grid->Rows() <= grid->FixedRows() || grid->Cols() <= grid->FixedCols()) return;
    grid->setTopRow(grid->FixedRows());
    grid->setLeftCol(grid->FixedCols());
    // What shows at the start is known once the grid is on screen.
    if (!grid->isVisible()) return;
    const int row = grid->Row() >= grid->FixedRows() && grid->RowIsVisible(grid->Row()) ? grid->Row() : grid->FixedRows();
    int col = grid->Col();
    if (col < grid->FixedCols() || !grid->ColIsVisible(col) || grid->ColWidth(col) <= 15) {
        col = grid->FixedCols();
        while (col + 1 < grid->Cols() && grid->ColWidth(col) <= 15) ++col;
    }
    if (row == grid->Row() && col == grid->Col()) return;
    const QSignalBlocker quiet(grid);
    grid->setRow(row);
    grid->setCol(col);
}

}  // namespace

void showGridStarts(QWidget* window) {
    if (!window) return;
    for (FlexGrid* grid : window->findChildren<FlexGrid*>()) showGridStart(grid);
}

void showGridStarts(std::initializer_list<FlexGrid*> grids) {
    for (FlexGrid* grid : grids)
        if (grid) showGridStart(grid);
}

void backToEntryColumn(FlexGrid* grid, int firstCol) {
    const qint16 col = GiveLastEntryCol(grid, false);
    if (col >= firstCol) grid->setCol(col);
}

void selectListedText(BCombo& list) {
    const int item = list.ListTextIndex(list.Text());
    list.setListIndex(item);
    if (item < 0) list.setText(QString());
}

SuperTextbox* makeQuantityEditor(QWidget* parent) {
    auto* box = named(new SuperTextbox(parent), "TxtQty");
    setQuantityEditorDesign(box);
    new GridNumberEntry(box, Money::fromRaw(kQuantityLimit.raw()));
    return box;
}

void setQuantityEditorDesign(SuperTextbox* box) {
    box->setBorderStyle(0);
    box->setAppearance(0);
    box->setMaxLength(13);
    box->setAllowAlpha(false);
    box->setAllowPunctuation(false);
    box->setAllowNumberModifiers(false);
    box->setAllowSpace(false);
    box->setText(QString());
    box->setEnterKeyTabs(false);
    box->setArrowkeyTabs(false);
}

void hideEditorQuietly(QWidget* editor, bool& hiding) {
    const QScopedValueRollback<bool> quiet(hiding, true);
    editor->setEnabled(false);
    editor->setVisible(false);
    editor->setEnabled(true);
}

void applyGridColours(const QList<FlexGrid*>& grids, const QString& section) {
    const GridColours::Colours colours = GridColours::readGridColours(section);
    for (FlexGrid* g : grids) {
        g->setForeColor(OleColor::toColor(colours.text));
        g->setBackColor(OleColor::toColor(colours.back));
        g->setGridColor(OleColor::toColor(colours.grid));
    }
}

void loadColumnWidths(FlexGrid* grid, const QString& section, std::span<const ColumnWidthKey> keys) {
    for (const ColumnWidthKey& k : keys) {
        if (!kept(k)) continue;
        const double width = GiveColWidth(section, QString::fromLatin1(k.key));
        if (width != 0) grid->setColWidth(k.col, Twips::whole(width));
    }
}

void saveColumnWidths(const FlexGrid* grid, const QString& section, std::span<const ColumnWidthKey> keys) {
    for (const ColumnWidthKey& k : keys)
        if (kept(k)) sbSaveColWidths(section, QString::fromLatin1(k.key), grid->ColWidthSet(k.col));
}

void clearColumnWidths(const QString& section, std::span<const ColumnWidthKey> keys) {
    for (const ColumnWidthKey& k : keys)
        if (kept(k)) sbSaveColWidths(section, QString::fromLatin1(k.key), 0);
}

bool holdsButtonRight(QWidget* window, QChar right, const QString& title) {
    if (RightsHook::windowHoldsButton(window, right)) return true;
    MsgBox::show(RightsHook::kNoRightMessage, MsgBox::Information, title, window);
    return false;
}

bool refusedAfterDayClosing(QWidget* window, const QString& message, QPushButton* button, const QString& title) {
    if (!dayClosingLocks()) return false;
    MsgBox::show(message, MsgBox::Information, title, window);
    button->setFocus();
    return true;
}

void setEnabledAll(std::initializer_list<QWidget*> controls, bool on) {
    for (QWidget* w : controls) w->setEnabled(on);
}

void hideAll(std::initializer_list<QWidget*> controls) {
    for (QWidget* w : controls) w->hide();
}

bool focusInShown(const QList<QWidget*>& editors, const QWidget* focus) {
    return focusStandsIn(editors, focus, true);
}

bool stillThere(QWidget* window, const std::function<bool()>& exists, const QString& notFound, const QString& title) {
    try {
        if (exists()) return true;
        MsgBox::show(notFound, MsgBox::Information, title, window);
    } catch (const std::exception& e) {
        MsgBox::show(errorText(e), MsgBox::Information, title, window);
    }
    return false;
}

bool deletionConfirmed(QWidget* window, const QString& question, const QString& title) {
    return MsgBox::show(question, MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2, title, window) ==
           MsgBox::Yes;
}

bool DoubleEscape::second() {
    const qint64 now = Clock::now();
    if (last_ && now - *last_ <= 1000) {
        last_.reset();
        return true;
    }
    last_ = now;
    return false;
}

void escapePressed(DoubleEscape& escape, QWidget* window, QPushButton* clear) {
    if (escape.second()) {
        window->close();
        return;
    }
    // The first Esc is Alt+C: a Clear the user's rights hide, or a disabled one, takes nothing.
    if (clear->isVisible() && clear->isEnabled()) clear->click();
}

void showProductEnquiry(QWidget* opener) {
    if (QWidget* enquiry = WindowRegistry::window(QStringLiteral("frmProductEnquiry"))) {
        RightsHook::actUnderOpener(enquiry, opener);
        enquiry->setWindowModality(Qt::ApplicationModal);
        enquiry->show();
    }
}

void watchEntryLines(QWidget* window, FlexGrid* grid, int codeCol, NumericText* number, std::function<void()> save,
                     std::function<QString()> header) {
    UnsavedEntries::Hooks hooks;
    hooks.entries = [grid, codeCol, header = std::move(header)] {
        const QString lines = UnsavedEntries::gridEntries(grid, codeCol);
        if (lines.isEmpty()) return QString();
        return (header ? header() + QLatin1Char('\n') : QString()) + lines;
    };
    hooks.save = std::move(save);
    if (number) {
        hooks.number = [number] { return number->Text(); };
        hooks.showNumber = [number](const QString& n) { number->setText(n); };
    }
    UnsavedEntries::watch(window, std::move(hooks));
}

namespace EntryTexts {
QString dateText(const QDate& d) { return QLocale::c().toString(d, QStringLiteral("dd/MMM/yyyy")); }
QString monthText(const QDate& d) {
    return d.isValid() ? QLocale::c().toString(d, QStringLiteral("MMM/yyyy")) : QString();
}
QString formatted(const Money& m) { return fnFormatNumber(m); }
QString formattedRate(const Money& m) {
    const QString shown = formatted(m);
    if (moneyOf(shown) == m) return shown;
    QString own = m.toString(4);
    while (own.endsWith(QLatin1Char('0'))) own.chop(1);
    return own;
}
QString formattedQty(const Quantity& q) { return fnFormatNumber(q.toString()); }
Money moneyOf(const QString& text) { return Money::fromLeadingNumber(text.trimmed()); }
Quantity qtyOf(const QString& text) { return Quantity::fromLeadingNumber(text.trimmed()); }
}  // namespace EntryTexts
