/*
 * Exercises export and import of clients. A client, or a single project of it, is written to an
 * exchange file, and another user or the same one reads it back. Tests check that every field,
 * picture and project file arrives, that the export tables are empty again afterwards, that
 * imported names take the first free suffix and that copies of project files are independent. The
 * failing paths must leave the user's records as they were: an unreadable, foreign, truncated or
 * absent file, a folder that does not exist, and an engine that refuses inserts part way.
 */
#include "filedb/BinFileDB.h"
#include "model/Client.h"
#include "model/Content.h"
#include "model/DelphiDateTime.h"
#include "model/ExchangeDatabase.h"
#include "model/ExportClient.h"
#include "model/HandleProjects.h"
#include "model/Image.h"
#include "model/Project.h"
#include "model/SimProject.h"
#include "ModelTestSupport.h"
#include "objectstore/DBAccess.h"
#include "objectstore/MetaDBException.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The in-memory engine, refusing inserts once its budget is spent.
class TFailingEngine : public TDBAccess
{
public:
    // Inserts still allowed before InsertObject raises; the default of 2^30 is large enough that
    // tests not setting it never reach the limit.
    int v_InsertsLeft = 1 << 30;

    void InsertObject(TRepObject& TheObj, TMetaTable& TheMetaTable, bool ReadbackID) override
    {
        // Post-decrement: a budget of n lets n inserts through and raises message 70 on insert
        // n+1, before that insert reaches the base engine.
        if (v_InsertsLeft-- <= 0)
            TMetaServerException::MetaRaise(70, TheMetaTable.GetName(),
                                            TheMetaTable.GetLogicalDBName());
        TDBAccess::InsertObject(TheObj, TheMetaTable, ReadbackID);
    }
};

class ExportImport : public TModelTest
{
protected:
    // Collects GetName of each record in list order, so comparing with a literal list checks both
    // the names and the order the getter returns them in.
    template <class TList> static QStringList Names(const TList& Records)
    {
        QStringList names;
        for (const auto& record : Records)
            names << record->GetName();
        return names;
    }

    QString FilePath(const QString& Name) const { return v_Folder.filePath(Name); }

    // 'Acme' with a logo and the projects named, each with a picture, a file, texts and
    // counts.
    Cls_Client* Acme(const QStringList& Projects)
    {
        // The logo is built from a 3 x 3 red bitmap with a stored size of 90 x 60; the import test
        // reads width and height back as 90 and 60.
        Cls_Client* acme = Cls_Client::SaveClient(
            *v_User, nullptr, Picture(3, 3, Qt::red, QSize(90, 60)), QStringLiteral("1 Main St"),
            QStringLiteral("555"), QStringLiteral("Acme"));
        for (const QString& name : Projects) {
            Cls_Project* project = Cls_Project::SaveProject(
                *acme, nullptr, Picture(2, 4, Qt::green, QSize(50, 70)), QStringLiteral("Offices"),
                QStringLiteral("2 Side St"), QStringLiteral("B"), QStringLiteral("R-") + name, name,
                QDate(2024, 5, 17));
            project->SetDiffusers(9);
            project->SetBuildings(1);
            project->SetFloors(2);
            project->SetRooms(3);
            // A fixed old last-change value of 40000 days; the import test expects the imported
            // project to carry the time of import instead.
            project->SetLastChange(40000);
            project->Update();
            SetContent(*project, "file of " + name.toUtf8());
        }
        return acme;
    }

    // The number of records in the tables of "ActiveUser".
    int ActiveUserRecords() const
    {
        int count = 0;
        // Sums the objects held by every table of the logical database "ActiveUser"; the failure
        // tests compare this before and after to prove nothing was added.
        for (const TMetaTable* table : v_MetaData->GetDBTables(QStringLiteral("ActiveUser")))
            count += static_cast<int>(table->GetObjects().size());
        return count;
    }

    int ExchangeRecords() const
    {
        // Records of the two export tables; a count of zero after an export or import shows these
        // working records were removed again.
        return StoredCount(Cls_ExportClient::TID) + StoredCount(Cls_ExportProject::TID);
    }

    QTemporaryDir v_Folder;
};

