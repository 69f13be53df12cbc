#include "CatalogueTestSupport.h"

#include "catalogue/Photo100.h"
#include "catalogue/TranslationRecord.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/PreferenceStore.h"
#include "objectstore/MetaDBException.h"

#include <QBuffer>
#include <QImage>

namespace {

using ProductRecords = TCatalogueTest;

TEST_F(ProductRecords, StateFollowsTodayAgainstTheDaysOfSale)
{
    struct TCase
    {
        const char* ValidFrom;
        const char* ValidUntil;
        TProductState Expected;
        const char* Suffix;
    };
    // Today is 2024-03-07.
    const TCase cases[] = {
        {"2020-01-01", "2024-03-07", TProductState::Active, ""},
        {"2020-01-01", "2024-03-06", TProductState::Abolished, "_Old"},
        {"2024-03-07", "2099-12-31", TProductState::Active, ""},
        {"2024-03-08", "2099-12-31", TProductState::InTest, "_New"},
        {"2020-01-01", "", TProductState::Abolished, "_Old"},
        // A time part sorts after the bare date: still on sale today.
        {"2020-01-01", "2024-03-07T00:00:00", TProductState::Active, ""},
    };
    std::vector<int> ids;
    for (const TCase& c : cases)
        ids.push_back(Add([&](Cls_Product& P, Cls_IndirectData&) {
            P.SetValidFrom(QLatin1String(c.ValidFrom));
            P.SetValidUntil(QLatin1String(c.ValidUntil));
        }));
    Install(TVentoramaDB::ToDayDB(QDate(2024, 3, 7)));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const Cls_Product& product = Product(ids[i]);
        EXPECT_EQ(product.GetProductState(), cases[i].Expected) << i;
        EXPECT_EQ(product.GetRange(),
                  QStringLiteral("Range %1%2").arg(ids[i]).arg(QLatin1String(cases[i].Suffix)));
        EXPECT_EQ(product.GetSubCategory(),
                  QStringLiteral("Sub %1%2").arg(ids[i]).arg(QLatin1String(cases[i].Suffix)));
    }
}

TEST_F(ProductRecords, TodayIsWrittenYearMonthDay)
{
    EXPECT_EQ(TVentoramaDB::ToDayDB(QDate(2024, 3, 7)), "2024-03-07");
    EXPECT_EQ(TVentoramaDB::ToDayDB(QDate(2031, 11, 25)), "2031-11-25");
}

TEST_F(ProductRecords, CategoryNamesAndSegments)
{
    struct TCase
    {
        int Category;
        const char* Name;
    };
    for (const TCase& c :
         {TCase{1, "Wall grill"}, TCase{3, "Square diffuser"}, TCase{8, "Slot diffuser"},
          TCase{9, "Circular diffuser"}, TCase{12, "Hospital diffuser"},
          TCase{13, "Displacement of air diffuser"}, TCase{0, "Displacement of air diffuser"},
          TCase{14, "Displacement of air diffuser"}})
        EXPECT_EQ(Cls_Product::Category2String(c.Category), QLatin1String(c.Name)) << c.Category;

    struct TSegmentCase
    {
        int Tertiary, Industry, Hospital;
        int Expected;
    };
    const TSegmentCase segments[] = {
        {1, 1, 1, 1},
        {0, 1, 1, 2},
        {0, 0, 1, 3},
        // Only the value 1 counts; a product for no market counts as hospital.
        {2, 1, 0, 2},
        {0, 0, 0, 3},
    };
    std::vector<int> ids;
    for (const TSegmentCase& c : segments)
        ids.push_back(Add([&](Cls_Product& P, Cls_IndirectData&) {
            P.SetTertiary(c.Tertiary);
            P.SetIndustry(c.Industry);
            P.SetHospital(c.Hospital);
        }));
    Install();
    for (std::size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ(Product(ids[i]).GetSegment(), segments[i].Expected) << i;
}

TEST_F(ProductRecords, SmallPictureIsDecodedOnceOrIsNone)
{
    QImage drawn(100, 100, QImage::Format_ARGB32);
    drawn.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(drawn.save(&buffer, "PNG"));

    std::vector<std::unique_ptr<Cls_Photo100>> photos;
    for (const QByteArray& bytes : {png, QByteArray("not a picture")}) {
        photos.push_back(Cls_Photo100::CreateNew());
        photos.back()->SetID(static_cast<int>(photos.size()));
        photos.back()->SetPicture100x100(bytes);
    }
    const Cls_Photo100* picture = photos[0].get();
    const Cls_Photo100* garbage = photos[1].get();
    const int withPicture = Add([&](Cls_Product& P, Cls_IndirectData&) { P.SetPhoto100(picture); });
    const int withGarbage = Add([&](Cls_Product& P, Cls_IndirectData&) { P.SetPhoto100(garbage); });
    const int without = Add([](Cls_Product&, Cls_IndirectData&) {});
    Install();
    TVentoramaDB::InstallPhotos(std::move(photos));

    const QImage* image = Product(withPicture).GetSmallPhoto();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->size(), QSize(100, 100));
    EXPECT_EQ(image->pixelColor(50, 50), QColor(Qt::red));
    EXPECT_EQ(Product(withPicture).GetSmallPhoto(), image);
    for (const int id : {withGarbage, without}) {
        EXPECT_EQ(Product(id).GetSmallPhoto(), nullptr) << id;
        EXPECT_EQ(Product(id).GetSmallPhoto(), nullptr) << id;
    }
}

