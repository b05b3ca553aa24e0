#pragma once

#include "platform/MsgBox.h"

#include <QStringList>

#include <functional>

// Answers every message box with `answer`, noting its text (and its title in
// `titles`), for the guard's life. A box whose text `yesTo` picks is answered
// Yes whatever `answer` holds, and noted only while `notePicked` says so.
struct NotedBoxes : QStringList {
    using Pick = std::function<bool(const QString& text)>;
    explicit NotedBoxes(Pick yesTo = {}, bool notePicked = true) {
        previous_ = MsgBox::setHandler([this, yesTo = std::move(yesTo), notePicked](const MsgBox::Request& r) {
            const bool picked = yesTo && yesTo(r.text);
            if (!picked || notePicked) {
                append(r.text);
                titles << r.title;
            }
            return picked ? int(MsgBox::Yes) : answer;
        });
    }
    ~NotedBoxes() { MsgBox::setHandler(previous_); }
    NotedBoxes(const NotedBoxes&) = delete;
    NotedBoxes& operator=(const NotedBoxes&) = delete;
    int answer = MsgBox::Yes;
    QStringList titles;

private:
    MsgBox::Handler previous_;
};
