#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// The catalogue of the company settings kept in ParamList: one row per key, with
// its ParamType, the form of its stored text, the settings window's control for
// it, how the company load and the reload turn the stored text into program
// state, and how the program state reads back as stored text. The company load
// (CompanySettings.cpp), the settings window's load and the settings save all
// work from this one table, so they never disagree about a key.
//
// Keys match without regard to case or surrounding blanks: find("cash") and
// find(" Cash") give the same row.
namespace SettingsCatalogue {

enum class Form {
    Switch,          // "1" on, "0" off
    SwitchMinusOne,  // "-1" on, "0" off
    Choice,          // a small whole number ("0", "1", "2")
    Text,            // any text (numbers as decimal text, dates "dd/MMM/yyyy")
};

// Reads a stored value (a Null QVariant for NULL) into the program state. Throws
// ConversionError when the value cannot be read.
using Rule = std::function<void(const QVariant&)>;

struct Key {
    QString name;     // the key as the template database spells it
    int type = 0;     // ParamType
    Form form = Form::Text;
    QString control;  // the settings window's control (objectName) for it; empty: none
    QString caption;  // the control's caption; empty: none or not a check box
    Rule atOpen;      // the company load's rule; null: not read when a company opens
    Rule atReload;    // the reload's rule; null: not read by the reload
    // The program state as the text the store keeps; null: the key has no
    // program state the settings save keeps (the window gives its value).
    std::function<QString()> current;

    bool isSwitch() const { return form == Form::Switch || form == Form::SwitchMinusOne; }
    // The stored text of a switch in this key's form.
    QString switchText(bool on) const;
    // The rule that carries a stored value into the program state: the company
    // load's, else the reload's.
    const Rule& rule() const { return atOpen ? atOpen : atReload; }
};

// Every key, switches before general values (so a value that depends on a
// switch, DAYCLOSING on BLNDAYCLOSING, comes after it).
const QList<Key>& keys();

// The row of a key (trimmed, any case); null when the catalogue has none.
const Key* find(const QString& name);

// The key's name as the catalogue and the loaders compare it: trimmed, upper case.
QString normalName(const QString& name);
// The name as the settings reload compares a stored row's name: upper case, its
// blanks kept (" nstock" names no key there).
QString reloadName(const QString& name);

}  // namespace SettingsCatalogue
