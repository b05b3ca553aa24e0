#pragma once

#include "core/numbers/Money.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class TextBoxControl;
class QWidget;

// The one path by which a grid's number editor (an amount or quantity box that
// floats over a cell) hands its value to the cell. The editor's keys (Enter and
// the arrows), its leaving, and Save all ask the same question, so a value the
// keys refuse is never written by a later commit.
//
// A value is accepted when
// - its whole text is a number (grouping commas aside): "1e5", "10%" or "12-"
//   are not; an empty text, "." or "-" read as 0;
// - it lies within the limit (from -limit to limit);
// - no character was refused by the editor's number filter while it was typed:
//   a letter dropped from "1e5" leaves "15", which is not what was typed. (A
//   character the window itself drops on purpose, such as the "-" of an amount
//   that is never negative, does not count.)
// The mark of a refused character stays until the window sets the editor's
// text (enter, or any text set from code, but not the box's own format as the
// focus leaves it) or the typing empties the box or replaces the whole text.
//
// A grid's number editor hands its value to the cell through `core/ui/GridNumberEntry`: its keys, its
// leaving (Validate) and Save ask the same question (a whole number text, within the limit, no character
// dropped by the editor's filter while typed), so a value the keys refuse is never written by a later
// commit; the stock windows' quantity editor (`makeQuantityEditor`, `quantityPastLimit`) carries one, and
// so does each number editor of the opening stock (its rate boxes pass over their own divide key,
// `passOver`).
class GridNumberEntry : public QObject {
    Q_OBJECT
public:
    GridNumberEntry(TextBoxControl* editor, Money limit);

    // The editor shows a cell's text: nothing refused yet.
    void enter(const QString& text);
    // Characters the window takes as keys of its own (such as the divide key of
    // a rate box): the filter drops them, but they are no refusal.
    void passOver(const QString& characters) { passedOver_ = characters; }

    // The accepted value of `text` typed clean: none when it is refused.
    static std::optional<Money> accepted(const QString& text, Money limit);
    // The editor's value when accepted.
    std::optional<Money> value() const;

    // True when the editor's value is refused: `message` (kLimitText when
    // empty; information box, title) is shown and the focus goes back to the
    // editor, its text selected.
    bool refuses(QWidget* window, const QString& title, const QString& message = QString());

private:
    QPointer<TextBoxControl> editor_;
    Money limit_;
    QString passedOver_;
    bool refusedKey_ = false;
};
