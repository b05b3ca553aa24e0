#pragma once

#include "reports/CriteriaWindow.h"
#include "reports/ReportCaller.h"

// The frame of a criteria window with two pick lists (a first list of the
// window's own, then the manufacturers) and a From and To date: each list
// begins with its "all" entry and has no choice when the window loads, the
// dates run from the period's start to today kept inside the financial
// period (also as each picker is left), Enter moves on and Esc closes.
class ListsDatesWindow : public CriteriaWindow, public ReportCaller {
    Q_OBJECT
public:
    struct Texts {
        const char* name;           // the window's object name
        const char* caption;        // its title
        const char* listName;       // the first list: object name, label, tip, "all" entry
        const char* listLabel;
        const char* listTip;
        const char* listAll;
        const char* manufacturerTip;
        const char* manufacturerAll;
    };

    ListsDatesWindow(const Texts& texts, QWidget* parent);

    QGroupBox* Frame1;
    BCombo* bcManufacturer;
    DatePicker* dtpFrom;
    DatePicker* dtpTo;

protected:
    // Fills the first list (its "all" entry is put in front afterwards); errors reach the caller.
    virtual void fillList() = 0;
    void load() override;

    BCombo* list_;

private:
    Texts texts_;
};
