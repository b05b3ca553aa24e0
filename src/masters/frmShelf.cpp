#include "masters/frmShelf.h"

namespace {

MasterLook shelfLook() {
    MasterLook l;
    l.codeLabel = QStringLiteral("*Shelf Code:");
    l.codeTip = QStringLiteral("Enter shelf code");
    l.codeMax = 8;
    l.nameLabel = QStringLiteral("*Shelf Description:");
    l.nameTip = QStringLiteral("Enter shelf description");
    l.nameMax = 30;
    l.searchItems = {QStringLiteral("All Shelves"), QStringLiteral("Shelf Code"), QStringLiteral("Shelf Desc")};
    l.gridCaptions = {QStringLiteral("Code"), QStringLiteral("Description")};
    l.closeTip = QStringLiteral("Close Shelf Master (Alt+L)");
    l.countNoun = QStringLiteral("Shelfs.");
    l.enterCode = QStringLiteral("Please enter the Shelf Code");
    l.enterName = QStringLiteral("Please enter the Shelf Desc");
    l.deleteQuestion = QStringLiteral("Do you want to delete the Shelf '%1'");
    l.foundRows = MasterLook::FoundRows::DeleteEnabled;
    l.searchEmptiesBoxes = true;
    return l;
}

}  // namespace

MasterTable frmShelf::shelfTable() {
    MasterTable t;
    t.table = QStringLiteral("ShelfDetails");
    t.codeColumn = QStringLiteral("ShelfCode");
    t.nameColumn = QStringLiteral("ShelfDesc");
    t.counter = QStringLiteral("ShelfCode");
    t.namers = MasterNamers::kShelf;
    t.title = QStringLiteral("Shelf");
    t.codeExists = QStringLiteral("Shelf Code Already Exists");
    t.nameExists = QStringLiteral("Shelf Name Already Exists");
    t.inUse = QStringLiteral("Shelf with reference can't delete");
    return t;
}

frmShelf::frmShelf(QWidget* parent) : frmMaster(shelfTable(), shelfLook(), parent) {
    setObjectName(QStringLiteral("frmShelf"));
}
