#pragma once

#include "masters/frmMaster.h"

// "Area": the sales areas by which sales documents are grouped (area). Codes
// and names stay unique, an edit's name tested against the other areas.
class frmArea : public frmMaster {
    Q_OBJECT
public:
    explicit frmArea(QWidget* parent = nullptr);

    static MasterTable areaTable();
};