TEST_F(ExportImport, AProjectTravelsWithItsClientPictureAndFile)
{
    Cls_Client* acme = Acme({QStringLiteral("Study"), QStringLiteral("Annex")});
    const QString file = FilePath(QStringLiteral("study.exp"));
    // Match picks the project named "Study"; only that one is exported, so its sibling "Annex"
    // must not arrive.
    acme->Match(QStringLiteral("Study")).front()->ExportSingleProject(file, *acme);
    EXPECT_EQ(ExchangeRecords(), 0) << "the export records are gone again";

    const std::unique_ptr<Cls_User> bob = NewUser(QStringLiteral("bob@example.com"));
    // Taken before the import so the last-change stamps of the imported client and project can be
    // required to be no earlier.
    const double before = TDelphiDateTime::Now();
    bob->ImportClient(file);
    EXPECT_EQ(ExchangeRecords(), 0);
    ASSERT_EQ(Names(bob->GetAvailableClients(true)), QStringList({"Acme"}));
    Cls_Client* imported = bob->GetAvailableClients(true).front().get();
    EXPECT_EQ(imported->GetAddress(), "1 Main St");
    EXPECT_EQ(imported->GetTelephone(), "555");
    EXPECT_GE(imported->GetLastChange(), before);
    const std::unique_ptr<Cls_Image> logo = Cls_Client(imported->GetID()).GetImage();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->GetWidth(), 90);
    EXPECT_EQ(logo->GetHeight(), 60);
    EXPECT_EQ(logo->GetImageData(), acme->GetImage()->GetImageData());

    ASSERT_EQ(Names(imported->GetAvailableProjects(true)), QStringList({"Study"}));
    const Cls_Project stored(imported->GetAvailableProjects(true).front()->GetID());
    // The stored project points at the new client's ID, not at the exporting client's.
    EXPECT_EQ(stored.GetClientRef(), (TObjectRef{Cls_Client::TID, imported->GetID()}));
    EXPECT_EQ(stored.GetCreationDate(), TDelphiDateTime::FromDate(QDate(2024, 5, 17)));
    EXPECT_EQ(stored.GetReference(), "R-Study");
    EXPECT_EQ(stored.GetVersion(), "B");
    EXPECT_EQ(stored.GetAddress(), "2 Side St");
    EXPECT_EQ(stored.GetDescription(), "Offices");
    EXPECT_EQ(stored.GetDiffusers(), 9);
    EXPECT_EQ(stored.GetBuildings(), 1);
    EXPECT_EQ(stored.GetFloors(), 2);
    EXPECT_EQ(stored.GetRooms(), 3);
    EXPECT_GE(stored.GetLastChange(), before) << "the time of the import";
    EXPECT_EQ(stored.GetContent()->GetData(), QByteArray("file of Study"));
    const std::unique_ptr<Cls_Image> picture = stored.GetImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetWidth(), 50);
    EXPECT_EQ(picture->GetHeight(), 70);
    // The stored width and height (50 x 70) are kept apart from the bitmap's own 2 x 4 pixels, and
    // both come through the import.
    EXPECT_EQ(picture->GetBitmap().size(), QSize(2, 4));
}

TEST_F(ExportImport, AClientTravelsWithAllItsProjects)
{
    Cls_Client* acme =
        Acme({QStringLiteral("Study"), QStringLiteral("Annex"), QStringLiteral("Plan")});
    const QString file = FilePath(QStringLiteral("acme.exp"));
    acme->ExportSingleClient(file);

    const std::unique_ptr<Cls_User> bob = NewUser(QStringLiteral("bob@example.com"));
    bob->ImportClient(file);
    Cls_Client* imported = bob->GetAvailableClients(true).front().get();
    // Listed sorted by name although "Study" was created first; each project's file content also
    // matches its own name.
    EXPECT_EQ(Names(imported->GetAvailableProjects(true)), QStringList({"Annex", "Plan", "Study"}));
    for (const std::unique_ptr<Cls_Project>& project : imported->GetAllProject())
        EXPECT_EQ(project->GetContent()->GetData(), "file of " + project->GetName().toUtf8());
}

