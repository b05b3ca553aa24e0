#pragma once

#include "masters/frmMaster.h"

class BCombo;
class QListWidget;

// "Manufacturer": the makers of the company's goods (Manufacturer), with their
// postal and contact details and the suppliers that carry their goods (ManuDist).
// Codes are trimmed and upper-cased. The supplier links live in the list lstDist
// (codes in step in the hidden lstDistCode) until Save writes the row and its
// links in one transaction.
class frmManfacturer : public frmMaster {
    Q_OBJECT
public:
    explicit frmManfacturer(QWidget* parent = nullptr);

    static MasterTable manufacturerTable();

    void Cmdadd_Click();
    void CmdRemove_Click();
    // Refills the supplier pick list from every supplier, by name.
    void sbFillDistList();

protected:
    void showExtra(const QVariantList& values) override;
    void setExtraEnabled(bool enabled) override;
    void clearExtra() override;
    QStringList linkCodes() const override;
    void afterClear() override;

private:
    void resolveDist();
    void updateRemove();

    QLineEdit* txtEmail = nullptr;
    BCombo* bcDist;
    QPushButton* Cmdadd;
    QListWidget* lstDist;
    QListWidget* lstDistCode;
    QPushButton* CmdRemove;
};
