#include "exchange/frmGetExternal.h"

#include "controls/Glimbar.h"
#include "core/db/ErrorText.h"
#include "core/state/ProgramState.h"
#include "core/stock/BatchLists.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/SmallChecks.h"
#include "core/ui/WindowSetup.h"
#include "exchange/ExcelBindings.h"
#include "exchange/ExchangeMasters.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExportList.h"
#include "exchange/FieldCatalogue.h"
#include "exchange/OlderTextImport.h"
#include "exchange/frmExcelBind.h"
#include "libs/backup/Backup.h"
#include "libs/backup/BackupArchive.h"
#include "libs/import/DependProcessers.h"
#include "libs/import/ImportReport.h"
#include "libs/import/ImportSheet.h"
#include "platform/BCombo.h"
#include "platform/FileDialog.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/SendKeys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

namespace {

const QString kTitle = QStringLiteral("Import Data");

// The import method of each master key.
std::function<void(DependProcessers&)> importMethod(const QString& key) {
    static const QList<std::pair<QString, void (DependProcessers::*)()>> methods = {
        {QStringLiteral("accountledger"), &DependProcessers::ImportAccounts},
        {QStringLiteral("accounthead"), &DependProcessers::ImportAccountGroups},
        {QStringLiteral("area"), &DependProcessers::ImportArea},
        {QStringLiteral("depot"), &DependProcessers::ImportDepot},
        {QStringLiteral("distributor"), &DependProcessers::ImportDistr},
        {QStringLiteral("doctors"), &DependProcessers::ImportDoctor},
        {QStringLiteral("genericnames"), &DependProcessers::ImportGeneric},
        {QStringLiteral("manufacturer"), &DependProcessers::ImportManf},
        {QStringLiteral("productbatch"), &DependProcessers::ImportBatch},
        {QStringLiteral("shelfdetails"), &DependProcessers::ImportShelf},
        {QStringLiteral("product"), &DependProcessers::ImportProducts},
        {QStringLiteral("productgroup"), &DependProcessers::ImportProductGr},
        {QStringLiteral("openingstock"), &DependProcessers::ImportOS},
    };
    for (const auto& [k, method] : methods)
        if (k == key) return [m = method](DependProcessers& d) { (d.*m)(); };
    return {};
}

// The masters whose import may update rows stored before it.
bool updatesStoredRows(const QString& key) {
    return key == QLatin1String("product") || key == QLatin1String("openingstock");
}

// The import's log in a window of its own beside the import window.
void showLog(const QString& path, QWidget* parent) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        MsgBox::show(QStringLiteral("The log %1 cannot be read.").arg(path), MsgBox::OkOnly | MsgBox::Information,
                     kTitle, parent);
        return;
    }
    auto* view = new QDialog(parent);
    view->setObjectName(QStringLiteral("frmImportLog"));
    view->setWindowTitle(QStringLiteral("Import Log"));
    view->setAttribute(Qt::WA_DeleteOnClose);
    auto* text = new QPlainTextEdit(view);
    text->setObjectName(QStringLiteral("txtLog"));
    text->setReadOnly(true);
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    text->setPlainText(QString::fromUtf8(f.readAll()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, view);
    QObject::connect(buttons, &QDialogButtonBox::rejected, view, &QDialog::close);
    auto* layout = new QVBoxLayout(view);
    layout->addWidget(text);
    layout->addWidget(buttons);
    view->resize(640, 420);
    view->show();
}

}  // namespace

