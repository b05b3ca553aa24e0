#pragma once

#include "printing/LayoutFile.h"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QPagedPaintDevice;
class QLabel;
class QListWidget;
class QPushButton;
class QToolBar;
class QAction;

// The layout designer (Tools > "Invoice Designer"): the start panel FrStart with
// the voucher-type list, each type's format, Set Format and Open, and the file
// commands of the toolbar. The layout being designed is a layout::Layout; the
// file format and the slots live in LayoutFile and LayoutSlots.
class FrmDesigner : public QWidget {
    Q_OBJECT
public:
    explicit FrmDesigner(QWidget* parent = nullptr);

    // The file dialogs: title, start folder, filter in the "Text|pattern|…" form
    // and whether the Save form is shown. Returns the chosen path, empty when
    // cancelled. Tests install their own.
    using FileChooser = std::function<QString(QWidget*, const QString& filter, const QString& folder, bool saveForm)>;
    static FileChooser setFileChooser(FileChooser chooser);

    // Prints the current voucher of a window through its slot's layout. Every
    // failure is shown here, titled with the designer's caption.
    Q_INVOKABLE void PrintOut(QWidget* ThisForm, QWidget* ThisForm2, const QString& TransType);
    // Where graphics prints go (the printer; tests give a PDF writer).
    using GraphicsDevice = std::function<std::unique_ptr<QPagedPaintDevice>()>;
    static GraphicsDevice setGraphicsDevice(GraphicsDevice device);
    int intVoucherSlot = 0;

    Q_INVOKABLE void LstItems_Click();
    Q_INVOKABLE void LstItems_DblClick();
    Q_INVOKABLE void CmdSetFormat_Click();
    Q_INVOKABLE void CmdOpen_Click();
    // Toolbar Open and Save (and Save As, which always asks for the name).
    void toolbarOpen();
    void toolbarSave(bool saveAs = false);

    int intSlot = 1;
    bool blnPayBand = true;
    bool blnDirty = false;
    bool blnSaved = false;
    bool blnOpened = false;
    const layout::Layout& currentLayout() const { return layout_; }
    void setLayout(const layout::Layout& l) {
        layout_ = l;
        blnDirty = true;
    }
    QString filePath() const { return path_; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    int selectedSlot() const;
    bool allowed(QChar letter);
    void message(const QString& text, int icon = 64);
    bool readFile(const QString& path);
    void showTypeFormat();

    QWidget* FrStart;
    QListWidget* LstItems;
    QLabel* lblBar;
    QLabel* lblFormat;
    QCheckBox* ChkAdjust;
    QPushButton* CmdSetFormat;
    QPushButton* CmdOpen;
    QToolBar* Toolbar;
    layout::Layout layout_;
    QString path_;
    bool activated_ = false;
};
