#pragma once

#include "core/ui/ControlTypes.h"
#include "reports/ReportFilters.h"

#include <QString>

#include <optional>
#include <tuple>

class Connection;
class PeriodTabs;
class QGridLayout;

// The option pages the sales and purchase register windows lay out alike on
// their tab strip. Each window passes its captions and tips and chooses its
// start options itself; `stretched` gives the lists the page's spare width.
//
// The sales and purchase registers lay out their Summary, Product and Party pages, with the bills frame
// and the Voucher No page, through `reports/RegisterPages` (each window's captions, tips and start options
// as arguments; `addPages` puts the four on the tab strip, the user-wise window's too) and read the
// period, voucher, product and party-list choices through it (`readPeriod`, `readVoucher`, `readProduct`,
// `readPartyList`, a `Refusal` when a choice is missing); the cash-party options and the filters stay each
// window's own.
namespace RegisterPages {

// The bills frame `name`: optBills "Existing Bills" and optCancelled
// "Cancelled Bills" side by side.
struct Bills {
    QGroupBox* frame;
    QRadioButton* existing;
    QRadioButton* cancelled;
    auto pieces() const { return std::tuple(frame, existing, cancelled); }
};
Bills bills(QWidget* parent, const char* name, const QString& existingTip, const QString& cancelledTip);

// "fraSummary": "Day wise Summary" and "Bill wise Summary" one under the
// other (the bill first with `billFirst`), the day chosen.
struct Summary {
    QGroupBox* page;
    QRadioButton* day;
    QRadioButton* bill;
    // The pieces in that order, for std::tie into a window's members.
    auto pieces() const { return std::tuple(page, day, bill); }
};
Summary summary(QWidget* tabs, const QString& dayTip, const QString& billTip, bool billFirst);

// "fraVno": the voucher number choice (CriteriaWindow::numberChoice) with
// its box `boxName`, "Enter voucher No".
struct Voucher {
    QGroupBox* page;
    QRadioButton* all;
    QRadioButton* single;
    QLineEdit* box;
    QGridLayout* grid;
    auto pieces() const { return std::tuple(page, all, single, box); }
};
Voucher voucher(QWidget* tabs, const char* boxName, const QString& allTip, const QString& singleTip);

// "fraProduct": optProdAll "All", optProdSingle "Single" with the product box
// txtProduct and its F2 button cmdBrowse (never in the tab chain), and
// optGroup with the group list bnPGroup; with `label` the label lblProduct
// beside the button.
struct Product {
    QGroupBox* page;
    QRadioButton* all;
    QRadioButton* single;
    QRadioButton* group;
    QLineEdit* box;
    QPushButton* browse;
    BCombo* groups;
    QLabel* label = nullptr;
    auto pieces() const { return std::tuple(page, all, single, group, box, browse, groups, label); }
    // The box and its button enabled for Single, the group list for Group.
    void enableChosen() const;
};
struct ProductTexts {
    QString allTip, singleTip, groupCaption, groupTip;
};
Product product(QWidget* tabs, const ProductTexts& texts, bool label, bool stretched);

// The party page: the frame fraParty1 of Option1 "Group", Option2 "Party" and
// Option3 (the cash caption) beside bcGroup, bcParty and the cash list, and
// beside it the frame fraParty2 of optPartySum "Summary" and optPartyDet
// "Detail", three parts to one.
struct Party {
    QWidget* page;
    QRadioButton* group;
    QRadioButton* party;
    QRadioButton* cash;
    BCombo* groups;
    BCombo* parties;
    BCombo* cashList;
    QRadioButton* summary;
    QRadioButton* detail;
    auto pieces() const { return std::tuple(page, group, party, cash, groups, parties, cashList, summary, detail); }
};
struct PartyTexts {
    QString groupTip, partyTip, cashCaption, cashTip, summaryTip, detailTip;
};
Party party(QWidget* tabs, const char* cashList, const PartyTexts& texts, bool stretched);

// The four pages on the tab strip, captioned "S&ummary", "&Voucher No",
// "&Product" and "Par&ty".
void addPages(QTabWidget* tabs, QWidget* summary, QWidget* voucher, QWidget* product, QWidget* party);

// The period the tabs give into `f`, its phrase added to `heading`; false
// when the tabs give none.
bool readPeriod(PeriodTabs* tabs, ReportFilters& f, QString& heading);

// A page's choice that cannot be read: the message, and the control the
// focus goes back to.
struct Refusal {
    QString text;
    QWidget* focus;
};

// The voucher number of the box into `f` ("Enter a valid Voucher number" for
// none or 0).
std::optional<Refusal> readVoucher(QLineEdit* box, ReportFilters& f);
// The product page's choice into `f`: with Single the product of the name
// typed ("Select a product" with none), with Group the group chosen ("Select
// a group" with none); `name` takes the product's or the group's name. All
// leaves both.
std::optional<Refusal> readProduct(Connection& conn, const Product& page, ReportFilters& f, QString& name);
// The party page's Group ("Select a group" without one) or Party
// (`partyMissing` without one) into `f` and `name`; the cash option is each
// window's own.
std::optional<Refusal> readPartyList(Connection& conn, const Party& page, ReportFilters& f, QString& name,
                                     const QString& partyMissing);

} // namespace RegisterPages
