#include "catalogue/VentoramaDB.h"

#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "catalogue/TranslationRecord.h"
#include "foundation/PreferenceStore.h"
#include "foundation/StringMatching.h"

#include <unordered_map>

namespace {

struct TCatalogue
{
    std::vector<std::unique_ptr<Cls_Product>> ProductList;
    std::vector<std::unique_ptr<Cls_IndirectData>> IndirectDataList;
    std::vector<std::unique_ptr<Cls_Photo100>> Photo100List;
    std::vector<std::unique_ptr<Cls_Translation>> TranslationList;
    // Views into the lists above.
    std::vector<const Cls_Translation*> DefaultTerms;
    std::vector<const Cls_Translation*> LanguageTerms;
    TProductList SupplyProducts;
    TProductList ExhaustProducts;
    // Record id -> first record with it.
    std::unordered_map<int, const Cls_IndirectData*> IndirectDataById;
    std::unordered_map<int, const Cls_Photo100*> Photo100ById;
    int Generation = 0;
};

TCatalogue& Catalogue()
{
    static TCatalogue catalogue;
    return catalogue;
}

const TProductList& UsageList(int GrillKind)
{
    return GrillKind == 1 ? Catalogue().SupplyProducts : Catalogue().ExhaustProducts;
}

template <class TRecord>
std::unordered_map<int, const TRecord*>
IndexById(const std::vector<std::unique_ptr<TRecord>>& Records)
{
    std::unordered_map<int, const TRecord*> index;
    for (const std::unique_ptr<TRecord>& record : Records)
        index.try_emplace(record->GetID(), record.get());
    return index;
}

// A product whose technical data is missing cannot be sized, so it is not offered at all.
bool IsOffered(const Cls_Product& TheProduct)
{
    return TheProduct.GetCalcData() != nullptr;
}

bool FitsApplications(const Cls_Product& TheProduct, int SubSegments)
{
    const int flags[] = {TheProduct.GetTertiaryApp1(), TheProduct.GetTertiaryApp2(),
                         TheProduct.GetTertiaryApp3(), TheProduct.GetTertiaryApp4(),
                         TheProduct.GetTertiaryApp5()};
    for (int bit = 0; bit < 5; ++bit)
        if ((SubSegments & (1 << bit)) && flags[bit] == 1)
            return true;
    return false;
}

// Products in test are shown to every user type but the ordinary one, 1.
bool ShownTo(const Cls_Product& TheProduct, int UserType)
{
    return UserType != 1 || TheProduct.GetProductState() != TProductState::InTest;
}

bool IsOnSale(const Cls_Product& TheProduct)
{
    return TheProduct.GetProductState() != TProductState::Abolished && IsOffered(TheProduct);
}

bool PassesFilter(const Cls_Product& TheProduct, int Segment, int SubSegments)
{
    if (!IsOnSale(TheProduct))
        return false;
    switch (Segment) {
    case 1:
        return TheProduct.GetTertiary() != 0 && FitsApplications(TheProduct, SubSegments);
    case 2:
        return TheProduct.GetIndustry() != 0;
    case 3:
        return TheProduct.GetHospital() != 0;
    default:
        return true;
    }
}

bool MountingMatches(const Cls_Product& TheProduct, int Mounting)
{
    const int mounting = TheProduct.GetMounting();
    return mounting == Mounting || (mounting == 5 && (Mounting == 1 || Mounting == 2));
}

// Appends TheProduct unless an entry with the same text (ignoring case) is there already.
void AppendDistinct(TProductList& Result, const Cls_Product* TheProduct,
                    QString (Cls_Product::*Text)() const)
{
    const QString text = (TheProduct->*Text)();
    for (const Cls_Product* entry : Result)
        if (TStringMatching::SameText((entry->*Text)(), text))
            return;
    Result.push_back(TheProduct);
}

} // namespace

void TVentoramaDB::InstallProducts(std::vector<std::unique_ptr<Cls_Product>> Products,
                                   const QString& ToDayDB)
{
    TCatalogue& catalogue = Catalogue();
    catalogue.SupplyProducts.clear();
    catalogue.ExhaustProducts.clear();
    ++catalogue.Generation;
    if (Products.empty())
        return;
    for (const std::unique_ptr<Cls_Product>& product : Products)
        product->SetProductState(ToDayDB);
    catalogue.ProductList = std::move(Products);
}

