#include "platform/Settings.h"
#include "platform/ProductName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace {
QSettings userSettings() {
    // Kept apart from the ini file "Corvena.ini", which lives in the same folder.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, kProductName,
                     QStringLiteral("UserSettings"));
}
QString& overridePath() {
    static QString p;
    return p;
}

// The name among `names` equal to `wanted` in any letter case (the first so);
// `wanted` itself when there is none.
QString storedName(const QStringList& names, const QString& wanted) {
    for (const QString& n : names)
        if (n.compare(wanted, Qt::CaseInsensitive) == 0) return n;
    return wanted;
}

// The path of the ini file's key as the file spells its section and key, which
// match the ones asked for without regard to letter case (the ini file's own
// rule); as asked where the file holds none.
QString iniKey(QSettings& s, const QString& section, const QString& key) {
    const QString group = storedName(s.childGroups(), section);
    s.beginGroup(group);
    const QString name = storedName(s.childKeys(), key);
    s.endGroup();
    return group + QLatin1Char('/') + name;
}
}  // namespace

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue) {
    QSettings s = userSettings();
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
    QSettings s = userSettings();
    s.setValue(section + QLatin1Char('/') + key, value);
}

void DeleteSetting(const QString& section, const QString& key) {
    QSettings s = userSettings();
    s.remove(key.isEmpty() ? section : section + QLatin1Char('/') + key);
}

void IniFile::setPathOverride(const QString& path) { overridePath() = path; }

QString IniFile::path() {
    if (!overridePath().isEmpty()) return overridePath();
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(kProductName + QStringLiteral(".ini"));
    if (QFileInfo::exists(beside)) return beside;
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(kProductName + QLatin1Char('/') + kProductName + QStringLiteral(".ini"));
}

bool IniFile::exists() { return QFileInfo::exists(path()); }

QString IniFile::read(const QString& section, const QString& key, const QString& defaultValue) {
    QSettings s(path(), QSettings::IniFormat);
    return s.value(iniKey(s, section, key), defaultValue).toString();
}

void IniFile::write(const QString& section, const QString& key, const QString& value) {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QSettings s(path(), QSettings::IniFormat);
    s.setValue(iniKey(s, section, key), value);
    s.sync();
}
