#include "foundation/SettingsManager.h"

#include "foundation/Conversions.h"

#include <QSettings>

namespace {

struct TRoot
{
    QString Vendor = QStringLiteral("NordClima");
    QString Application = QStringLiteral("Ventorama");
};

TRoot& Root()
{
    static TRoot root;
    return root;
}

QSettings OpenStore()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, Root().Vendor, Root().Application);
}

QString KeyPath(const QString& section, const QString& item)
{
    return section.isEmpty() ? item : section + QLatin1Char('/') + item;
}

QString WinKeyPath(const QString& fullPath, const QString& item)
{
    QString path = fullPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.startsWith(QLatin1Char('/')))
        path.remove(0, 1);
    return QStringLiteral("HKCU/") + path + QLatin1Char('/') + item;
}

bool ReadText(const QString& key, QString& text)
{
    const QSettings store = OpenStore();
    if (!store.contains(key))
        return false;
    text = store.value(key).toString();
    return true;
}

void WriteText(const QString& key, const QString& text)
{
    QSettings store = OpenStore();
    store.setValue(key, text);
    store.sync();
}

} // namespace

void TSettingsManager::OpenSettings(const QString& VendorName, const QString& ApplName)
{
    Root() = TRoot{VendorName, ApplName};
}

QString TSettingsManager::FileName()
{
    return OpenStore().fileName();
}

void TSettingsManager::SetKey(const QString& TheSection, const QString& TheItem,
                              const QString& TheVal)
{
    WriteText(KeyPath(TheSection, TheItem), TheVal);
}

QString TSettingsManager::GetKey(const QString& TheSection, const QString& TheItem,
                                 const QString& DefaultVal)
{
    QString text = DefaultVal;
    ReadText(KeyPath(TheSection, TheItem), text);
    return text;
}

void TSettingsManager::SetBoolKey(const QString& TheSection, const QString& TheItem, bool TheVal)
{
    SetKey(TheSection, TheItem, TheVal ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TSettingsManager::GetBoolKey(const QString& TheSection, const QString& TheItem,
                                  bool DefaultVal)
{
    bool ok = false;
    const int value = GetKey(TheSection, TheItem, QString()).toInt(&ok);
    return ok ? value == 1 : DefaultVal;
}

void TSettingsManager::SetIntKey(const QString& TheSection, const QString& TheItem, int TheVal)
{
    SetKey(TheSection, TheItem, QString::number(TheVal));
}

int TSettingsManager::GetIntKey(const QString& TheSection, const QString& TheItem, int DefaultVal)
{
    bool ok = false;
    const int value = GetKey(TheSection, TheItem, QString()).toInt(&ok);
    return ok ? value : DefaultVal;
}

void TSettingsManager::SetCardKey(const QString& TheSection, const QString& TheItem,
                                  uint32_t TheVal)
{
    SetKey(TheSection, TheItem, QString::number(TheVal));
}

uint32_t TSettingsManager::GetCardKey(const QString& TheSection, const QString& TheItem,
                                      uint32_t DefaultVal)
{
    bool ok = false;
    const qint64 value = GetKey(TheSection, TheItem, QString()).toLongLong(&ok);
    return ok ? static_cast<uint32_t>(static_cast<quint64>(value) & 0xFFFFFFFFu) : DefaultVal;
}

void TSettingsManager::SetDoubleKey(const QString& TheSection, const QString& TheItem,
                                    double TheVal)
{
    SetKey(TheSection, TheItem, TConversions::Number2String(5, TheVal));
}

double TSettingsManager::GetDoubleKey(const QString& TheSection, const QString& TheItem,
                                      double DefaultVal)
{
    QString text;
    if (!ReadText(KeyPath(TheSection, TheItem), text))
        return DefaultVal;
    return TConversions::String2Number(text);
}

void TSettingsManager::SetWinKey(const QString& FullPath, const QString& TheItem, uint32_t TheVal)
{
    WriteText(WinKeyPath(FullPath, TheItem), QString::number(TheVal));
}

uint32_t TSettingsManager::GetWinKey(const QString& FullPath, const QString& TheItem,
                                     uint32_t DefaultVal)
{
    QString text;
    bool ok = false;
    const uint value = ReadText(WinKeyPath(FullPath, TheItem), text) ? text.toUInt(&ok) : 0;
    return ok ? value : DefaultVal;
}
