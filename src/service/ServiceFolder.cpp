#include "service/ServiceFolder.h"

#include "foundation/ProgramVersion.h"
#include "service/AccountStore.h"
#include "service/ProgramFiles.h"
#include "service/RecordStore.h"
#include "service/ServedSchema.h"
#include "service/ServiceCrypto.h"
#include "service/ServiceSql.h"
#include "service/VersionRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The folder's layout, as PRAGMA user_version of its database; 0 is a new database.
constexpr int FolderVersion = 1;
constexpr int ApiKeyBytes = 32;

bool IsApiKey(const QByteArray& Key)
{
    if (Key.size() != 2 * ApiKeyBytes)
        return false;
    for (const char c : Key)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

[[noreturn]] void RaiseErrno(const QString& What, const QString& Path)
{
    throw std::runtime_error(QStringLiteral("cannot %1 %2: %3")
                                 .arg(What, Path, QString::fromLocal8Bit(std::strerror(errno)))
                                 .toStdString());
}

// Written beside the target, synced and renamed over it: readable by the owner alone
// from its first byte on.
void WritePrivateFile(const QString& Path, const QByteArray& Content)
{
    const QString temporary = Path + QStringLiteral(".new");
    const QByteArray name = QFile::encodeName(temporary);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        RaiseErrno(QStringLiteral("create"), temporary);
    const bool written =
        ::fchmod(fd, 0600) == 0 &&
        ::write(fd, Content.constData(), std::size_t(Content.size())) == Content.size() &&
        ::fsync(fd) == 0;
    ::close(fd);
    if (!written)
        RaiseErrno(QStringLiteral("write"), temporary);
    if (::rename(name.constData(), QFile::encodeName(Path).constData()) != 0)
        RaiseErrno(QStringLiteral("write"), Path);
}

// An empty file that only the owner may read, unless the file exists already.
void CreatePrivateFile(const QString& Path)
{
    const int fd =
        ::open(QFile::encodeName(Path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0)
        ::close(fd);
    else if (errno != EEXIST)
        RaiseErrno(QStringLiteral("create"), Path);
}

} // namespace

TServiceFolder::TServiceFolder(const QString& Folder, TMetaData& MetaData,
                               const TCatalogueSource& DemoCatalogue)
    : v_Path(QDir(Folder).absolutePath()), v_MetaData(MetaData)
{
    if (!QFileInfo(v_Path).isDir() && !QDir().mkpath(v_Path))
        throw std::runtime_error("cannot create the folder " + v_Path.toStdString());
    // Also when it existed: password hashes and the API key are kept in it.
    if (!QFile::setPermissions(v_Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("cannot make the folder " + v_Path.toStdString() +
                                 " private to its owner");
    v_Schema = std::make_unique<TServedSchema>(MetaData);
    // Password hashes are in it; SQLite gives its log files the database file's mode.
    const QString databaseFile = QDir(v_Path).filePath(DatabaseName);
    CreatePrivateFile(databaseFile);
    v_Db = std::make_unique<TSqlDatabase>(databaseFile);
    v_Records = std::make_unique<TRecordStore>(*v_Db, *v_Schema);
    v_Accounts = std::make_unique<TAccountStore>(*v_Db);
    v_Programs = std::make_unique<TProgramFiles>(QDir(v_Path).filePath(ProgramsName));
    v_ApiKey = ReadOrCreateApiKey();
    if (v_Db->GetUserVersion() == 0)
        Initialise(DemoCatalogue);
}

TServiceFolder::~TServiceFolder() = default;

void TServiceFolder::Initialise(const TCatalogueSource& DemoCatalogue)
{
    // The catalogue is read before the transaction: loading takes a while.
    const TCatalogueRows catalogue =
        DemoCatalogue.Loader ? TCatalogueImport::Load(v_MetaData, *v_Schema, DemoCatalogue)
                             : TCatalogueRows();
    TSqlTransaction transaction(*v_Db);
    // Another process may have initialised the folder meanwhile.
    if (v_Db->GetUserVersion() != 0)
        return;
    v_Records->CreateTables();
    v_Accounts->CreateTables();
    TCatalogueImport::Replace(*v_Records, catalogue);
    VersionRecord::Write(*v_Records, QString::fromLatin1(ProgramVersion::ProgramName),
                         ProgramVersion::Program, ProgramVersion::ProductDatabase,
                         ProgramVersion::UserDatabase);
    v_Db->SetUserVersion(FolderVersion);
    transaction.Commit();
    v_Initialised = true;
}

QString TServiceFolder::ReadOrCreateApiKey() const
{
    const QString path = QDir(v_Path).filePath(ApiKeyName);
    QFile file(path);
    if (!file.exists()) {
        const QString key = ServiceCrypto::RandomHex(ApiKeyBytes);
        WritePrivateFile(path, key.toLatin1() + '\n');
        return key;
    }
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray key = file.read(4 * ApiKeyBytes).trimmed();
    if (!IsApiKey(key))
        throw std::runtime_error(path.toStdString() +
                                 " holds no API key (64 lower-case hexadecimal characters)");
    return QString::fromLatin1(key);
}
