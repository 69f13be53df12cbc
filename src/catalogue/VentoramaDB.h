#pragma once

#include <QDate>
#include <QString>

#include <bitset>
#include <memory>
#include <vector>

class Cls_IndirectData;
class Cls_Photo100;
class Cls_Product;
class Cls_Translation;

// Products that stay the catalogue's.
using TProductList = std::vector<const Cls_Product*>;
// Product mounting codes 0-7 (1 ceiling, 2 wall, 3 floor, 4 duct).
using TMountingSet = std::bitset<8>;
// Category codes 0-15.
using TCategorySet = std::bitset<16>;

// The product catalogue: process-wide read-only caches of the "Products" tables, and the queries of
// the selection screens over them.
//
// Ownership: the catalogue owns every record installed into it until a newer list replaces
// it or ReleaseCatalogue, which must come before the meta structure of the records goes;
// queries hand out new lists of products that stay the catalogue's. Everything runs on the
// main thread.
//
// Filters: GrillKind 1 selects the supply products, any other value the exhaust products;
// Segment 1 tertiary, 2 industry, 3 hospital, other values all products; SubSegments has
// bit 0 offices, 1 commercial, 2 large volumes, 3 temperature difference, 4 kitchen.
// Products whose technical data does not resolve cannot be sized and are never offered.
class TVentoramaDB
{
public:
    // Installing what the loading chain read, in its order.
    // An empty list keeps the current products; either way the usage lists are emptied until
    // the next SetupUserProducts.
    static void InstallProducts(std::vector<std::unique_ptr<Cls_Product>> Products,
                                const QString& ToDayDB);
    static void InstallTranslations(std::vector<std::unique_ptr<Cls_Translation>> Translations);
    static void InstallIndirectData(std::vector<std::unique_ptr<Cls_IndirectData>> DataList);
    static void InstallPhotos(std::vector<std::unique_ptr<Cls_Photo100>> Photos);
    // Reads the four catalogue tables through the object store on the calling thread and
    // installs them as the loading chain does.
    static void ReadProductTables(const QString& ToDayDB);
    // Frees every cache (program end).
    static void ReleaseCatalogue();
    // A date as the product states compare it: 2024-03-07.
    static QString ToDayDB(const QDate& Today);
    // Counts the replacements of the lists, so that records can tell whether what they
    // looked up is still there.
    static int GetGeneration();

    // The usage lists of the signed-in user: sorted by range and id; user type 1 does not
    // see the products in test.
    static void SetupUserProducts(int UserType);
    // Whether the selection offers the product to a user of UserType: not withdrawn, with
    // its technical data, and for user type 1 not in test either.
    static bool IsOfferedTo(const Cls_Product& TheProduct, int UserType);
    // One product per range name matching the wildcard pattern, ignoring case.
    static TProductList Match(const QString& Pattern, int GrillKind);
    static TMountingSet GetEnabledMounting(int GrillKind, int Segment, int& ProductCount,
                                           int SubSegments);
    static TCategorySet GetEnabledCategories(int GrillKind, int Segment, int Mounting,
                                             int SubSegments);
    // One product per sub-category name.
    static TProductList GetSubcategories(int GrillKind, int Segment, int SubSegments, int Mounting,
                                         int Category);
    // One product per range name, CurrRange first when it belongs to the sub-category.
    static TProductList GetRanges(int GrillKind, int Segment, int SubSegments, int Mounting,
                                  int Category, const QString& SubCategory,
                                  const Cls_Product* CurrRange);
    static const Cls_Product* GetRange(int GrillKind, int ObjID);
    // The sizes and variants of a range.
    static TProductList GetProducts(const Cls_Product& TheRange);
    static const Cls_IndirectData* GetIndirectData(const Cls_Product& TheProduct);
    static const Cls_Photo100* GetPhoto100(const Cls_Product& TheProduct);
    // Every installed product in catalogue order.
    static TProductList GetAllProducts();

    // The terms of the preferences' language.
    static void LoadLanguageTerms();
    // In the current language, else in English, else empty.
    static QString GetDBText(int ItemID);
};
