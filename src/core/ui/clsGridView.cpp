#include "core/ui/clsGridView.h"

#include "core/numbers/Conversions.h"
#include "core/numbers/Formatting.h"
#include "platform/BCombo.h"
#include "platform/ControlError.h"
#include "platform/DatePicker.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/SelStart.h"
#include "platform/Twips.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <exception>
#include <functional>

namespace {

[[noreturn]] void notSupported() {
    throw ControlError(438, QStringLiteral("Object doesn't support this property or method"));
}

void requireControl(const QWidget* ctrl) {
    if (!ctrl) throw ControlError(91, QStringLiteral("Object variable or With block variable not set"));
}

// The text property of another editor: "text", or "Text" as the program's own
// boxes (NumericText) name it.
const char* textProperty(const QWidget* ctrl) {
    const QMetaObject* meta = ctrl->metaObject();
    if (meta->indexOfProperty("text") >= 0) return "text";
    if (meta->indexOfProperty("Text") >= 0) return "Text";
    notSupported();
}

QString controlText(const QWidget* ctrl) {
    requireControl(ctrl);
    if (auto* e = qobject_cast<const QLineEdit*>(ctrl)) return e->text();
    if (auto* b = qobject_cast<const BCombo*>(ctrl)) return b->Text();
    if (auto* c = qobject_cast<const QComboBox*>(ctrl)) return c->currentText();
    if (auto* d = qobject_cast<const DatePicker*>(ctrl)) return d->Text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(ctrl)) return p->toPlainText();
    if (auto* t = qobject_cast<const QTextEdit*>(ctrl)) return t->toPlainText();
    return ctrl->property(textProperty(ctrl)).toString();
}

void setControlText(QWidget* ctrl, const QString& text) {
    requireControl(ctrl);
    if (auto* e = qobject_cast<QLineEdit*>(ctrl)) {
        // A text box shows new text with the caret at its start.
        e->setText(text);
        e->setCursorPosition(0);
        return;
    }
    if (auto* b = qobject_cast<BCombo*>(ctrl)) return b->setText(text);
    if (auto* c = qobject_cast<QComboBox*>(ctrl)) {
        if (c->isEditable()) return c->setEditText(text);
        const int i = c->findText(text);
        if (i < 0) throw ControlError(383, QStringLiteral("'Text' property is read-only"));
        return c->setCurrentIndex(i);
    }
    if (auto* d = qobject_cast<DatePicker*>(ctrl)) return d->setText(text);
    if (auto* p = qobject_cast<QPlainTextEdit*>(ctrl)) return p->setPlainText(text);
    if (auto* t = qobject_cast<QTextEdit*>(ctrl)) return t->setPlainText(text);
    ctrl->setProperty(textProperty(ctrl), text);
}

// The caret position (the selection's start when text is selected).
int selStart(const QWidget* ctrl) {
    requireControl(ctrl);
    auto fromEdit = [](const QLineEdit* e) { return SelStart(*e); };
    if (auto* e = qobject_cast<const QLineEdit*>(ctrl)) return fromEdit(e);
    if (auto* b = qobject_cast<const BCombo*>(ctrl)) return b->SelStart();
    if (auto* c = qobject_cast<const QComboBox*>(ctrl)) return c->lineEdit() ? fromEdit(c->lineEdit()) : 0;
    if (auto* p = qobject_cast<const QPlainTextEdit*>(ctrl)) return p->textCursor().selectionStart();
    if (auto* t = qobject_cast<const QTextEdit*>(ctrl)) return t->textCursor().selectionStart();
    const QVariant v = ctrl->property("SelStart");
    if (!v.isValid()) notSupported();
    return v.toInt();
}

// A combo's Style: 2 for a dropdown list, 0 for a dropdown combo.
int comboStyle(const QWidget* ctrl) {
    auto* c = qobject_cast<const QComboBox*>(ctrl);
    if (!c) notSupported();
    return c->isEditable() ? 0 : 2;
}

// Runs one step; a failing step is skipped.
void step(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception&) {
    }
}

}  // namespace

QString clsGridView::ControlKind(const QWidget* ctrl) {
    if (!ctrl) return QString();
    const QVariant kind = ctrl->property("controlKind");
    if (kind.isValid() && !kind.toString().isEmpty()) return kind.toString().toUpper();
    if (qobject_cast<const BCombo*>(ctrl)) return QStringLiteral("BCOMBO");
    if (qobject_cast<const QDateTimeEdit*>(ctrl)) return QStringLiteral("DTPICKER");
    if (qobject_cast<const QComboBox*>(ctrl)) return QStringLiteral("COMBOBOX");
    const char* cls = ctrl->metaObject()->className();
    if (qstrcmp(cls, "QLineEdit") == 0 || qstrcmp(cls, "QTextEdit") == 0 || qstrcmp(cls, "QPlainTextEdit") == 0)
        return QStringLiteral("TEXTBOX");
    return QString::fromLatin1(cls).toUpper();
}