frmGetExternal::frmGetExternal(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmGetExternal"));
    setWindowTitle(kTitle);

    auto* Frame2 = new QGroupBox(QStringLiteral("What to import?"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    auto* what = new QGridLayout(Frame2);
    cboSourceType = new QComboBox(Frame2);
    cboSourceType->setObjectName(QStringLiteral("cboSourceType"));
    cboSourceType->setToolTip(QStringLiteral("Select destination file type"));
    txtSourceFile = new QLineEdit(Frame2);
    txtSourceFile->setObjectName(QStringLiteral("txtSourceFile"));
    txtSourceFile->setMinimumWidth(260);
    cmdBrowse = entryButton(Frame2, "cmdBrowse", "B&rowse", "Click to select a File (Alt+R)");
    bcMasters = new BCombo(Frame2);
    bcMasters->setObjectName(QStringLiteral("bcMasters"));
    bcMasters->setToolTip(QStringLiteral("Select table to Import"));
    cmdMapping = entryButton(Frame2, "cmdMapping", "&Mapping", "Click to Mapping the Field (Alt+M)");
    chkUpdate = new QCheckBox(QStringLiteral("&Update existing products"), Frame2);
    chkUpdate->setObjectName(QStringLiteral("chkUpdate"));
    chkUpdate->setToolTip(QStringLiteral("Rows naming a product stored already change it (else they are refused)"));
    what->addWidget(namedLabel(Frame2, "Label2", QStringLiteral("Source Type")), 0, 0);
    what->addWidget(cboSourceType, 0, 1, 1, 2);
    what->addWidget(namedLabel(Frame2, "Label3", QStringLiteral("Source File")), 1, 0);
    what->addWidget(txtSourceFile, 1, 1);
    what->addWidget(cmdBrowse, 1, 2);
    what->addWidget(bcMasters, 2, 1);
    what->addWidget(cmdMapping, 2, 2);
    what->addWidget(chkUpdate, 3, 1, 1, 2);

    auto* Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    auto* buttons = new QHBoxLayout(Frame4);
    cmdImport = entryButton(Frame4, "cmdImport", "&Import", "Click to Import data (Alt+I)");
    cmdCancel = entryButton(Frame4, "cmdCancel", "C&lose", "Click to close form (Alt+L)");
    buttons->addStretch();
    buttons->addWidget(cmdImport);
    buttons->addWidget(cmdCancel);

    fraEntry = new QWidget(this);
    fraEntry->setObjectName(QStringLiteral("fraEntry"));
    auto* entry = new QVBoxLayout(fraEntry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(Frame2);
    entry->addWidget(Frame4);

    // The wait frame lies over the source controls and the buttons while an import runs.
    progress_ = ExchangeProgress::make(this, {"Frame3", QStringLiteral("Importing Records"), "Label1",
                                              QStringLiteral("Data Import will take few minutes. "), "Label4", true});
    fraBackup = progress_.frame;
    // The workbook import's row count and its Cancel, under the bars.
    lblRows = new QLabel(fraBackup);
    lblRows->setObjectName(QStringLiteral("lblRows"));
    cmdStop = entryButton(fraBackup, "cmdStop", "Ca&ncel", "Click to stop the reading or the import (Alt+N)");
    fraBackup->layout()->addWidget(lblRows);
    fraBackup->layout()->addWidget(cmdStop);
    lblRows->hide();
    cmdStop->hide();

    auto* layout = new QGridLayout(this);
    layout->addWidget(fraEntry, 0, 0);
    layout->addWidget(fraBackup, 0, 0);

    connect(cboSourceType, qOverload<int>(&QComboBox::activated), this, [this] { cboSourceType_Click(); });
    connect(bcMasters, &BCombo::Click, this, &frmGetExternal::bcMasters_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &frmGetExternal::cmdBrowse_Click);
    connect(cmdMapping, &QPushButton::clicked, this, &frmGetExternal::cmdMapping_Click);
    connect(cmdImport, &QPushButton::clicked, this, &frmGetExternal::cmdImport_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmGetExternal::cmdCancel_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmGetExternal::cmdStop_Click);
    // The window sees every key first: Enter moves on as Tab does, Esc closes.
    KeyPreview::install(this, [this](int& code, int) {
        if (code == KeyCodes::vbKeyReturn) {
            SendKeys::postKey(KeyCodes::vbKeyTab);
            code = 0;
        } else if (code == KeyCodes::vbKeyEscape) {
            code = 0;
            if (!blnImporting) close();
        }
    });
}

int frmGetExternal::message(const QString& text, int style) {
    return MsgBox::show(text, style == 0 ? MsgBox::OkOnly | MsgBox::Information : style, kTitle, this);
}

void frmGetExternal::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        sbCentreForm(this);
        cboSourceType->clear();
        cboSourceType->addItem(QStringLiteral("Corvena Export Format File"));
        cboSourceType->addItem(QStringLiteral("Excel File of all masters"));
        cboSourceType->setCurrentIndex(0);
        cboSourceType_Click();
        ExchangeMasters::fill(*bcMasters);

        clsBak = progress_.follow(this);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmGetExternal::cboSourceType_Click() {
    const bool workbook = cboSourceType->currentIndex() == 1;
    txtSourceFile->clear();
    bcMasters->setEnabled(workbook);
    cmdMapping->setEnabled(workbook);
    bcMasters_Click();
}

// Each master keeps its own mapping (gMasterMappings); only a master whose
// import may change stored rows offers to.
void frmGetExternal::bcMasters_Click() {
    const bool offered = cboSourceType->currentIndex() == 1 && updatesStoredRows(ExchangeMasters::chosenKey(*bcMasters));
    chkUpdate->setEnabled(offered);
    if (!offered) chkUpdate->setChecked(false);
}

void frmGetExternal::cmdBrowse_Click() {
    const QString filter = cboSourceType->currentIndex() == 0
                               ? QStringLiteral("Corvena Export Files (*.VQE)|*.VQE *.vqe")
                               : QStringLiteral("Excel Files |*.XLS *.xls *.XLSX *.xlsx");
    const QString name = FileDialog::choose(this, filter, GiveDbFolder(), false);
    if (name.isEmpty()) return;
    txtSourceFile->setText(name);
    cmdBrowse->setFocus();
}

void frmGetExternal::cmdMapping_Click() {
    if (txtSourceFile->text().trimmed().isEmpty()) {
        message(QStringLiteral("Choose the source file"));
        cmdBrowse->setFocus();
        return;
    }
    if (bcMasters->ListIndex() < 0) {
        message(QStringLiteral("Choose an import option"));
        bcMasters->setFocus();
        return;
    }
    // The sheet's header row alone, read with the wait frame up: a workbook
    // that cannot be read (or a reading cancelled) opens no mapping, and the
    // master's kept mapping stays.
    QStringList columns;
    try {
        const SheetProgress progress = showReading(QStringLiteral("Reading the sheet's columns"));
        const auto done = qScopeGuard([this] { readingDone(); });
        columns = ImportSheet::readHeader(txtSourceFile->text().trimmed(), progress).fields;
    } catch (const ImportCancelled&) {
        return;
    } catch (const std::exception& e) {
        message(errorText(e));
        return;
    }
    auto* bind = new frmExcelBind(columns, ExchangeMasters::chosenKey(*bcMasters));
    bind->setAttribute(Qt::WA_DeleteOnClose);
    bind->Form_Load();
    Forms::showModal(bind);
}

void frmGetExternal::setSourceControlsEnabled(bool on) {
    // The entry controls as a whole: each comes back as it stood.
    fraEntry->setEnabled(on);
}

SheetProgress frmGetExternal::showReading(const QString& text) {
    cancelRequested_ = false;
    blnImporting = true;
    setSourceControlsEnabled(false);
    progress_.overall->setValue(0);
    lblRows->setText(text);
    lblRows->show();
    cmdStop->setEnabled(true);
    cmdStop->show();
    fraBackup->show();
    fraBackup->raise();
    cmdStop->setFocus();
    QCoreApplication::processEvents();
    auto shown = std::make_shared<QElapsedTimer>();
    reading_ = [this, shown](qint64 done, qint64 total) {
        if (!shown->isValid() || shown->elapsed() >= 100) {
            progress_.overall->setValue(total > 0 ? qint16(std::clamp<qint64>(done, 0, total) * 5000 / total) : 0);
            QCoreApplication::processEvents();
            shown->restart();
        }
        return !cancelRequested_;
    };
    return reading_;
}

void frmGetExternal::readingDone() {
    reading_ = {};
    blnImporting = false;
    setSourceControlsEnabled(true);
    lblRows->hide();
    cmdStop->hide();
    progress_.overall->setValue(0);
    fraBackup->hide();
}

void frmGetExternal::cmdImport_Click() {
    if (blnImporting) return;
    if (!holdsButtonRight(this, QLatin1Char('S'), kTitle)) return;
    const QString path = txtSourceFile->text().trimmed();
    if (path.isEmpty()) {
        message(QStringLiteral("Choose the source file"));
        cmdBrowse->setFocus();
        return;
    }
    if (!QFileInfo(path).isFile()) {
        message(QStringLiteral("Selected source file does not exist."), MsgBox::OkOnly | MsgBox::Critical);
        txtSourceFile->setFocus();
        return;
    }
    if (cboSourceType->currentIndex() == 1) {
        ImportExcel();
        return;
    }
    importArchive(path);
}

void frmGetExternal::importArchive(const QString& path) {
    setSourceControlsEnabled(false);
    // However the import ends, refused, declined, failed or done, the
    // controls come back: the user may choose another file or close.
    const auto restore = qScopeGuard([this] { setSourceControlsEnabled(true); });
    if (QFileInfo(path).fileName() == QLatin1String("COMPONENTS")) {
        message(QStringLiteral("Invalid file path"));
        Screen::setMousePointer(Screen::vbDefault);
        return;
    }
    blnImporting = true;
    bool imported = false;
    try {
        // Only the archive's one member named after the archive is taken out,
        // into a private folder under a name of the program's own.
        std::unique_ptr<BackupArchive::ExtractedDump> extracted;
        if (path.right(4).toUpper() == QLatin1String(".VQE"))
            extracted = BackupArchive::extractEntry(path, BackupArchive::entryName(path));
        fraBackup->show();
        fraBackup->raise();
        fraBackup->repaint();
        clsBak->setBackupFileName(extracted ? extracted->path() : path);
        clsBak->setShownName(extracted ? extracted->shownName() : QString());
        clsBak->setImportTables(ExportList::tables());
        clsBak->setMergeIntoCompany(true);
        imported = clsBak->RestoreDB(true);
        fraBackup->hide();
    } catch (const std::exception& e) {
        blnImporting = false;
        fraBackup->hide();
        Screen::setMousePointer(Screen::vbArrow);
        message(errorText(e));
        return;
    }
    blnImporting = false;
    if (!imported) return;  // the backup library has said why
    sbLoadNameCaches(gConn);
    const QStringList report = clsBak->mergeReport();
    message(QStringLiteral("Data Import Completed.") +
            (report.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + report.join(QStringLiteral("\r\n"))));
    close();
}

QList<QStringList> frmGetExternal::columnMap() const {
    const QList<QStringList> map = gMasterMappings.value(ExchangeMasters::chosenKey(*bcMasters)).columnMap;
    return map.isEmpty() ? QList<QStringList>{QStringList{QString(), QString(), QString()}} : map;
}

bool frmGetExternal::ChkBindings() {
    try {
        const QList<QStringList> map = columnMap();
        const auto refused = ExcelBindings::refusal(ExchangeMasters::chosenKey(*bcMasters), map, int(map.size()) - 1);
        if (!refused) return true;
        if (!refused->isEmpty()) message(*refused);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    return false;
}

bool frmGetExternal::ChkSheetCells() {
    if (cboSourceType->currentIndex() != 1) return false;
    // The whole sheet is measured once, holding a row at a time, the values
    // of the map's columns alone read: the import then reads only its records.
    const QList<QStringList> map = columnMap();
    // The file Import found: blanks typed around the path name no other file.
    SheetShape sheet =
        ImportSheet::scan(txtSourceFile->text().trimmed(), reading_, DependProcessers::mappedHeaders(map));
    const QStringList blank = ExcelBindings::blankMandatoryColumns(sheet, map, int(map.size()) - 1);
    if (blank.isEmpty()) {
        sheet_ = std::move(sheet);
        return true;
    }
    MsgBox::show(ExcelBindings::blankCellsMessage(blank), MsgBox::OkOnly | MsgBox::Critical, kProductName, this);
    return false;
}

void frmGetExternal::ImportExcel() {
    if (!ChkBindings()) return;
    Screen::setMousePointer(Screen::vbHourglass);
    sheet_.reset();
    try {
        DependProcessers library;
        library.setSourceType(srcEXCEL);
        library.setTargetDataBase(gCompanyDb);
        library.setMapInfo(columnMap());
        // The messages name the fields as the mapping window showed them.
        QHash<QString, QString> captions;
        for (const FieldCatalogue::Field& f : FieldCatalogue::fieldsFor(gConn, ExchangeMasters::chosenKey(*bcMasters)).items)
            captions.insert(f.target.toLower(), f.caption);
        library.setCaptions(captions);
        library.setUpdateExisting(updatesStoredRows(ExchangeMasters::chosenKey(*bcMasters)) && chkUpdate->isChecked());
        library.setServer(gServerName);
        library.setSourceFile(txtSourceFile->text().trimmed());
        library.setConnection(&gConn);
        library.setShowsMessages(false);
        // The check and the import run with the wait frame up, how far they
        // are shown and Cancel offered; the window stays open until they end.
        showReading(QStringLiteral("Checking the sheet"));
        auto done = qScopeGuard([this] { readingDone(); });
        bool checked = false;
        try {
            checked = ChkSheetCells();
        } catch (const UnreadableWorkbook&) {
            // Told by the import, which writes what the reading found in its log.
            library.setSheetRefusal(std::current_exception());
            checked = true;
        }
        if (!checked) {
            done.dismiss();
            readingDone();
            Screen::setMousePointer(Screen::vbArrow);
            close();
            return;
        }
        library.setSheet(std::exchange(sheet_, std::nullopt));
        // While the records are read between rows, Cancel is heard too.
        library.setReadProgress([this, polled = std::make_shared<QElapsedTimer>()](qint64, qint64) {
            if (!polled->isValid() || polled->elapsed() >= 100) {
                QCoreApplication::processEvents();
                polled->restart();
            }
            return !cancelRequested_;
        });
        QElapsedTimer shown;
        library.setProgress([this, &shown](int done, int total) {
            if (!shown.isValid() || shown.elapsed() >= 100) {
                lblRows->setText(QStringLiteral("Row %1 of %2").arg(done).arg(total));
                progress_.overall->setValue(total > 0 ? qint16(qint64(done) * 5000 / total) : 0);
                QCoreApplication::processEvents();
                shown.restart();
            }
            return !cancelRequested_;
        });
        const auto method = importMethod(ExchangeMasters::chosenKey(*bcMasters));
        if (method) method(library);
        done.dismiss();
        readingDone();
        Screen::setMousePointer(Screen::vbDefault);
        // One closing box: completed only when every row was taken, else the
        // counts and the refused rows, with the log offered.
        const QString text = ImportReport::closingText(library);
        if (!ImportReport::offersLog(library)) {
            message(text);
        } else if (message(text, MsgBox::YesNo | MsgBox::Information) == MsgBox::Yes) {
            showLog(library.lastLogPath(), this);
        }
    } catch (const ImportCancelled&) {
        // Cancelled while the sheet was checked: nothing was written.
        Screen::setMousePointer(Screen::vbDefault);
    } catch (const std::exception& e) {
        Screen::setMousePointer(Screen::vbDefault);
        message(errorText(e));
    }
}

void frmGetExternal::cmdStop_Click() {
    cancelRequested_ = true;
    cmdStop->setEnabled(false);
}

void frmGetExternal::sbImportTextExport(const QString& path) {
    OlderTextImport::run(gConn, path, [this] {
        return MsgBox::show(QStringLiteral("Are you sure you should import the data?"),
                            MsgBox::YesNo | MsgBox::Information, kProductName, this) == MsgBox::Yes;
    }).show(this);
}

void frmGetExternal::cmdCancel_Click() { close(); }

// Esc reaches the window itself while no control has the focus (all disabled).
void frmGetExternal::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        if (!blnImporting) close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void frmGetExternal::closeEvent(QCloseEvent* event) {
    if (blnImporting) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
