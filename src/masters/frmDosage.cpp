#include "masters/frmDosage.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "masters/DosageStore.h"
#include "masters/WindowStart.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <exception>

namespace {
const QString kTitle = QStringLiteral("Dosage");
}

frmDosage::frmDosage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDosage"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);
    grdDosage = new QTableWidget(0, 3, this);
    grdDosage->setObjectName(QStringLiteral("grdDosage"));
    grdDosage->setHorizontalHeaderLabels(
        {QStringLiteral("Dosage Code"), QStringLiteral("Dosage In English"), QStringLiteral("Dosage In Arabic")});
    grdDosage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdDosage->verticalHeader()->hide();
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("FrameDosage"));
    const auto box = [frame](const char* name, int max) {
        auto* b = new QLineEdit(frame);
        b->setObjectName(QString::fromLatin1(name));
        b->setMaxLength(max);
        return b;
    };
    txtDCode = box("txtDCode", 10);
    txtDEnglish = box("txtDEnglish", 200);
    txtDArabic = box("txtDArabic", 200);
    auto* form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Dosage Code:"), txtDCode);
    form->addRow(QStringLiteral("Dosage In English: "), txtDEnglish);
    form->addRow(QStringLiteral("Dosage in Arabic:"), txtDArabic);
    CmdSave = namedButton(this, "CmdSave", QStringLiteral("&Save"), QString());
    cmdedit = namedButton(this, "cmdedit", QStringLiteral("&Edit"), QString());
    CmdDelete = namedButton(this, "CmdDelete", QStringLiteral("&Delete"), QString());
    CmdClear = namedButton(this, "CmdClear", QStringLiteral("&Clear"), QString());
    cmdclose = namedButton(this, "cmdclose", QStringLiteral("C&lose"), QString());
    auto* buttons = catalogueButtonRow(CmdSave, cmdedit, CmdDelete, CmdClear, cmdclose);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(grdDosage, 1);
    outer->addWidget(frame);
    outer->addLayout(buttons);
    setTabOrder(txtDCode, txtDEnglish);
    setTabOrder(txtDEnglish, txtDArabic);
    setTabOrder(txtDArabic, CmdSave);
    setTabOrder(CmdSave, cmdedit);
    setTabOrder(cmdedit, CmdDelete);
    setTabOrder(CmdDelete, CmdClear);
    setTabOrder(CmdClear, cmdclose);
    setTabOrder(cmdclose, grdDosage);

    connect(CmdSave, &QPushButton::clicked, this, &frmDosage::CmdSave_Click);
    connect(cmdedit, &QPushButton::clicked, this, &frmDosage::cmdedit_Click);
    connect(CmdDelete, &QPushButton::clicked, this, &frmDosage::CmdDelete_Click);
    connect(CmdClear, &QPushButton::clicked, this, &frmDosage::CmdClear_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
    connect(grdDosage, &QTableWidget::cellClicked, this, [this](int row, int) { showRow(row); });
    connect(grdDosage, &QTableWidget::currentCellChanged, this, [this](int row, int, int, int) { showRow(row); });
    grdDosage->installEventFilter(this);
}

bool frmDosage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grdDosage && event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat()) grdDosage_KeyUp(KeyCodes::keyCode(key));
    }
    return QWidget::eventFilter(watched, event);
}

// Acts on a key once it is released, after the grid's own handling of it.
void frmDosage::grdDosage_KeyUp(int keyCode) {
    try {
        const int rows = grdDosage->rowCount();
        if (keyCode == KeyCodes::vbKeyDelete) {
            if (rows >= 2) {
                grdDosage->removeRow(qMax(grdDosage->currentRow(), 0));
            } else if (rows == 1) {
                grdDosage->setCurrentCell(0, qMax(grdDosage->currentColumn(), 0));
                showRow(0);
            }
            return;
        }
        if ((keyCode == KeyCodes::vbKeyLeft || keyCode == KeyCodes::vbKeyRight) && rows > 0) {
            // Beyond the first or last column the current column stays.
            const int step = keyCode == KeyCodes::vbKeyLeft ? -1 : 1;
            const int column = qBound(0, grdDosage->currentColumn() + step, grdDosage->columnCount() - 1);
            grdDosage->setCurrentCell(qMax(grdDosage->currentRow(), 0), column);
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDosage::showEvent(QShowEvent* event) {
    Form_Load();
    QWidget::showEvent(event);
}

void frmDosage::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    startCatalogueWindow(this, [this](int& code, int shift) { onKey(code, shift); });
    sbFillDosageGrid();
    txtDArabic->setLayoutDirection(Qt::RightToLeft);
    txtDCode->setFocus();
}

void frmDosage::onKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyReturn) {
        QWidget* focus = focusWidget();
        if (focus == txtDCode) {
            txtDCode_Enter();
            code = 0;
            return;
        }
        if (focus == txtDEnglish && shift != KeyCodes::CtrlMask) {
            txtDArabic->setFocus();
            code = 0;
            return;
        }
        if (focus == txtDArabic) {
            txtDArabic_Enter();
            code = 0;
            return;
        }
    }
    sbKeyNavigate(code, this, shift);
}

void frmDosage::message(const QString& text) { MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle, this); }

bool frmDosage::allowed(QChar letter) {
    if (RightsHook::holdsButton(kMenuId, letter)) return true;
    message(RightsHook::kNoRightMessage);
    return false;
}

void frmDosage::setFields(bool enabled) {
    for (QLineEdit* b : {txtDCode, txtDEnglish, txtDArabic}) b->setEnabled(enabled);
}

