#pragma once

#include <QList>
#include <QPair>
#include <QStringList>
#include <QWidget>

class BCombo;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

// The search combination window ("Search Combination"): the products of one
// generic name, or the products whose chemical combination holds every chemical
// in a chosen list, with their stock, printed as a text page on request.
class frmsearch : public QWidget {
    Q_OBJECT
public:
    explicit frmsearch(QWidget* parent = nullptr);

    // The chosen chemicals: (name, GenericID) in list order.
    const QList<QPair<QString, QString>>& chosenChemicals() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Load();
    void setMode(bool byGenericName);
    void cmdaddClick();
    void cmdRemoveClick();
    void cmdClearClick();
    void cmdShowClick();
    void cmdPrintClick();
    void sbPrintResult();
    void showResult(const QList<QStringList>& rows);

    BCombo* bcGenericName = nullptr;
    BCombo* BCchem = nullptr;
    QPushButton* Cmdadd = nullptr;
    QPushButton* CmdRemove = nullptr;
    QListWidget* lstchem = nullptr;
    QTableWidget* dgresult = nullptr;
    QPushButton* cmdShow = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* cmdclose = nullptr;
    QPushButton* CmdPrint = nullptr;
    QLabel* lblnorec = nullptr;
    QRadioButton* optGenName = nullptr;
    QRadioButton* optChemical = nullptr;

    QList<QPair<QString, QString>> chosen_;
    bool loaded_ = false;
};
