#include "masters/frmPharmaChology.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/hooks/RightsHook.h"
#include "core/state/ProgramState.h"
#include "core/ui/KeyNavigation.h"
#include "core/ui/NamedControls.h"
#include "core/ui/WindowSetup.h"
#include "masters/WindowStart.h"
#include "platform/BCombo.h"
#include "platform/KeyCodes.h"
#include "platform/MsgBox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <exception>

namespace {

const QString kTitle = QStringLiteral("Pharmacology");
const QString kPrefix = QStringLiteral("Generic Name: ");  // 14 characters

using PharmacologyStore::Text;

struct TabText {
    const char* caption;
    const char* box;
    const char* tip;
    Text column;
};
// The tabs of tbDetails in their order, each with its text box.
constexpr TabText kTabs[] = {
    {"Gen &Information", "txtGI", "General information", PharmacologyStore::GenInformation},
    {"Action  &Mechanism", "txtMOA", "Action Mechanism", PharmacologyStore::MechanismOfAction},
    {"Pharmaco &Kinetics", "txtPK", "Pharmaco Kinetics", PharmacologyStore::PharmacoKinetics},
    {"&Adverse Effects", "txtAE", "Adverse Effects", PharmacologyStore::AdverseEffects},
    {"&Contra Indications", "txtCI", "Contra Indications", PharmacologyStore::ControlIndications},
    {"&Precautions", "txtSP", "Precautions", PharmacologyStore::SpecialPrecautions},
    {"&Breast Feeding", "txtBF", "Breast Feeding", PharmacologyStore::BreastFeeding},
    {"P&regnancy", "txtPre", "Pregnancy", PharmacologyStore::Pregnency},
    {"Elderl&y", "txtEld", "Elderly", PharmacologyStore::Elderly},
    {"I&ndications", "txtInd", "Indications", PharmacologyStore::Indications},
    {"In&teractions", "txtInt", "Interactions", PharmacologyStore::Interactions},
    {"&Dosage", "txtDos", "Dosage", PharmacologyStore::Dosage},
};

// Keeps a multi-line box within its limit of characters.
void limitLength(QPlainTextEdit* box, int limit) {
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, limit] {
        const QString text = box->toPlainText();
        if (text.size() <= limit) return;
        const QSignalBlocker quiet(box);
        box->setPlainText(text.left(limit));
        box->moveCursor(QTextCursor::End);
    });
}

void fillList(BCombo* list, const QList<PharmacologyStore::Named>& rows) {
    list->Clear();
    for (const PharmacologyStore::Named& row : rows) {
        list->AddItem(row.name);
        list->setItemText(list->NewIndex(), row.code);
    }
}

}  // namespace

