#pragma once

#include "online/HttpsTransport.h"

#include "widgets/Screen.h"

#include <memory>

class QThread;
class TFrm_Download;
class TScreenServices;
namespace Ui {
class TFrm_Intro;
}

// The sign-in screen: the account's e-mail address and password, checked at the portal;
// after the check the user's record is read (created at the first sign-in) and the
// screen shows the signed-in layout with Disconnect. The portal's pages to recover a
// password or create an account open in the user's browser.
class TFrm_Intro : public TScreen
{
    Q_OBJECT

public:
    TFrm_Intro(TScreenServices& Services, QWidget* Parent = nullptr);
    // Waits for a login request still under way (at most the transport's time-out).
    ~TFrm_Intro() override;

    // Where Connect sends the login.
    void SetPortal(const QString& PortalBaseUrl, const TTransportSettings& Transport);
    // The version check's message (0: up to date). A message is shown in the error strip,
    // hides the introduction texts and shows the update panel (made once).
    void SetupLogin(int MsgNr, const QStringList& Params);
    // The update panel; nullptr while the program is up to date.
    TFrm_Download* DownloadPanel() const { return v_FrmDownload; }
    // The update panel is shown.
    bool IsDownloading() const { return v_FrmDownload != nullptr; }
    // The update panel is shown and its download no longer runs (done, failed or refused).
    bool DownloadCompleted() const;
    // Marks the download as ended.
    void StopTimer();
    // The login layout is shown (nobody is signed in).
    bool IsDisconnected() const;
    // Back to the login layout without asking.
    void ShowLoginLayout();
    // Ends the session, shows the login layout and tells the window.
    void SignOut();
    void DefineShortHelp() override;

    static inline const QString ForgotPasswordPath =
        QStringLiteral("/customer/account/forgotpassword/");
    static inline const QString CreateAccountPath = QStringLiteral("/customer/account/create/");

Q_SIGNALS:
    // The user of EMail is signed in and his record is in the user list.
    void SignedIn(const QString& EMail);
    // The user signed out; the window resets its state.
    void SignedOut();
    // A portal page, opened in the browser; the window shows the web-page screen.
    void WebPageShown(const QString& Url);

protected:
    void showEvent(QShowEvent* Event) override;

private:
    void FocusFirstField();
    void Connect();
    void LoginFinished(const QString& EMail, const QString& Password, int MsgNr);
    void UserRead(const QString& EMail);
    void SignInFailed(const QString& Message);
    void Disconnect();
    void ShowPortalPage(const QString& Path);
    void SetBusy(bool Busy);
    void ShowPasswordClicked(bool Shown);

    std::unique_ptr<Ui::TFrm_Intro> v_Ui;
    TScreenServices& v_Services;
    QString v_PortalBaseUrl;
    TTransportSettings v_Transport;
    QThread* v_LoginThread = nullptr;
    TFrm_Download* v_FrmDownload = nullptr;
    bool v_Busy = false;
    // The password field holds the remembered password: it may not be revealed.
    bool v_PasswordRemembered = false;
};
