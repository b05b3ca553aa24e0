#pragma once

#include <QString>

#include <functional>

class QWidget;

// The common file dialog: an Open or Save dialog over a filter written as the
// program writes it ("Text|pattern|Text|pattern"), starting in a folder; it
// never asks about overwriting (the windows ask themselves). Tests install a
// chooser that answers instead of showing a dialog.
namespace FileDialog {

// "Export Files (*.vqe)|*.vqe|Excel Files|*.xls" as the dialog's filter
// ("Export Files (*.vqe);;Excel Files (*.xls)"): a caption's blanks run
// together, and its pattern is added where it does not show it already.
QString qtFilter(const QString& filter);

// The chosen path, or empty text when the dialog was cancelled.
QString choose(QWidget* parent, const QString& filter, const QString& folder, bool save);

using Chooser = std::function<QString(QWidget* parent, const QString& filter, const QString& folder, bool save)>;
// Answers every dialog with the chooser (an empty one: the real dialogs again);
// returns the one before.
Chooser setChooser(Chooser chooser);

}  // namespace FileDialog
