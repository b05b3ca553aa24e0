#pragma once

#include <QString>
#include <QWidget>

class QShowEvent;

// What the catalogue windows (depots, suppliers, the simple masters) have
// alike: their caption as the title of their boxes, their load run when they
// are first shown (`Form_Load`, guarded by `firstLoad`), their button rights
// checked when a button runs, and their controls detached from them as they
// go, so that focus leaving a box on the way down reaches no handler.
class CatalogueWindow : public QWidget {
    Q_OBJECT
public:
    ~CatalogueWindow() override;

    Q_INVOKABLE virtual void Form_Load() = 0;

protected:
    CatalogueWindow(QWidget* parent, const QString& name, const QString& title);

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
