#include "catalogue/VentoramaDB.h"
#include "model/Client.h"
#include "model/Content.h"
#include "model/DelphiDateTime.h"
#include "model/Image.h"
#include "model/User.h"
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

class Users : public TModelTest
{
protected:
    template <class TList> static QStringList Names(const TList& Records)
    {
        QStringList names;
        for (const auto& record : Records)
            names << record->GetName();
        return names;
    }

    // 'Acme' with a logo and two projects, each with a picture and a content.
    Cls_Client* Acme()
    {
        Cls_Client* acme = NewClient(QStringLiteral("Acme"), Picture(3, 3, Qt::red));
        for (const char* name : {"Study", "Annex"}) {
            Cls_Project* project =
                NewProject(*acme, QString::fromLatin1(name), Picture(2, 2, Qt::green));
            SetContent(*project, QByteArray("file of ") + name);
        }
        return acme;
    }
};

TEST_F(Users, FindsTheSignedInUserByAddressIgnoringCase)
{
    EXPECT_EQ(Cls_User::GetUser("anyone@example.com"), nullptr) << "no list";
    std::vector<std::unique_ptr<Cls_User>> users;
    for (const char* mail : {"first@example.com", "engineer@example.com", "Engineer@example.com"}) {
        auto user = Cls_User::CreateNew();
        user->SetEmail(QString::fromLatin1(mail));
        users.push_back(std::move(user));
    }
    Cls_User::InstallUsers(std::move(users));
    const Cls_User* found = Cls_User::GetUser("ENGINEER@EXAMPLE.COM");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetEmail(), "engineer@example.com") << "the first match wins";
    EXPECT_EQ(Cls_User::GetUser(QString::fromUtf8("éngineer@example.com")), nullptr);
    EXPECT_EQ(Cls_User::GetUser("nobody@example.com"), nullptr);
    Cls_User::InstallUsers({});
}

TEST_F(Users, SavesTheProjectOwnersData)
{
    std::unique_ptr<Cls_User> user = Cls_User::SaveNewUser(
        QStringLiteral("Ann Lee"), Picture(5, 4, Qt::blue, QSize(60, 40)),
        QStringLiteral("3 High St"), QStringLiteral("777"), QStringLiteral("ann.lee@example.com"));
    const Cls_User stored(user->GetID());
    EXPECT_EQ(stored.GetName(), "Ann Lee");
    EXPECT_EQ(stored.GetAddress(), "3 High St");
    EXPECT_EQ(stored.GetTelephone(), "777");
    EXPECT_EQ(stored.GetEmail(), "ann.lee@example.com");
    EXPECT_EQ(stored.GetUserType(), 1);
    ASSERT_NE(stored.GetImage(), nullptr);
    EXPECT_EQ(stored.GetImage()->GetWidth(), 60);

    Cls_User::SaveUser(*user, QStringLiteral("Ann"), {}, QString(), QString(),
                       QStringLiteral("ann.lee@example.com"));
    EXPECT_EQ(Cls_User(user->GetID()).GetName(), "Ann");
    EXPECT_EQ(Cls_User(user->GetID()).GetImageRef(), TObjectRef{});
    TImageControl shown;
    EXPECT_FALSE(user->LoadLogo(shown));
    EXPECT_EQ(StoredCount(Cls_Image::TID), 0);
}

TEST_F(Users, ShowsTheNameOrElseTheAddressAndThePrivilege)
{
    const struct
    {
        const char* Name;
        int UserType;
        const char* Shown;
    } cases[] = {
        {"  Ann Lee ", 1, "Ann Lee"},
        {"", 1, "ann@example.com"},
        {" ", 2, "ann@example.com (Privileged User)"},
        {"Ann", 2, "Ann (Privileged User)"},
    };
    for (const auto& test : cases) {
        v_User->SetName(QString::fromLatin1(test.Name));
        v_User->SetUserType(test.UserType);
        EXPECT_EQ(v_User->GetDisplayName(), test.Shown) << test.Name;
    }
}

TEST_F(Users, FindsOtherClientsByNameIgnoringCase)
{
    Cls_Client* acme = NewClient(QStringLiteral("Acme"));
    Cls_Client* bolt = NewClient(QStringLiteral("Bolt"));
    EXPECT_EQ(v_User->HasOtherClient(QStringLiteral("ACME"), nullptr), acme);
    EXPECT_EQ(v_User->HasOtherClient(QStringLiteral("acme"), bolt), acme);
    EXPECT_EQ(v_User->HasOtherClient(QStringLiteral("Acme"), acme), nullptr);
    EXPECT_EQ(v_User->HasOtherClient(QStringLiteral("Acmé"), nullptr), nullptr);

    const std::unique_ptr<Cls_User> other = NewUser(QStringLiteral("bob@example.com"));
    EXPECT_FALSE(other->HasClients());
    v_User->LoadClients();
    EXPECT_EQ(Names(v_User->GetAvailableClients(true)), QStringList({"Acme", "Bolt"}));
}

