#include "core/controls/MultiLineBox.h"

#include <QKeyEvent>

#include <cmath>

MultiLineBox::MultiLineBox(const QString& objectName, int maxLength, int lines, QWidget* parent)
    : QPlainTextEdit(parent), maxLength_(maxLength), lines_(lines) {
    setObjectName(objectName);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    fitHeight();
    connect(this, &QPlainTextEdit::textChanged, this, &MultiLineBox::keepWithinLength);
}

int MultiLineBox::storedLength(const QString& text) { return int(text.size() + text.count(QLatin1Char('\n'))); }

void MultiLineBox::setText(const QString& text) {
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(shown);
}

void MultiLineBox::keepWithinLength() {
    const QString text = toPlainText();
    if (storedLength(text) <= maxLength_) return;
    QString cut = text;
    while (storedLength(cut) > maxLength_) cut.chop(1);
    setPlainText(cut);
    moveCursor(QTextCursor::End);
}

void MultiLineBox::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (e->modifiers() & Qt::ControlModifier) {
            insertPlainText(QStringLiteral("\n"));
        } else {
            focusNextChild();
        }
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void MultiLineBox::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) fitHeight();
}

void MultiLineBox::fitHeight() {
    const qreal text = lines_ * fontMetrics().lineSpacing() + 2 * document()->documentMargin();
    setFixedHeight(int(std::ceil(text)) + 2 * frameWidth());
}
