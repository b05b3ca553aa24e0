#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text-mode printing: a page already written as the printer's own bytes is put
// into a private temporary file, handed to the configured print command with
// the printer queue, and the file is removed again. The command is started
// directly with an argument list, never through a shell.
//
// The command is the ini setting PRINTER/RawCommand, default
// "lp -d {queue} -o raw {file}": split at blanks into the program and its
// arguments; in each argument "{queue}" becomes the queue and "{file}" the
// path of the temporary file.
//
// Text-mode printing: `RawPrint::send` (`platform/RawPrint.h`) writes the page into a private temporary
// file, starts the configured print command (ini `PRINTER/RawCommand`, default `lp -d {queue} -o raw
// {file}`) with an argument list and the queue the printer-port setting names, removes the file and
// reports a refusal (no queue for a command that names one is refused before anything runs); every refusal
// ends with where the printer is chosen (`RawPrint::kWhereToSetPrinter`).
namespace RawPrint {

inline constexpr const char* kDefaultCommand = "lp -d {queue} -o raw {file}";

// Where the user chooses the printer: every refusal of a print ends with it.
inline constexpr const char* kWhereToSetPrinter = "The printer is chosen in Settings > General, on the Printer page.";

struct Outcome {
    bool ok = false;
    QString message;  // why the print was refused; empty when it went through
};

// The command template in force.
QString commandTemplate();
// The program and arguments for a queue and a file.
QStringList commandLine(const QString& commandTemplate, const QString& queue, const QString& file);

// Sends the bytes to the queue and waits for the print command to take them.
// Refused when no queue is given to a command that names one, the file cannot
// be written, the command cannot be started, does
// not end within `timeoutMs`, or ends with a non-zero status; the message then
// ends with kWhereToSetPrinter.
Outcome send(const QByteArray& bytes, const QString& queue, int timeoutMs = 30000);

}  // namespace RawPrint
