/*
 * Tests how clients and their projects are saved, listed, copied, moved and deleted, using the
 * TModelTest fixture and its stored user. Each test creates clients for v_User and projects for
 * them. It then checks both the objects the model hands back and records read afresh by ID. It
 * also counts stored Image and Content records to see that pictures and contents are created,
 * belong to one project each and are removed with their projects. Names turns a project list into
 * its names for ordered comparison.
 */
#include "model/Client.h"
#include "model/Content.h"
#include "model/DelphiDateTime.h"
#include "model/Image.h"
#include "model/Project.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

class ClientsAndProjects : public TModelTest
{
protected:
    // The names of a list, in its order.
    template <class TList> static QStringList Names(const TList& Records)
    {
        // TList may hold any pointer-like elements that have GetName, such as the unique_ptr lists
        // and the raw pointer lists used below.
        QStringList names;
        for (const auto& record : Records)
            names << record->GetName();
        return names;
    }
};

TEST_F(ClientsAndProjects, SavingAClientStoresItsLogoSizedLikeTheControl)
{
    const double before = TDelphiDateTime::Now();
    Cls_Client* client = Cls_Client::SaveClient(*v_User, nullptr, Picture(40, 20, Qt::red),
                                                QStringLiteral("1 Main St"), QStringLiteral("555"),
                                                QStringLiteral("Acme"));
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(v_User->GetAvailableClients(true).size(), 1u);
    // LastChange is stamped when the client is saved, so it is at least the time read before the
    // call.
    EXPECT_GE(client->GetLastChange(), before);

    const Cls_Client stored(client->GetID());
    EXPECT_EQ(stored.GetName(), "Acme");
    EXPECT_EQ(stored.GetAddress(), "1 Main St");
    EXPECT_EQ(stored.GetTelephone(), "555");
    EXPECT_EQ(stored.GetUserRef(), (TObjectRef{Cls_User::TID, v_User->GetID()}));
    const std::unique_ptr<Cls_Image> logo = stored.GetImage();
    ASSERT_NE(logo, nullptr);
    // The stored width and height are those of the control, 120 x 80 by default, while the bitmap
    // keeps its own 40 x 20.
    EXPECT_EQ(logo->GetWidth(), 120);
    EXPECT_EQ(logo->GetHeight(), 80);
    EXPECT_EQ(logo->GetBitmap().size(), QSize(40, 20));
    EXPECT_EQ(logo->GetBitmap().pixelColor(0, 0), QColor(Qt::red));

    TImageControl shown;
    // LoadLogo fills the control with the stored bitmap and reports whether there was one.
    EXPECT_TRUE(client->LoadLogo(shown));
    EXPECT_EQ(shown.Bitmap.size(), QSize(40, 20));
}

TEST_F(ClientsAndProjects, AClientWithoutReadableLogoShowsNone)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"));
    TImageControl shown = Picture(5, 5, Qt::blue);
    // With no logo, the control's earlier 5 x 5 picture is cleared rather than kept.
    EXPECT_FALSE(client->LoadLogo(shown));
    EXPECT_TRUE(shown.Bitmap.isNull());
    // GetLogo gives a 1 x 1 white picture in place of a missing one.
    const QImage blank = client->GetLogo();
    ASSERT_EQ(blank.size(), QSize(1, 1));
    EXPECT_EQ(blank.pixelColor(0, 0), QColor(Qt::white));

    // Data that cannot be decoded as a picture counts as no logo, just like a missing record.
    auto damaged = Cls_Image::CreateNew();
    damaged->SetImageData(QByteArray("\x89PNG but no picture"));
    damaged->Insert();
    client->SetImage(damaged.get());
    client->Update();
    // Read again through the user's client list, so that the client reflects the new image
    // reference.
    v_User->LoadClients();
    Cls_Client* reread = v_User->GetAvailableClients(true).front().get();
    EXPECT_FALSE(reread->LoadLogo(shown));
    EXPECT_EQ(reread->GetLogo().size(), QSize(1, 1));
}

// Reading the client list again keeps the client objects; one whose stored record now
// refers to another logo shows that one.
TEST_F(ClientsAndProjects, AClientKeptAcrossAReloadShowsTheLogoItsRecordNowRefersTo)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"), Picture(4, 4, Qt::red));
    EXPECT_EQ(client->GetLogo().pixelColor(0, 0), QColor(Qt::red));

    auto logo = Cls_Image::CreateNew();
    logo->SaveImage(Picture(6, 6, Qt::green));
    logo->Insert();
    Cls_Client stored(client->GetID());
    stored.SetImage(logo.get());
    stored.Update();

    v_User->LoadClients();
    ASSERT_EQ(v_User->GetAvailableClients(true).front().get(), client);
    EXPECT_EQ(client->GetLogo().pixelColor(0, 0), QColor(Qt::green));
}

