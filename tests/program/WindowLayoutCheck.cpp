#include "WindowLayoutCheck.h"

#include "platform/BCombo.h"
#include "platform/FlexGrid.h"
#include "platform/Twips.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTabBar>
#include <QTabWidget>
#include <QRegularExpression>
#include <QTextDocument>
#include <QToolBar>

#include <algorithm>

namespace {

// The longest text an entry box is expected to show whole; longer texts scroll.
constexpr int kTypicalChars = 16;
// What an empty box should at least show.
const QString kEmptySample = QStringLiteral("000000");
// FlexGrid's text margin on each side of a cell.
constexpr int kCellMargin = 3;

QString nameOf(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The control's object names from below the window down to it.
QString pathOf(const QWidget* w, const QWidget* window) {
    QStringList parts;
    for (const QWidget* p = w; p && p != window; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) parts.prepend(p->objectName());
    if (parts.isEmpty() || parts.last() != w->objectName()) parts << nameOf(w);
    return parts.join(QLatin1Char('/'));
}

// The text as a caption with access keys shows it: "&x" shows "x", "&&" shows "&".
QString withoutAccessKeys(const QString& text) {
    QString out;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&')) {
            if (i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) out += QLatin1Char('&');
            ++i;
            if (i < text.size() && text[i] != QLatin1Char('&')) out += text[i];
            continue;
        }
        out += text[i];
    }
    return out;
}

bool isRich(const QLabel* l) {
    return l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
}

// What a label shows: rich text as its plain text; a label without a buddy shows
// its "&" as it is.
QString shownText(const QLabel* l) {
    if (isRich(l)) {
        QTextDocument d;
        d.setHtml(l->text());
        return d.toPlainText();
    }
    return l->buddy() ? withoutAccessKeys(l->text()) : l->text();
}

int widestLine(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}

QString typical(const QString& text) { return text.left(kTypicalChars); }

// The part of a line edit where its text is drawn.
QRect textRect(const QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    opt.midLineWidth = 0;
    opt.state |= QStyle::State_Sunken;
    QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
    const QMargins m = e->textMargins();
    r.adjust(m.left() + 2, m.top(), -m.right() - 2, -m.bottom());  // and the box's own margin of 2 pixels
    return r;
}

// The internals of the controls made of other controls: not checked for overlaps.
bool isCompound(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QTabWidget*>(w) || qobject_cast<const QMdiSubWindow*>(w) ||
           qobject_cast<const QToolBar*>(w) || qobject_cast<const QMenuBar*>(w) || qobject_cast<const QStatusBar*>(w) ||
           qobject_cast<const BCombo*>(w) || w->inherits("TextBoxControl") || w->inherits("Pickgrid");
}

// Draws nothing a user reads: an empty label.
bool isBlank(const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    return l && l->text().isEmpty() && l->pixmap().isNull() && l->frameShape() == QFrame::NoFrame &&
           !l->autoFillBackground();
}

// What other controls may lie on: a grid (its cell editors) or a picture.
bool isBackdrop(const QWidget* w) {
    if (qobject_cast<const FlexGrid*>(w)) return true;
    const auto* l = qobject_cast<const QLabel*>(w);
    return l && !l->pixmap().isNull();
}

bool isShadow(const QWidget* a, const QWidget* b) {
    const auto* x = qobject_cast<const QLabel*>(a);
    const auto* y = qobject_cast<const QLabel*>(b);
    return x && y && x->text() == y->text() && (x->pos() - y->pos()).manhattanLength() <= 6;
}

struct Checker {
    QWidget* window;
    QStringList faults;

    void fault(const QWidget* w, const QString& what) { faults << pathOf(w, window) + QStringLiteral(": ") + what; }

    bool belongs(const QWidget* w) const {
        for (const QWidget* p = w; p; p = p->parentWidget()) {
            if (p == window) return true;
            if (p->isWindow()) return false;
        }
        return false;
    }

    void lineEdit(QLineEdit* e) {
        // A box of one pixel is a key catcher that shows nothing (the designer's
        // txtlabelKeyPress): there is no text for the user to read.
        if (e->width() <= 1 && e->height() <= 1) return;
        const bool inSpin = qobject_cast<QAbstractSpinBox*>(e->parentWidget());
        QString sample = e->echoMode() == QLineEdit::Normal ? e->text() : QString(e->text().size(), QLatin1Char('*'));
        if (sample.isEmpty()) sample = e->placeholderText();
        if (sample.isEmpty() && !inSpin) sample = kEmptySample.left(std::max(1, std::min<int>(e->maxLength(), 6)));
        sample = typical(sample);
        const QRect r = textRect(e);
        const int need = e->fontMetrics().horizontalAdvance(sample);
        if (r.width() < need)
            fault(e, QStringLiteral("box %1 px wide shows %2 px of its %3 px text \"%4\"")
                         .arg(e->width())
                         .arg(std::max(0, r.width()))
                         .arg(need)
                         .arg(sample));
        if (e->height() < e->fontMetrics().height())
            fault(e, QStringLiteral("box %1 px high for a %2 px line").arg(e->height()).arg(e->fontMetrics().height()));
    }

