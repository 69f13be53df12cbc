// Start-up: the databases, the version check and the catalogue's loading.
#include "shell/MainUI.h"

#include "online/OnlineCatalogue.h"
#include "screens/login/Intro.h"
#include "shell/OnlineStart.h"
#include "widgets/ShortMessage.h"

void TFrm_Ventorama::StartDatabases()
{
    TOnlineCatalogue::SetChainReports([this] { CatalogueLoaded(); },
                                      [this](const QString& Message) { CatalogueFailed(Message); });
    DisableAfter(Item_Login);
    SelfUpdate::RemoveLeftovers(v_ProgramPlace.Folder);
    v_OnlineStart.reset();
    // A failure stays in the message panel over the Connect step; Connect tries again.
    ConnectDatabases();
    OpenStep(Item_Login);
}

bool TFrm_Ventorama::ConnectDatabases()
{
    if (!v_OnlineStart) {
        try {
            v_OnlineStart = std::make_unique<TOnlineStart>();
        } catch (const std::exception& error) {
            ShowUnhandledError(QString::fromUtf8(error.what()));
            return false;
        }
        if (v_FrmIntro)
            v_FrmIntro->SetPortal(v_OnlineStart->GetServices().PortalAddress(),
                                  v_OnlineStart->GetServices().Transport);
    }
    // An outdated program gets no catalogue: it cannot work until it is replaced.
    const TOnlineStart::TVersionCheck check = v_OnlineStart->CheckVersion();
    if (check.MsgNr != 0) {
        Frm_ShortError->ShowErrorMessage(check.MsgNr, check.Params);
        if (!Intro()->IsDownloading())
            StartUpdate();
        return false;
    }
    return true;
}