void TVentoramaDB::InstallTranslations(std::vector<std::unique_ptr<Cls_Translation>> Translations)
{
    TCatalogue& catalogue = Catalogue();
    catalogue.DefaultTerms.clear();
    catalogue.LanguageTerms.clear();
    catalogue.TranslationList = std::move(Translations);
    for (const std::unique_ptr<Cls_Translation>& term : catalogue.TranslationList)
        if (TStringMatching::SameText(term->GetLangID(), QStringLiteral("en")))
            catalogue.DefaultTerms.push_back(term.get());
    LoadLanguageTerms();
}

void TVentoramaDB::InstallIndirectData(std::vector<std::unique_ptr<Cls_IndirectData>> DataList)
{
    TCatalogue& catalogue = Catalogue();
    ++catalogue.Generation;
    catalogue.IndirectDataList = std::move(DataList);
    catalogue.IndirectDataById = IndexById(catalogue.IndirectDataList);
}

void TVentoramaDB::InstallPhotos(std::vector<std::unique_ptr<Cls_Photo100>> Photos)
{
    TCatalogue& catalogue = Catalogue();
    ++catalogue.Generation;
    catalogue.Photo100List = std::move(Photos);
    catalogue.Photo100ById = IndexById(catalogue.Photo100List);
}

void TVentoramaDB::ReadProductTables(const QString& ToDayDB)
{
    InstallProducts(Cls_Product::GetRecords(), ToDayDB);
    InstallTranslations(Cls_Translation::GetRecords());
    InstallIndirectData(Cls_IndirectData::GetRecords());
    InstallPhotos(Cls_Photo100::GetRecords());
}

void TVentoramaDB::ReleaseCatalogue()
{
    TCatalogue& catalogue = Catalogue();
    const int generation = catalogue.Generation;
    catalogue = TCatalogue();
    catalogue.Generation = generation + 1;
}

QString TVentoramaDB::ToDayDB(const QDate& Today)
{
    return QStringLiteral("%1-%2-%3")
        .arg(Today.year())
        .arg(Today.month(), 2, 10, QLatin1Char('0'))
        .arg(Today.day(), 2, 10, QLatin1Char('0'));
}

int TVentoramaDB::GetGeneration()
{
    return Catalogue().Generation;
}

void TVentoramaDB::SetupUserProducts(int UserType)
{
    TCatalogue& catalogue = Catalogue();
    ++catalogue.Generation;
    TRepObject::SortRecords(catalogue.ProductList,
                            TSortKeyList{TSortKey(Cls_Product::Fld_Range.Index, true, false),
                                         TSortKey(Cls_Product::Fld_ID.Index, true)});
    catalogue.SupplyProducts.clear();
    catalogue.ExhaustProducts.clear();
    for (const std::unique_ptr<Cls_Product>& product : catalogue.ProductList) {
        if (!ShownTo(*product, UserType))
            continue;
        (product->GetGrillKind() == 1 ? catalogue.SupplyProducts : catalogue.ExhaustProducts)
            .push_back(product.get());
    }
}

bool TVentoramaDB::IsOfferedTo(const Cls_Product& TheProduct, int UserType)
{
    return IsOnSale(TheProduct) && ShownTo(TheProduct, UserType);
}

TProductList TVentoramaDB::Match(const QString& Pattern, int GrillKind)
{
    TProductList result;
    for (const Cls_Product* product : UsageList(GrillKind))
        if (IsOffered(*product) && TStringMatching::WildCardMatchText(Pattern, product->GetRange()))
            AppendDistinct(result, product, &Cls_Product::GetRange);
    return result;
}

TMountingSet TVentoramaDB::GetEnabledMounting(int GrillKind, int Segment, int& ProductCount,
                                              int SubSegments)
{
    TMountingSet mountings;
    ProductCount = 0;
    for (const Cls_Product* product : UsageList(GrillKind)) {
        if (!PassesFilter(*product, Segment, SubSegments))
            continue;
        ++ProductCount;
        const int mounting = product->GetMounting();
        if (mounting == 5) {
            mountings.set(1);
            mountings.set(2);
        } else if (mounting >= 0 && mounting < static_cast<int>(mountings.size())) {
            mountings.set(static_cast<std::size_t>(mounting));
        }
    }
    return mountings;
}

