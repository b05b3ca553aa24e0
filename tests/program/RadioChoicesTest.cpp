#include "ProgramFixture.h"

#include "platform/Forms.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QPointer>
#include <QRadioButton>

#include <map>

// Every window of the program as a user meets it, opened from its menu item
// (or, for a window no item opens, shown on its own): each set of option
// buttons is one choice. Options standing in one frame (or on the window
// itself) are one choice, unless the window ties options of several frames
// into one choice of their own (a button group); choosing one option clears
// every other of its choice. A window is checked by being registered.
namespace {

QString nameOf(const QAbstractButton* b) {
    return b->objectName() + QStringLiteral(" \"") + b->text() + QLatin1Char('"');
}

// The options of r's choice: its button group's, or else the options beside
// it in its frame that belong to no button group.
QList<QAbstractButton*> choiceOf(QRadioButton* r) {
    if (r->group()) return r->group()->buttons();
    QList<QAbstractButton*> out;
    for (QRadioButton* o : r->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (!o->group()) out << o;
    return out;
}

// Each option the user can choose, chosen with a click: it is marked, and no
// other option of its choice is. An option that Qt keeps exclusive leaves
// every other choice's mark as it was: the window's own reactions to such an
// option are taken off for the test, so its click does nothing but choose.
// Options the window keeps exclusive by its own rules (the charts' pairs, which
// also set each other) keep their reactions.
QStringList choiceFaults(QWidget* window) {
    QStringList found;
    QList<QRadioButton*> options;
    for (QRadioButton* r : window->findChildren<QRadioButton*>()) {
        if (Forms::formOf(r) != window) continue;
        if (r->autoExclusive()) QObject::disconnect(r, nullptr, nullptr, nullptr);
        options << r;
    }
    for (QRadioButton* r : options) {
        // Options on a tab page that is not shown are chosen too.
        if (r->isHidden() || !r->isEnabled()) continue;
        std::map<QRadioButton*, bool> before;
        for (QRadioButton* o : options) before[o] = o->isChecked();
        r->click();
        if (!r->isChecked()) found << nameOf(r) + QStringLiteral(": a click does not mark it");
        const QList<QAbstractButton*> choice = choiceOf(r);
        for (QRadioButton* o : options) {
            if (o == r) continue;
            if (choice.contains(o)) {
                if (o->isChecked()) found << nameOf(r) + QStringLiteral(" and ") + nameOf(o) + QStringLiteral(" are both marked");
            } else if (r->autoExclusive() && o->isChecked() != before[o]) {
                found << nameOf(r) + QStringLiteral(" changes ") + nameOf(o) + QStringLiteral(", an option of another choice");
            }
        }
    }
    found.removeDuplicates();
    return found;
}

}  // namespace

class RadioChoicesTest : public ProgramWindows {};

TEST_F(RadioChoicesTest, EveryChoiceOfOptionsIsOneChoice) {
    std::map<QString, QStringList> faults;
    MainWindowSession::ModalCloser closer;
    int withOptions = 0;
    forEachWindow(
        [&](QWidget* w, const QString& how) {
            if (w->findChildren<QRadioButton*>().isEmpty()) return;
            ++withOptions;
            const QStringList found = choiceFaults(w);
            if (!found.isEmpty())
                faults[how + QStringLiteral(": ") + w->objectName() + QStringLiteral(" \"") + w->windowTitle() + '"'] = found;
        },
        true);
    EXPECT_GE(withOptions, 40);

    QString report;
    for (const auto& [window, found] : faults) report += window + QStringLiteral("\n    ") + found.join(QStringLiteral("\n    ")) + '\n';
    EXPECT_TRUE(faults.empty()) << faults.size() << " windows:\n" << report.toStdString();
}
