#pragma once

#include "masters/frmMaster.h"

class Connection;
class MultiLineBox;

// "Doctors": the doctors that sales documents name (Doctors), with address and
// phone. A doctor that a document names is kept; an edit may repeat a name.
class frmDoctors : public frmMaster {
    Q_OBJECT
public:
    explicit frmDoctors(QWidget* parent = nullptr);

    static MasterTable doctorTable();

private:
    MultiLineBox* txtAddress;
    QLineEdit* txtPhone;
};

// The doctors that the sales and point-of-sale saves add for a typed name.
namespace DoctorRows {
// "D" followed by the smallest positive number for which no doctor has that
// code ("D1", "D2", ...). One query.
QString nextFreeCode(Connection& conn);
// Adds a doctor of that name under nextFreeCode, inside the caller's
// transaction (address and phone empty); answers the code.
QString addTypedDoctor(Connection& conn, const QString& name);
}  // namespace DoctorRows