TEST_F(ClientsAndProjects, SavingAProjectReplacesOrDeletesItsOnePictureRecord)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"));
    Cls_Project* project = NewProject(*client, QStringLiteral("Study"), Picture(8, 8, Qt::red));
    // One image record, for the picture saved with the project.
    EXPECT_EQ(StoredCount(Cls_Image::TID), 1);

    // A project object that never showed its picture still replaces the stored one. (The
    // client's list keeps its objects when read again, so this one is read on its own.)
    Cls_Project reread(project->GetID());
    project = &reread;
    Cls_Project::SaveProject(*client, project, Picture(3, 2, Qt::green), QString(), QString(),
                             QString(), QString(), QStringLiteral("Study"), QDate(2025, 1, 1));
    // Still one record: the old picture's record is replaced, not left beside the new one.
    EXPECT_EQ(StoredCount(Cls_Image::TID), 1);
    EXPECT_EQ(Cls_Project(project->GetID()).GetImage()->GetBitmap().size(), QSize(3, 2));
    EXPECT_EQ(project->GetPicture().pixelColor(0, 0), QColor(Qt::green));

    // An empty image control deletes the picture record and clears the reference; GetPicture then
    // gives the 1 x 1 placeholder.
    Cls_Project::SaveProject(*client, project, TImageControl(), QString(), QString(), QString(),
                             QString(), QStringLiteral("Study"), QDate(2025, 1, 1));
    EXPECT_EQ(StoredCount(Cls_Image::TID), 0);
    EXPECT_EQ(Cls_Project(project->GetID()).GetImageRef(), TObjectRef{});
    EXPECT_EQ(project->GetPicture().size(), QSize(1, 1));
}

TEST_F(ClientsAndProjects, SavingAProjectStoresItsTextsAndDates)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"));
    const double before = TDelphiDateTime::Now();
    // The texts follow SaveProject's order of description, address, version, reference and name,
    // so "Offices" becomes the description and "R-17" the reference, as checked below.
    Cls_Project* project = Cls_Project::SaveProject(
        *client, nullptr, {}, QStringLiteral("Offices"), QStringLiteral("2 Side St"),
        QStringLiteral("B"), QStringLiteral("R-17"), QStringLiteral("Study"), QDate(2025, 1, 1));
    const Cls_Project stored(project->GetID());
    EXPECT_EQ(stored.GetName(), "Study");
    EXPECT_EQ(stored.GetDescription(), "Offices");
    EXPECT_EQ(stored.GetAddress(), "2 Side St");
    EXPECT_EQ(stored.GetVersion(), "B");
    EXPECT_EQ(stored.GetReference(), "R-17");
    // CreationDate is an Integer field, so the date is stored as a whole number.
    EXPECT_EQ(stored.GetCreationDate(), 45658);
    EXPECT_GE(stored.GetLastChange(), before);
    EXPECT_EQ(stored.GetClientRef(), (TObjectRef{Cls_Client::TID, client->GetID()}));
    EXPECT_EQ(client->GetProjectCount(), 1);
}

TEST_F(ClientsAndProjects, ListsProjectsByNameOrMostRecentFirst)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"));
    const double changes[] = {45000, 45300, 45100};
    const QString names[] = {QStringLiteral("beta"), QStringLiteral("Alpha"),
                             QStringLiteral("gamma")};
    for (int i = 0; i < 3; ++i) {
        Cls_Project* project = NewProject(*client, names[i]);
        // Set after saving to replace the stamp SaveProject gave, then stored with Update.
        project->SetLastChange(changes[i]);
        project->Update();
    }
    EXPECT_EQ(Names(client->GetAvailableProjects(true)), QStringList({"Alpha", "beta", "gamma"}));
    // With false the latest change comes first: Alpha 45300, gamma 45100, beta 45000; with true
    // the list is ordered by name.
    EXPECT_EQ(Names(client->GetAvailableProjects(false)), QStringList({"Alpha", "gamma", "beta"}));
}

