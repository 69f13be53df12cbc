#include "online/ServiceSettings.h"

#include "foundation/SettingsManager.h"

#include <QFile>

#include <stdexcept>

namespace {

bool IsApiKey(const QByteArray& Key)
{
    if (Key.size() != 64)
        return false;
    for (const char c : Key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

int Seconds(const QString& Item, int DefaultMs)
{
    const int seconds = TSettingsManager::GetIntKey(TServiceSettings::Section, Item, 0);
    return seconds > 0 ? seconds * 1000 : DefaultMs;
}

} // namespace

TServiceSettings TServiceSettings::Load()
{
    TServiceSettings settings;
    settings.RecordService =
        TSettingsManager::GetKey(Section, QStringLiteral("RecordService"), {}).trimmed();
    settings.Portal = TSettingsManager::GetKey(Section, QStringLiteral("Portal"), {}).trimmed();
    settings.Transport.CaFile = TSettingsManager::GetKey(Section, QStringLiteral("CaFile"), {});
    settings.Transport.ConnectTimeoutMs =
        Seconds(QStringLiteral("ConnectTimeout"), settings.Transport.ConnectTimeoutMs);
    settings.Transport.TransferTimeoutMs =
        Seconds(QStringLiteral("TransferTimeout"), settings.Transport.TransferTimeoutMs);
    const QString keyFile = TSettingsManager::GetKey(Section, QStringLiteral("ApiKeyFile"), {});
    if (settings.IsConfigured())
        settings.ApiKey = ReadApiKeyFile(keyFile);
    return settings;
}

QString TServiceSettings::ReadApiKeyFile(const QString& FileName)
{
    QFile file(FileName);
    if (FileName.isEmpty() || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the API key file \"" + FileName.toStdString() + "\"");
    const QByteArray key = file.read(256).trimmed();
    if (!IsApiKey(key))
        throw std::runtime_error("the file \"" + FileName.toStdString() +
                                 "\" holds no API key (64 lower-case hexadecimal characters)");
    return QString::fromLatin1(key);
}
