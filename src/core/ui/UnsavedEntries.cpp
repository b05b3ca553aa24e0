#include "core/ui/UnsavedEntries.h"

#include "core/numbers/Conversions.h"
#include "core/numbers/Money.h"
#include "platform/FlexGrid.h"
#include "platform/Forms.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <optional>

namespace {

const char* const kWatchName = "unsavedEntriesWatch";
int releasedDepth = 0;

// What an editor holds: its text box's text (its own, or the one inside it),
// or its list's; none for another kind of editor.
std::optional<QString> editorText(const QWidget* editor) {
    if (auto* box = qobject_cast<const QLineEdit*>(editor)) return box->text();
    if (auto* list = qobject_cast<const QComboBox*>(editor)) return list->currentText();
    if (auto* box = editor->findChild<QLineEdit*>()) return box->text();
    return std::nullopt;
}

// Whether a grid of the window holds an editor a scroll put away with what
// was typed into it: a text other than its cell's (a figure other than the
// cell's figure), or an editor whose text cannot be read.
bool typedAway(const QWidget* window) {
    for (const FlexGrid* grid : window->findChildren<FlexGrid*>())
        for (const QWidget* editor : grid->heldScrolledEditors()) {
            const std::optional<QString> typed = editorText(editor);
            if (!typed) return true;
            const QString cell = grid->TextMatrix(grid->Row(), grid->Col());
            const QString t = typed->trimmed();
            if (t == cell.trimmed()) continue;
            // An empty figure reads as nothing (an editor's "0" over an empty cell is nothing typed).
            const auto figure = [](const QString& text) { return text.trimmed().isEmpty() || isNumericText(text); };
            const bool figures = figure(t) && figure(cell);
            if (!figures || Money::fromLeadingNumber(t) != Money::fromLeadingNumber(cell)) return true;
        }
    return false;
}

// The watch a window carries: its hooks, its settled entries and number, and
// the question when the window is closed.
class Watch : public QObject {
public:
    Watch(QWidget* window, UnsavedEntries::Hooks hooks) : QObject(window), window_(window), hooks_(std::move(hooks)) {
        setObjectName(QString::fromLatin1(kWatchName));
        window->installEventFilter(this);
        settle();
    }

    void settle() {
        settled_ = entries();
        settleNumber();
    }
    void settleNumber() {
        if (hooks_.number) settledNumber_ = hooks_.number();
    }
    // An editor a scroll put away holding a typed figure counts as typed:
    // leaving its cell (Save among them) would write it.
    bool pending() const { return entries() != settled_ || typedAway(window_); }

