#include "OnlineStart.h"

#include "AppMeta.h"
#include "DreamFactory.h"
#include "HandleProjects.h"
#include "LocalService.h"
#include "MetaDBException.h"
#include "OnlineCatalogue.h"
#include "ProgramVersion.h"
#include "VentoramaDB.h"
#include "Version.h"

#include <QDir>

TOnlineStart::TOnlineStart()
    : v_MetaData(TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1)),
      v_Services(TServiceSettings::Load())
{
    if (!v_Services.IsConfigured()) {
        // Opening its folder the first time fills "Products" with the demo catalogue, so
        // it comes before the record service engine is installed there.
        v_LocalService = std::make_unique<TLocalService>(
            QDir(THandleProjects::GetWorkingFolder()).filePath(QStringLiteral("service")),
            *v_MetaData);
        v_Services.RecordService = v_LocalService->GetBaseUrl();
        v_Services.ApiKey = v_LocalService->GetApiKey();
    }
    TDreamFactory::SetService(v_Services.RecordService, v_Services.ApiKey, v_Services.Transport);

    TDatabase& activeUser = *v_MetaData->GetDatabase(TAppMetaData::ActiveUser);
    TDBAccess::AccessRegister<TDreamFactory>(activeUser);
    activeUser.AccessDB();
    try {
        v_CurrentVersion =
            TVentoramaDB::FindVersion(QString::fromLatin1(ProgramVersion::ProgramName));
    } catch (const TMetaDBException&) {
        TMetaServerException::MetaRaise(95, activeUser.GetLogicalDBName());
    }
    if (VersionMsgNr() != 0)
        return;
    TDatabase& products = *v_MetaData->GetDatabase(TAppMetaData::Products);
    TDBAccess::AccessRegister<TDreamFactory>(products);
    products.AccessDB();
    TOnlineCatalogue::LoadProductDB();
}

TOnlineStart::~TOnlineStart()
{
    TOnlineCatalogue::ReleaseThreads();
    TVentoramaDB::ReleaseCatalogue();
    v_CurrentVersion.reset();
    v_LocalService.reset();
}

int TOnlineStart::VersionMsgNr() const
{
    int msgNr = 0;
    if (v_CurrentVersion)
        v_CurrentVersion->CheckVersionDiff(QString::fromLatin1(ProgramVersion::ProgramName),
                                           ProgramVersion::Program, ProgramVersion::ProductDatabase,
                                           ProgramVersion::UserDatabase, msgNr);
    return msgNr;
}
