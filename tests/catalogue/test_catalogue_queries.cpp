/*
 * Checks TVentoramaDB's catalogue queries against thirteen products built in SetUp. Each product
 * differs from Alpha in one or two respects: grille kind, mounting, category, market flags,
 * validity dates, letter case, or missing technical data. The queries covered are the wildcard
 * Match and IsOfferedTo, the mounting and category filters, the sub-category and range lists,
 * single range look-ups, database texts per language, and program version and user storage. SetUp
 * installs everything as of 2024-03-07 and builds the lists for user type 2, and a test switches
 * to type 1 itself when it needs that.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/TranslationRecord.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/PreferenceStore.h"
#include "model/User.h"
#include "model/Version.h"
#include "objectstore/DBAccess.h"

namespace {

// A catalogue with one product for each thing the filters tell apart. Today is 2024-03-07;
// every product is for offices of the tertiary market unless it says otherwise.
class CatalogueQueries : public TCatalogueTest
{
protected:
    void SetUp() override
    {
        TCatalogueTest::SetUp();
        // Wraps Add so that each product states only the five codes and names that set it apart.
        // More runs last and may change anything else, such as market flags or dates.
        const auto product = [this](int GrillKind, int Mounting, int Category, const char* Sub,
                                    const char* Range, const TFill& More = {}) {
            return Add([=](Cls_Product& P, Cls_IndirectData& D) {
                P.SetGrillKind(GrillKind);
                P.SetMounting(Mounting);
                P.SetCategory(Category);
                P.SetSubCategory(QLatin1String(Sub));
                P.SetRange(QLatin1String(Range));
                // Calling an empty std::function throws bad_function_call, so the optional extra
                // step is tested first.
                if (More)
                    More(P, D);
            });
        };
        // Clears both the tertiary flag and application 1, so the product takes part in no office
        // query.
        const auto noOffices = [](Cls_Product& P) {
            P.SetTertiary(0);
            P.SetTertiaryApp1(0);
        };
        // Alpha is the reference product: grille kind 1, mounting 1, category 3, sub-category
        // Square, for offices.
        Alpha = product(1, 1, 3, "Square", "Alpha");
        // Ceiling or wall; commercial and industry.
        Beta = product(1, 5, 8, "Slot", "Beta", [](Cls_Product& P, Cls_IndirectData&) {
            P.SetTertiaryApp1(0);
            P.SetTertiaryApp2(1);
            P.SetIndustry(1);
        });
        // Gamma is flagged for hospitals only, so only segment 3 queries find it.
        Gamma = product(1, 2, 1, "Grille", "Gamma", [=](Cls_Product& P, Cls_IndirectData&) {
            noOffices(P);
            P.SetHospital(1);
        });
        Delta = product(1, 3, 4, "Floor", "Delta", [=](Cls_Product& P, Cls_IndirectData&) {
            noOffices(P);
            P.SetIndustry(1);
            // This date lies after the install date, so Delta is coming: its range becomes
            // Delta_New, and only user type 2 is offered it.
            P.SetValidFrom(QStringLiteral("2025-01-01"));
        });
        // Differs from Alpha in letter case only.
        AlphaLower = product(1, 1, 3, "square", "alpha");
        // AlphaLarge has the same names as Alpha under its own id. Range look-ups use it to show
        // which of two equal ranges gets listed.
        AlphaLarge = product(1, 1, 3, "Square", "Alpha");
        Epsilon = product(1, 4, 6, "Duct", "Epsilon", [](Cls_Product& P, Cls_IndirectData&) {
            // This date lies before the install date, so Epsilon is withdrawn and its range
            // becomes Epsilon_Old.
            P.SetValidUntil(QStringLiteral("2020-01-01"));
        });
        // Zeta is the only product of grille kind 2, and it serves application 5 only, which is
        // bit 16 in the application masks below.
        Zeta = product(2, 1, 2, "Egg", "Zeta", [](Cls_Product& P, Cls_IndirectData&) {
            P.SetTertiaryApp1(0);
            P.SetTertiaryApp5(1);
        });
        // Codes outside the known ones.
        Eta = product(1, 9, 14, "Odd", "Eta");
        // Without technical data, NoData is left out of every list and look-up below.
        NoData = product(1, 1, 3, "Square", "Theta",
                         [](Cls_Product& P, Cls_IndirectData&) { P.SetIndirectData(nullptr); });
        // Iota combines applications 3 and 4, bits 4 and 8, with industry, so it answers both the
        // 4|8 office case and the industry case.
        Iota = product(1, 1, 7, "Swirl", "Iota", [](Cls_Product& P, Cls_IndirectData&) {
            P.SetTertiaryApp1(0);
            P.SetTertiaryApp3(1);
            P.SetTertiaryApp4(1);
            P.SetIndustry(1);
        });
        Kappa = product(1, 1, 3, "Round", "Kappa");
        Lambda = product(1, 1, 3, "Square", "Lambda");
        // All thirteen products go to the catalogue in one batch, and the date decides which of
        // them count as coming or withdrawn.
        Install(QStringLiteral("2024-03-07"));
        TVentoramaDB::SetupUserProducts(2);
    }

    // Turns a result into ids so that expectations can name the fields, and failures print
    // numbers.
    static std::vector<int> Ids(const TProductList& Products)
    {
        std::vector<int> ids;
        for (const Cls_Product* product : Products)
            ids.push_back(product->GetID());
        return ids;
    }

    // Sets one bit per mounting code, because query results are compared as whole bitsets.
    static TMountingSet Mountings(std::initializer_list<int> Codes)
    {
        TMountingSet set;
        for (const int code : Codes)
            set.set(static_cast<std::size_t>(code));
        return set;
    }

    // Add fills these in declaration order, so Alpha is 1 and Lambda is 13.
    int Alpha = 0, Beta = 0, Gamma = 0, Delta = 0, AlphaLower = 0, AlphaLarge = 0, Epsilon = 0,
        Zeta = 0, Eta = 0, NoData = 0, Iota = 0, Kappa = 0, Lambda = 0;
};

// The three Alpha products share one range name ignoring case, so Alpha, the lowest id, stands for
// them. NoData is missing because it has no technical data.
TEST_F(CatalogueQueries, UsageListsAreSortedByRangeAndHideProductsInTestFromOrdinaryUsers)
{
    // Ranges ignoring case, then ids; one entry per range name; withdrawn and coming
    // ranges carry their suffix. The product without technical data is never offered.
    EXPECT_EQ(Ids(TVentoramaDB::Match(QStringLiteral("*"), 1)),
              (std::vector<int>{Alpha, Beta, Delta, Epsilon, Eta, Gamma, Iota, Kappa, Lambda}));
    // Install has already renamed the ranges by date. Delta_New and Epsilon_Old still sort where
    // Delta and Epsilon would.
    EXPECT_EQ(Product(Delta).GetRange(), "Delta_New");
    EXPECT_EQ(Product(Epsilon).GetRange(), "Epsilon_Old");

    // Rebuilt for user type 1, the list drops Delta, which is still in test. The withdrawn Epsilon
    // stays listed.
    TVentoramaDB::SetupUserProducts(1);
    EXPECT_EQ(Ids(TVentoramaDB::Match(QStringLiteral("*"), 1)),
              (std::vector<int>{Alpha, Beta, Epsilon, Eta, Gamma, Iota, Kappa, Lambda}));
    // With 2, only Zeta, the sole grille kind 2 product, matches.
    EXPECT_EQ(Ids(TVentoramaDB::Match(QStringLiteral("*"), 2)), (std::vector<int>{Zeta}));
}

// Alpha is offered to both user types, Delta only to type 2, and Epsilon and NoData to neither.
TEST_F(CatalogueQueries, OfferedProductsByUserType)
{
    struct TCase
    {
        int Product;
        bool Ordinary;
        bool Privileged;
    };
    // On sale; coming (in test); withdrawn; without technical data.
    for (const TCase& c : {TCase{Alpha, true, true}, TCase{Delta, false, true},
                           TCase{Epsilon, false, false}, TCase{NoData, false, false}}) {
        EXPECT_EQ(TVentoramaDB::IsOfferedTo(Product(c.Product), 1), c.Ordinary) << c.Product;
        EXPECT_EQ(TVentoramaDB::IsOfferedTo(Product(c.Product), 2), c.Privileged) << c.Product;
    }
}

TEST_F(CatalogueQueries, MatchIsAWildcardIgnoringCase)
{
    // All three Alpha products begin with "al" ignoring case, but they share one list entry, so a
    // single id comes back.
    EXPECT_EQ(Ids(TVentoramaDB::Match(QStringLiteral("AL*"), 1)), (std::vector<int>{Alpha}));
    // Delta no longer matches because its range now ends in "_New". Zeta is grille kind 2 and
    // Theta has no data, which leaves Beta, Eta and Iota.
    EXPECT_EQ(Ids(TVentoramaDB::Match(QStringLiteral("*ta"), 1)),
              (std::vector<int>{Beta, Eta, Iota}));
    EXPECT_EQ(Ids(TVentoramaDB::Match(QStringLiteral("Eps*"), 1)), (std::vector<int>{Epsilon}));
    // A pattern without wildcards must equal the whole range name, and Zeta is absent from the
    // grille kind 1 list anyway.
    EXPECT_TRUE(TVentoramaDB::Match(QStringLiteral("Zeta"), 1).empty());
}

TEST_F(CatalogueQueries, EnabledMountingsBySegmentAndApplications)
{
    struct TCase
    {
        int GrillKind;
        int Segment;
        int SubSegments;
        int Count;
        TMountingSet Expected;
    };
    const TCase cases[] = {
        // Offices: three Alpha sizes, Kappa, Lambda and Eta, whose code 9 enables nothing.
        {1, 1, 1, 6, Mountings({1})},
        // Tertiary without an application offers nothing.
        {1, 1, 0, 0, Mountings({})},
        // Ceiling or wall enables both.
        {1, 1, 2, 1, Mountings({1, 2})},
        {1, 1, 4 | 8, 1, Mountings({1})},
        // Industry ignores the applications; products in test are offered.
        {1, 2, 0, 3, Mountings({1, 2, 3})},
        {1, 3, 31, 1, Mountings({2})},
        // All products but the withdrawn one and the one without technical data.
        {1, 4, 0, 10, Mountings({1, 2, 3})},
        {2, 1, 16, 1, Mountings({1})},
        {2, 1, 1, 0, Mountings({})},
    };
    for (const TCase& c : cases) {
        // The count starts at -1, so a query that never writes it fails the count check.
        int count = -1;
        EXPECT_EQ(TVentoramaDB::GetEnabledMounting(c.GrillKind, c.Segment, count, c.SubSegments),
                  c.Expected)
            << c.GrillKind << " " << c.Segment << " " << c.SubSegments;
        EXPECT_EQ(count, c.Count) << c.GrillKind << " " << c.Segment << " " << c.SubSegments;
    }
}

TEST_F(CatalogueQueries, EnabledCategoriesByMounting)
{
    const auto categories = [](std::initializer_list<int> Codes) {
        TCategorySet set;
        for (const int code : Codes)
            set.set(static_cast<std::size_t>(code));
        return set;
    };
    // For segment 4 and mounting 1: Alpha, Kappa and Lambda give category 3, Iota gives 7, and
    // Beta's mounting 5 also counts as 1 and gives 8.
    EXPECT_EQ(TVentoramaDB::GetEnabledCategories(1, 4, 1, 0), categories({3, 7, 8}));
    // Gamma gives category 1, and Beta's mounting 5 covers mounting 2 as well.
    EXPECT_EQ(TVentoramaDB::GetEnabledCategories(1, 4, 2, 0), categories({1, 8}));
    EXPECT_EQ(TVentoramaDB::GetEnabledCategories(1, 4, 3, 0), categories({4}));
    // Only the withdrawn duct product.
    EXPECT_EQ(TVentoramaDB::GetEnabledCategories(1, 4, 4, 0), categories({}));
    // Category 14 lies beyond the known ones but within the set.
    EXPECT_EQ(TVentoramaDB::GetEnabledCategories(1, 4, 9, 0), categories({14}));
    // Among industry products on mounting 1, only Iota (7) and Beta (8) remain.
    EXPECT_EQ(TVentoramaDB::GetEnabledCategories(1, 2, 1, 0), categories({7, 8}));
}

TEST_F(CatalogueQueries, SubCategoriesAndRangesAreListedOnceIgnoringCase)
{
    // Alpha, AlphaLower, AlphaLarge and Lambda share Square ignoring case and give one entry;
    // Kappa's Round gives the other.
    EXPECT_EQ(Ids(TVentoramaDB::GetSubcategories(1, 1, 1, 1, 3)), (std::vector<int>{Alpha, Kappa}));
    // Application 2 finds only Beta, which is category 8, so category 3 is empty.
    EXPECT_EQ(Ids(TVentoramaDB::GetSubcategories(1, 1, 2, 1, 3)), (std::vector<int>{}));
    // Beta's mounting 5 also answers mounting 2.
    EXPECT_EQ(Ids(TVentoramaDB::GetSubcategories(1, 4, 0, 2, 8)), (std::vector<int>{Beta}));

    const QString square = QStringLiteral("SQUARE");
    // The sub-category "SQUARE" matches Square ignoring case. The three Alpha products again
    // collapse into one range, next to Lambda.
    EXPECT_EQ(Ids(TVentoramaDB::GetRanges(1, 1, 1, 1, 3, square, nullptr)),
              (std::vector<int>{Alpha, Lambda}));
    // The current range comes first when it belongs to the sub-category.
    EXPECT_EQ(Ids(TVentoramaDB::GetRanges(1, 1, 1, 1, 3, square, &Product(Lambda))),
              (std::vector<int>{Lambda, Alpha}));
    // Kappa belongs to Round, not Square, so it does not move any range to the front.
    EXPECT_EQ(Ids(TVentoramaDB::GetRanges(1, 1, 1, 1, 3, square, &Product(Kappa))),
              (std::vector<int>{Alpha, Lambda}));
}

TEST_F(CatalogueQueries, RangesAndTheirProducts)
{
    // GetRange returns the product of that id only when the grille kind agrees; AlphaLarge is kind
    // 1.
    EXPECT_EQ(TVentoramaDB::GetRange(1, AlphaLarge), &Product(AlphaLarge));
    EXPECT_EQ(TVentoramaDB::GetRange(2, AlphaLarge), nullptr);
    EXPECT_EQ(TVentoramaDB::GetRange(2, Zeta), &Product(Zeta));
    // The withdrawn Epsilon is still found here, while NoData and an unknown id give null.
    EXPECT_EQ(TVentoramaDB::GetRange(1, Epsilon), &Product(Epsilon));
    EXPECT_EQ(TVentoramaDB::GetRange(1, NoData), nullptr);
    EXPECT_EQ(TVentoramaDB::GetRange(1, 999), nullptr);

    // The range name is compared exactly here.
    EXPECT_EQ(Ids(TVentoramaDB::GetProducts(Product(Alpha))),
              (std::vector<int>{Alpha, AlphaLarge}));
    EXPECT_EQ(Ids(TVentoramaDB::GetProducts(Product(AlphaLower))), (std::vector<int>{AlphaLower}));
    EXPECT_EQ(Ids(TVentoramaDB::GetProducts(Product(Epsilon))), (std::vector<int>{Epsilon}));
}

TEST_F(CatalogueQueries, EmptyProductTableKeepsTheCatalogueButEmptiesTheUsageLists)
{
    // An empty product batch leaves the installed products in place (all 13 stay) but empties the
    // offered lists.
    TVentoramaDB::InstallProducts({}, QStringLiteral("2024-03-07"));
    EXPECT_EQ(TVentoramaDB::GetAllProducts().size(), 13u);
    EXPECT_TRUE(TVentoramaDB::Match(QStringLiteral("*"), 1).empty());
    int count = -1;
    EXPECT_EQ(TVentoramaDB::GetEnabledMounting(1, 4, count, 0), TMountingSet());
    EXPECT_EQ(count, 0);
    // Rebuilding the lists from the kept catalogue brings back the nine kind 1 entries of user
    // type 2.
    TVentoramaDB::SetupUserProducts(2);
    EXPECT_EQ(TVentoramaDB::Match(QStringLiteral("*"), 1).size(), 9u);
}

TEST_F(CatalogueQueries, TextsInTheLanguageElseInEnglishElseEmpty)
{
    const auto install = [] {
        std::vector<std::unique_ptr<Cls_Translation>> texts;
        // The language code "EN" is upper case on purpose, and item 1 has two French texts. Item 3
        // exists only in Portuguese.
        for (const auto& [item, language, text] :
             {std::tuple{1, "EN", "Grille"}, std::tuple{1, "fr", "Grille murale"},
              std::tuple{2, "en", "Swirl"}, std::tuple{1, "fr", "Second texte"},
              std::tuple{3, "pt", "Só em português"}}) {
            texts.push_back(Cls_Translation::CreateNew());
            texts.back()->SetItemID(item);
            texts.back()->SetLangID(QLatin1String(language));
            texts.back()->SetText(QString::fromUtf8(text));
        }
        TVentoramaDB::InstallTranslations(std::move(texts));
    };
    install();
    // "EN" matches the current language "en", so language codes are compared ignoring case.
    EXPECT_EQ(TVentoramaDB::GetDBText(1), "Grille");
    // Item 3 has neither an English nor a current-language text, so the result is empty.
    EXPECT_EQ(TVentoramaDB::GetDBText(3), "");

    TPreferenceStore::SetLanguage(QStringLiteral("fr"));
    EXPECT_EQ(TVentoramaDB::GetDBText(1), "Grille") << "the terms follow a language change";
    TVentoramaDB::LoadLanguageTerms();
    // Of the two French texts for item 1, the first one is the one returned.
    EXPECT_EQ(TVentoramaDB::GetDBText(1), "Grille murale");
    // Item 2 has no French text and falls back to English.
    EXPECT_EQ(TVentoramaDB::GetDBText(2), "Swirl");
    EXPECT_EQ(TVentoramaDB::GetDBText(3), "");

    // Installing an empty list removes every text, so even English item 1 comes back empty.
    TVentoramaDB::InstallTranslations({});
    EXPECT_EQ(TVentoramaDB::GetDBText(1), "");
}

TEST_F(CatalogueQueries, VersionAndUsers)
{
    // Versions live in the ActiveUser database, which SetUp did not register, so it is registered
    // here.
    TDBAccess::AccessRegister<TDBAccess>(*v_MetaData->GetDatabase(TAppMetaData::ActiveUser));
    for (const char* name : {"Ventorama 3D", "VENTORAMA 4D", "Ventorama 4D"}) {
        Cls_Version version;
        version.SetProgramName(QLatin1String(name));
        version.Insert();
    }
    const std::unique_ptr<Cls_Version> found = Cls_Version::Find(QStringLiteral("ventorama 4d"));
    ASSERT_NE(found, nullptr);
    // "Ventorama 4D" and "VENTORAMA 4D" both match the search ignoring case. The test expects id
    // 2, the one inserted first of the two.
    EXPECT_EQ(found->GetID(), 2);
    EXPECT_EQ(Cls_Version::Find(QStringLiteral("Ventorama 5D")), nullptr);

    // No user exists before InstallUsers in this test, and TearDown's ReleaseUsers clears them
    // again.
    EXPECT_TRUE(Cls_User::GetUsers().empty());
    std::vector<std::unique_ptr<Cls_User>> users;
    users.push_back(Cls_User::CreateNew());
    users.back()->SetEmail(QStringLiteral("anna@example.org"));
    Cls_User::InstallUsers(std::move(users));
    ASSERT_EQ(Cls_User::GetUsers().size(), 1u);
    EXPECT_EQ(Cls_User::GetUsers().front()->GetEmail(), "anna@example.org");
}

} // namespace
