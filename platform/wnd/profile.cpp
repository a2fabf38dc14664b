#include "platform/wnd/profile.h"

#include <utility>

#include <QDir>
#include <QSettings>
#include <QStringList>

namespace {

QString Text(LPCSTR text) {
    return QString::fromUtf8(text ? text : "");
}

QString ConfigHome() {
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!xdg.isEmpty())
        return xdg;
    return QDir::homePath() + QStringLiteral("/.config");
}

// A value as text; an unquoted value with commas reads back as a list, joined again here.
QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QLatin1Char(','));
    return value.toString();
}

QSettings::Status WriteOnce(const QString& path, LPCSTR section, LPCSTR entry, LPCSTR value) {
    QSettings settings(path, QSettings::IniFormat);
    if (!entry) {
        settings.remove(Text(section));
    } else {
        settings.beginGroup(Text(section));
        if (value)
            settings.setValue(Text(entry), Text(value));
        else
            settings.remove(Text(entry));
        settings.endGroup();
    }
    settings.sync();
    return settings.status();
}

} // namespace

ProfileStore::ProfileStore(std::string organisation, std::string application)
    : m_organisation(std::move(organisation)), m_application(std::move(application)) {}

std::string ProfileStore::FilePath() const {
    return (ConfigHome() + QLatin1Char('/') + QString::fromStdString(m_organisation) +
            QLatin1Char('/') + QString::fromStdString(m_application) + QStringLiteral(".conf"))
        .toStdString();
}

std::string ProfileStore::GetString(LPCSTR section, LPCSTR entry, LPCSTR defaultValue) const {
    QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
    settings.beginGroup(Text(section));
    const QVariant value = settings.value(Text(entry));
    if (!value.isValid())
        return defaultValue ? defaultValue : "";
    return ValueText(value).toStdString();
}

int ProfileStore::GetInt(LPCSTR section, LPCSTR entry, int defaultValue) const {
    QSettings settings(QString::fromStdString(FilePath()), QSettings::IniFormat);
    settings.beginGroup(Text(section));
    const QVariant value = settings.value(Text(entry));
    bool ok = false;
    const int number = ValueText(value).trimmed().toInt(&ok);
    return value.isValid() && ok ? number : defaultValue;
}

BOOL ProfileStore::WriteString(LPCSTR section, LPCSTR entry, LPCSTR value) {
    const QString path = QString::fromStdString(FilePath());
    QSettings::Status status = WriteOnce(path, section, entry, value);
    // Qt replaces a file it cannot parse with the values it writes, yet reports the parse
    // error; the write went through when the file now reads cleanly.
    if (status == QSettings::FormatError) {
        QSettings check(path, QSettings::IniFormat);
        check.allKeys();
        status = check.status();
    }
    return status == QSettings::NoError ? TRUE : FALSE;
}

BOOL ProfileStore::WriteInt(LPCSTR section, LPCSTR entry, int value) {
    const std::string text = std::to_string(value);
    return WriteString(section, entry, text.c_str());
}
