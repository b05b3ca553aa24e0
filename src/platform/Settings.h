#pragma once

#include <QString>

// Per-user settings kept under the program's name, by section and key
// (start-up company, grid widths, window choices, ...).
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key = QString());

// The program's ini file "Corvena.ini": the one next to the program when present,
// else the one in the user's configuration folder. Sections and keys are matched
// without regard to letter case, as ini files match them: "[SERVER] name=" is the
// key "Name" of section "Server", and writing it rewrites that one key as the
// file spells it, never adding a second beside it.
namespace IniFile {
QString path();
bool exists();
// The key's value, or `defaultValue` when the file, section or key is missing.
QString read(const QString& section, const QString& key, const QString& defaultValue = QString());
void write(const QString& section, const QString& key, const QString& value);
// For tests: use this file instead (empty: back to the normal places).
void setPathOverride(const QString& path);
}  // namespace IniFile
