/*
 * Gives the catalogue tests a shared fixture. The message table is installed once per suite. Each
 * test then gets reset preferences in English, a fresh schema and an access engine registered on
 * its Products database. Add builds a product and its technical data under one id, Install hands
 * both batches to TVentoramaDB, and Product finds an id among the installed products. TearDown
 * empties the pending batches and then releases the catalogue, the users and the schema.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/VentoramaDB.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "model/User.h"
#include "objectstore/DBAccess.h"

void TCatalogueTest::SetUpTestSuite()
{
    // The table is static so that it lives on after SetUpTestSuite returns and stays installed for
    // every test of the suite.
    static TFrm_Msgs messages;
    messages.Install();
}

void TCatalogueTest::SetUp()
{
    TPreferenceStore::Reset();
    TPreferenceStore::SetLanguage(QStringLiteral("en"));
    v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDBAccess::AccessRegister<TDBAccess>(*v_MetaData->GetDatabase(TAppMetaData::Products));
}

void TCatalogueTest::TearDown()
{
    v_Products.clear();
    v_Data.clear();
    TVentoramaDB::ReleaseCatalogue();
    Cls_User::ReleaseUsers();
    v_MetaData.reset();
}

int TCatalogueTest::Add(const TFill& Fill)
{
    // Ids start at 1 for each test, since the fixture object is new per test, and keep counting
    // across Install calls, so a product and its data always share the same id.
    const int id = v_NextID++;
    auto data = Cls_IndirectData::CreateNew();
    data->SetID(id);
    auto product = Cls_Product::CreateNew();
    product->SetID(id);
    // Only data.get() is passed here, and v_Data keeps ownership until Install moves it into the
    // catalogue.
    product->SetIndirectData(data.get());
    product->SetGrillKind(1);
    product->SetMounting(1);
    product->SetCategory(1);
    product->SetSubCategory(QStringLiteral("Sub %1").arg(id));
    product->SetRange(QStringLiteral("Range %1").arg(id));
    product->SetTertiary(1);
    product->SetTertiaryApp1(1);
    product->SetValidFrom(QStringLiteral("2000-01-01"));
    product->SetValidUntil(QStringLiteral("2099-12-31"));
    // Fill runs after the defaults, so a test can override any of them, even setting the indirect
    // data to null.
    Fill(*product, *data);
    v_Products.push_back(std::move(product));
    v_Data.push_back(std::move(data));
    return id;
}

void TCatalogueTest::Install(const QString& ToDayDB)
{
    TVentoramaDB::InstallProducts(std::move(v_Products), ToDayDB);
    TVentoramaDB::InstallIndirectData(std::move(v_Data));
    // A moved-from vector is valid but unspecified, so clearing it makes the next batch start
    // empty.
    v_Products.clear();
    v_Data.clear();
}

const Cls_Product& TCatalogueTest::Product(int ID) const
{
    // This is a linear search over the installed products. An id that was never installed throws,
    // which fails the test instead of yielding a dangling reference.
    for (const Cls_Product* product : TVentoramaDB::GetAllProducts())
        if (product->GetID() == ID)
            return *product;
    throw std::logic_error("no product " + std::to_string(ID));
}

const Cls_Product& TCatalogueTest::Single(const TFill& Fill)
{
    const int id = Add(Fill);
    Install();
    return Product(id);
}