FlexGrid& clsGridView::grid() const {
    if (!grid_) throw ControlError(91, QStringLiteral("Object variable or With block variable not set"));
    return *grid_;
}

void clsGridView::ClearGrid(qint16 clnfirst) {
    FlexGrid& g = grid();
    g.setRows(1);
    g.setRows(2);
    g.setTextMatrix(1, clnStatus_, QStringLiteral("x"));
    g.setTextMatrix(1, clnSlNo_, QStringLiteral("1"));
    g.setCol(clnfirst);
}

qint32 clsGridView::CalculateRowCountToSave() const {
    const FlexGrid& g = grid();
    qint32 count = 0;
    for (int i = 1; i < g.Rows(); ++i)
        if (g.TextMatrix(i, clnStatus_) != QLatin1String("x")) ++count;
    return count;
}

bool clsGridView::AnyRowToSave() const {
    const FlexGrid& g = grid();
    for (int i = 1; i < g.Rows(); ++i)
        if (g.TextMatrix(i, clnStatus_).trimmed().isEmpty()) return true;
    return false;
}

void clsGridView::GridEnterCell(QWidget* ctrl, qint32 clnNo, const QString& DefVal) {
    bool stop = false;
    step([&] {
        if (grid().Row() == 0) stop = true;
    });
    if (stop) return;
    step([&] {
        FlexGrid& g = grid();
        if (g.Col() == 0 || g.Col() == 1) {
            stop = true;
            g.setCol(2);
        }
    });
    if (stop) return;
    step([&] { PlaceEditor(ctrl); });
    QString cellText;
    bool haveCell = false;
    step([&] {
        cellText = grid().TextMatrix(grid().Row(), clnNo);
        haveCell = true;
    });
    if (!haveCell || cellText.isEmpty()) {
        step([&] { setControlText(ctrl, DefVal); });
    } else {
        step([&] {
            if (ControlKind(ctrl) != QLatin1String("TEXTBOX")) return;
            auto* edit = qobject_cast<QLineEdit*>(ctrl);
            if (!edit) notSupported();
            edit->setAlignment((isNumericText(cellText) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        });
        step([&] { setControlText(ctrl, cellText); });
    }
    step([&] {
        requireControl(ctrl);
        ctrl->setFocus(Qt::OtherFocusReason);
    });
}

void clsGridView::GridLeaveCell(QWidget* ctrl, qint32 clnNo, bool bFormatIfNumeric, const QString&) {
    requireControl(ctrl);
    grid().bringBackScrolledEditors();  // an editor a scroll put away on the cell is written as a shown one
    if (!Forms::visibleFlag(ctrl)) return;
    FlexGrid& g = grid();
    if (bFormatIfNumeric) {
        if (controlText(ctrl).trimmed().isEmpty()) setControlText(ctrl, QStringLiteral("0"));
        QString text = controlText(ctrl);
        g.setTextMatrix(g.Row(), clnNo, fnFormatNumber(text));
    } else {
        g.setTextMatrix(g.Row(), clnNo, controlText(ctrl));
    }
    ctrl->setEnabled(false);
    ctrl->setVisible(false);
    ctrl->setEnabled(true);
}

void clsGridView::GridNavigate(QWidget* ctrl, int& KeyCode, int& Shift, qint16 clnLast, qint16 clnfirst,
                               int nSkipLeft, int nSkipRight, bool bNoRowIncrement) {
    navigate(ctrl, KeyCode, Shift, clnLast, clnfirst, nSkipLeft, nSkipRight, bNoRowIncrement, true);
}

void clsGridView::GridNavigate1(QWidget* ctrl, int& KeyCode, int& Shift, qint16 clnLast, qint16 clnfirst,
                                int nSkipLeft, int nSkipRight, bool bNoRowIncrement) {
    navigate(ctrl, KeyCode, Shift, clnLast, clnfirst, nSkipLeft, nSkipRight, bNoRowIncrement, false);
}

void clsGridView::navigate(QWidget* ctrl, int& KeyCode, int Shift, qint16 clnLast, qint16 clnfirst, int nSkipLeft,
                           int nSkipRight, bool bNoRowIncrement, bool comboRules) {
    if (Shift != 0 && Shift != KeyCodes::ShiftMask) return;
    FlexGrid& g = grid();
    const int r = g.Row();
    const int c = g.Col();
    const int n = g.Rows();
    const QString kind = ControlKind(ctrl);
    const bool datePicker = kind == QLatin1String("DTPICKER");
    const bool anyCombo = kind == QLatin1String("BCOMBO") || kind == QLatin1String("COMBOBOX") ||
                          kind == QLatin1String("DATACOMBO");
    const bool canRight = c < clnLast - nSkipRight;
    const bool canLeft = c > clnfirst + nSkipLeft;
    auto moveRight = [&] { g.setCol(c + 1 + nSkipRight); };
    auto moveLeft = [&] { g.setCol(c - 1 - nSkipLeft); };

    if (Shift == 0) {
        switch (KeyCode) {
        case KeyCodes::vbKeyReturn:
            if (canRight) {
                moveRight();
            } else if (r < n - 1) {
                g.setCol(clnfirst);
                g.setRow(r + 1);
            } else if (bNoRowIncrement) {
                g.setRows(n + 1);
                g.setRow(n);
                g.setTextMatrix(n, clnSlNo_, QString::number(n));
                g.setCol(clnfirst);
            }
            KeyCode = 0;
            return;
        case KeyCodes::vbKeyLeft:
            if (datePicker) return;
            if (comboRules && kind == QLatin1String("COMBOBOX") && comboStyle(ctrl) == 2) {
                if (canLeft) {
                    moveLeft();
                    KeyCode = 0;
                }
                return;
            }
            if (selStart(ctrl) == 0 && canLeft) {
                moveLeft();
                KeyCode = 0;
            }
            return;
        case KeyCodes::vbKeyUp:
            if (anyCombo) return;
            if (r != 1) g.setRow(r - 1);
            KeyCode = 0;
            return;
        case KeyCodes::vbKeyRight:
            if (datePicker) return;
            if (comboRules && kind == QLatin1String("COMBOBOX") && comboStyle(ctrl) == 2) {
                if (canRight) moveRight();
                KeyCode = 0;
                return;
            }
            if (selStart(ctrl) == controlText(ctrl).size()) {
                if (canRight) moveRight();
                KeyCode = 0;
            }
            return;
        case KeyCodes::vbKeyDown:
            if (anyCombo) return;
            if (r != n - 1) g.setRow(r + 1);
            KeyCode = 0;
            return;
        case KeyCodes::vbKeyQuote: KeyCode = 0; return;
        default: return;
        }
    }

    switch (KeyCode) {
    case KeyCodes::vbKeyReturn:
        if (!bNoRowIncrement) ProdNewRow(clnfirst);
        KeyCode = 0;
        return;
    case KeyCodes::vbKeyLeft:
        if (datePicker) return;
        if (canLeft) moveLeft();
        KeyCode = 0;
        return;
    case KeyCodes::vbKeyUp:
        if (r != 1) g.setRow(r - 1);
        KeyCode = 0;
        return;
    case KeyCodes::vbKeyRight:
        if (datePicker) return;
        if (canRight) moveRight();
        KeyCode = 0;
        return;
    case KeyCodes::vbKeyDown:
        if (r != n - 1) g.setRow(r + 1);
        KeyCode = 0;
        return;
    case KeyCodes::vbKeyDelete:
        ProdDeleteRow(ctrl);
        KeyCode = 0;
        return;
    default: return;
    }
}

void clsGridView::ProdNewRow(qint16 clnfirst) {
    FlexGrid& g = grid();
    const int n = g.Rows();
    g.setRows(n + 1);
    g.setRow(n);
    g.setTextMatrix(n, clnSlNo_, QString::number(n));
    g.setTextMatrix(n, clnStatus_, QStringLiteral("x"));
    g.setCol(clnfirst);
}

void clsGridView::ProdDeleteRow(QWidget* ctrl) {
    FlexGrid& g = grid();
    const int r = g.Row();
    const int n = g.Rows();
    int land = r == n - 1 ? r - 1 : toInt16(strictNumberOrThrow(g.TextMatrix(r, clnSlNo_)));
    if (n != 2) g.RemoveItem(r);
    if (n == 2) {
        g.setRows(3);
        g.RemoveItem(1);
        land += 1;
    }
    FillSlNoRow(clnSlNo_);
    g.setRow(land);
    GridEnterCell(ctrl, g.Col(), QString());
}

void clsGridView::FillSlNoRow(qint32 clnSlNo) {
    FlexGrid& g = grid();
    const int last = g.Rows() - 1;
    if (last > 32767) throw ControlError(6, QStringLiteral("Overflow"));
    for (int i = 1; i <= last; ++i) g.setTextMatrix(i, clnSlNo, QString::number(i));
}

void clsGridView::PlaceEditor(QWidget* ctrl) {
    requireControl(ctrl);
    FlexGrid& g = grid();
    // The cell's corner in the editor's parent, wherever the editor lives (on
    // the grid itself or beside it): the editor covers its cell exactly.
    const int width = g.CellWidth();
    const int height = g.CellHeight();
    const QPoint corner(Twips::toPixels(g.CellLeft()), Twips::toPixels(g.CellTop()));
    QWidget* parent = ctrl->parentWidget();
    const QPoint at = !parent || parent == &g ? corner : parent->mapFromGlobal(g.mapToGlobal(corner));
    Twips::Move(ctrl, Twips::fromPixels(at.x()), Twips::fromPixels(at.y()), width, height);
    ctrl->setVisible(true);
    ctrl->raise();
}