TEST_F(Users, ListsClientsByNameOrMostRecentFirst)
{
    for (const auto& [name, change] :
         {std::pair{"beta", 45000}, {"Alpha", 45300}, {"gamma", 45100}}) {
        Cls_Client* client = NewClient(QString::fromLatin1(name));
        client->SetLastChange(change);
        client->Update();
    }
    EXPECT_EQ(Names(v_User->GetAvailableClients(true)), QStringList({"Alpha", "beta", "gamma"}));
    EXPECT_EQ(Names(v_User->GetAvailableClients(false)), QStringList({"Alpha", "gamma", "beta"}));
    EXPECT_EQ(Names(v_User->Match(QStringLiteral("*TA"))), QStringList({"beta"}));
}

TEST_F(Users, MergingClientsMovesTheProjectsAndDeletesTheSource)
{
    Cls_Client* acme = Acme();
    Cls_Client* ltd = NewClient(QStringLiteral("ACME LTD"));
    NewProject(*ltd, QStringLiteral("Own"));
    const int acmeID = acme->GetID();

    Cls_Client& merged = v_User->MergeClients(*ltd, acme);
    EXPECT_EQ(&merged, ltd);
    EXPECT_EQ(Names(v_User->GetAvailableClients(true)), QStringList({"ACME LTD"}));
    EXPECT_EQ(Names(ltd->GetAvailableProjects(true)), QStringList({"Annex", "Own", "Study"}));
    EXPECT_EQ(StoredCount(Cls_Client::TID), 1);
    EXPECT_EQ(v_MetaData->GetTable(Cls_Client::TID)->FindObject(acmeID), nullptr);
    // Acme's logo went with it; the projects kept their pictures and files.
    EXPECT_EQ(StoredCount(Cls_Image::TID), 2);
    EXPECT_EQ(StoredCount(Cls_Content::TID), 2);
    for (const std::unique_ptr<Cls_Project>& project : ltd->GetAllProject())
        EXPECT_EQ(project->GetClientRef(), (TObjectRef{Cls_Client::TID, ltd->GetID()}));

    v_User->MergeClients(*ltd, ltd);
    v_User->MergeClients(*ltd, nullptr);
    EXPECT_EQ(StoredCount(Cls_Client::TID), 1);
    EXPECT_EQ(StoredCount(Cls_Project::TID), 3);
}

TEST_F(Users, CopyingAClientCopiesItsLogoAndProjects)
{
    Cls_Client* acme = Acme();
    const double before = TDelphiDateTime::Now();
    Cls_Client* copy = v_User->CopyClient(*acme);
    EXPECT_EQ(copy->GetName(), "Acme_1");
    EXPECT_GE(copy->GetLastChange(), before);
    EXPECT_EQ(Names(copy->GetAvailableProjects(true)), QStringList({"Annex", "Study"}));
    EXPECT_EQ(v_User->CopyClient(*acme)->GetName(), "Acme_2");
    EXPECT_EQ(v_User->CopyClient(*copy)->GetName(), "Acme_1_1");

    const Cls_Client stored(copy->GetID());
    ASSERT_NE(stored.GetImage(), nullptr);
    EXPECT_NE(stored.GetImage()->GetID(), acme->GetImage()->GetID());
    EXPECT_EQ(stored.GetImage()->GetImageData(), acme->GetImage()->GetImageData());
    for (const std::unique_ptr<Cls_Project>& project : copy->GetAllProject()) {
        EXPECT_EQ(project->GetContent()->GetData(), "file of " + project->GetName().toUtf8());
        EXPECT_NE(project->GetContent()->GetID(),
                  acme->Match(project->GetName()).front()->GetContent()->GetID());
    }
    // Four clients, each with its logo and two projects with picture and file.
    EXPECT_EQ(StoredCount(Cls_Client::TID), 4);
    EXPECT_EQ(StoredCount(Cls_Project::TID), 8);
    EXPECT_EQ(StoredCount(Cls_Image::TID), 12);
    EXPECT_EQ(StoredCount(Cls_Content::TID), 8);
}

TEST_F(Users, DeletingAClientDeletesEverythingItHolds)
{
    Cls_Client* acme = Acme();
    Cls_Client* bolt = NewClient(QStringLiteral("Bolt"), Picture(2, 2, Qt::blue));
    SetContent(*NewProject(*bolt, QStringLiteral("Kept")), "kept file");

    v_User->DeleteClient(*acme);
    EXPECT_EQ(Names(v_User->GetAvailableClients(true)), QStringList({"Bolt"}));
    EXPECT_EQ(StoredCount(Cls_Client::TID), 1);
    EXPECT_EQ(StoredCount(Cls_Project::TID), 1);
    EXPECT_EQ(StoredCount(Cls_Image::TID), 1);
    EXPECT_EQ(StoredCount(Cls_Content::TID), 1);
    EXPECT_EQ(bolt->GetLogo().size(), QSize(2, 2));
}

} // namespace