TEST_F(ClientsAndProjects, NamesACopyWithTheFirstFreeSuffixIgnoringCase)
{
    // The lowest free suffix from _1 upward is taken, with names compared ignoring case. STUDY_1
    // and study_2 block 1 and 2, so the copy is Study_3, and a gap at _1 is filled first. The
    // suffix is appended to the whole name, so copying Study_1 gives Study_1_1.
    const struct
    {
        QStringList Existing;
        QString Copied;
        QString Copy;
    } cases[] = {
        {{"Study"}, "Study", "Study_1"},
        {{"Study", "Study_1"}, "Study", "Study_2"},
        {{"Study", "STUDY_1", "study_2"}, "Study", "Study_3"},
        {{"Study", "Study_2"}, "Study", "Study_1"},
        {{"Study_1"}, "Study_1", "Study_1_1"},
    };
    for (const auto& test : cases) {
        // Each case gets a client of its own, so projects from earlier cases do not block names.
        Cls_Client* client = NewClient(test.Copied);
        for (const QString& name : test.Existing)
            NewProject(*client, name);
        const Cls_Project* source = client->Match(test.Copied).front();
        EXPECT_EQ(client->CopyProject(*source)->GetName(), test.Copy)
            << test.Existing.join(' ').toStdString();
        // The copy is added to the client's projects too.
        EXPECT_EQ(client->GetProjectCount(), test.Existing.size() + 1);
    }
}

TEST_F(ClientsAndProjects, ACopyOwnsItsPictureAndContent)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"));
    Cls_Project* source = NewProject(*client, QStringLiteral("Study"), Picture(4, 4, Qt::red));
    source->SetReference(QStringLiteral("R-1"));
    source->SetRooms(7);
    source->Update();
    // Content is added after the picture, so the source has both an Image and a Content record to
    // duplicate.
    SetContent(*source, "project file");
    const int sourceID = source->GetID();

    Cls_Project* copy = client->CopyProject(*source);
    const Cls_Project storedCopy(copy->GetID());
    EXPECT_EQ(storedCopy.GetReference(), "R-1");
    EXPECT_EQ(storedCopy.GetRooms(), 7);
    const std::unique_ptr<Cls_Image> copiedPicture = storedCopy.GetImage();
    const std::unique_ptr<Cls_Content> copiedContent = storedCopy.GetContent();
    ASSERT_NE(copiedPicture, nullptr);
    ASSERT_NE(copiedContent, nullptr);
    // The copy has records of its own holding the same data, rather than references to the
    // source's records.
    EXPECT_NE(copiedPicture->GetID(), source->GetImage()->GetID());
    EXPECT_NE(copiedContent->GetID(), source->GetContent()->GetID());
    EXPECT_EQ(copiedPicture->GetImageData(), source->GetImage()->GetImageData());
    EXPECT_EQ(copiedContent->GetData(), QByteArray("project file"));

    // Changing the copy's picture and file leaves the source's alone.
    Cls_Project::SaveProject(*client, copy, Picture(2, 2, Qt::blue), QString(), QString(),
                             QString(), QString(), copy->GetName(), QDate(2025, 1, 1));
    // The copy's picture, replaced through SaveProject above, and its content are both changed;
    // the source read afresh must still show red and its original data.
    copiedContent->SetData(QByteArray("changed"));
    copiedContent->Update();
    const Cls_Project storedSource(sourceID);
    EXPECT_EQ(storedSource.GetImage()->GetBitmap().pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(storedSource.GetContent()->GetData(), QByteArray("project file"));

    // Deleting the copy removes only its own records and leaves the source's picture and content.
    client->DeleteProject(*copy);
    EXPECT_EQ(StoredCount(Cls_Image::TID), 1);
    EXPECT_EQ(StoredCount(Cls_Content::TID), 1);
}

TEST_F(ClientsAndProjects, CopyingAProjectWithoutItemsCopiesNone)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"));
    Cls_Project* copy = client->CopyProject(*NewProject(*client, QStringLiteral("Study")));
    // With no picture or content, the copy gets empty references and no records are created.
    EXPECT_EQ(copy->GetImageRef(), TObjectRef{});
    EXPECT_EQ(copy->GetContentRef(), TObjectRef{});
    EXPECT_EQ(StoredCount(Cls_Image::TID), 0);
    EXPECT_EQ(StoredCount(Cls_Content::TID), 0);
}