TEST_F(ExportImport, AClientWithoutProjectsTravelsAlone)
{
    Cls_Client* lone = NewClient(QStringLiteral("Lone"));
    const QString file = FilePath(QStringLiteral("lone.exp"));
    lone->ExportSingleClient(file);
    {
        // Loading the exchange file fills the export tables, so the test can inspect what was
        // written: one client record, no project records and no logo value.
        TExchangeDatabase exchange(file);
        exchange.Load();
        EXPECT_EQ(StoredCount(Cls_ExportClient::TID), 1);
        EXPECT_EQ(StoredCount(Cls_ExportProject::TID), 0);
        const auto exported = Cls_ExportClient::GetRecords();
        EXPECT_FALSE(exported.front()->GetClientLogo().has_value());
    }
    const std::unique_ptr<Cls_User> bob = NewUser(QStringLiteral("bob@example.com"));
    bob->ImportClient(file);
    ASSERT_EQ(Names(bob->GetAvailableClients(true)), QStringList({"Lone"}));
    EXPECT_FALSE(bob->GetAvailableClients(true).front()->HasProjects());
    // With no logo exported, the imported client gets an empty image reference rather than a
    // picture record.
    EXPECT_EQ(bob->GetAvailableClients(true).front()->GetImageRef(), TObjectRef{});
}

TEST_F(ExportImport, AnImportedClientTakesTheFirstFreeName)
{
    Cls_Client* acme = Acme({QStringLiteral("Study")});
    const QString file = FilePath(QStringLiteral("acme.exp"));
    acme->ExportSingleClient(file);
    // "ACME_1" differs from "Acme_1" only in case, so the import skips that suffix and takes
    // "Acme_2"; the list is sorted without regard to case.
    NewClient(QStringLiteral("ACME_1"));

    v_User->ImportClient(file);
    EXPECT_EQ(Names(v_User->GetAvailableClients(true)), QStringList({"Acme", "ACME_1", "Acme_2"}));
}

TEST_F(ExportImport, EachImportHasItsOwnCopyOfTheProjectFile)
{
    Cls_Client* acme = Acme({QStringLiteral("Study")});
    const QString file = FilePath(QStringLiteral("acme.exp"));
    acme->ExportSingleClient(file);
    v_User->ImportClient(file);
    v_User->ImportClient(file);
    // Each import of the same file adds another client with the next free suffix: "Acme_1", then
    // "Acme_2".
    ASSERT_EQ(Names(v_User->GetAvailableClients(true)), QStringList({"Acme", "Acme_1", "Acme_2"}));

    const auto& clients = v_User->GetAvailableClients(true);
    Cls_Project* first = clients[1]->Match(QStringLiteral("Study")).front();
    Cls_Project* second = clients[2]->Match(QStringLiteral("Study")).front();
    const std::unique_ptr<Cls_Content> firstContent = first->GetContent();
    // The two imports got different content records, so changing the first leaves the second, and
    // the exporting client's project, with the exported bytes.
    EXPECT_NE(firstContent->GetID(), second->GetContent()->GetID());
    firstContent->SetData(QByteArray("changed"));
    firstContent->Update();
    EXPECT_EQ(second->GetContent()->GetData(), QByteArray("file of Study"));
    EXPECT_EQ(acme->Match(QStringLiteral("Study")).front()->GetContent()->GetData(),
              QByteArray("file of Study"));
}

TEST_F(ExportImport, AProjectFileImportsNothing)
{
    Cls_Client* acme = Acme({QStringLiteral("Study")});
    Cls_Project* plain = NewProject(*acme, QStringLiteral("Plain"));
    plain->LoadProjectContent();
    plain->SaveProjectContent();
    const int before = ActiveUserRecords();

    // The working copy is a project file rather than an exchange file; the import returns without
    // raising, adds no records and leaves no export records.
    v_User->ImportClient(THandleProjects::GetWorkingCopyName());
    EXPECT_EQ(ActiveUserRecords(), before);
    EXPECT_EQ(v_User->GetAvailableClients(true).size(), 1u);
    EXPECT_EQ(ExchangeRecords(), 0);
}

