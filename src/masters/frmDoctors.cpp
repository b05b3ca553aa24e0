#include "masters/frmDoctors.h"

#include <QPushButton>

#include "core/controls/MultiLineBox.h"
#include "core/db/Connection.h"

#include <QLineEdit>

namespace {

MasterLook doctorLook() {
    MasterLook l;
    l.codeLabel = QStringLiteral("Doctor Code:");
    l.codeTip = QStringLiteral("Enter doctor code");
    l.codeMax = 8;
    l.nameLabel = QStringLiteral("Doctor Name:");
    l.nameTip = QStringLiteral("Enter doctor name");
    l.nameMax = 50;
    l.searchItems = {QStringLiteral("All Doctors"), QStringLiteral("Code"), QStringLiteral("Name")};
    l.gridCaptions = {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Address"), QStringLiteral("Phone")};
    l.closeTip = QStringLiteral("Close Doctor Master (Alt+L)");
    l.countNoun = QStringLiteral("Doctors.");
    l.enterCode = QStringLiteral("Please enter the Doctor Code");
    l.enterName = QStringLiteral("Please enter the Doctor Name");
    l.noCriteria = QStringLiteral("Please enter a search criteria.");
    l.deleteQuestion = QStringLiteral("Do you want to delete the Doctror '%1'");
    l.searchTip = QStringLiteral("Search on selected criteria (ALT + R)");
    l.deleteStyle = MsgBox::YesNo | MsgBox::Question | MsgBox::DefaultButton2;
    l.inUseIcon = MsgBox::Exclamation;
    l.doubleClickEdits = false;
    l.allChoiceEnablesSearch = true;
    l.menuId = 6;
    l.foundRows = MasterLook::FoundRows::FirstShown;
    return l;
}

}  // namespace

MasterTable frmDoctors::doctorTable() {
    MasterTable t;
    t.table = QStringLiteral("Doctors");
    t.codeColumn = QStringLiteral("DoctCode");
    t.nameColumn = QStringLiteral("DoctName");
    t.extraColumns = {QStringLiteral("Address"), QStringLiteral("Phone")};
    t.counter = QStringLiteral("DoctCode");
    t.namers = MasterNamers::kDoctor;
    t.testNameOnEdit = false;
    t.title = QStringLiteral("Doctors");
    t.codeExists = QStringLiteral("Doctor Code already exists");
    t.nameExists = QStringLiteral("Doctor Name already exists");
    t.inUse = QStringLiteral("Can't Delete. Data is in use");
    return t;
}

frmDoctors::frmDoctors(QWidget* parent) : frmMaster(doctorTable(), doctorLook(), parent) {
    setObjectName(QStringLiteral("frmDoctors"));
    txtAddress = new MultiLineBox(QStringLiteral("txtAddress"), 100, 3, this);
    txtAddress->setToolTip(QStringLiteral("Enter address"));
    txtPhone = new QLineEdit(this);
    txtPhone->setObjectName(QStringLiteral("txtPhone"));
    txtPhone->setToolTip(QStringLiteral("Enter phone"));
    txtPhone->setMaxLength(15);
    addEntryRow(QStringLiteral("Address:"), txtAddress);
    addEntryRow(QStringLiteral("Phone:"), txtPhone);
    setExtraFields({txtAddress, txtPhone});
    setTabOrder(txtname, txtAddress);
    setTabOrder(txtAddress, txtPhone);
    setTabOrder(txtPhone, CmdSave);
}

namespace DoctorRows {

QString nextFreeCode(Connection& conn) {
    // The candidates are 1 and the number after each "D<n>" code; the smallest
    // one no doctor holds is free.
    const QVariant n = conn.scalar(QStringLiteral(
        "SELECT MIN(c.n) FROM (SELECT 1 AS n UNION SELECT CAST(SUBSTRING(DoctCode, 2) AS UNSIGNED) + 1 FROM Doctors "
        "WHERE DoctCode REGEXP '^D[0-9]+$') c WHERE NOT EXISTS (SELECT 1 FROM Doctors d WHERE d.DoctCode = CONCAT('D', c.n))"));
    return QStringLiteral("D%1").arg(n.toLongLong());
}

QString addTypedDoctor(Connection& conn, const QString& name) {
    // The doctors' "D" codes stay locked until the caller's transaction ends,
    // so two desks never take the same code.
    conn.openRecordset(QStringLiteral("SELECT DoctCode FROM Doctors WHERE DoctCode LIKE 'D%' FOR UPDATE"));
    const QString code = nextFreeCode(conn);
    conn.execute(QStringLiteral("INSERT INTO Doctors (DoctCode, DoctName) VALUES (?, ?)"), {code, name.trimmed()});
    return code;
}

}  // namespace DoctorRows
