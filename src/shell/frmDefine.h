#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QPushButton;

// The voucher-kind picker of the data export ("Define"): one box per kind of
// voucher (the control array chkSales, 0 to 25), all ticked when it loads. OK
// writes the ticked kinds into gExportKinds; Cancel (or Esc) gives the boxes back
// the ticks they had when it was shown. Both only hide the picker.
class frmDefine : public QWidget {
    Q_OBJECT
public:
    explicit frmDefine(QWidget* parent = nullptr);

    // The captions of the boxes, index 0 to 25.
    static const QStringList& captions();

    QCheckBox* chkSales(int index) const { return boxes_.value(index); }
    void cmdOKClick();
    void cmdCancelClick();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QList<QCheckBox*> boxes_;
    QList<bool> shownTicks_;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
};
