#include "service/LocalService.h"

#include "catalogue/DemoCatalogue.h"
#include "foundation/BaseMsg.h"
#include "objectstore/DBAccess.h"
#include "service/RecordService.h"
#include "service/ServiceFolder.h"

#include <QDir>
#include <QLockFile>

#include <stdexcept>

TLocalService::TLocalService(const QString& Folder, TMetaData& MetaData)
{
    // Two programs serving one folder would each take the other's writes for their own.
    QDir().mkpath(Folder);
    v_Lock = std::make_unique<QLockFile>(QDir(Folder).filePath(QStringLiteral("service.lock")));
    v_Lock->setStaleLockTime(0);
    if (!v_Lock->tryLock(0)) {
        qint64 pid = 0;
        QString host;
        QString program;
        v_Lock->getLockInfo(&pid, &host, &program);
        throw std::runtime_error(
            TBaseMsg::GetUnicodeString(706, {QDir(Folder).absolutePath(), QString::number(pid)})
                .toStdString());
    }
    v_Folder = std::make_unique<TServiceFolder>(Folder, MetaData, DemoCatalogue());
    TServiceOptions options;
    options.ListenHost = QStringLiteral("127.0.0.1");
    options.ListenPort = 0;
    options.CreateAccountsOnLogin = true;
    options.Connections.Workers = 2;
    // Every client is the program itself, on the one loopback address.
    options.Connections.MaxPerAddress = options.Connections.MaxConnections;
    v_Service = std::make_unique<TRecordService>(*v_Folder, options);
    v_Port = v_Service->Start();
}

TLocalService::~TLocalService() = default;

TCatalogueSource TLocalService::DemoCatalogue()
{
    return {TDemoCatalogueAccess::DemoFolder, [](const QString& Folder, TDatabase& Products) {
                TDBAccess::AccessRegister<TDemoCatalogueAccess>(Products);
                Products.SetOpenDBName(Folder);
                Products.AccessDB();
            }};
}

const QString& TLocalService::GetApiKey() const
{
    return v_Folder->GetApiKey();
}

QString TLocalService::GetBaseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(v_Port);
}
