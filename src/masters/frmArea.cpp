#include "masters/frmArea.h"

#include <QTableWidget>

namespace {

MasterLook areaLook() {
    MasterLook l;
    l.codeLabel = QStringLiteral("*Area Code:");
    l.codeTip = QStringLiteral("Enter area code");
    l.codeMax = 7;
    l.nameLabel = QStringLiteral("*Area Name:");
    l.nameTip = QStringLiteral("Enter area name");
    l.nameMax = 50;
    l.searchItems = {QStringLiteral("All Areas"), QStringLiteral("Area Code"), QStringLiteral("Area Name")};
    l.gridCaptions = {QStringLiteral("Area Code"), QStringLiteral("Area Name")};
    l.closeTip = QStringLiteral("Close Area Master (Alt+L)");
    l.countNoun = QStringLiteral("Areas.");
    l.enterCode = QStringLiteral("Please enter the Area Code");
    l.enterName = QStringLiteral("Please enter the AreaName");
    l.noCriteria = QStringLiteral("Please enter a search criteria.");
    l.deleteQuestion = QStringLiteral("Do you want to delete the current record?");
    l.searchTip = QStringLiteral("Search on selected criteria (ALT + R)");
    l.searchForLabel = QStringLiteral("Search for:");
    l.deleteStyle = MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2;
    l.enterSearches = true;
    l.searchEmptiesBoxes = true;
    l.menuId = 133;
    return l;
}

}  // namespace

MasterTable frmArea::areaTable() {
    MasterTable t;
    t.table = QStringLiteral("area");
    t.codeColumn = QStringLiteral("AreaCode");
    t.nameColumn = QStringLiteral("AreaName");
    t.counter = QStringLiteral("AreaCode");
    t.namers = MasterNamers::kArea;
    t.codePrefixSearch = true;
    t.title = QStringLiteral("Area");
    t.codeExists = QStringLiteral("Area Code already exists");
    t.nameExists = QStringLiteral("Area Name already exists");
    t.inUse = QStringLiteral("The area can't be deleted: %1 name the area. Nothing was deleted.");
    return t;
}

frmArea::frmArea(QWidget* parent) : frmMaster(areaTable(), areaLook(), parent) {
    setObjectName(QStringLiteral("frmArea"));
    dgDoct->setObjectName(QStringLiteral("dgArea"));
}
