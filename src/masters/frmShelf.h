#pragma once

#include "masters/frmMaster.h"

// "Shelf": the company's shelves (ShelfDetails), one code and one description
// each; a shelf that a product names is kept.
class frmShelf : public frmMaster {
    Q_OBJECT
public:
    explicit frmShelf(QWidget* parent = nullptr);

    static MasterTable shelfTable();
};
