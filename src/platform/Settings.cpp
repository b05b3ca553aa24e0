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
    return s.value(section + QLatin1Char('/') + key, defaultValue).toString();
}

void IniFile::write(const QString& section, const QString& key, const QString& value) {
    QDir().mkpath(QFileInfo(path()).absolutePath());
    QSettings s(path(), QSettings::IniFormat);
    s.setValue(section + QLatin1Char('/') + key, value);
    s.sync();
}