TEST_F(ProductRecords, DescriptionsComeFromTheCatalogueTexts)
{
    const Cls_Product& product = Single([](Cls_Product& P, Cls_IndirectData&) {
        P.SetSubCatItemID(1001);
        P.SetRangeItemID(2001);
    });
    std::vector<std::unique_ptr<Cls_Translation>> texts;
    for (const auto& [item, language, text] :
         {std::tuple{1001, "en", "Ceiling grilles"}, std::tuple{1001, "fr", "Grilles de plafond"},
          std::tuple{2001, "en", "Two-way grille"}}) {
        texts.push_back(Cls_Translation::CreateNew());
        texts.back()->SetItemID(item);
        texts.back()->SetLangID(QLatin1String(language));
        texts.back()->SetText(QString::fromUtf8(text));
    }
    TPreferenceStore::SetLanguage(QStringLiteral("fr"));
    TVentoramaDB::InstallTranslations(std::move(texts));
    EXPECT_EQ(product.GetSubCatDescription(), "Grilles de plafond");
    EXPECT_EQ(product.GetRangeDescription(), "Two-way grille");
}

TEST_F(ProductRecords, CalculationsNeedTheTechnicalData)
{
    auto orphan = Cls_Product::CreateNew();
    orphan->SetID(7);
    auto elsewhere = Cls_IndirectData::CreateNew();
    elsewhere->SetID(99);
    orphan->SetIndirectData(elsewhere.get());
    std::vector<std::unique_ptr<Cls_Product>> products;
    products.push_back(std::move(orphan));
    TVentoramaDB::InstallProducts(std::move(products), QStringLiteral("2024-03-07"));
    const Cls_Product& product = Product(7);
    EXPECT_EQ(product.GetCalcData(), nullptr);
    try {
        product.GetAkType();
        ADD_FAILURE() << "sized without technical data";
    } catch (const TMetaDBException& error) {
        EXPECT_EQ(error.GetMsgNr(), 72);
        EXPECT_TRUE(error.GetMessage().contains(QLatin1String("Tbl_IndirectData")))
            << error.GetMessage().toStdString();
    }

    // Once the technical data arrives, the product finds it.
    std::vector<std::unique_ptr<Cls_IndirectData>> dataList;
    dataList.push_back(std::move(elsewhere));
    dataList.back()->SetK(5.5);
    TVentoramaDB::InstallIndirectData(std::move(dataList));
    EXPECT_EQ(product.GetK1(), 5.5);
}

TEST_F(ProductRecords, NewTechnicalDataReplacesWhatProductsFoundBefore)
{
    const Cls_Product& product = Single([](Cls_Product&, Cls_IndirectData& D) { D.SetK(4.5); });
    EXPECT_EQ(product.GetK1(), 4.5);
    auto newer = Cls_IndirectData::CreateNew();
    newer->SetID(product.GetIndirectDataRef().ObjID);
    newer->SetK(3.25);
    std::vector<std::unique_ptr<Cls_IndirectData>> dataList;
    dataList.push_back(std::move(newer));
    TVentoramaDB::InstallIndirectData(std::move(dataList));
    EXPECT_EQ(product.GetK1(), 3.25);
}

} // namespace
