#include "printing/LayoutSlots.h"

#include "core/db/Connection.h"
#include "core/db/ErrorText.h"
#include "core/db/SaveTransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace LayoutSlots {

namespace {

// clang-format off
const Slot kSlots[] = {
    {1, "Sales Invoice", "SI", ".siz", true, true, "Sales Invoice   (*.siz)|*.siz", "Sales Invoice & (*.siz)|*.siz|All Files   (*.*)|*.*"},
    {2, "Sales Return", "SR", ".srz", true, false, "Sales Return   (*.srz)|*.srz", "Sales Return &  (*.srz)|*.srz|All Files   (*.*)|*.*"},
    {3, "Sales Estimation", "PS", ".sez", true, false, "Sales estimation   (*.sez)|*.sez|All Files   (*.*)|*.*", "Sales Estimation &  (*.sez)|*.sez|All Files   (*.*)|*.*"},
    {4, "Purchase Invoice", "PI", ".piz", true, false, "Purchase Invoice   (*.piz)|*.piz", "Purchase Invoice &    (*.piz)|*.piz|All Files   (*.*)|*.*"},
    {5, "Purchase Return", "PR", ".prz", true, false, "Purchase Return   (*.prz)|*.prz", "Purchase Return &    (*.prz)|*.prz|All Files   (*.*)|*.*"},
    {6, "Purchase Estimation", "PP", ".pez", true, false, "Purchase Estimation   (*.pez)|*.pez|All Files   (*.*)|*.*", "Purchase Estimation &    (*.pez)|*.pez|All Files   (*.*)|*.*"},
    {7, "Material Receipt", "MR", ".mrz", true, false, "Material Receipt   (*.mrz)|*.mrz|All Files   (*.*)|*.*", "Material Receipt &    (*.mrz)|*.mrz|All Files   (*.*)|*.*"},
    {8, "Delivery Note", "DN", ".dnz", false, false, "Delivery Note   (*.dnz)|*.dnz|All Files   (*.*)|*.*", "Delivery Note &    (*.dnz)|*.dnz|All Files   (*.*)|*.*"},
    {9, "Bank Payments", "BP", ".bpz", false, false, "Bank Payment   (*.bpz)|*.bpz", "Bank Payment &    (*.bpz)|*.bpz|All Files   (*.*)|*.*"},
    {10, "Bank Receipts", "BR", ".brz", false, false, "Bank Receipt   (*.brz)|*.brz", "Bank Receipt &    (*.brz)|*.brz|All Files   (*.*)|*.*"},
    {11, "Cash Payment", "CP", ".cpz", false, false, "Cash Payment   (*.cpz)|*.cpz", "Cash Payment &    (*.cpz)|*.cpz|All Files   (*.*)|*.*"},
    {12, "Cash Receipt", "CR", ".crz", false, false, "Cash Receipt   (*.crz)|*.crz", "Cash Receipt &    (*.crz)|*.crz|All Files   (*.*)|*.*"},
    {13, "Journal Entry", "JE", ".jnz", false, false, "Journal Entry  (*.jnz)|*.jnz", "Journal Entry &    (*.jnz)|*.jnz|All Files   (*.*)|*.*"},
    {14, "Credit Note", "CN", ".cnz", false, false, "Credit Note   (*.cnz)|*.cnz", "Credit Note &    (*.cnz)|*.cnz|All Files   (*.*)|*.*"},
    {15, "Debit Note", "DR", ".drz", false, false, "Debit Note   (*.drz)|*.drz", "Debit Note &    (*.drz)|*.drz|All Files   (*.*)|*.*"},
    {16, "Stock Receipt", "IR", ".trz", false, false, "Stock Transfer Receipt   (*.trz)|*.trz", "Stock Receipt &    (*.trz)|*.trz|All Files   (*.*)|*.*"},
    {17, "Stock Issue", "II", ".tiz", false, false, "Stock Transfer Issue   (*.tiz)|*.tiz", "Stock Issue &    (*.tiz)|*.tiz|All Files   (*.*)|*.*"},
    {18, "Opening Stock", "OS", ".oz", false, false, "Opening Stock   (*.oz)|*.oz|All Files   (*.*)|*.*", "Opening Stock &    (*.oz)|*.oz|All Files   (*.*)|*.*"},
    {19, "Shortage", "SH", ".sz", false, false, "Shortage   (*.sz)|*.sz|All Files   (*.*)|*.*", "Shortage &    (*.sz)|*.sz|All Files   (*.*)|*.*"},
    {20, "Excess", "EX", ".ez", false, false, "Excess   (*.ez)|*.ez|All Files   (*.*)|*.*", "Excess &    (*.ez)|*.ez|All Files   (*.*)|*.*"},
    {21, "Damage", "DG", ".dz", false, false, "Damage   (*.dz)|*.dz|All Files   (*.*)|*.*", "Damage &    (*.dz)|*.dz|All Files   (*.*)|*.*"},
    {22, "POS", "SI", ".pos", false, false, "POS &    (*.pos)|*.pos|All Files   (*.*)|*.*", "POS &    (*.pos)|*.pos|All Files   (*.*)|*.*"},
};
const Slot kLabelSlots[] = {
    {26, "Material Receipt", "MR", ".bdf", false, false, "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*", "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*"},
    {27, "Opening Stock", "OS", ".bdf", false, false, "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*", "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*"},
    {28, "Purchase Invoice", "PI", ".bdf", false, false, "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*", "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*"},
    {29, "Sales Invoice", "SI", ".bdf", false, false, "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*", "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*"},
    {30, "POS", "POS", ".bdf", false, false, "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*", "Bar Code Labels  (*.bdf)|*.bdf|All Files   (*.*)|*.*"},
};
// clang-format on

}  // namespace

