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
//
// In the constructor fill `frame_` with your window's settings, make the controls in their tab order
// (`makeNumberAndDate` first), lay them out with `layOutVoucher` and call `wireFrame` last; give
// `showVoucher`, `clearEntries`, `lockEntry`/`unlockEntry` (or one `setEntryEnabled`),
// `gridEnterCell`/`gridLeaveCell` (their columns' steps), `gridEditors`, `readLines`, `saveVoucher`,
// `Calc_Amt` and `ProdShowCross`, and only the other hooks whose step your window does differently; keep
// the save, recall and deletion in the plain store (one transaction, its `Outcome`, the recalled voucher's
// stamp). Tests: `tests/core/ui/VoucherEntryWindowTest` drives the frame over a stand-in window; each
// window's own test drives it offscreen with keys.
//
// The handler reads the controls, calls the plain work beside the window (next recipe) and shows its
// `Outcome` (`out.show(this)`, or `out.show(this, windowTitle())` where the window titles its boxes with
// its caption); failures from the connection are shown through `errorText(e)` (`core/db/ErrorText.h`),
// titled with `kProductName` or the window's caption. 6. Tests: the work headless on a `CompanyDbTest`
// database; the window offscreen with real key and mouse events, including one press of each button
// without its right (`tests/shell/startup/ButtonRightsTest.cpp`).
//
// It returns the `Outcome` the window shows. 5. Tests: the store headless on a `CompanyDbTest` database
// (the saved rows, stock and balances; a failure part-way; the recalled-voucher cases of
// `tests/support/RecalledVoucherCases.h`), ending with the books-and-stock check the fixture runs; the
// window offscreen with real keys (a save, a recall, an edit, a deletion, each button without its right);
// the engine's new rules as table rows. Register the window as the window recipe says.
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
