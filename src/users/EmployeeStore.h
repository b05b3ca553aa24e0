#pragma once

#include "core/db/DataTable.h"
#include "core/db/Outcome.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// One employee as the employee window enters it.
struct EmployeeRecord {
    QString empId;
    QString name;
    QString dept;
    QString address;
    QString city;
    QString state;
    QString pin;
    QString phone;
    QString email;
    QString remarks;
    QString sm;  // kind: "M" menus through the role, "S" menus granted to the employee
    bool salesMan = false;
    QString nationality;
    QString passportNo;
    QString visaStatus;
    QDate passportExpDate;  // a null date is stored as NULL
    QDate visaDate;
    QDate dateJoin;
    bool contract = false;
    QDate contractEndDate;  // stored only for a contract employee, else NULL
    bool active = true;
};

// The checks of Save, in order.
enum class EmployeeCheck { Ok, NameEmpty, DeptEmpty, ContractBeforeJoin, JoinInFuture };
EmployeeCheck checkEmployee(const EmployeeRecord& e, const QDate& today);
QString employeeCheckMessage(EmployeeCheck check);

namespace EmployeeStore {

// "E" followed by the employee counter + 1; empty text when the counter row is
// missing. The counter is not changed. Throws DbException when the query fails.
QString GiveNextEmpId(Connection& conn);

// Saves the employee in one transaction. A new employee takes its id from the
// employee counter inside the transaction (the counter row is locked and set to
// the number used, skipping any id already taken), so two desks never save the
// same id; `e.empId` is only what the window showed. An existing employee is
// updated by its id; an update that finds no row fails. Text columns are stored
// without surrounding blanks, except Nationality, Passport No and Visa Status of
// an update, which keep them. A failure rolls back and is reported. When saved,
// `savedId` (if given) receives the id the employee was saved under.
Outcome save(Connection& conn, const EmployeeRecord& e, bool isNew, QString* savedId = nullptr);

// Inside a save's transaction: locks the employee's row, so that no other desk
// deletes it before the save commits; an employee gone since the window showed
// it fails the save with recalledGoneText() (core/db/RecalledRecord.h) before
// anything of it is written. Every save of an employee's login, rights or role
// membership runs it first.
void lockShownEmployee(Connection& conn, const QString& empId);

// Any employee other than the built-in administrator?
bool anyEmployee(Connection& conn);

// Every employee but "E0", all columns, in Empid order (text order: E10 before E2).
DataTable browseList(Connection& conn);

// The search list: the captions of its nineteen columns and its rows as the
// grid shows them (dates as yyyy-MM-dd, blank for none, the zero date or
// 9999-01-01 in the contract end date; Active and Sales Man as Yes/No).
QStringList searchCaptions();
QList<QStringList> searchRows(Connection& conn);

}  // namespace EmployeeStore
