#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The common body of the users-and-rights windows: the window's name and
// caption, loading once (Form_Load, or at the first showing), the window's key
// preview into the shared key handler, activation and closing, and the small
// control rules these windows share (no apostrophe, Enter moves on).
class UsersForm : public QWidget {
    Q_OBJECT
public:
    UsersForm(const QString& name, const QString& caption, QWidget* parent = nullptr);

    // Loads the window once; the main window may call it before showing.
    Q_INVOKABLE void Form_Load();
    bool isLoaded() const { return loaded_; }

    // Runs the activation and deactivation steps (the window calls them itself
    // when it becomes, or stops being, the active window).
    void Activate();
    void Deactivate();

protected:
    virtual void load() {}
    virtual void activated() {}
    virtual void deactivated() {}
    // Closing: the last steps (the mode panel, ...). Refusing is not possible.
    virtual void unloading() {}
    // Keys reach the shared key handler sbKeyNavigate first (true) or not.
    virtual bool previewsKeys() const { return true; }

    // Controls of the window, named as the program names them.
    QLineEdit* makeText(const QString& name, int maxLength, const QString& toolTip, bool password = false);
    QPushButton* makeButton(const QString& name, const QString& caption, const QString& toolTip);
    QLabel* makeLabel(const QString& name, const QString& caption);
    QCheckBox* makeCheck(const QString& name, const QString& caption, const QString& toolTip);

    // The apostrophe cannot be typed into the control.
    static void dropApostrophe(QWidget* control);
    // Enter in the control moves the focus on, as Tab does.
    static void enterMovesOn(QWidget* control);
    // Selects the whole text of the box whenever it gets the focus.
    static void selectOnFocus(QLineEdit* box);
    // Gives the focus to the control when it is visible and enabled.
    static void focusIfPossible(QWidget* control);

    // Every key pressed in the window first goes to the shared key handler; call
    // once all controls exist.
    void installKeyPreview();

    // An information box titled with the window's caption (or `title`).
    int inform(const QString& text, const QString& title = QString());
    // Runs a handler; a failure shows its description (information icon, the
    // window's caption) and ends the handler.
    void guarded(const std::function<void()>& handler);
    // True when the logged-in user holds the button letter of the window's menu
    // id (property "menuId"); otherwise shows the rights message and gives false.
    bool allowed(QChar letter);

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void watchFrame();

    QString caption_;
    bool loaded_ = false;
    bool active_ = false;
    bool frameWatched_ = false;
    bool unloaded_ = false;
};
