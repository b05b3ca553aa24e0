#include "users/EmployeeStore.h"

#include "core/books/CodeCounters.h"
#include "core/db/Connection.h"
#include "core/db/RecalledRecord.h"
#include "core/db/SaveTransaction.h"
#include "core/db/StrictStatements.h"

namespace {

const QString kColumns = QStringLiteral(
    "Empid, EmpName, Dept, Address, City, State, Pin, Phone, Email, Remarks, SM, SalesMan, Nationality, PassportNo, "
    "VisaStatus, PassPortExpDate, VisaDate, DateJoin, ContractEndDate, ActiveEmp");

QVariant dateValue(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

QString kindOf(const EmployeeRecord& e) {
    const QString sm = e.sm.trimmed();
    return sm.isEmpty() ? QStringLiteral("M") : sm;
}

QVariantList values(const EmployeeRecord& e, bool keepBlanks) {
    const auto keep = [keepBlanks](const QString& s) { return keepBlanks ? s : s.trimmed(); };
    return {e.name.trimmed(),
            e.dept.trimmed(),
            e.address.trimmed(),
            e.city.trimmed(),
            e.state.trimmed(),
            e.pin.trimmed(),
            e.phone.trimmed(),
            e.email.trimmed(),
            e.remarks.trimmed(),
            kindOf(e),
            e.salesMan ? 1 : 0,
            keep(e.nationality),
            keep(e.passportNo),
            keep(e.visaStatus),
            dateValue(e.passportExpDate),
            dateValue(e.visaDate),
            dateValue(e.dateJoin),
            e.contract ? dateValue(e.contractEndDate) : dateValue(QDate()),
            e.active ? 1 : 0};
}

// The cell text of a date: yyyy-MM-dd, blank for none.
QString dateCell(const QVariant& v, bool contractEnd) {
    const QDate d = v.toDate();
    if (v.isNull() || !d.isValid()) return QString();
    if (contractEnd && d == QDate(9999, 1, 1)) return QString();
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

QString yesNo(const QVariant& v) {
    if (v.isNull()) return QString();
    const int n = v.toInt();
    return n == 1 ? QStringLiteral("Yes") : n == 0 ? QStringLiteral("No") : QString();
}

}  // namespace

EmployeeCheck checkEmployee(const EmployeeRecord& e, const QDate& today) {
    if (e.name.trimmed().isEmpty()) return EmployeeCheck::NameEmpty;
    if (e.dept.trimmed().isEmpty()) return EmployeeCheck::DeptEmpty;
    if (e.contract && e.contractEndDate.isValid() && e.dateJoin.isValid() && e.contractEndDate < e.dateJoin)
        return EmployeeCheck::ContractBeforeJoin;
    if (e.dateJoin.isValid() && e.dateJoin > today) return EmployeeCheck::JoinInFuture;
    return EmployeeCheck::Ok;
}

QString employeeCheckMessage(EmployeeCheck check) {
    switch (check) {
    case EmployeeCheck::Ok: return QString();
    case EmployeeCheck::NameEmpty:
    case EmployeeCheck::DeptEmpty: return QStringLiteral("Please Enter Valid Data..");
    case EmployeeCheck::ContractBeforeJoin:
        return QStringLiteral("Contract end date should not be less then the joining date.");
    case EmployeeCheck::JoinInFuture: return QStringLiteral("Joining Date cannot be on future");
    }
    return QString();
}

QString EmployeeStore::GiveNextEmpId(Connection& conn) {
    const QVariant max = conn.scalar(QStringLiteral("SELECT `MaxValue` FROM `code` WHERE cid = 'Empid'"));
    if (max.isNull()) return QString();
    return QStringLiteral("E") + QString::number(max.toLongLong() + 1);
}

Outcome EmployeeStore::save(Connection& conn, const EmployeeRecord& e, bool isNew, QString* savedId) {
    QString empId;
    const Outcome out = saveInTransaction(conn, [&] {
        if (isNew) {
            const auto id = TakeNextId(conn, QStringLiteral("Empid"), QStringLiteral("E"), QStringLiteral("Employee"),
                                       QStringLiteral("Empid"));
            if (!id) throw DbException({0, QStringLiteral("The employee counter is missing."), QString()});
            empId = *id;
            QVariantList params{empId};
            params += values(e, false);
            conn.execute(QStringLiteral("INSERT INTO Employee (") + kColumns +
                             QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                         params);
        } else {
            empId = e.empId.trimmed();
            QVariantList params = values(e, true);
            params.append(empId);
            changeRecalled(
                conn,
                QStringLiteral("UPDATE Employee SET EmpName = ?, Dept = ?, Address = ?, City = ?, State = ?, Pin = ?, "
                               "Phone = ?, Email = ?, Remarks = ?, SM = ?, SalesMan = ?, Nationality = ?, "
                               "PassportNo = ?, VisaStatus = ?, PassPortExpDate = ?, VisaDate = ?, DateJoin = ?, "
                               "ContractEndDate = ?, ActiveEmp = ? WHERE Empid = ?"),
                params, QStringLiteral("The employee no longer exists."));
        }
    });
    if (out && savedId) *savedId = empId;
    return out;
}

void EmployeeStore::lockShownEmployee(Connection& conn, const QString& empId) {
    if (conn.openRecordset(QStringLiteral("SELECT Empid FROM Employee WHERE Empid = ? FOR UPDATE"), {empId.trimmed()})
            .eof())
        failStatement(conn, recalledGoneText());
}

bool EmployeeStore::anyEmployee(Connection& conn) {
    return !conn.scalar(QStringLiteral("SELECT 1 FROM Employee WHERE Empid <> 'E0' LIMIT 1")).isNull();
}

DataTable EmployeeStore::browseList(Connection& conn) {
    return conn.openRecordset(QStringLiteral("SELECT ") + kColumns +
                              QStringLiteral(" FROM Employee WHERE Empid <> 'E0' ORDER BY Empid"))
        .detach();
}

QStringList EmployeeStore::searchCaptions() {
    return {QStringLiteral("Emp ID"),       QStringLiteral("Emp Name"),          QStringLiteral("Department"),
            QStringLiteral("Address"),      QStringLiteral("City"),              QStringLiteral("State"),
            QStringLiteral("Pin"),          QStringLiteral("Phone"),             QStringLiteral("Email"),
            QStringLiteral("Remarks"),      QStringLiteral("Nationality"),       QStringLiteral("Passport No"),
            QStringLiteral("Visa Status"),  QStringLiteral("Passport Exp Date"), QStringLiteral("Visa Date"),
            QStringLiteral("Date Join"),    QStringLiteral("Contract End Date"), QStringLiteral("Active"),
            QStringLiteral("Sales Man")};
}

QList<QStringList> EmployeeStore::searchRows(Connection& conn) {
    QList<QStringList> rows;
    for (Recordset rs = conn.openRecordset(QStringLiteral("SELECT ") + kColumns +
                                           QStringLiteral(" FROM Employee WHERE Empid <> 'E0'"));
         !rs.eof(); rs.moveNext()) {
        QStringList cells;
        for (const char* c : {"Empid", "EmpName", "Dept", "Address", "City", "State", "Pin", "Phone", "Email", "Remarks",
                              "Nationality", "PassportNo", "VisaStatus"})
            cells << rs.text(QLatin1String(c));
        cells << dateCell(rs.value(QStringLiteral("PassPortExpDate")), false)
              << dateCell(rs.value(QStringLiteral("VisaDate")), false)
              << dateCell(rs.value(QStringLiteral("DateJoin")), false)
              << dateCell(rs.value(QStringLiteral("ContractEndDate")), true) << yesNo(rs.value(QStringLiteral("ActiveEmp")))
              << yesNo(rs.value(QStringLiteral("SalesMan")));
        rows << cells;
    }
    return rows;
}
