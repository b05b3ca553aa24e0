#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QShowEvent;

// What the catalogue windows (depots, suppliers, insurance companies, the
// simple masters) have alike: their caption as the title of their boxes, their
// load run when they are first shown (`Form_Load`, guarded by `firstLoad`),
// the buttons Save, Edit, Delete, Clear, Close and Search, of which the first
// four check the window's button right when they run, and their controls
// detached from them as they go, so that focus leaving a box on the way down
// reaches no handler.
//
// The depot, supplier, insurance company and simple master windows are `masters/CatalogueWindow`s, which
// do that teardown, run `Form_Load` when first shown (`firstLoad` guards it), title their boxes
// (`message`) and own the buttons' handlers: Save, Edit, Delete and Clear ask their right (`allowed`, of
// `rightsMenuId`, which the insurance window points at its own rights row) and then run the window's
// `saveEntry`, `editEntry`, `deleteEntry` and `clearAction` (`wireButtons` connects them); their buttons'
// row and the search-above-sides layout (`catalogueButtonRow`, `layOutCatalogue`) are in
// `masters/WindowStart.h`, their read-only row list and its picking (`rowList`, `showPickedRows`) in
// `masters/PartyWidgets.h`.
class CatalogueWindow : public QWidget {
    Q_OBJECT
public:
    ~CatalogueWindow() override;

    Q_INVOKABLE virtual void Form_Load() = 0;

    // Save, Edit, Delete and Clear ask the button right S, E, D or C, then take
    // the window's step; Close closes the window.
    void CmdSave_Click();
    void cmdedit_Click();
    void CmdDelete_Click();
    void CmdClear_Click();
    void cmdclose_Click();
    virtual void cmdSearch_Click() = 0;

protected:
    CatalogueWindow(QWidget* parent, const QString& name, const QString& title);

    // The window's steps behind Save, Edit, Delete and Clear.
    virtual void saveEntry() = 0;
    virtual void editEntry() = 0;
    virtual void deleteEntry() = 0;
    virtual void clearAction() = 0;
    // The menu id whose button rights the buttons ask: the one the window acts under.
    virtual int rightsMenuId() const;

    // Each button runs its handler (above), the search button cmdSearch_Click.
    void wireButtons(QPushButton* save, QPushButton* edit, QPushButton* remove, QPushButton* clear,
                     QPushButton* close, QPushButton* search);

    void showEvent(QShowEvent* event) override;
    // True the first time it is asked: a window's load runs once.
    bool firstLoad();
    // A box under `title` (empty: the window's), information and OK unless `style` says otherwise.
    int message(const QString& text, int style = 0, const QString& title = QString());
    // Whether the user holds the window's button right `letter`; told when not.
    bool allowed(QChar letter);

private:
    QString title_;
    bool loaded_ = false;
};
