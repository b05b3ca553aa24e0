#pragma once

#include "masters/frmMaster.h"

class QCheckBox;

// "Generic Names": the generic names of medicines and the chemicals, in one
// table (GenericNames) told apart by the check box "Chemical". An edit keeps the
// name untested; a generic name that a product names is kept.
class frmGeneric : public frmMaster {
    Q_OBJECT
public:
    explicit frmGeneric(QWidget* parent = nullptr);

    static MasterTable genericTable();

protected:
    // Clear leaves the focus in the name box.
    void afterClear() override;

private:
    QCheckBox* chkchem;
};