TEST_F(ExportImport, AFileThatCannotBeReadImportsNothing)
{
    Cls_Client* acme = Acme({QStringLiteral("Study")});
    const QString file = FilePath(QStringLiteral("acme.exp"));
    acme->ExportSingleClient(file);
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray bytes = exported.readAll();
    // Replacing a marker string in the exported bytes keeps the file complete but no longer
    // accepted as an exchange file.
    const QByteArray other = QByteArray(bytes).replace("VENTO", "OTHER");
    const int before = ActiveUserRecords();

    const struct
    {
        const char* Case;
        QByteArray Bytes;
        int MsgNr;
    } unreadable[] = {
        {"cut short", bytes.left(bytes.size() - 10), 702},
        {"another program's", other, 87},
    };
    // Expected messages: a truncated file raises 702, the altered marker 87, and a file that does
    // not exist raises 63.
    for (const auto& test : unreadable) {
        const QString path = FilePath(QString::fromLatin1(test.Case) + ".exp");
        QFile damaged(path);
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
        damaged.write(test.Bytes);
        damaged.close();
        EXPECT_EQ(RaisedMsgNr([&] { v_User->ImportClient(path); }), test.MsgNr) << test.Case;
    }
    EXPECT_EQ(RaisedMsgNr([&] { v_User->ImportClient(FilePath(QStringLiteral("absent.exp"))); }),
              63);
    // After all three failures the user still has only the original client, and no records were
    // added.
    EXPECT_EQ(ActiveUserRecords(), before);
    EXPECT_EQ(v_User->GetAvailableClients(true).size(), 1u);
    EXPECT_EQ(ExchangeRecords(), 0);
}

TEST_F(ExportImport, AnImportThatFailsHalfWayLeavesNothingBehind)
{
    // A file of two clients, each with a logo and two projects with picture and file:
    // 2 * (1 + 1 + 2 * 3) = 16 inserts.
    Cls_Client* acme = Acme({QStringLiteral("Study"), QStringLiteral("Annex")});
    const QString file = FilePath(QStringLiteral("acme.exp"));
    acme->ExportSingleClient(file);
    {
        TExchangeDatabase exchange(file);
        exchange.Load();
        const auto exported = Cls_ExportClient::GetRecords();
        // CopyObject(true) duplicates the exported client as a second client "Bolt". Each exported
        // project of the first client is copied, pointed at it and inserted. Save then writes both
        // clients back into the file.
        auto second = exported.front()->CopyObject(true);
        second->SetName(QStringLiteral("Bolt"));
        second->Insert();
        for (const auto& project : exported.front()->GetAllExportProject()) {
            auto copy = project->CopyObject(true);
            copy->SetExportClient(second.get());
            copy->Insert();
        }
        exchange.Save();
    }
    // The same user and clients again, on an engine that can be made to fail.
    v_User.reset();
    auto& engine = TDBAccess::AccessRegister<TFailingEngine>(
        *v_MetaData->GetDatabase(TAppMetaData::ActiveUser));
    v_User = NewUser(QStringLiteral("ann@example.com"));
    Acme({QStringLiteral("Study")});
    const int before = ActiveUserRecords();

    // Budgets 0 to 15 make the import fail at each of the 16 inserts in turn. Every time, the
    // stored record count, the in-memory client list and a list freshly read by LoadClients must
    // still show only "Acme".
    for (int budget = 0; budget < 16; ++budget) {
        engine.v_InsertsLeft = budget;
        EXPECT_EQ(RaisedMsgNr([&] { v_User->ImportClient(file); }), 70) << budget;
        EXPECT_EQ(ActiveUserRecords(), before) << budget;
        EXPECT_EQ(Names(v_User->GetAvailableClients(true)), QStringList({"Acme"})) << budget;
        v_User->LoadClients();
        EXPECT_EQ(v_User->GetAvailableClients(true).size(), 1u) << budget;
    }
    // With exactly 16 inserts allowed the import completes with 16 new records. The imported
    // "Acme" is renamed "Acme_1" because the user already has one, and "Bolt" keeps its name.
    engine.v_InsertsLeft = 16;
    v_User->ImportClient(file);
    EXPECT_EQ(ActiveUserRecords(), before + 16);
    EXPECT_EQ(Names(v_User->GetAvailableClients(true)), QStringList({"Acme", "Acme_1", "Bolt"}));
}

TEST_F(ExportImport, AFailedExportKeepsNoExportRecords)
{
    Cls_Client* acme = Acme({QStringLiteral("Study")});
    // The folder in the path does not exist, so writing fails with message 65; neither a partial
    // file nor export records may remain.
    const QString file = FilePath(QStringLiteral("missing folder/acme.exp"));
    EXPECT_EQ(RaisedMsgNr([&] { acme->ExportSingleClient(file); }), 65);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(ExchangeRecords(), 0);
}

} // namespace
