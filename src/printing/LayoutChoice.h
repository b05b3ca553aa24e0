#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

// The layout choice of a voucher window (F7): the user picks the layout file
// that prints the window's voucher type, and it becomes the company's default
// in the type's layout slot (LayoutSlots). Every voucher window runs the same
// steps; what differs by window is handed over:
//  - the slot and the file dialog's filter ("Caption (*.ext)|*.ext"), often by
//    the window's mode;
//  - the title of the messages (the window's caption);
//  - the window's file dialog, which tests replace, and whether the dialog
//    keeps the window's previous choice.
//
// The steps: the window's Save right ("S"), since the slot belongs to every
// desk of the company; the dialog, in the Layouts folder; an empty name ends
// with "Selected file format is empty"; the question whether the file becomes
// the default; when the slot names another file (compared exactly, trimmed),
// the question whether to replace it; the path stored through
// LayoutSlots::setFormat, which reports a slot without a row. A file in the
// Layouts folder is stored relative to it (LayoutSlots::storedPath): the folder
// is each user's own and the layout table the company's, so a full path would
// name one user's folder, where no other desk finds the file.
//
// Some areas link another area's library for a plain class it owns: masters and accounts build their
// reports in the report window (`corvena_reports`), and every voucher window (sales, delivery note,
// purchase, receipts and payments, journals, the stock windows) runs its layout choice (F7) through
// `printing/LayoutChoice.h` (`corvena_printing`): the window hands over its slot, filter, caption and
// its file-dialog seam; the routine checks the Save right, asks, and stores
// through `LayoutSlots`.
class LayoutChoice {
public:
    // The window's file dialog: the window, the folder it opens in, the
    // window's filter and its previous choice. Gives back the dialog's file
    // name once it closes: the chosen path, or `previous` when cancelled.
    using Dialog = std::function<QString(QWidget* window, const QString& folder, const QString& filter,
                                         const QString& previous)>;

    // The save dialog "CDlg1" (Qt's own): in the folder, or at the previous
    // choice when there is one; the filter's caption part; a file may be picked
    // or a new name typed, and picking an existing file asks nothing.
    static QString standardDialog(QWidget* window, const QString& folder, const QString& filter,
                                  const QString& previous);

    // How a choice ended.
    enum class Result { NoRight, Empty, NotDefault, KeptStored, Stored, Failed };

    LayoutChoice(QWidget* window, int slot, QString filter, QString title);

    // F7: the right, the dialog, then store(). `lastChoice`, when given, is the
    // window's memory of the dialog's file name (empty when the window opens):
    // handed to the dialog and set to what it gives back.
    Result choose(const Dialog& dialog = standardDialog, QString* lastChoice = nullptr) const;

    // The steps after the dialog, for the file name it gave (no right checked).
    Result store(const QString& chosen) const;

private:
    QPointer<QWidget> window_;
    int slot_;
    QString filter_;
    QString title_;
};
