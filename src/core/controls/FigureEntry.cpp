#include "core/controls/FigureEntry.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>

FigureEntry::FigureEntry(QLineEdit* box) : QObject(box), box_(box) {
    setObjectName(QStringLiteral("FigureEntry"));
    box->installEventFilter(this);
    // An editable list's box takes the focus through its list (its focus
    // proxy), which hands the focus events on to the box past any filter: the
    // list's own are watched.
    if (QWidget* proxy = box->focusProxy()) {
        proxy_ = proxy;
        proxy->installEventFilter(this);
    }
}

void FigureEntry::install(QLineEdit* box) {
    if (box && !installed(box)) new FigureEntry(box);
}

bool FigureEntry::installed(const QLineEdit* box) {
    return box && box->findChild<FigureEntry*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

void FigureEntry::observe(QLineEdit* box, const QEvent* event, bool& selectOnRelease) {
    switch (event->type()) {
    case QEvent::FocusIn:
        // Qt gives the focus before it hands the press on: the press that
        // follows is the click that entered the box.
        selectOnRelease = static_cast<const QFocusEvent*>(event)->reason() == Qt::MouseFocusReason;
        break;
    case QEvent::FocusOut: selectOnRelease = false; break;
    case QEvent::MouseButtonDblClick:
        // The box selects the word under the mouse as it takes the double
        // click; the figure is selected whole right after, and again at the
        // release should the mouse be held a moment.
        if (static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) {
            selectOnRelease = true;
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        break;
    case QEvent::MouseButtonRelease:
        // The box placed its caret (or a word's selection) on the press; the
        // release of the click that entered it selects the figure whole.
        if (selectOnRelease && static_cast<const QMouseEvent*>(event)->button() == Qt::LeftButton) {
            selectOnRelease = false;
            box->selectAll();
        }
        break;
    default: break;
    }
}

bool FigureEntry::secondPoint(const QLineEdit& box) {
    QString rest = box.text();
    if (box.hasSelectedText()) rest.remove(box.selectionStart(), box.selectedText().size());
    return rest.contains(QLatin1Char('.'));
}

bool FigureEntry::eventFilter(QObject* watched, QEvent* event) {
    if (watched == proxy_ && watched != box_) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            observe(box_, event, selectOnRelease_);
        return false;
    }
    if (watched != box_) return false;
    observe(box_, event, selectOnRelease_);
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String(".") &&
        secondPoint(*box_))
        return true;  // a figure holds one point
    return false;
}