void frmDosage::sbFillDosageGrid() {
    try {
        const QList<DosageStore::Dosage> rows = DosageStore::all(gConn);
        const QSignalBlocker quiet(grdDosage);
        grdDosage->setRowCount(0);
        grdDosage->setRowCount(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            grdDosage->setItem(r, 0, new QTableWidgetItem(rows[r].code));
            grdDosage->setItem(r, 1, new QTableWidgetItem(rows[r].english));
            grdDosage->setItem(r, 2, new QTableWidgetItem(rows[r].arabic));
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
    for (QLineEdit* b : {txtDCode, txtDEnglish, txtDArabic}) b->clear();
    txtDCode->setEnabled(true);
}

void frmDosage::showRow(int row) {
    if (row < 0 || row >= grdDosage->rowCount() || !grdDosage->item(row, 0)) return;
    txtDCode->setText(grdDosage->item(row, 0)->text());
    txtDEnglish->setText(grdDosage->item(row, 1)->text());
    txtDArabic->setText(grdDosage->item(row, 2)->text());
    cmdedit->setEnabled(true);
    CmdDelete->setEnabled(true);
    CmdClear->setEnabled(true);
    CmdSave->setEnabled(false);
    setFields(false);
}

void frmDosage::txtDCode_Enter() {
    const QString typed = txtDCode->text().trimmed();
    try {
        const auto stored = DosageStore::find(gConn, typed);
        if (!stored) {
            setFields(true);
            txtDEnglish->setFocus();
            return;
        }
        if (stored->code != typed.toLower() && stored->code != typed.toUpper()) return;
        MsgBox::show(QStringLiteral("record already exists "), MsgBox::OkOnly, QString(), this);
        txtDCode->setText(stored->code);
        txtDEnglish->setText(stored->english);
        txtDArabic->setText(stored->arabic);
        setFields(false);
        if (MsgBox::show(QStringLiteral("Do u want to edit Record ? "), MsgBox::YesNo, QString(), this) == MsgBox::Yes) {
            cmdedit->setEnabled(true);
            CmdDelete->setEnabled(true);
            cmdedit->setFocus();
        } else {
            for (QLineEdit* b : {txtDCode, txtDEnglish, txtDArabic}) b->clear();
            txtDCode->setEnabled(true);
            txtDCode->setFocus();
        }
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmDosage::txtDArabic_Enter() {
    if (txtDCode->text().trimmed().isEmpty()) {
        message(QStringLiteral(" Enter a valid Dosagecode   "));
        txtDCode->setFocus();
    } else if (txtDEnglish->text().trimmed().isEmpty()) {
        message(QStringLiteral("Dosage cannot be Empty!please Enter Dosage "));
        txtDEnglish->setFocus();
    } else if (txtDArabic->text().trimmed().isEmpty()) {
        message(QStringLiteral("Dosage cannot be Empty!Please Enter Dosage "));
        txtDArabic->setFocus();
    } else {
        CmdSave->setFocus();
    }
}

void frmDosage::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    const DosageStore::Dosage d{txtDCode->text().trimmed(), txtDEnglish->text().trimmed(), txtDArabic->text().trimmed()};
    const bool isNew = txtDCode->isEnabled();
    if (isNew) {
        try {
            const auto stored = DosageStore::find(gConn, d.code);
            if (stored && (stored->code == d.code.toLower() || stored->code == d.code.toUpper())) {
                MsgBox::show(QStringLiteral("Dosagecode already exists "), MsgBox::OkOnly, QString(), this);
                txtDCode->setFocus();
                return;
            }
        } catch (const std::exception& e) {
            message(errorText(e));
            return;
        }
    }
    if (d.code.isEmpty() || d.english.isEmpty() || d.arabic.isEmpty()) {
        message(QStringLiteral("cannot save an empty record"));
        if (txtDCode->isEnabled()) txtDCode->setFocus();
        return;
    }
    const Outcome out = isNew ? DosageStore::insert(gConn, d) : DosageStore::replace(gConn, d);
    if (!out.show(this)) return;  // what was typed stays
    sbFillDosageGrid();
    txtDCode->setFocus();
}

void frmDosage::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    if (txtDCode->text().trimmed().isEmpty() || txtDEnglish->text().trimmed().isEmpty() ||
        txtDArabic->text().trimmed().isEmpty()) {
        message(QStringLiteral("cannot edit an empty record"));
        grdDosage->setFocus();
        return;
    }
    CmdSave->setEnabled(true);
    CmdClear->setEnabled(true);
    cmdclose->setEnabled(true);
    CmdDelete->setEnabled(false);
    txtDCode->setEnabled(false);
    txtDEnglish->setEnabled(true);
    txtDArabic->setEnabled(true);
    txtDEnglish->setFocus();
}

void frmDosage::CmdDelete_Click() {
    if (!allowed(QLatin1Char('D'))) return;
    if (MsgBox::show(QStringLiteral("Do you want to delete Record? "), MsgBox::YesNo, QString(), this) != MsgBox::Yes) return;
    // Without a code there is nothing to delete: the window is only cleared.
    if (const QString code = txtDCode->text().trimmed(); !code.isEmpty() && !DosageStore::remove(gConn, code).show(this))
        return;
    CmdClear_Click();
}

void frmDosage::CmdClear_Click() {
    if (!allowed(QLatin1Char('C'))) return;
    setFields(true);
    CmdSave->setEnabled(true);
    cmdedit->setEnabled(false);
    CmdDelete->setEnabled(false);
    sbFillDosageGrid();
    txtDCode->setFocus();
}
