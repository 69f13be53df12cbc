// The update of an outdated program: start, download completed, failure.
#include "shell/MainUI.h"

#include "foundation/BaseMsg.h"
#include "screens/login/Download.h"
#include "screens/login/Intro.h"
#include "shell/OnlineStart.h"

#include <QDir>

// Runs again on each retry click, so every attempt repeats the version check and the folder test
// before anything is written.
void TFrm_Ventorama::StartUpdate()
{
    const TOnlineStart::TVersionCheck check = v_OnlineStart->CheckVersion();
    TFrm_Intro* intro = Intro();
    intro->SetupLogin(check.MsgNr, check.Params);
    TFrm_Download* panel = intro->DownloadPanel();
    // A plain connect would add one more call of StartUpdate per attempt; UniqueConnection keeps
    // it to one call per click.
    connect(panel, &TFrm_Download::RetryClicked, this, &TFrm_Ventorama::StartUpdate,
            Qt::UniqueConnection);
    // Nothing is written and nothing is downloaded when the folder cannot be replaced; the message
    // names the folder in the platform's own separators.
    if (!SelfUpdate::CanReplace(v_ProgramPlace)) {
        panel->ShowFailure(
            TBaseMsg::GetUnicodeString(707, {QDir::toNativeSeparators(v_ProgramPlace.Folder)}),
            false);
        return;
    }
    // The timer is stopped in UpdateDownloaded.
    panel->StartTimer();
    try {
        // The callbacks keep this and panel as plain pointers, and the header says they run on the
        // main thread.
        SelfUpdate::Start(
            v_ProgramPlace, *v_OnlineStart->GetCurrentVersion(), [this] { UpdateDownloaded(); },
            [this](const QString& Reason) { UpdateFailed(Reason); },
            [panel](int Percent) { panel->ShowProgress(Percent); });
    } catch (const std::exception& error) {
        // A throw from Start, such as a helper that cannot be written, reaches the user through
        // the same panel as a failed download.
        UpdateFailed(QString::fromUtf8(error.what()));
    }
}

void TFrm_Ventorama::UpdateDownloaded()
{
    v_FrmIntro->StopTimer();
    // The window closes only after the helper has started; otherwise the program stays open and
    // shows the failure.
    if (!SelfUpdate::StartHelper(v_ProgramPlace)) {
        UpdateFailed(QStringLiteral("the update helper cannot be started"));
        return;
    }
    close();
}

void TFrm_Ventorama::UpdateFailed(const QString& Reason)
{
    v_FrmIntro->DownloadPanel()->ShowFailure(TBaseMsg::GetUnicodeString(709, {Reason}), true);
}