TEST_F(ClientsAndProjects, MovesOneProjectToAnotherClient)
{
    Cls_Client* source = NewClient(QStringLiteral("Acme"));
    Cls_Client* target = NewClient(QStringLiteral("Bolt"));
    NewProject(*source, QStringLiteral("Stays"));
    Cls_Project* project = NewProject(*source, QStringLiteral("Study"));
    project->SetIsOpen(true);
    const int id = project->GetID();

    // The record is moved, not copied: it keeps its ID and its open flag, and the open project now
    // counts for the target only.
    Cls_Project* moved = target->MoveProject(*source, *project);
    EXPECT_EQ(moved->GetID(), id);
    EXPECT_TRUE(moved->GetIsOpen());
    EXPECT_TRUE(target->HasOpenProject());
    EXPECT_FALSE(source->HasOpenProject());
    EXPECT_EQ(Names(source->GetAvailableProjects(true)), QStringList({"Stays"}));
    EXPECT_EQ(Names(target->GetAvailableProjects(true)), QStringList({"Study"}));
    // The stored record changes as well: read by ID, it refers to the target client.
    EXPECT_EQ(Cls_Project(id).GetClientRef(), (TObjectRef{Cls_Client::TID, target->GetID()}));
    // After ClearProjects, the source's count is 1, matching only "Stays".
    source->ClearProjects();
    EXPECT_EQ(source->GetProjectCount(), 1);
}

TEST_F(ClientsAndProjects, MovesAllProjectsToAnotherClient)
{
    Cls_Client* source = NewClient(QStringLiteral("Acme"));
    Cls_Client* target = NewClient(QStringLiteral("Bolt"));
    NewProject(*target, QStringLiteral("Own"));
    for (const char* name : {"Study", "Plan", "Annex"})
        NewProject(*source, QString::fromLatin1(name));

    // Moving all leaves the source with none, and the target lists its own project among the moved
    // ones, ordered by name.
    target->MoveProjects(*source);
    EXPECT_FALSE(source->HasProjects());
    EXPECT_EQ(Names(target->GetAvailableProjects(true)),
              QStringList({"Annex", "Own", "Plan", "Study"}));
    // Every moved record now refers to the target client.
    for (const std::unique_ptr<Cls_Project>& project : target->GetAllProject())
        EXPECT_EQ(project->GetClientRef(), (TObjectRef{Cls_Client::TID, target->GetID()}));
}

TEST_F(ClientsAndProjects, DeletingProjectsDeletesTheirPicturesAndContents)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"));
    Cls_Project* doomed = NewProject(*client, QStringLiteral("Doomed"), Picture(2, 2, Qt::red));
    SetContent(*doomed, "doomed file");
    Cls_Project* kept = NewProject(*client, QStringLiteral("Kept"), Picture(2, 2, Qt::blue));
    SetContent(*kept, "kept file");

    // Deleting one project removes its picture and content records and leaves those of the other
    // project.
    client->DeleteProject(*doomed);
    EXPECT_EQ(Names(client->GetAvailableProjects(true)), QStringList({"Kept"}));
    EXPECT_EQ(StoredCount(Cls_Project::TID), 1);
    EXPECT_EQ(StoredCount(Cls_Image::TID), 1);
    EXPECT_EQ(StoredCount(Cls_Content::TID), 1);
    EXPECT_EQ(kept->GetContent()->GetData(), QByteArray("kept file"));

    NewProject(*client, QStringLiteral("Plain"));
    // DeleteProjects also removes "Plain", which has neither picture nor content, and the counts
    // still fall to 0.
    client->DeleteProjects();
    EXPECT_FALSE(client->HasProjects());
    EXPECT_EQ(StoredCount(Cls_Project::TID), 0);
    EXPECT_EQ(StoredCount(Cls_Image::TID), 0);
    EXPECT_EQ(StoredCount(Cls_Content::TID), 0);
}

TEST_F(ClientsAndProjects, MatchesProjectNamesByWildcardIgnoringCase)
{
    Cls_Client* client = NewClient(QStringLiteral("Acme"));
    for (const char* name : {"Test", "STORE", "Study"})
        NewProject(*client, QString::fromLatin1(name));
    // The pattern is matched from the start of the name, so "st*" finds STORE and Study regardless
    // of case, but not Test, whose "st" is at its end.
    EXPECT_EQ(Names(client->Match(QStringLiteral("st*"))), QStringList({"STORE", "Study"}));
    EXPECT_TRUE(client->Match(QStringLiteral("x*")).empty());
    // Matching leaves the client's projects unchanged.
    EXPECT_EQ(client->GetProjectCount(), 3);
}

} // namespace
