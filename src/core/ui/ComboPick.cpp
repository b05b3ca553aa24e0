#include "core/ui/ComboPick.h"

#include "core/db/CodeKeys.h"

#include <QComboBox>
#include <QLineEdit>

ComboPick& ComboPick::of(QComboBox& box) {
    if (auto* made = box.findChild<ComboPick*>(QString(), Qt::FindDirectChildrenOnly)) return *made;
    return *new ComboPick(box);
}

ComboPick::ComboPick(QComboBox& box) : QObject(&box), box_(box) {
    chosen_ = box.currentIndex();
    // Typing stands for no entry until the text is settled; Enter's match of
    // the typed text (the first entry of that name) is not a pick. The
    // drop-down list in use (an entry highlighted) makes its activation one.
    if (QLineEdit* edit = box.lineEdit())
        connect(edit, &QLineEdit::textEdited, this, [this] {
            typing_ = true;
            chosen_ = -1;
        });
    connect(&box, &QComboBox::highlighted, this, [this] { typing_ = false; });
    connect(&box, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!typing_) chosen_ = i;
    });
    connect(&box, &QComboBox::activated, this, [this](int i) {
        if (!typing_) chosen_ = i;
    });
}

void ComboPick::choose(int index) {
    typing_ = false;
    box_.setCurrentIndex(index);
    chosen_ = index;
}

void ComboPick::chooseCode(const QStringList& codes, const QString& code) { choose(codeIndex(codes, code)); }

void ComboPick::chooseCode(const QString& code) {
    QStringList codes;
    codes.reserve(box_.count());
    for (int i = 0; i < box_.count(); ++i) codes << box_.itemData(i).toString();
    chooseCode(codes, code);
}

int codeIndex(const QStringList& codes, const QString& code) {
    if (code.trimmed().isEmpty()) return -1;
    return int(CodeKeys::indexOfCode(codes, code));
}

int ComboPick::entriesNamed(const QString& text, int* first) const {
    int found = 0;
    *first = -1;
    if (text.isEmpty()) return 0;
    for (int i = 0; i < box_.count(); ++i) {
        if (box_.itemText(i).trimmed().compare(text, Qt::CaseInsensitive) != 0) continue;
        if (found++ == 0) *first = i;
    }
    return found;
}

int ComboPick::picked() const {
    const QString text = box_.currentText();
    if (chosen_ >= 0 && chosen_ < box_.count() && box_.itemText(chosen_) == text) return chosen_;
    int first = -1;
    return entriesNamed(text.trimmed(), &first) == 1 ? first : -1;
}

bool ComboPick::namesSeveral() const {
    if (picked() >= 0) return false;
    int first = -1;
    return entriesNamed(box_.currentText().trimmed(), &first) > 1;
}

QString namedTwiceMessage(const QString& what, const QString& name) {
    return QStringLiteral("More than one %1 is named \"%2\": pick the one meant from the list.").arg(what, name.trimmed());
}
