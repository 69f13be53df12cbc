#pragma once

#include <QString>

#include <cstdint>

// The user's settings, kept as texts in an INI file named after the vendor and the
// application ($XDG_CONFIG_HOME/NordClima/Ventorama.conf). A section is an INI group; the
// empty section is the root. The store never raises: failures give the defaults.
class TSettingsManager
{
public:
    static void OpenSettings(const QString& VendorName, const QString& ApplName);
    static void CloseSettings() {}

    static void SetKey(const QString& TheSection, const QString& TheItem, const QString& TheVal);
    static QString GetKey(const QString& TheSection, const QString& TheItem,
                          const QString& DefaultVal);

    static void SetBoolKey(const QString& TheSection, const QString& TheItem, bool TheVal);
    static bool GetBoolKey(const QString& TheSection, const QString& TheItem, bool DefaultVal);
    static void SetIntKey(const QString& TheSection, const QString& TheItem, int TheVal);
    static int GetIntKey(const QString& TheSection, const QString& TheItem, int DefaultVal);
    static void SetCardKey(const QString& TheSection, const QString& TheItem, uint32_t TheVal);
    static uint32_t GetCardKey(const QString& TheSection, const QString& TheItem,
                               uint32_t DefaultVal);
    static void SetDoubleKey(const QString& TheSection, const QString& TheItem, double TheVal);
    static double GetDoubleKey(const QString& TheSection, const QString& TheItem,
                               double DefaultVal);

    // A DWORD-style value at a full key path, independent of the settings root; kept in
    // the same file under a group of its own.
    static void SetWinKey(const QString& FullPath, const QString& TheItem, uint32_t TheVal);
    static uint32_t GetWinKey(const QString& FullPath, const QString& TheItem, uint32_t DefaultVal);

    // The file the settings live in.
    static QString FileName();
};