frmPharmaChology::frmPharmaChology(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPharmaChology"));
    setWindowTitle(kTitle);
    setAttribute(Qt::WA_DeleteOnClose);

    Option1 = new QRadioButton(QStringLiteral("&Generic Name"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setToolTip(QStringLiteral("Select for generic wise description"));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Prod&uct"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setToolTip(QStringLiteral("Select for product's description"));
    BCGeneric = new BCombo(this);
    BCGeneric->setObjectName(QStringLiteral("BCGeneric"));
    BCGeneric->setToolTip(QStringLiteral("Select generic name"));
    BCProduct = new BCombo(this);
    BCProduct->setObjectName(QStringLiteral("BCProduct"));
    BCProduct->setToolTip(QStringLiteral("Select product"));
    lblGeneric = new QLabel(this);
    lblGeneric->setObjectName(QStringLiteral("lblGeneric"));

    tbDetails = new QTabWidget(this);
    tbDetails->setObjectName(QStringLiteral("tbDetails"));
    tbDetails->tabBar()->setFocusPolicy(Qt::StrongFocus);
    for (size_t i = 0; i < std::size(kTabs); ++i) {
        auto* page = new QWidget;
        auto* box = new QPlainTextEdit(page);
        box->setObjectName(QString::fromLatin1(kTabs[i].box));
        box->setToolTip(QString::fromLatin1(kTabs[i].tip));
        box->setTabChangesFocus(true);
        limitLength(box, kTextLimit);
        auto* l = new QVBoxLayout(page);
        l->addWidget(box);
        tbDetails->addTab(page, QString::fromLatin1(kTabs[i].caption));
        tabTexts_[i] = box;
        texts_[size_t(kTabs[i].column)] = box;
    }

    cmdedit = namedButton(this, "cmdedit", QStringLiteral("&Edit"), QStringLiteral("Click to edit (Alr+E)"));
    CmdSave = namedButton(this, "CmdSave", QStringLiteral("&Save"), QStringLiteral("Click to save (Alt+S)"));
    cmdclose =
        namedButton(this, "cmdclose", QStringLiteral("C&lose"), QStringLiteral("Click to close (Alt+L)"));
    cmdedit->setEnabled(false);
    CmdSave->setEnabled(false);

    auto* choose = new QGridLayout;
    choose->addWidget(Option1, 0, 0);
    choose->addWidget(BCGeneric, 0, 1);
    choose->addWidget(Option2, 1, 0);
    choose->addWidget(BCProduct, 1, 1);
    choose->addWidget(lblGeneric, 2, 0, 1, 2);
    choose->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* b : {cmdedit, CmdSave, cmdclose}) buttons->addWidget(b);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(choose);
    outer->addWidget(tbDetails, 1);
    outer->addLayout(buttons);

    connect(Option1, &QRadioButton::clicked, this, &frmPharmaChology::Option1_Click);
    connect(Option2, &QRadioButton::clicked, this, &frmPharmaChology::Option2_Click);
    connect(BCGeneric, &BCombo::Click, this, &frmPharmaChology::BCGeneric_Click);
    connect(BCProduct, &BCombo::Click, this, &frmPharmaChology::BCProduct_Click);
    connect(BCGeneric, &BCombo::Change, this, [this] {
        if (!BCGeneric->Text().trimmed().isEmpty()) return;
        CmdSave->setEnabled(false);
        cmdedit->setEnabled(false);
        lblGeneric->clear();
        chosenCode_.clear();
    });
    connect(BCProduct, &BCombo::Change, this, [this] {
        if (!BCProduct->Text().trimmed().isEmpty()) return;
        CmdSave->setEnabled(false);
        cmdedit->setEnabled(false);
    });
    connect(tbDetails, &QTabWidget::currentChanged, this, [this] { tbDetails_Click(); });
    connect(cmdedit, &QPushButton::clicked, this, &frmPharmaChology::cmdedit_Click);
    connect(CmdSave, &QPushButton::clicked, this, &frmPharmaChology::CmdSave_Click);
    connect(cmdclose, &QPushButton::clicked, this, &QWidget::close);
}

void frmPharmaChology::showEvent(QShowEvent* event) {
    Form_Load();
    QWidget::showEvent(event);
}

void frmPharmaChology::Form_Load() {
    if (loaded_) return;
    loaded_ = true;
    KeyPreview::install(this, [this](int& code, int shift) { onKey(code, shift); });
    try {
        sbAddProduct();
        sbAddGeneric();
        BCProduct->setEnabled(false);
        sbClearAll();
        sbLockTexts();
        blnNoteLoaded = false;
        sbCentreForm(this);
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmPharmaChology::onKey(int& code, int shift) {
    if (code == KeyCodes::vbKeyReturn) {
        QWidget* focus = focusWidget();
        const auto in = [focus](QWidget* w) { return focus && (focus == w || w->isAncestorOf(focus)); };
        if (in(Option1) || in(Option2)) {
            sbSendTab();
            code = 0;
            return;
        }
        if (in(BCGeneric) || in(BCProduct)) {
            pickListEnter();
            code = 0;
            return;
        }
    }
    sbKeyNavigate(code, this, shift);
}

void frmPharmaChology::message(const QString& text) {
    MsgBox::show(text, MsgBox::OkOnly | MsgBox::Information, kTitle, this);
}

bool frmPharmaChology::allowed(QChar letter) {
    // The menu applies no rights to this window: it checks its own when a button runs.
    if (RightsHook::holdsButton(kMenuId, letter)) return true;
    message(RightsHook::kNoRightMessage);
    return false;
}

void frmPharmaChology::sbAddProduct() { fillList(BCProduct, PharmacologyStore::products(gConn)); }

void frmPharmaChology::sbAddGeneric() { fillList(BCGeneric, PharmacologyStore::genericNames(gConn)); }

void frmPharmaChology::Option1_Click() {
    BCProduct->setEnabled(false);
    BCGeneric->setEnabled(true);
}

void frmPharmaChology::Option2_Click() {
    BCGeneric->setEnabled(false);
    BCProduct->setEnabled(true);
}

void frmPharmaChology::sbLockTexts() {
    for (QPlainTextEdit* box : texts_) box->setReadOnly(true);
}

void frmPharmaChology::sbUnlockTexts() {
    for (QPlainTextEdit* box : texts_) box->setReadOnly(false);
}

void frmPharmaChology::sbClearTexts() {
    for (QPlainTextEdit* box : texts_) box->clear();
}

void frmPharmaChology::sbClearAll() {
    sbClearTexts();
    BCGeneric->setListIndex(-1);
    lblGeneric->clear();
    chosenCode_.clear();
    BCProduct->setListIndex(-1);
    sbUnlockTexts();
}

void frmPharmaChology::sbFocusTab() {
    const int tab = tbDetails->currentIndex();
    if (tab >= 0 && tab < int(tabTexts_.size())) tabTexts_[size_t(tab)]->setFocus();
}

void frmPharmaChology::sbShowNote() {
    if (BCGeneric->ListIndex() < 0 && BCProduct->ListIndex() < 0) return;
    const auto note = PharmacologyStore::note(gConn, chosenCode());
    if (!note) {
        blnNoteLoaded = false;
        return;
    }
    for (int i = 0; i < PharmacologyStore::TextCount; ++i) texts_[size_t(i)]->setPlainText((*note)[size_t(i)]);
    sbLockTexts();
    blnNoteLoaded = true;
}

// Steps shared by both pick lists once the generic name is named in the label:
// a stored note shows read-only, a missing one opens for typing.
void frmPharmaChology::afterChoice() {
    if (BCGeneric->ListIndex() < 0 && BCProduct->ListIndex() < 0) return;
    if (PharmacologyStore::noteCount(gConn, chosenCode()) == 0) {
        CmdSave->setEnabled(true);
        cmdedit->setEnabled(false);
        blnNoteLoaded = false;
        sbUnlockTexts();
        return;
    }
    cmdedit->setEnabled(true);
    CmdSave->setEnabled(false);
    sbShowNote();
    sbLockTexts();
}

void frmPharmaChology::BCGeneric_Click() {
    try {
        sbClearTexts();
        lblGeneric->setText(kPrefix + BCGeneric->Text().toUpper());
        chosenCode_ = BCGeneric->ItemText(BCGeneric->ListIndex());
        afterChoice();
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmPharmaChology::BCProduct_Click() {
    try {
        sbClearTexts();
        sbfindGeneric(BCProduct->ItemText(BCProduct->ListIndex()));
        afterChoice();
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmPharmaChology::sbfindGeneric(const QString& productCode) {
    try {
        // The code is the chosen product's own: compared whole, never as a pattern.
        const auto generic = PharmacologyStore::genericOfProduct(gConn, productCode);
        if (!generic) {
            BCGeneric->setListIndex(-1);
            chosenCode_.clear();
            return;
        }
        // Chosen by its code: another generic name may differ only in letter case.
        BCGeneric->setListIndex(BCGeneric->ItemTextIndex(generic->code));
        lblGeneric->setText(kPrefix + generic->name.toUpper());
        chosenCode_ = generic->code;
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmPharmaChology::pickListEnter() {
    try {
        if (BCGeneric->ListIndex() == -1) {
            cmdedit->setEnabled(false);
        } else {
            cmdedit->setEnabled(true);
            cmdedit->setFocus();
            sbShowNote();
        }
        sbFocusTab();
    } catch (const std::exception& e) {
        message(errorText(e));
    }
}

void frmPharmaChology::tbDetails_Click() {
    if (!cmdedit->isEnabled()) sbFocusTab();
}

void frmPharmaChology::cmdedit_Click() {
    if (!allowed(QLatin1Char('E'))) return;
    cmdedit->setEnabled(false);
    CmdSave->setEnabled(true);
    strEditGenericID = BCGeneric->ItemText(BCGeneric->ListIndex());
    sbUnlockTexts();
    sbFocusTab();
}

bool frmPharmaChology::allTextsEmpty() const {
    for (const QPlainTextEdit* box : texts_)
        if (!box->toPlainText().isEmpty()) return false;
    return true;
}

PharmacologyStore::Note frmPharmaChology::typedNote() const {
    PharmacologyStore::Note note;
    for (int i = 0; i < PharmacologyStore::TextCount; ++i) note[size_t(i)] = texts_[size_t(i)]->toPlainText();
    return note;
}

void frmPharmaChology::CmdSave_Click() {
    if (!allowed(QLatin1Char('S'))) return;
    if (allTextsEmpty()) {
        message(QStringLiteral("Enter valid data."));
        return;
    }
    if (BCGeneric->Text().trimmed().isEmpty()) {
        message(QStringLiteral("Select a Generic Name"));
        if (BCGeneric->isEnabled()) BCGeneric->setFocus();
        return;
    }
    if ((BCGeneric->ListIndex() == -1 && BCProduct->ListIndex() == -1) ||
        lblGeneric->text().mid(kPrefix.size()).isEmpty()) {
        message(QStringLiteral("Select a Generic Name or Product doesn't have Generic Id "));
        return;
    }
    // A write that fails keeps the typed note on show, ready for another try.
    if (!sbAddInfo()) return;
    sbClearAll();
    CmdSave->setEnabled(false);
    cmdedit->setEnabled(false);
    if (BCGeneric->isEnabled()) BCGeneric->setFocus();
}

bool frmPharmaChology::sbAddInfo() {
    if (lblGeneric->text().size() <= kPrefix.size()) {
        cmdedit->setEnabled(true);
        return true;
    }
    try {
        const QString code = chosenCode();
        if (blnNoteLoaded) {
            if (!PharmacologyStore::update(gConn, strEditGenericID, code, typedNote()).show(this, kTitle)) return false;
            cmdedit->setEnabled(true);
            blnNoteLoaded = false;
            return true;
        }
        if (!PharmacologyStore::insert(gConn, code, typedNote()).show(this, kTitle)) return false;
        cmdedit->setEnabled(true);
        return true;
    } catch (const std::exception& e) {
        message(errorText(e));
        return false;
    }
}
