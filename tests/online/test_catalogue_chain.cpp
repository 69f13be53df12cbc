// The loading chain on the communication threads, the user list after sign-in and the
// catalogue prepared for the user's type, against the real server.
#include "OnlineTestSupport.h"

#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "model/User.h"
#include "online/OnlineCatalogue.h"
#include "online/SignIn.h"

namespace {

// Fixture whose helpers read the catalogue through TOnlineCatalogue and TVentoramaDB static calls,
// so each test sees whatever the last load left in them.
class CatalogueChain : public TOnlineFixture
{
protected:
    void LoadCatalogue()
    {
        // The load runs on the communication threads; ServeUntil stops serving events as soon as
        // the catalogue is loaded or a failure text has been recorded, whichever comes first.
        TOnlineCatalogue::LoadProductDB();
        ASSERT_TRUE(ServeUntil([] {
            return TOnlineCatalogue::IsCatalogueLoaded() ||
                   !TOnlineCatalogue::GetLastFailure().isEmpty();
        }));
        // Compared with an empty text so that a failed load shows the failure message in the test
        // output.
        ASSERT_EQ(TOnlineCatalogue::GetLastFailure(), "");
    }

    // Linear search over every loaded product; returns nullptr when no product has that ID, for
    // example before the catalogue is loaded.
    static const Cls_Product* Product(int ID)
    {
        for (const Cls_Product* product : TVentoramaDB::GetAllProducts())
            if (product->GetID() == ID)
                return product;
        return nullptr;
    }

    // Whether the signed-in user is offered the product.
    static bool IsOffered(int ID)
    {
        const Cls_Product* product = Product(ID);
        // A product counts as offered only when it exists and GetRange finds a range for its grill
        // kind; the second test shows that this answer depends on the signed-in user's type.
        return product && TVentoramaDB::GetRange(product->GetGrillKind(), ID) != nullptr;
    }
};

TEST_F(CatalogueChain, FillsTheCachesInOrderAndReportsTheEnd)
{
    int reported = 0;
    // The first callback counts end reports and the second is left empty; exactly one report is
    // expected for one full chain.
    TOnlineCatalogue::SetChainReports([&] { ++reported; }, {});
    LoadCatalogue();
    EXPECT_EQ(reported, 1);
    // 53 is the number of products the server's catalogue holds; IDs 1, 10 and 53 used below are
    // among them.
    EXPECT_EQ(TVentoramaDB::GetAllProducts().size(), 53u);
    const Cls_Product* first = Product(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetRange(), "Fjell DD");
    EXPECT_NE(TVentoramaDB::GetPhoto100(*first), nullptr);
    EXPECT_NE(TVentoramaDB::GetIndirectData(*first), nullptr);
    EXPECT_FALSE(TVentoramaDB::GetDBText(first->GetRangeItemID()).isEmpty());
    EXPECT_TRUE(Cls_User::GetUsers().empty()) << "users are read only after sign-in";
}

TEST_F(CatalogueChain, ProductsInTestAreOfferedToPrivilegedUsersOnly)
{
    v_Server.AddAccount(QStringLiteral("olav@example.com"), Password);
    v_Server.AddAccount(QStringLiteral("sigrid@example.com"), Password, true);
    LoadCatalogue();

    Cls_User* ordinary = SignIn(QStringLiteral("olav@example.com"), Password);
    ASSERT_NE(ordinary, nullptr);
    // Type 1 is the ordinary account; products 10 and 53 are hidden from it while product 1 is
    // offered.
    EXPECT_EQ(ordinary->GetUserType(), 1);
    EXPECT_FALSE(IsOffered(10));
    EXPECT_FALSE(IsOffered(53));
    EXPECT_TRUE(IsOffered(1));
    // Disconnecting between the two sign-ins makes the user list afterwards hold only the second
    // user's record.
    TSignIn::Disconnect();

    Cls_User* privileged = SignIn(QStringLiteral("sigrid@example.com"), Password);
    ASSERT_NE(privileged, nullptr);
    // The account added with Privileged set to true comes back as type 2, which is offered
    // products 10 and 53 as well.
    EXPECT_EQ(privileged->GetUserType(), 2);
    EXPECT_TRUE(IsOffered(10));
    EXPECT_TRUE(IsOffered(53));
    ASSERT_EQ(Cls_User::GetUsers().size(), 1u) << "the service lists only the user's own record";
    EXPECT_EQ(Cls_User::GetUsers().front()->GetEmail(), "sigrid@example.com");
}

TEST_F(CatalogueChain, ClosingDuringTheChainLetsTheRunningLoadEndAndStartsNoOther)
{
    TOnlineCatalogue::LoadProductDB();
    // The stop comes straight after the chain started, while its first load is still under way.
    TOnlineCatalogue::GracefullStopThread(true);
    EXPECT_FALSE(TOnlineCatalogue::GetThreadsAllowed());
    // The report of the load under way may still come; it starts nothing.
    ServeUntil([] { return false; }, 300);
    EXPECT_FALSE(TOnlineCatalogue::IsCatalogueLoaded());
    // The pictures come last in the chain: none of them arrived.
    for (const Cls_Product* product : TVentoramaDB::GetAllProducts())
        EXPECT_EQ(TVentoramaDB::GetPhoto100(*product), nullptr) << product->GetID();
    // A new load request after the stop must start no thread, so the catalogue stays unloaded.
    TOnlineCatalogue::LoadProductDB();
    ServeUntil([] { return false; }, 300);
    EXPECT_FALSE(TOnlineCatalogue::IsCatalogueLoaded()) << "no thread after the stop";
}

} // namespace