    void comboBox(QComboBox* c) {
        if (c->isEditable()) return;  // its line edit is checked
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = false;
        opt.frame = c->hasFrame();
        const QRect r = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        // Its shown entry, else the widest of its first entries.
        QString sample = c->currentText();
        if (sample.isEmpty())
            for (int i = 0; i < std::min(c->count(), 10); ++i)
                if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > c->fontMetrics().horizontalAdvance(sample))
                    sample = c->itemText(i);
        sample = typical(sample.isEmpty() ? kEmptySample : sample);
        const int need = c->fontMetrics().horizontalAdvance(sample);
        if (r.width() < need)
            fault(c, QStringLiteral("list box %1 px wide shows %2 px of its %3 px text \"%4\"")
                         .arg(c->width())
                         .arg(std::max(0, r.width()))
                         .arg(need)
                         .arg(sample));
        if (c->height() < c->fontMetrics().height())
            fault(c, QStringLiteral("list box %1 px high for a %2 px line").arg(c->height()).arg(c->fontMetrics().height()));
    }

    void label(QLabel* l) {
        const QString text = shownText(l);
        // A lost access key shows as "&" before its letter; an ampersand
        // written as a word (" & ") is the caption's own text.
        static const QRegularExpression lostKey(QStringLiteral("&\\S"));
        if (text.contains(lostKey)) fault(l, QStringLiteral("caption \"%1\" shows an \"&\"").arg(l->text()));
        if (text.trimmed().isEmpty() || !l->pixmap().isNull()) return;
        const QRect r = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        const QFontMetrics fm = l->fontMetrics();
        if (l->wordWrap()) {
            if (l->heightForWidth(l->width()) > l->height() + 2)
                fault(l, QStringLiteral("caption \"%1\" needs %2 px of height, has %3")
                             .arg(text)
                             .arg(l->heightForWidth(l->width()))
                             .arg(l->height()));
            return;
        }
        const int lines = int(text.count(QLatin1Char('\n'))) + 1;
        if (widestLine(fm, text) > r.width() + 1 || fm.height() * lines > r.height() + 2)
            fault(l, QStringLiteral("caption \"%1\" is cut off (%2x%3 px for %4x%5)")
                         .arg(text)
                         .arg(r.width())
                         .arg(r.height())
                         .arg(widestLine(fm, text))
                         .arg(fm.height() * lines));
    }

    void button(QAbstractButton* b) {
        const QString text = withoutAccessKeys(b->text());
        if (text.contains(QLatin1Char('&'))) fault(b, QStringLiteral("caption \"%1\" shows an \"&\"").arg(b->text()));
        if (text.trimmed().isEmpty()) return;
        const QFontMetrics fm = b->fontMetrics();
        int need = widestLine(fm, text);
        if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
            need = b->sizeHint().width() - 1;
        else if (!b->icon().isNull())
            need += b->iconSize().width() + 4;
        if (b->width() < need)
            fault(b, QStringLiteral("caption \"%1\" is cut off (%2 px for %3)").arg(text).arg(b->width()).arg(need));
        if (b->height() < fm.height())
            fault(b, QStringLiteral("caption \"%1\" is cut off (%2 px high for %3)").arg(text).arg(b->height()).arg(fm.height()));
    }

    void titles(QWidget* w) {
        if (auto* g = qobject_cast<QGroupBox*>(w); g && withoutAccessKeys(g->title()).contains(QLatin1Char('&')))
            fault(g, QStringLiteral("title \"%1\" shows an \"&\"").arg(g->title()));
        if (auto* t = qobject_cast<QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i)
                if (withoutAccessKeys(t->tabText(i)).contains(QLatin1Char('&')))
                    fault(t, QStringLiteral("tab \"%1\" shows an \"&\"").arg(t->tabText(i)));
    }

    // The room the grid's window could give it: the MDI area for a window in it, else the screen.
    static int roomFor(const QWidget* w) {
        for (const QWidget* p = w; p; p = p->parentWidget())
            if (auto* frame = qobject_cast<const QMdiSubWindow*>(p); frame && frame->mdiArea())
                return frame->mdiArea()->viewport()->width() - (frame->width() - w->width());
        const QWidget* top = w->window();
        const QScreen* s = top->screen();
        return s ? s->availableGeometry().width() - (top->frameGeometry().width() - w->width()) : w->width();
    }

    void grid(FlexGrid* g) {
        QFont bold = g->font();
        bold.setBold(true);
        int total = 0;
        for (int c = 0; c < g->Cols(); ++c) {
            const int px = g->ColWidth(c) > 0 ? Twips::toPixels(g->ColWidth(c)) : 0;
            if (px <= 0) continue;
            total += px;
            // A heading merged over the next columns has their widths too.
            for (int r = 0; r < std::min(g->Rows(), 200); ++r) {
                const QString text = typical(g->TextMatrix(r, c).trimmed());
                if (text.isEmpty()) continue;
                int room = px;
                if (g->MergeCells() != FlexGrid::flexMergeNever && (g->MergeRow(r) || r < g->FixedRows()))
                    for (int n = c + 1; n < g->Cols() && g->TextMatrix(r, n).trimmed() == g->TextMatrix(r, c).trimmed(); ++n)
                        room += Twips::toPixels(g->ColWidth(n));
                const QFontMetrics fm(g->cellFontBoldAt(r, c) ? bold : g->font());
                const int need = fm.horizontalAdvance(text) + 2 * kCellMargin;
                if (need > room) {
                    fault(g, QStringLiteral("column %1 is %2 px wide for %3 \"%4\" (%5 px)")
                                 .arg(c)
                                 .arg(room)
                                 .arg(r < g->FixedRows() ? QStringLiteral("the heading") : QStringLiteral("the cell"))
                                 .arg(text)
                                 .arg(need));
                    break;
                }
            }
        }
        const int shown = g->viewport()->width();
        if (total <= shown + 1) return;
        const bool scrolls = g->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && g->horizontalScrollBar()->maximum() > 0;
        if (!scrolls)
            fault(g, QStringLiteral("columns of %1 px in %2 px, and no scrolling").arg(total).arg(shown));
        else if (g->width() + (total - shown) <= roomFor(g))
            fault(g, QStringLiteral("opens %1 px wide, too narrow for its %2 px of columns").arg(g->width()).arg(total));
    }

    // Siblings over each other, and controls reaching out of their container.
    void siblings(QWidget* parent) {
        if (isCompound(parent)) return;
        QList<QWidget*> kids;
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || !w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")) || isBlank(w))
                continue;
            kids << w;
        }
        const QRect inside = parent->rect();
        for (int i = 0; i < kids.size(); ++i) {
            const QRect a = kids[i]->geometry();
            if (!inside.adjusted(-1, -1, 1, 1).contains(a))
                fault(kids[i], QStringLiteral("reaches out of its container (%1,%2 %3x%4 in %5x%6)")
                                   .arg(a.x())
                                   .arg(a.y())
                                   .arg(a.width())
                                   .arg(a.height())
                                   .arg(inside.width())
                                   .arg(inside.height()));
            for (int j = i + 1; j < kids.size(); ++j) {
                const QRect b = kids[j]->geometry();
                const QRect both = a.intersected(b);
                if (both.width() <= 1 || both.height() <= 1) continue;
                // An editor floated over a grid's cell, a picture behind captions.
                if ((isBackdrop(kids[i]) && a.contains(b)) || (isBackdrop(kids[j]) && b.contains(a))) continue;
                // A caption's shadow: the same text under it, a little offset.
                if (isShadow(kids[i], kids[j])) continue;
                fault(kids[i], QStringLiteral("lies over %1 (%2x%3 px)").arg(nameOf(kids[j])).arg(both.width()).arg(both.height()));
            }
        }
    }

    void run() {
        QList<QWidget*> all{window};
        all += window->findChildren<QWidget*>();
        for (QWidget* w : all) {
            if (!w->isVisible() || !belongs(w)) continue;
            titles(w);
            siblings(w);
            if (auto* e = qobject_cast<QLineEdit*>(w)) lineEdit(e);
            else if (auto* c = qobject_cast<QComboBox*>(w)) comboBox(c);
            else if (auto* l = qobject_cast<QLabel*>(w)) label(l);
            else if (auto* b = qobject_cast<QAbstractButton*>(w); b && !qobject_cast<QTabBar*>(w->parentWidget()) &&
                                                                   !isCompound(w->parentWidget()))
                button(b);
            else if (auto* g = qobject_cast<FlexGrid*>(w)) grid(g);
        }
    }
};

}  // namespace

QStringList layoutFaults(QWidget* window) {
    if (!window) return {};
    Checker c{window, {}};
    c.run();
    return c.faults;
}
