#pragma once

#include "OnlineTestSupport.h"
#include "shell/MainUI.h"
#include "TestSettings.h"
#include "WidgetFinder.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class QLineEdit;

// A fresh user of the program: settings and data folder of his own, the real window on
// the program's own record service with its demo catalogue.
class TWindowFixture : public ::testing::Test
{
protected:
    TWindowFixture();
    ~TWindowFixture() override;

    // Shows the window at 1024 x 800 and starts the databases; waits for the catalogue.
    void StartWindow();
    // The program ends as a killed one does (the window freed, nothing closed) and starts
    // again on the same user's settings, folders and record service; nobody is signed in.
    void RestartWindow();
    TFrm_Ventorama& Window() { return *v_Window; }

    QLineEdit* Field(const QString& Caption);
    QAbstractButton* Button(const QString& Text);
    void Click(const QString& ButtonText);
    // Types the address and password into the sign-in fields (replacing what they hold)
    // and presses Enter in the password field.
    void TypeCredentials(const QString& EMail, const QString& Password);
    // Signs in and waits for Manage; fails the test otherwise.
    void SignIn(const QString& EMail = DefaultEmail, const QString& Password = DefaultPassword);
    // Opens the Connect step and presses Disconnect.
    void SignOut();
    // Gives the signed-in user the demo client and opens its project.
    void OpenDemoProject();
    QString ErrorText() const;

    static inline const QString DefaultEmail = QStringLiteral("engineer@example.com");
    static inline const QString DefaultPassword = QStringLiteral("correct horse battery");

    TTestSettings v_Settings;
    QTemporaryDir v_Data;
    // Where an update would replace the program: never the test's own folder.
    QTemporaryDir v_ProgramFolder;
    std::unique_ptr<TFrm_Ventorama> v_Window;

private:
    void MakeWindow();
};