    QString number() const { return hooks_.number ? hooks_.number() : QString(); }
    void showNumber(const QString& n) const {
        if (hooks_.showNumber && number() != n) hooks_.showNumber(n);
    }
    const QString& settledNumber() const { return settledNumber_; }
    void save() const {
        if (hooks_.save) hooks_.save();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == window_ && e->type() == QEvent::Close && releasedDepth == 0 && window_->isVisible() &&
            !UnsavedEntries::mayLeave(window_)) {
            e->ignore();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

private:
    QString entries() const { return hooks_.entries ? hooks_.entries() : QString(); }

    QWidget* window_;
    UnsavedEntries::Hooks hooks_;
    QString settled_;
    QString settledNumber_;
};

Watch* watchOf(const QWidget* window) {
    return window ? window->findChild<Watch*>(QString::fromLatin1(kWatchName), Qt::FindDirectChildrenOnly) : nullptr;
}

QString captionOf(const QWidget* window) {
    const QString caption = window->windowTitle().trimmed();
    return caption.isEmpty() ? window->objectName() : caption;
}

enum class Choice { Save, Discard, Stay };

Choice ask(const QString& text, QWidget* parent) {
    const int answer = MsgBox::show(text, MsgBox::YesNoCancel | MsgBox::Exclamation, QString(), parent);
    if (answer == MsgBox::Yes) return Choice::Save;
    if (answer == MsgBox::No) return Choice::Discard;
    return Choice::Stay;
}

// Runs the window's own Save; true when nothing is pending afterwards.
bool saved(QWidget* window) {
    QPointer<QWidget> guard(window);
    if (Watch* w = watchOf(window)) w->save();
    return !guard || !UnsavedEntries::pending(guard);
}

// The window comes to the front for its question, unless it is there already.
void toFront(QWidget* window) {
    const QWidget* active = QApplication::activeWindow();
    auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    const bool inFront = frame ? frame->mdiArea() && frame->mdiArea()->activeSubWindow() == frame && active == window->window()
                               : active == window;
    if (!inFront) Forms::bringToFront(window);
}

}  // namespace

namespace UnsavedEntries {

void watch(QWidget* window, Hooks hooks) {
    if (!window) return;
    delete watchOf(window);
    new Watch(window, std::move(hooks));
}

bool isWatched(const QWidget* window) { return watchOf(window) != nullptr; }

void settle(QWidget* window) {
    if (Watch* w = watchOf(window)) w->settle();
}

void settleNumber(QWidget* window) {
    if (Watch* w = watchOf(window)) w->settleNumber();
}

bool pending(const QWidget* window) {
    const Watch* w = watchOf(window);
    return w && w->pending();
}

bool mayLeave(QWidget* window) {
    if (releasedDepth > 0 || !pending(window)) return true;
    toFront(window);
    switch (ask(questionText(captionOf(window)), window)) {
    case Choice::Save: return saved(window);
    case Choice::Discard: return true;
    case Choice::Stay: break;
    }
    return false;
}

bool mayRecall(QWidget* window, bool keepsEntries) {
    Watch* w = watchOf(window);
    if (!w || keepsEntries || releasedDepth > 0 || !w->pending()) return true;
    const QString wanted = w->number();
    QPointer<QWidget> guard(window);
    toFront(window);
    const Choice choice = ask(questionText(captionOf(window)), window);
    if (!guard) return false;
    // The entries belong to the number they were recalled or made under: the
    // save files them there, and staying shows them under it again.
    const QString own = w->settledNumber();
    bool go = choice == Choice::Discard;
    if (choice == Choice::Save) {
        w->showNumber(own);
        go = saved(window);
        if (!guard) return false;
    }
    w->showNumber(go ? wanted : own);
    return go;
}

QList<QWidget*> pendingWindows(const QList<QWidget*>& windows) {
    QList<QWidget*> out;
    for (QWidget* w : windows)
        if (w && !out.contains(w) && pending(w)) out << w;
    return out;
}

bool mayLeaveAll(const QList<QWidget*>& windows) {
    if (releasedDepth > 0) return true;
    const QList<QWidget*> open = pendingWindows(windows);
    if (open.isEmpty()) return true;
    QStringList captions;
    for (QWidget* w : open) captions << captionOf(w);
    switch (ask(open.size() == 1 ? questionText(captions.first()) : questionText(captions), nullptr)) {
    case Choice::Discard: return true;
    case Choice::Stay: toFront(open.first()); return false;
    case Choice::Save: break;
    }
    for (const QPointer<QWidget>& w : QList<QPointer<QWidget>>(open.begin(), open.end())) {
        if (!w) continue;
        toFront(w);
        if (!saved(w)) {
            if (w) toFront(w);
            return false;
        }
    }
    return true;
}

Released::Released() { ++releasedDepth; }
Released::~Released() { --releasedDepth; }

QString gridEntries(const FlexGrid* grid, int keyCol) {
    if (!grid) return {};
    const int first = grid->FixedCols();
    QString out;
    for (int r = grid->FixedRows(); r < grid->Rows(); ++r) {
        QStringList cells;
        bool any = false;
        for (int c = first; c < grid->Cols(); ++c) {
            const QString t = grid->TextMatrix(r, c);
            if (keyCol < 0 || c == keyCol) any = any || !t.trimmed().isEmpty();
            cells << t;
        }
        if (any) out += QString::number(r) + QLatin1Char('\t') + cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

QString questionText(const QString& caption) {
    return QStringLiteral("The entries in \"%1\" are not saved.\n\n"
                          "Yes: save them\nNo: discard them\nCancel: go back to them")
        .arg(caption);
}

QString questionText(const QStringList& captions) {
    return QStringLiteral("The entries in these windows are not saved:\n    %1\n\n"
                          "Yes: save them\nNo: discard them\nCancel: go back to them")
        .arg(captions.join(QStringLiteral("\n    ")));
}

}  // namespace UnsavedEntries
