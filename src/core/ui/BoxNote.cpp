#include "core/ui/BoxNote.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolTip>

#include <limits>

namespace {

constexpr int kShownMs = 10'000;
constexpr int kGap = 2;

// The note: a tip-like label of its own that never takes the focus or a click.
class Note : public QLabel {
public:
    Note()
        : QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                              Qt::WindowDoesNotAcceptFocus) {
        setObjectName(QStringLiteral("boxNote"));
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setPalette(QToolTip::palette());
        setFont(QToolTip::font());
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(1 + style()->pixelMetric(QStyle::PM_ToolTipLabelFrameWidth, nullptr, this));
        timer_.setSingleShot(true);
        connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
    }

    void showFor(QWidget* box, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == box_ && e->type() == QEvent::Hide) hide();
        switch (e->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::Wheel: hide(); break;
        default: break;
        }
        return QLabel::eventFilter(watched, e);
    }
    void hideEvent(QHideEvent* e) override {
        qApp->removeEventFilter(this);
        timer_.stop();
        QObject::disconnect(boxGone_);
        QLabel::hideEvent(e);
    }

private:
    QTimer timer_;
    QPointer<QWidget> box_;
    QMetaObject::Connection boxGone_;
};

// Controls a note must not cover: what shows text or takes input.
bool isControl(const QWidget* w) {
    if (qobject_cast<const QMdiArea*>(w)) return false;
    if (const auto* label = qobject_cast<const QLabel*>(w)) return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractScrollArea*>(w);
}

// The global rectangles of the controls of the box's window other than the box
// and what holds it or lies inside it.
QList<QRect> otherControls(QWidget* box) {
    QList<QRect> out;
    for (QWidget* w : box->window()->findChildren<QWidget*>()) {
        if (w == box || !w->isVisible() || w->isWindow() || box->isAncestorOf(w) || w->isAncestorOf(box) ||
            !isControl(w))
            continue;
        out << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    }
    return out;
}

QRect placeFor(QWidget* box, const QSize& size) {
    const QRect b(box->mapToGlobal(QPoint(0, 0)), box->size());
    const int middle = b.top() + (b.height() - size.height()) / 2;
    const QRect candidates[] = {
        QRect(QPoint(b.left(), b.bottom() + 1 + kGap), size),
        QRect(QPoint(b.right() + 1 + kGap, middle), size),
        QRect(QPoint(b.left(), b.top() - kGap - size.height()), size),
        QRect(QPoint(b.left() - kGap - size.width(), middle), size),
    };
    const QRect screen = box->screen() ? box->screen()->availableGeometry() : QRect();
    const QList<QRect> controls = otherControls(box);
    QRect best = candidates[0];
    qint64 least = std::numeric_limits<qint64>::max();
    for (const QRect& c : candidates) {
        if (!screen.isNull() && !screen.contains(c)) continue;
        qint64 covered = 0;
        for (const QRect& r : controls) {
            const QRect over = c.intersected(r);
            if (!over.isEmpty()) covered += qint64(over.width()) * over.height();
        }
        if (covered < least) {
            least = covered;
            best = c;
        }
        if (covered == 0) break;
    }
    return best;
}

void Note::showFor(QWidget* box, const QString& text) {
    hide();
    setText(text);
    adjustSize();
    setGeometry(placeFor(box, sizeHint()));
    show();
    raise();
    // The key or click that follows sends it away; the one being handled now does not.
    qApp->installEventFilter(this);
    timer_.start(kShownMs);
    box_ = box;
    boxGone_ = QObject::connect(box, &QObject::destroyed, this, &QWidget::hide);
}

QPointer<Note>& theNote() {
    static QPointer<Note> note;
    return note;
}

}  // namespace

void BoxNote::show(QWidget* box, const QString& text) {
    if (!box) return;
    QPointer<Note>& note = theNote();
    if (!note) note = new Note;
    note->showFor(box, text);
}

void BoxNote::hide() {
    if (QPointer<Note>& note = theNote()) note->hide();
}

QWidget* BoxNote::shown() {
    QPointer<Note>& note = theNote();
    return note && note->isVisible() ? note.data() : nullptr;
}
