#pragma once

#include "reports/ReportFilters.h"

#include <QString>

#include <optional>
#include <tuple>

class BCombo;
class Connection;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// The option pages the sales and purchase register windows lay out alike on
// their tab strip. Each window passes its captions and tips and chooses its
// start options itself; `stretched` gives the lists the page's spare width.
namespace RegisterPages {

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
