#pragma once

#include <QString>
#include <QStringList>

// The desktop's mail client, as the program uses it: a new message with a
// subject and an HTML body is written as an RFC 822 draft (.eml, UTF-8) into a
// private folder and handed to the open command, which shows it to the user to
// address and send. The program sends nothing itself.
//
// Settings (ini): MAIL/DraftFolder, default the user's data folder "/Mail";
// MAIL/OpenCommand, default "xdg-open {file}", split at blanks into the program
// and its arguments, "{file}" replaced by the draft's path; started directly
// with an argument list, never through a shell. An empty command only writes
// the draft.
//
// The e-mail writes the coloured HTML page and hands it to `platform/MailDraft` (an `.eml` draft opened
// with the desktop's mail client).
namespace MailDraft {

inline constexpr const char* kDefaultOpenCommand = "xdg-open {file}";

struct Outcome {
    bool ok = false;
    QString draftPath;
    QString message;  // why the draft was not made or not opened
};

// The message text of a draft (headers, blank line, body), lines ending CR LF.
QByteArray message(const QString& subject, const QString& htmlBody);

// Writes the draft and starts the open command without waiting for it.
Outcome open(const QString& subject, const QString& htmlBody);

}  // namespace MailDraft
