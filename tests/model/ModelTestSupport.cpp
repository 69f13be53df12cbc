/*
 * Builds the fixture that every model test shares. The constructor installs the messages, resets
 * the preferences and gives this process a data folder of its own. It then sets up the schema,
 * registers database access on the ActiveUser database and stores a user, and the destructor
 * removes that folder. The helpers save clients, projects, pictures and content through the model
 * classes. RaisedMsgNr turns a thrown metadata exception into its message number.
 */
#include "ModelTestSupport.h"

#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "model/Content.h"
#include "model/HandleProjects.h"
#include "objectstore/DBAccess.h"
#include "objectstore/MetaDBException.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include <unistd.h>

TModelTest::TModelTest()
{
    static TFrm_Msgs messages;
    messages.Install();
    TPreferenceStore::Reset();
    // Test executables run side by side: each has a data folder of its own.
    QStandardPaths::setTestModeEnabled(true);
    QCoreApplication::setOrganizationName(QStringLiteral("NordClima"));
    // The process ID in the application name gives each test executable its own data folder, which
    // the destructor later removes whole.
    QCoreApplication::setApplicationName(QStringLiteral("VentoramaTest%1").arg(getpid()));
    v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    // Registered before NewUser below, which saves a user record into this database.
    TDBAccess::AccessRegister<TDBAccess>(*v_MetaData->GetDatabase(TAppMetaData::ActiveUser));
    v_User = NewUser(QStringLiteral("ann@example.com"));
}

TModelTest::~TModelTest()
{
    // The user is released before its folder is removed, because members would otherwise be
    // destroyed only after this body.
    v_User.reset();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation))
        .removeRecursively();
}

TImageControl TModelTest::Picture(int Width, int Height, const QColor& Color,
                                  const QSize& ControlSize)
{
    QImage bitmap(Width, Height, QImage::Format_ARGB32);
    bitmap.fill(Color);
    return {bitmap, ControlSize};
}

int TModelTest::StoredCount(int TID) const
{
    return static_cast<int>(v_MetaData->GetTable(TID)->GetObjects().size());
}

std::unique_ptr<Cls_User> TModelTest::NewUser(const QString& Email) const
{
    return Cls_User::SaveNewUser(QString(), {}, QString(), QString(), Email);
}

Cls_Client* TModelTest::NewClient(const QString& Name, const TImageControl& Logo)
{
    return Cls_Client::SaveClient(*v_User, nullptr, Logo, QString(), QString(), Name);
}

Cls_Project* TModelTest::NewProject(Cls_Client& Client, const QString& Name,
                                    const TImageControl& Picture)
{
    return Cls_Project::SaveProject(Client, nullptr, Picture, QString(), QString(), QString(),
                                    QString(), Name, QDate(2025, 1, 1));
}

void TModelTest::SetContent(Cls_Project& Project, const QByteArray& Data)
{
    auto content = Cls_Content::CreateNew();
    content->SetData(Data);
    content->Insert();
    Project.SetContent(content.get());
    Project.Update();
}

int RaisedMsgNr(const std::function<void()>& Action)
{
    try {
        Action();
    } catch (const TMetaDBException& error) {
        return error.GetMsgNr();
    }
    return 0;
}
