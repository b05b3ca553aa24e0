#include "platform/MsgBox.h"

#include "platform/ProductName.h"
#include "platform/ProgramTitle.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
MsgBox::Handler& handler() {
    static MsgBox::Handler h;
    return h;
}
}  // namespace

bool isPlaceholderTitle(const QString& title) {
    const QString t = title.trimmed();
    return t.isEmpty() || t.compare(QLatin1String("Untitled"), Qt::CaseInsensitive) == 0;
}

QString programTitle(const QString& title) {
    if (isPlaceholderTitle(title)) return kProductName;
    const QString t = title.trimmed();
    if (t.contains(kProductName, Qt::CaseInsensitive)) return t;
    return t + QStringLiteral(" - ") + kProductName;
}

MsgBox::Handler MsgBox::setHandler(Handler h) {
    Handler old = std::move(handler());
    handler() = std::move(h);
    return old;
}

namespace {
int gShown = 0;
}  // namespace

int MsgBox::shownCount() { return gShown; }

int MsgBox::show(const QString& text, int style, const QString& title, QWidget* parent) {
    ++gShown;
    Request r;
    r.text = text;
    r.title = isPlaceholderTitle(title) ? kProductName : title;
    r.buttons = style & 0x0F;
    r.icon = style & 0xF0;
    r.defaultButton = style & 0xF00;
    if (handler()) return handler()(r);

    QMessageBox box(parent ? parent : QApplication::activeWindow());
    box.setText(r.text);
    box.setObjectName(QStringLiteral("msgBox"));
    box.setWindowTitle(programTitle(r.title));
    switch (r.icon) {
    case Critical: box.setIcon(QMessageBox::Critical); break;
    case Question: box.setIcon(QMessageBox::Question); break;
    case Exclamation: box.setIcon(QMessageBox::Warning); break;
    case Information: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    QList<QPair<QMessageBox::StandardButton, int>> buttons;
    switch (r.buttons) {
    case OkCancel: buttons = {{QMessageBox::Ok, Ok}, {QMessageBox::Cancel, Cancel}}; break;
    case YesNoCancel: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}, {QMessageBox::Cancel, Cancel}}; break;
    case YesNo: buttons = {{QMessageBox::Yes, Yes}, {QMessageBox::No, No}}; break;
    case RetryCancel: buttons = {{QMessageBox::Retry, Retry}, {QMessageBox::Cancel, Cancel}}; break;
    default: buttons = {{QMessageBox::Ok, Ok}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const auto& b : buttons) set |= b.first;
    box.setStandardButtons(set);
    const int def = r.defaultButton == DefaultButton2 ? 1 : r.defaultButton == DefaultButton3 ? 2 : 0;
    if (def < buttons.size()) box.setDefaultButton(buttons.at(def).first);
    const auto pressed = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& b : buttons)
        if (b.first == pressed) return b.second;
    return r.buttons == OkOnly ? Ok : Cancel;
}