const Slot* slot(int number) {
    if (number >= kLabelFirst && number <= kLabelLast) return &kLabelSlots[number - kLabelFirst];
    if (number < kFirst || number > kLast) return nullptr;
    return &kSlots[number - 1];
}

QString layoutsFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("Layouts"));
}

QString dialogFolder() {
    const QString folder = layoutsFolder();
    QDir().mkpath(folder);
    return folder;
}

QString resolvePath(const QString& stored) {
    const QString path = stored.trimmed();
    if (path.isEmpty() || QFileInfo(path).isAbsolute()) return path;
    // Stored relative paths start with the Layouts folder's own name.
    QString rest = path;
    for (const QString& prefix : {QStringLiteral("Layouts/"), QStringLiteral("Layouts\\")})
        if (rest.startsWith(prefix, Qt::CaseInsensitive)) rest = rest.mid(prefix.size());
    return QDir(layoutsFolder()).filePath(rest);
}

QString storedPath(const QString& chosen) {
    const QString full = QFileInfo(chosen.trimmed()).absoluteFilePath();
    const QString folder = QDir(layoutsFolder()).absolutePath();
    if (full.startsWith(folder + QLatin1Char('/'))) return QStringLiteral("Layouts/") + full.mid(folder.size() + 1);
    // The same folder by another path (a link to it, or a link in the home's
    // path): the file's own folder and the Layouts folder compared as they
    // really are. The file itself need not exist yet.
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(full);
    const QString realParent = QFileInfo(file.absolutePath()).canonicalFilePath();
    if (!realFolder.isEmpty() && !realParent.isEmpty()) {
        const QString realFull = realParent + QLatin1Char('/') + file.fileName();
        if (realFull.startsWith(realFolder + QLatin1Char('/')))
            return QStringLiteral("Layouts/") + realFull.mid(realFolder.size() + 1);
    }
    return full;
}

QString withExtension(const QString& path, const QString& extension) {
    if (path.trimmed().isEmpty() || !QFileInfo(path).suffix().isEmpty()) return path;
    QString bare = path;
    while (bare.endsWith(QLatin1Char('.'))) bare.chop(1);
    return bare + extension;
}

std::optional<QString> storedFormat(Connection& conn, int slotNumber) {
    Recordset rs = conn.openRecordset(QStringLiteral("SELECT filedest FROM layout WHERE slno = ?"), {slotNumber});
    if (rs.eof()) return std::nullopt;
    return rs.value(0).toString();
}

bool hasFormat(Connection& conn, int slotNumber) {
    const std::optional<QString> v = storedFormat(conn, slotNumber);
    return v && !v->trimmed().isEmpty();
}

QString formatCaption(Connection& conn, int slotNumber) {
    const std::optional<QString> v = storedFormat(conn, slotNumber);
    if (!v || v->trimmed().isEmpty()) return QStringLiteral("No Format Set");
    return QStringLiteral("Format") + QStringLiteral(" = ") + *v;
}

SetFormatStep setFormatStep(Connection& conn, int slotNumber, const QString& chosenPath, bool fileExists) {
    if (!fileExists) return SetFormatStep::FileMissing;
    const std::optional<QString> v = storedFormat(conn, slotNumber);
    if (!v) return SetFormatStep::NoRow;
    const QString current = v->trimmed();
    if (current.isEmpty() || current.compare(chosenPath, Qt::CaseInsensitive) == 0)
        return SetFormatStep::WriteWithoutQuestion;
    return SetFormatStep::AskToReplace;
}

Outcome setFormat(Connection& conn, int slotNumber, const QString& path, const QString& title) {
    try {
        if (!slot(slotNumber)) return Outcome::failure(QStringLiteral("There is no layout slot %1.").arg(slotNumber), title);
        const int rows = conn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"),
                                      {QString(QLatin1Char(' ') + path), slotNumber});
        if (rows == 0)
            return Outcome::failure(
                QStringLiteral("The format could not be set: this company has no layout row for slot %1.").arg(slotNumber),
                title);
        return Outcome::done();
    } catch (const std::exception& e) {
        return Outcome::failure(e, title);
    }
}

Outcome registerFormat(Connection& conn, int slotNumber, const QString& path, const QString& title) {
    const Slot* s = slot(slotNumber);
    if (!s) return Outcome::failure(QStringLiteral("There is no layout slot %1.").arg(slotNumber), title);
    const Outcome out = saveInTransaction(conn, [&] {
        const QString value = QLatin1Char(' ') + path;
        if (conn.execute(QStringLiteral("UPDATE layout SET filedest = ? WHERE slno = ?"), {value, slotNumber}) == 0 &&
            !storedFormat(conn, slotNumber))
            conn.execute(QStringLiteral("INSERT INTO layout (slno, transtype, filedest) VALUES (?, ?, ?)"),
                         {slotNumber, QString::fromLatin1(s->voucher), value});
    });
    return out.ok() ? out : Outcome::failure(out.message(), title);
}

}  // namespace LayoutSlots
