#include "platform/FileDialog.h"

#include <QFileDialog>
#include <QStringList>

#include <utility>

namespace FileDialog {

namespace {

Chooser& installed() {
    static Chooser c;
    return c;
}

}  // namespace

QString qtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // A caption that shows its pattern already is not given it twice.
        const QString caption = parts.at(i).simplified();
        const QString pattern = QStringLiteral("(%1)").arg(parts.at(i + 1));
        out << (caption.endsWith(pattern) ? caption : QStringLiteral("%1 %2").arg(caption, pattern));
    }
    return out.join(QStringLiteral(";;"));
}

QString choose(QWidget* parent, const QString& filter, const QString& folder, bool save) {
    if (installed()) return installed()(parent, filter, folder, save);
    QFileDialog d(parent, QString(), folder, qtFilter(filter));
    d.setObjectName(QStringLiteral("CDlg"));
    d.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    d.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    d.setOption(QFileDialog::DontConfirmOverwrite, true);
    d.setOption(QFileDialog::ReadOnly, false);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return QString();
    return d.selectedFiles().first();
}

Chooser setChooser(Chooser chooser) { return std::exchange(installed(), std::move(chooser)); }

}  // namespace FileDialog
