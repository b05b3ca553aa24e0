#include "exchange/frmExport.h"

#include "core/db/ErrorText.h"
#include "core/hooks/WindowRegistry.h"
#include "core/numbers/Conversions.h"
#include "core/state/ProgramState.h"
#include "core/ui/EntryWindowParts.h"
#include "core/ui/NamedControls.h"
#include "core/ui/SmallChecks.h"
#include "core/ui/WindowSetup.h"
#include "exchange/ExchangeMasters.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/ExportArchive.h"
#include "exchange/ExportList.h"
#include "exchange/MasterWorkbook.h"
#include "exchange/OlderTextExport.h"
#include "libs/backup/Backup.h"
#include "platform/BCombo.h"
#include "platform/DatePicker.h"
#include "platform/FileDialog.h"
#include "platform/Forms.h"
#include "platform/KeyCodes.h"
#include "platform/KeyPreview.h"
#include "platform/MsgBox.h"
#include "platform/Screen.h"
#include "platform/SendKeys.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("Export");

}  // namespace

frmExport::frmExport(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmExport"));
    setWindowTitle(kTitle);

    auto* fraEntry = new QFrame(this);
    fraEntry->setObjectName(QStringLiteral("fraEntry"));
    auto* entry = new QGridLayout(fraEntry);
    cboSourceType = new QComboBox(fraEntry);
    cboSourceType->setObjectName(QStringLiteral("cboSourceType"));
    cboSourceType->setToolTip(QStringLiteral("Select destination file type"));
    txtDestination = new QLineEdit(fraEntry);
    txtDestination->setObjectName(QStringLiteral("txtDestination"));
    txtDestination->setMinimumWidth(260);
    cmdBrowse = entryButton(fraEntry, "cmdBrowse", "B&rowse", "Click to select a File (Alt+R)");
    entry->addWidget(namedLabel(fraEntry, "Label4", QStringLiteral("Source Type")), 0, 0);
    entry->addWidget(cboSourceType, 0, 1, 1, 2);
    entry->addWidget(namedLabel(fraEntry, "Label1", QStringLiteral("Destination File:")), 1, 0);
    entry->addWidget(txtDestination, 1, 1);
    entry->addWidget(cmdBrowse, 1, 2);

    fraMaster = new QGroupBox(QStringLiteral("What to export?"), fraEntry);
    fraMaster->setObjectName(QStringLiteral("fraMaster"));
    bcMasters = new BCombo(fraMaster);
    bcMasters->setObjectName(QStringLiteral("bcMasters"));
    bcMasters->setToolTip(QStringLiteral("Select source type"));
    (new QVBoxLayout(fraMaster))->addWidget(bcMasters);
    fraMaster->hide();

    fraPeriod = new QGroupBox(fraEntry);
    fraPeriod->setObjectName(QStringLiteral("fraPeriod"));
    auto* period = new QGridLayout(fraPeriod);
    dtpPeriodFrom = new DatePicker(fraPeriod);
    dtpPeriodFrom->setObjectName(QStringLiteral("dtpPeriodFrom"));
    dtpPeriodFrom->setToolTip(QStringLiteral("Select from date"));
    dtpPeriodTo = new DatePicker(fraPeriod);
    dtpPeriodTo->setObjectName(QStringLiteral("dtpPeriodTo"));
    dtpPeriodTo->setToolTip(QStringLiteral("Select to date"));
    for (DatePicker* p : {dtpPeriodFrom, dtpPeriodTo}) p->setCustomFormat(QStringLiteral("dd/MMM/yyyy"));
    cmdDefine = entryButton(fraPeriod, "cmdDefine", "De&fine", "Cilck to define source type (Alt+F)");
    period->addWidget(namedLabel(fraPeriod, "lblPerFrom", QStringLiteral("From")), 0, 0);
    period->addWidget(dtpPeriodFrom, 0, 1);
    period->addWidget(namedLabel(fraPeriod, "lblPerTo", QStringLiteral("To")), 0, 2);
    period->addWidget(dtpPeriodTo, 0, 3);
    period->addWidget(cmdDefine, 0, 4);
    entry->addWidget(fraMaster, 2, 0, 1, 3);
    entry->addWidget(fraPeriod, 2, 0, 1, 3);

    cmdOk = entryButton(fraEntry, "cmdOk", "&OK", "Cilck to export data (Alt+O)");
    cmdCancel = entryButton(fraEntry, "cmdCancel", "&Cancel", "Cilck to cancel (Alt+C)");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel);
    entry->addLayout(buttons, 3, 0, 1, 3);

    // The progress frame lies over the entry controls while an export runs.
    progress_ = ExchangeProgress::make(this, {"Frame2", QStringLiteral("Backing up Records"), "Label2",
                                              QStringLiteral("Data Export will take few minutes. "), "Label3", false});
    fraBackup = progress_.frame;

    auto* layout = new QGridLayout(this);
    layout->addWidget(fraEntry, 0, 0);
    layout->addWidget(fraBackup, 0, 0);

    connect(cboSourceType, qOverload<int>(&QComboBox::activated), this, [this] { cboSourceType_Click(); });
    connect(cmdBrowse, &QPushButton::clicked, this, &frmExport::cmdBrowse_Click);
    connect(cmdDefine, &QPushButton::clicked, this, &frmExport::cmdDefine_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmExport::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmExport::cmdCancel_Click);
    // Enter in the entry boxes moves on as Tab does.
    KeyPreview::install(this, [this](int& code, int) {
        if (code != KeyCodes::vbKeyReturn) return;
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* w : {static_cast<QWidget*>(cboSourceType), static_cast<QWidget*>(txtDestination),
                           static_cast<QWidget*>(dtpPeriodFrom), static_cast<QWidget*>(dtpPeriodTo),
                           static_cast<QWidget*>(bcMasters)})
            if (focus && (focus == w || w->isAncestorOf(focus))) {
                if (auto* picker = qobject_cast<DatePicker*>(w); picker && !picker->commitTyping()) return;
                SendKeys::postKey(KeyCodes::vbKeyTab);
                code = 0;
                return;
            }
    });
}