TCategorySet TVentoramaDB::GetEnabledCategories(int GrillKind, int Segment, int Mounting,
                                                int SubSegments)
{
    TCategorySet categories;
    for (const Cls_Product* product : UsageList(GrillKind)) {
        const int category = product->GetCategory();
        if (PassesFilter(*product, Segment, SubSegments) && MountingMatches(*product, Mounting) &&
            category >= 0 && category < static_cast<int>(categories.size()))
            categories.set(static_cast<std::size_t>(category));
    }
    return categories;
}

TProductList TVentoramaDB::GetSubcategories(int GrillKind, int Segment, int SubSegments,
                                            int Mounting, int Category)
{
    TProductList result;
    for (const Cls_Product* product : UsageList(GrillKind))
        if (PassesFilter(*product, Segment, SubSegments) && MountingMatches(*product, Mounting) &&
            product->GetCategory() == Category)
            AppendDistinct(result, product, &Cls_Product::GetSubCategory);
    return result;
}

TProductList TVentoramaDB::GetRanges(int GrillKind, int Segment, int SubSegments, int Mounting,
                                     int Category, const QString& SubCategory,
                                     const Cls_Product* CurrRange)
{
    TProductList result;
    if (CurrRange && TStringMatching::SameText(CurrRange->GetSubCategory(), SubCategory))
        result.push_back(CurrRange);
    for (const Cls_Product* product : UsageList(GrillKind))
        if (PassesFilter(*product, Segment, SubSegments) && MountingMatches(*product, Mounting) &&
            product->GetCategory() == Category &&
            TStringMatching::SameText(product->GetSubCategory(), SubCategory))
            AppendDistinct(result, product, &Cls_Product::GetRange);
    return result;
}

const Cls_Product* TVentoramaDB::GetRange(int GrillKind, int ObjID)
{
    for (const Cls_Product* product : UsageList(GrillKind))
        if (product->GetID() == ObjID)
            return IsOffered(*product) ? product : nullptr;
    return nullptr;
}

TProductList TVentoramaDB::GetProducts(const Cls_Product& TheRange)
{
    TProductList result;
    for (const Cls_Product* product : UsageList(TheRange.GetGrillKind()))
        if (product->GetCategory() == TheRange.GetCategory() &&
            product->GetSubCategory() == TheRange.GetSubCategory() &&
            product->GetRange() == TheRange.GetRange() &&
            product->GetMounting() == TheRange.GetMounting() && IsOffered(*product))
            result.push_back(product);
    return result;
}

const Cls_IndirectData* TVentoramaDB::GetIndirectData(const Cls_Product& TheProduct)
{
    const auto& index = Catalogue().IndirectDataById;
    const auto found = index.find(TheProduct.GetIndirectDataRef().ObjID);
    return found == index.end() ? nullptr : found->second;
}

const Cls_Photo100* TVentoramaDB::GetPhoto100(const Cls_Product& TheProduct)
{
    const auto& index = Catalogue().Photo100ById;
    const auto found = index.find(TheProduct.GetPhoto100Ref().ObjID);
    return found == index.end() ? nullptr : found->second;
}

TProductList TVentoramaDB::GetAllProducts()
{
    TProductList result;
    for (const std::unique_ptr<Cls_Product>& product : Catalogue().ProductList)
        result.push_back(product.get());
    return result;
}

void TVentoramaDB::LoadLanguageTerms()
{
    TCatalogue& catalogue = Catalogue();
    catalogue.LanguageTerms.clear();
    const QString language = TPreferenceStore::GetLanguage();
    if (TStringMatching::SameText(language, QStringLiteral("en")))
        return;
    for (const std::unique_ptr<Cls_Translation>& term : catalogue.TranslationList)
        if (TStringMatching::SameText(term->GetLangID(), language))
            catalogue.LanguageTerms.push_back(term.get());
}

QString TVentoramaDB::GetDBText(int ItemID)
{
    const TCatalogue& catalogue = Catalogue();
    for (const auto* terms : {&catalogue.LanguageTerms, &catalogue.DefaultTerms})
        for (const Cls_Translation* term : *terms)
            if (term->GetItemID() == ItemID)
                return term->GetText();
    return QString();
}
