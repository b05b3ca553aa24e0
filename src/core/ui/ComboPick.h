#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;

// Which entry an editable combo box stands for when its list may hold a name
// twice (two doctors of one name): the entry picked from its drop-down list or
// chosen by the window (a recall, by the row's key), never the first entry of
// that name. Text typed that is the whole name of one entry (any letter case)
// stands for that entry; typed text naming several stands for none
// (`namesSeveral`), and the window refuses it with `namedTwiceMessage`. The
// pick box (`BCombo`) keeps the same rule itself (`PickedIndex`).
class ComboPick : public QObject {
    Q_OBJECT

public:
    // The box's tracker, made on first use as a child of the box.
    static ComboPick& of(QComboBox& box);

    // Chooses the entry (-1: none), as a recall or a default does.
    void choose(int index);
    // Chooses the entry whose code (`codes`, entry by entry) is `code`, as
    // `codeIndex` finds it; none for an empty code or one not listed.
    void chooseCode(const QStringList& codes, const QString& code);
    // The same, the codes being the entries' item data.
    void chooseCode(const QString& code);
    // The entry the box stands for; -1 for none or for a name several entries have.
    int picked() const;
    // The text, typed, is the whole name of two or more entries, and no entry was picked.
    bool namesSeveral() const;

private:
    explicit ComboPick(QComboBox& box);
    int entriesNamed(const QString& text, int* first) const;

    QComboBox& box_;
    int chosen_ = -1;
    bool typing_ = false;
};

// The position of a stored code among a list's codes (CodeKeys::indexOfCode:
// letter case and trailing blanks aside, as the database compares codes; "d12"
// finds "D12"); -1 for an empty code or none equal. A recall chooses the
// doctor it stored by it.
int codeIndex(const QStringList& codes, const QString& code);

// "More than one <what> is named "<name>": pick the one meant from the list."
QString namedTwiceMessage(const QString& what, const QString& name);