frmExport::~frmExport() {
    // The kinds window goes with the export window: the next one starts all ticked.
    delete define_.data();
}

int frmExport::message(const QString& text, int style) {
    return MsgBox::show(text, style == 0 ? MsgBox::OkOnly | MsgBox::Information : style, kTitle, this);
}

QWidget* frmExport::defineWindow() {
    if (!define_) define_ = WindowRegistry::window(QStringLiteral("frmDefine"));
    return define_;
}

// The kinds window's boxes in index order (loading it, hidden, when it is not).
QList<bool> frmExport::kindTicks() {
    QList<bool> ticks;
    QWidget* define = defineWindow();
    if (!define) return ticks;
    QList<QCheckBox*> boxes = define->findChildren<QCheckBox*>(QStringLiteral("chkSales"));
    std::sort(boxes.begin(), boxes.end(),
              [](QCheckBox* a, QCheckBox* b) { return a->property("Index").toInt() < b->property("Index").toInt(); });
    for (QCheckBox* box : boxes) ticks << box->isChecked();
    return ticks;
}

void frmExport::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    try {
        Screen::setMousePointer(Screen::vbDefault);
        sbCentreForm(this);
        // Every kind is chosen until the kinds window is confirmed.
        if (QWidget* define = defineWindow()) {
            QList<QCheckBox*> boxes = define->findChildren<QCheckBox*>(QStringLiteral("chkSales"));
            for (QCheckBox* box : boxes) {
                const int i = box->property("Index").toInt();
                if (i >= 0 && i < kExportKindCount) gExportKinds[size_t(i)] = box->text().trimmed().toUpper();
            }
        }
        dtpPeriodFrom->setValue(QDate::currentDate());
        dtpPeriodTo->setValue(QDate::currentDate());
        cboSourceType->clear();
        cboSourceType->addItem(QStringLiteral("Corvena Export Format File"));
        cboSourceType->addItem(QStringLiteral("Excel File of all masters"));
        cboSourceType->setCurrentIndex(0);
        ExchangeMasters::fill(*bcMasters);

        clsBak = progress_.follow(this);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    Screen::setMousePointer(Screen::vbDefault);
}

