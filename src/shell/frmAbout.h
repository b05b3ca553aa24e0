#pragma once

#include <QString>
#include <QWidget>

class QLabel;

// The About window ("About Us"): the product, the program's version and the
// version of the open company database over a picture. Esc, or a click on the
// picture area Label1, closes it. Typing the credits code as the first keys
// hides it and opens the credits window.
class frmAbout : public QWidget {
    Q_OBJECT
    // The company database's version; the About command sets it before showing.
    Q_PROPERTY(QString lSubcaption MEMBER lSubcaption)
public:
    explicit frmAbout(QWidget* parent = nullptr);

    // The key codes of nine letter keys, two digits each.
    static constexpr const char* kCreditsCode = "818573677577658472";

    QString lSubcaption;

    Q_INVOKABLE void Form_Load();
    QString keyHistory() const { return keyHistory_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sbCloseAbout();
    void sbShowCredits();

    QLabel* lblSub[3];
    QLabel* Label1;
    QString keyHistory_;
    bool loaded_ = false;
};
