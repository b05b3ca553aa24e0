#include "core/ui/GridNumberEntry.h"

#include "core/controls/TextBoxControl.h"
#include "core/ui/EntryWindowParts.h"
#include "platform/MsgBox.h"

#include <QLineEdit>

GridNumberEntry::GridNumberEntry(TextBoxControl* editor, Money limit)
    : QObject(editor), editor_(editor), limit_(limit) {
    connect(editor, &TextBoxControl::KeyRefused, this, [this](int typed) {
        if (!passedOver_.contains(QChar(typed))) refusedKey_ = true;
    });
    // A text the window sets, or typing that empties the box or replaces all of
    // it, starts a new value; the box's own format as the focus leaves it does not.
    connect(editor->Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (editor_ && editor_->formattingOnLeave()) return;
        if (!editor_ || !editor_->Text1->isModified() || text.size() <= 1) refusedKey_ = false;
    });
}

void GridNumberEntry::enter(const QString& text) {
    refusedKey_ = false;
    if (editor_) editor_->setText(text);
}

std::optional<Money> GridNumberEntry::accepted(const QString& text, Money limit) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("-") || t == QLatin1String("-."))
        return Money();
    try {
        const std::optional<Money> m = Money::parse(t);
        if (!m || *m > limit || *m < -limit) return std::nullopt;
        return m;
    } catch (const std::exception&) {
        return std::nullopt;  // more digits than any amount holds
    }
}

std::optional<Money> GridNumberEntry::value() const {
    if (!editor_ || refusedKey_) return std::nullopt;
    return accepted(editor_->Text(), limit_);
}

bool GridNumberEntry::refuses(QWidget* window, const QString& title, const QString& message) {
    if (value()) return false;
    MsgBox::show(message.isEmpty() ? kLimitText : message, MsgBox::Information, title, window);
    if (editor_) {
        editor_->setFocus();
        editor_->Text1->selectAll();
    }
    return true;
}
