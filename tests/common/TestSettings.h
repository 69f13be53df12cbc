#pragma once

#include "foundation/SettingsManager.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Points the settings store at a fresh folder, so tests never touch the user's settings.
class TTestSettings
{
public:
    TTestSettings()
    {
        EXPECT_TRUE(v_Dir.isValid());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, v_Dir.path());
        TSettingsManager::OpenSettings(QStringLiteral("NordClima"), QStringLiteral("Ventorama"));
    }

    QString Path() const { return v_Dir.path(); }

private:
    QTemporaryDir v_Dir;
};