void frmExport::cboSourceType_Click() {
    const bool archive = cboSourceType->currentIndex() == 0;
    fraPeriod->setVisible(archive);
    cmdDefine->setVisible(archive);
    fraMaster->setVisible(!archive);
    (archive ? fraPeriod : fraMaster)->raise();
}

void frmExport::cmdBrowse_Click() {
    if (blnExporting) return;
    const QString filter = cboSourceType->currentIndex() == 0
                               ? QStringLiteral("Export Files (*.vqe)|*.vqe|Corvena 2.0 Export Files(*.imt)|*.imt")
                               : QStringLiteral("Excel Files (*.xlsx)|*.xlsx");
    const QString name = FileDialog::choose(this, filter, GiveDbFolder(), true);
    if (name.isEmpty()) return;
    txtDestination->setText(name);
    if (!txtDestination->text().isEmpty()) cmdOk->setFocus();
}

void frmExport::cmdDefine_Click() {
    if (QWidget* define = defineWindow()) Forms::showModal(define);
}

void frmExport::beginExport() {
    blnExporting = true;
    fraBackup->show();
    fraBackup->raise();
    fraBackup->repaint();
}

void frmExport::endExport() {
    fraBackup->hide();
    Screen::setMousePointer(Screen::vbDefault);
    blnExporting = false;
}

bool frmExport::exportArchive(const QString& destination) {
    const QList<ExportEntry> entries =
        ExportList::build(gExportKinds, kindTicks(), dtpPeriodFrom->Value(), dtpPeriodTo->Value());
    beginExport();
    try {
        const bool written = ExportArchive::write(
            *clsBak, entries, ExportList::periodText(dtpPeriodFrom->Value(), dtpPeriodTo->Value()), destination);
        endExport();
        return written;
    } catch (const ExportArchive::DumpFailure& e) {
        endExport();
        MsgBox::show(e.reason(), MsgBox::OkOnly | MsgBox::Information, kProductName, this);
        return false;
    } catch (const std::exception& e) {
        endExport();
        message(errorText(e));
        return false;
    }
}

bool frmExport::exportWorkbook(const QString& destination) {
    const QString key = ExchangeMasters::chosenKey(*bcMasters);
    if (key.isEmpty()) {
        message(QStringLiteral("Choose an Export option"));
        return false;
    }
    beginExport();
    try {
        MasterWorkbook::write(gConn, key, destination);
    } catch (const std::exception& e) {
        endExport();
        message(errorText(e));
        return false;
    }
    endExport();
    return true;
}

void frmExport::cmdOk_Click() {
    if (blnExporting) return;
    if (!holdsButtonRight(this, QLatin1Char('P'), kTitle)) return;
    txtDestination->setText(txtDestination->text().trimmed());
    const QString destination = txtDestination->text();
    if (destination.isEmpty()) {
        message(QStringLiteral("Invalid destination file"));
        cmdBrowse->setFocus();
        return;
    }
    if (QFileInfo::exists(destination)) {
        if (message(QStringLiteral("Do you want to over right existing file?"), MsgBox::YesNo | MsgBox::Question) !=
            MsgBox::Yes) {
            cmdBrowse->setFocus();
            return;
        }
        // A read-only file is made writable before it is replaced.
        QFile::setPermissions(destination, QFile::permissions(destination) | QFileDevice::WriteOwner);
    }
    const bool exported =
        cboSourceType->currentIndex() == 0 ? exportArchive(destination) : exportWorkbook(destination);
    if (!exported) return;
    message(QStringLiteral("Exported the data"));
    close();
}

void frmExport::cmdCancel_Click() { close(); }

void frmExport::sbExportText(const QString& path) {
    OlderTextExport::write(gConn, path, gExportKinds, dtpPeriodFrom->Value(), dtpPeriodTo->Value(),
                           QDate::currentDate())
        .show(this);
}

void frmExport::closeEvent(QCloseEvent* event) {
    if (blnExporting) {
        message(QStringLiteral("Cannot Exit When Exporting Data !"));
        event->ignore();
        return;
    }
    // The kinds window goes with this one, once the event that closes it is
    // over: whoever is walking the open windows now may still hold it.
    if (define_) {
        define_->hide();
        define_->deleteLater();
    }
    QWidget::closeEvent(event);
}
