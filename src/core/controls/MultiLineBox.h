#pragma once

#include <QPlainTextEdit>

// A text box several lines high, for an address or a note. Tab moves the focus
// on; Ctrl+Enter starts a new line; Enter alone starts none and moves the focus
// on as Tab does (a window whose keys move the focus on with Enter takes it
// first). The text is held within a number of characters as it is stored, a
// line break counting two (carriage return and line feed); text typed or
// pasted past it is cut there.
class MultiLineBox : public QPlainTextEdit {
    Q_OBJECT
public:
    // `lines`: how many lines of the box's font it shows.
    MultiLineBox(const QString& objectName, int maxLength, int lines, QWidget* parent);

    int maxLength() const { return maxLength_; }
    // The length of `text` as it is stored: each line break counts two.
    static int storedLength(const QString& text);

    QString text() const { return toPlainText(); }
    // Shows `text`, its CR LF pairs as line breaks, cut to the box's length.
    void setText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void keepWithinLength();
    void fitHeight();

    int maxLength_;
    int lines_;
};
