#pragma once

#include "platform/MsgBox.h"
#include "platform/ProductName.h"

#include <QString>

#include <exception>

class QWidget;

// What a procedure that computes or saves reports back: done, or the message and
// title the window shows. The procedure shows nothing itself; the window (or a
// thin wrapper keeping the system's procedure name) calls show() once any
// transaction is over. It is [[nodiscard]]: a failure is never dropped unread.
//
//   Outcome saveThing(Connection& conn, ...);      // returns Outcome::failure(...) or done()
//   if (!saveThing(gConn, ...).show(this)) return; // the box appears only on failure
class [[nodiscard]] Outcome {
public:
    static Outcome done() { return Outcome(); }
    // Not done, and nothing to tell: the user declined.
    static Outcome cancelled() {
        Outcome o;
        o.ok_ = false;
        return o;
    }
    static Outcome failure(const QString& message, const QString& title = kProductName,
                           int icon = MsgBox::Information) {
        Outcome o;
        o.ok_ = false;
        o.message_ = message;
        o.title_ = title;
        o.icon_ = icon;
        return o;
    }
    // The failure's text as errorText() gives it.
    static Outcome failure(const std::exception& e, const QString& title = kProductName,
                           int icon = MsgBox::Information);

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const QString& message() const { return message_; }
    const QString& title() const { return title_; }
    int icon() const { return icon_; }

    // Shows the message in a box when the procedure failed with one; answers ok().
    bool show(QWidget* parent = nullptr) const;
    // The same, under a title the window chooses (its caption) in place of the outcome's.
    bool show(QWidget* parent, const QString& title) const;

private:
    bool ok_ = true;
    QString message_;
    QString title_;
    int icon_ = MsgBox::Information;
};
