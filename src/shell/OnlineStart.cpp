/*
 * Opens the program's data sources in a fixed order: the schema, then a local service when no
 * service is configured, then ActiveUser and the version record. Only when the version is current
 * does it open Products and load the catalogue. An outdated program therefore starts without
 * product data, so that it can still be updated. When the version record cannot be read, message
 * 95 is raised with ActiveUser's logical name.
 */
#include "shell/OnlineStart.h"

#include "catalogue/VentoramaDB.h"
#include "foundation/ProgramVersion.h"
#include "model/AppMeta.h"
#include "model/HandleProjects.h"
#include "model/User.h"
#include "model/Version.h"
#include "objectstore/MetaDBException.h"
#include "online/DreamFactory.h"
#include "online/OnlineCatalogue.h"
#include "service/LocalService.h"

#include <QDir>

TOnlineStart::TOnlineStart()
    : v_MetaData(TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1)),
      v_Services(TServiceSettings::Load()), v_Catalogue(std::make_unique<TOnlineCatalogue>())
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
    // Set before either database is accessed, with the local service's URL and key when one was
    // started above.
    TDreamFactory::SetService(v_Services.RecordService, v_Services.ApiKey, v_Services.Transport);

    TDatabase& activeUser = *v_MetaData->GetDatabase(TAppMetaData::ActiveUser);
    TDBAccess::AccessRegister<TDreamFactory>(activeUser);
    activeUser.AccessDB();
    try {
        v_CurrentVersion = Cls_Version::Find(QString::fromLatin1(ProgramVersion::ProgramName));
    } catch (const TMetaDBException&) {
        TMetaServerException::MetaRaise(95, activeUser.GetLogicalDBName());
    }
    // Nonzero when the program differs from the version record: Products stays closed.
    if (VersionMsgNr() != 0)
        return;
    TDatabase& products = *v_MetaData->GetDatabase(TAppMetaData::Products);
    TDBAccess::AccessRegister<TDreamFactory>(products);
    products.AccessDB();
    TOnlineCatalogue::LoadProductDB();
}

TOnlineStart::~TOnlineStart()
{
    // The loader goes first, then the catalogue, users and version record, and then the local
    // service. v_MetaData, declared first, is destroyed last after the body.
    v_Catalogue.reset();
    TVentoramaDB::ReleaseCatalogue();
    Cls_User::ReleaseUsers();
    v_CurrentVersion.reset();
    v_LocalService.reset();
}

TOnlineStart::TVersionCheck TOnlineStart::CheckVersion() const
{
    TVersionCheck check;
    // Without a version record MsgNr stays 0 and Params stays empty, so the program counts as up
    // to date.
    if (v_CurrentVersion)
        check.Params = v_CurrentVersion->CheckVersionDiff(
            QString::fromLatin1(ProgramVersion::ProgramName), ProgramVersion::Program,
            ProgramVersion::ProductDatabase, ProgramVersion::UserDatabase, check.MsgNr);
    return check;
}
