#include "masters/frmGeneric.h"

#include "platform/ProductName.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

MasterLook genericLook() {
    MasterLook l;
    l.codeLabel = QStringLiteral("*Generic Code:");
    l.codeTip = QStringLiteral("Enter generic code");
    l.codeMax = 15;
    l.nameLabel = QStringLiteral("*Generic Name:");
    l.nameTip = QStringLiteral("Enter generic name");
    l.nameMax = 15;
    l.searchItems = {QStringLiteral("All Names"), QStringLiteral("Generic Code"), QStringLiteral("Generic Name")};
    l.gridCaptions = {QStringLiteral("GenericID"), QStringLiteral("GenericName")};
    l.closeTip = QStringLiteral("Close Generic Master (Alt+L)");
    l.countNoun = QStringLiteral("Generic Names.");
    l.enterCode = QStringLiteral("Please enter the Generic ID");
    l.enterName = QStringLiteral("Please enter the Generic Name");
    l.noCriteria = QStringLiteral("Please enter a search criteria.");
    l.noCriteriaTitle = QStringLiteral("Search");
    l.deleteQuestion = QStringLiteral("Dou you want to Delete the Generic Name?");
    l.deleteTitle = kProductName;
    l.searchTip = QStringLiteral("Search on selected criteria (ALT + R)");
    l.searchForLabel = QStringLiteral("Search for");
    l.deleteStyle = MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2;
    l.inUseIcon = MsgBox::Exclamation;
    l.doubleClickEdits = false;
    l.saveEmptiesSearch = true;
    l.typedCodeFocusesEdit = true;
    return l;
}

}  // namespace

MasterTable frmGeneric::genericTable() {
    MasterTable t;
    t.table = QStringLiteral("GenericNames");
    t.codeColumn = QStringLiteral("GenericID");
    t.nameColumn = QStringLiteral("GenericName");
    t.extraColumns = {QStringLiteral("chemical")};
    t.counter = QStringLiteral("GenericCode");
    t.namers = MasterNamers::kGeneric;
    t.testNameOnEdit = false;
    t.title = QStringLiteral("Generic Names");
    t.codeExists = QStringLiteral("Generic Code already exists");
    t.nameExists = QStringLiteral("Generic Name already exists");
    t.inUse = QStringLiteral("Can't Delete. Generic is in use");
    t.inUseTitle = QStringLiteral("Delete");
    return t;
}

frmGeneric::frmGeneric(QWidget* parent) : frmMaster(genericTable(), genericLook(), parent) {
    setObjectName(QStringLiteral("frmGeneric"));
    chkchem = new QCheckBox(QStringLiteral("Chemical"), this);
    chkchem->setObjectName(QStringLiteral("chkchem"));
    addEntryWidget(chkchem);
    setExtraFields({chkchem});
    setTabOrder(txtname, chkchem);
    setTabOrder(chkchem, CmdSave);
}

void frmGeneric::afterClear() { txtname->setFocus(); }
