/*
 * Checks the demo catalogue that TDemoCatalogueAccess reads from a folder of JSON files, a TSV
 * file and pictures. Load registers that engine on the Products database, points it at a folder,
 * reads the product tables as of 2024-03-07 and builds the lists for user type 2. TDemoCopy copies
 * the demo folder into a temporary folder so that a test can spoil single rows or whole files. The
 * tests expect the demo data to load without problems and to cover every category, kind, mounting,
 * area type and state. They also check texts in five languages and plausible sound, pressure and
 * throw figures. A bad row must be reported and left out, while an unreadable file must make the
 * whole load throw and leave the tables empty.
 */
#include "CatalogueTestSupport.h"

#include "catalogue/Acoustic.h"
#include "catalogue/DemoCatalogue.h"
#include "catalogue/TranslationRecord.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/PreferenceStore.h"
#include "objectstore/MetaDBException.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>

namespace {

class DemoCatalogue : public TCatalogueTest
{
protected:
    // Loads the catalogue files of Folder into the store and the catalogue, on 2024-03-07.
    void Load(const QString& Folder)
    {
        TDatabase& database = *v_MetaData->GetDatabase(TAppMetaData::Products);
        // The returned reference is kept so that tests can read the engine's problem list after
        // the load.
        v_Engine = &TDBAccess::AccessRegister<TDemoCatalogueAccess>(database);
        // The folder name is set before AccessDB, so the database opens the folder under test.
        database.SetOpenDBName(Folder);
        database.AccessDB();
        // A fixed date keeps the coming and withdrawn states from changing with the clock.
        TVentoramaDB::ReadProductTables(QStringLiteral("2024-03-07"));
        // User type 2 lists products in test as well.
        TVentoramaDB::SetupUserProducts(2);
    }

    static std::set<int> ProductIds()
    {
        std::set<int> ids;
        for (const Cls_Product* product : TVentoramaDB::GetAllProducts())
            ids.insert(product->GetID());
        return ids;
    }

    TDemoCatalogueAccess* v_Engine = nullptr;
};

// A copy of the demo catalogue in a folder of its own, to be spoilt by a test.
class TDemoCopy
{
public:
    TDemoCopy()
    {
        EXPECT_TRUE(v_Dir.isValid());
        const QDir source(TDemoCatalogueAccess::DemoFolder);
        // The pictures subfolder must exist first, because QFile::copy does not create folders.
        QDir(v_Dir.path()).mkdir(QStringLiteral("pictures"));
        // Only plain files of the top folder and of pictures are copied.
        for (const QString& name : source.entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(source.filePath(name), Path(name))) << name.toStdString();
        const QDir pictures(source.filePath(QStringLiteral("pictures")));
        for (const QString& name : pictures.entryList(QDir::Files))
            EXPECT_TRUE(
                QFile::copy(pictures.filePath(name), Path(QStringLiteral("pictures/") + name)));
    }

    QString Folder() const { return v_Dir.path(); }
    QString Path(const QString& Name) const { return v_Dir.filePath(Name); }

    // Changes the row with that ID of products.json or technical.json.
    void EditRow(const QString& FileName, int ID, const std::function<void(QJsonObject&)>& Edit)
    {
        QFile file(Path(FileName));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonArray rows = QJsonDocument::fromJson(file.readAll()).array();
        file.close();
        bool found = false;
        // toObject gives a copy, so after Edit the row is assigned back through the QJsonValueRef
        // to change the array.
        for (QJsonValueRef value : rows) {
            QJsonObject row = value.toObject();
            if (row.value(QStringLiteral("ID")).toInt() != ID)
                continue;
            Edit(row);
            value = row;
            // Every row with that ID is edited, not only the first.
            found = true;
        }
        // ASSERT in a void helper returns from EditRow only; the calling test carries on.
        ASSERT_TRUE(found) << FileName.toStdString() << " " << ID;
        Write(FileName, QJsonDocument(rows).toJson());
    }

    void Write(const QString& FileName, const QByteArray& Bytes)
    {
        QFile file(Path(FileName));
        // Truncate drops the old contents, and the file is flushed and closed when QFile goes out
        // of scope.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(Bytes);
    }

private:
    QTemporaryDir v_Dir;
};

// The effective areas of the smallest and the largest standard size.
std::vector<double> SizeAreas(const Cls_Product& P)
{
    // A fixed-area product yields one area, which GetIsFullAk writes into ak. Sized types yield
    // one area each for their smallest and largest dimensions. An unknown area type yields an
    // empty list, which callers treat as nothing to size.
    switch (P.GetAkType()) {
    case Cls_Product::AkFixed: {
        double ak = 0;
        P.GetIsFullAk(100, 40, 1, Cls_Product::AkFixed, ak);
        return {ak};
    }
    case Cls_Product::AkLengthWidth:
        return {P.GetUserAkLW(P.GetLengthMin(), P.GetWidthMin()),
                P.GetUserAkLW(P.GetLengthMax(), P.GetWidthMax())};
    // Slot products use their slot counts in place of widths.
    case Cls_Product::AkLengthSlots:
        return {P.GetUserAkLSlots(P.GetLengthMin(), P.GetSlotMin()),
                P.GetUserAkLSlots(P.GetLengthMax(), P.GetSlotMax())};
    case Cls_Product::AkLinear:
        return {P.GetUserAkL(P.GetLengthMin(), P.GetWidthMin()),
                P.GetUserAkL(P.GetLengthMax(), P.GetWidthMax())};
    default:
        return {};
    }
}

TEST_F(DemoCatalogue, LoadsWithoutProblems)
{
    Load(TDemoCatalogueAccess::DemoFolder);
    EXPECT_TRUE(v_Engine->GetProblems().isEmpty())
        << v_Engine->GetProblems().join('\n').toStdString();
    const TProductList products = TVentoramaDB::GetAllProducts();
    // The demo catalogue must hold at least 40 products, each with technical data and a 100 x 100
    // small picture.
    EXPECT_GE(products.size(), 40u);
    for (const Cls_Product* product : products) {
        EXPECT_NE(product->GetCalcData(), nullptr) << product->GetID();
        const QImage* picture = product->GetSmallPhoto();
        // ASSERT stops this test before a null picture would be dereferenced.
        ASSERT_NE(picture, nullptr) << product->GetID();
        EXPECT_EQ(picture->size(), QSize(100, 100));
    }
}

TEST_F(DemoCatalogue, CoversEveryKindOfProduct)
{
    Load(TDemoCatalogueAccess::DemoFolder);
    std::set<int> categories, grillKinds, mountings, akTypes, directionCodes, segments, apps;
    std::set<TProductState> states;
    bool slots = false, round = false, fixedLengths = false, angleRange = false, butterfly = false,
         spigot = false;
    for (const Cls_Product* p : TVentoramaDB::GetAllProducts()) {
        categories.insert(p->GetCategory());
        grillKinds.insert(p->GetGrillKind());
        mountings.insert(p->GetMounting());
        akTypes.insert(p->GetAkType());
        directionCodes.insert(p->GetCalcData()->GetDirections());
        states.insert(p->GetProductState());
        const int flags[] = {p->GetTertiaryApp1(), p->GetTertiaryApp2(), p->GetTertiaryApp3(),
                             p->GetTertiaryApp4(), p->GetTertiaryApp5()};
        // An application counts only on a product with the tertiary flag set. It is recorded as 1
        // to 5, matching the application numbers.
        for (int app = 0; app < 5; ++app)
            if (flags[app] == 1 && p->GetTertiary() != 0)
                apps.insert(app + 1);
        // Segment codes 1, 2 and 3 are read from the tertiary, industry and hospital flags
        // respectively.
        for (const int segment : {1, 2, 3})
            if ((segment == 1   ? p->GetTertiary()
                 : segment == 2 ? p->GetIndustry()
                                : p->GetHospital()) != 0)
                segments.insert(segment);
        slots = slots || p->GetSlotMin() > 0;
        round = round || p->GetDiffuserDimensions().SizeKind == 0;
        fixedLengths = fixedLengths || p->HasAutoLengths();
        int min = 0, max = 0, step = 0;
        // An angle range counts only with a positive step and a maximum above the minimum, so that
        // it offers at least two angles.
        angleRange =
            angleRange || (p->HasAngleRange(false, min, max, step) && step > 0 && max > min);
        butterfly = butterfly || p->HasButterflyBlow();
        // Only category 13 products with a positive spigot area count, because the displacement
        // sizing in the next test depends on that area.
        spigot = spigot || (p->GetCategory() == 13 && p->GetStitchArea() > 0);
    }
    EXPECT_EQ(categories, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(grillKinds, (std::set<int>{1, 2}));
    EXPECT_EQ(mountings, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(akTypes, (std::set<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(segments, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(apps, (std::set<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(states, (std::set<TProductState>{TProductState::Abolished, TProductState::InTest,
                                               TProductState::Active}));
    EXPECT_GE(directionCodes.size(), 6u);
    for (const int code : {5, 52, 54})
        EXPECT_TRUE(directionCodes.contains(code)) << "displacement direction code " << code;
    EXPECT_TRUE(slots);
    EXPECT_TRUE(round);
    EXPECT_TRUE(fixedLengths);
    EXPECT_TRUE(angleRange);
    EXPECT_TRUE(butterfly);
    EXPECT_TRUE(spigot);
}

TEST_F(DemoCatalogue, TextsInFiveLanguages)
{
    Load(TDemoCatalogueAccess::DemoFolder);
    const TProductList products = TVentoramaDB::GetAllProducts();
    std::vector<QString> english;
    for (const Cls_Product* p : products) {
        EXPECT_FALSE(p->GetSubCatDescription().isEmpty()) << p->GetID();
        EXPECT_FALSE(p->GetRangeDescription().isEmpty()) << p->GetID();
        english.push_back(p->GetSubCatDescription() + p->GetRangeDescription());
    }
    // Every other language has texts of its own, not the English fallback.
    for (const char* language : {"fr", "pt", "es", "ro"}) {
        TPreferenceStore::SetLanguage(QLatin1String(language));
        // SetLanguage alone does not change the texts; LoadLanguageTerms must follow it.
        TVentoramaDB::LoadLanguageTerms();
        // products was taken once before the loop, so products[i] and english[i] stay paired
        // across every language.
        for (std::size_t i = 0; i < products.size(); ++i) {
            const QString sub = products[i]->GetSubCatDescription();
            const QString range = products[i]->GetRangeDescription();
            EXPECT_FALSE(sub.isEmpty() || range.isEmpty()) << language << " " << i;
            EXPECT_NE(sub + range, english[i]) << language << " " << products[i]->GetID();
        }
    }
}

// The velocity through the effective area that each family is chosen for in published
// selection tables, m/s; displacement units by the velocity at their front.
double DesignVelocity(const Cls_Product& P)
{
    // Grille kind 1 is taken as supply and SizeKind 0 as round, as in the family notes on each
    // case.
    const bool supply = P.GetGrillKind() == 1;
    const bool round = P.GetDiffuserDimensions().SizeKind == 0;
    switch (P.GetCategory()) {
    case 1:
        return supply ? 3 : 2.5; // wall grilles; return grilles
    case 2:
        return supply ? 3 : 1; // ceiling grilles; egg-crate extract grilles
    case 3:
        return 4; // square ceiling diffusers
    case 4:
        return 1.5; // floor grilles
    case 5:
        return 4; // floor swirl diffusers
    case 6:
        return round ? 5.5 : 3; // duct nozzles; duct grilles
    case 7:
        return 7; // swirl diffusers
    case 8:
        return 1.8; // slot diffusers
    case 9:
        return 4.5; // round ceiling diffusers
    case 10:
        return 5.5; // air valves
    case 11:
        return P.BlowsPerpendicular() ? 6 : 5.5; // vortex diffusers; jet nozzles
    case 12:
        return round ? 7 : 2.5; // hospital swirl; laminar ceilings and extract grilles
    default:
        // Categories outside 1 to 12, such as 13, fall back to the front velocity of displacement
        // units.
        return 0.25; // displacement units
    }
}

TEST_F(DemoCatalogue, TechnicalDataIsPhysicallyPlausible)
{
    Load(TDemoCatalogueAccess::DemoFolder);
    // A-weighting of the octave bands 63 Hz to 8 kHz (IEC 61672).
    constexpr std::array<double, 8> aWeighting{-26.2, -16.1, -8.6, -3.2, 0.0, 1.2, 1.0, -1.1};
    int sized = 0;
    for (const Cls_Product* p : TVentoramaDB::GetAllProducts()) {
        const double velocity = DesignVelocity(*p);
        for (const double ak : SizeAreas(*p)) {
            ++sized;
            // Ak is in m² and the velocity in m/s, so the factor 1000 gives l/s: 4 m/s through
            // 0.02 m² is 80 l/s.
            const double airflow = velocity * ak * 1000;
            const std::string what = QStringLiteral("product %1 (%2), Ak %3 m²")
                                         .arg(p->GetID())
                                         .arg(p->GetRange())
                                         .arg(ak)
                                         .toStdString();
            // GetVk must return exactly the velocity the airflow was derived from, which checks
            // that the effective area is used consistently.
            EXPECT_NEAR(p->GetVk(airflow, ak), velocity, 1e-9) << what;
            const double lwa = p->GetLwA(airflow, p->GetArea(ak));
            EXPECT_GE(lwa, 15) << what;
            EXPECT_LE(lwa, 50) << what;
            // Turned down to half its design velocity a unit is quiet, never below the
            // threshold that a negative noise rating would stand for.
            EXPECT_GE(TAcoustic::DBAToNR(p->GetLwA(airflow / 2, p->GetArea(ak))), 0) << what;
            const double pressureDrop = p->GetDeltaP(velocity);
            EXPECT_GE(pressureDrop, 3) << what;
            EXPECT_LE(pressureDrop, 80) << what;
            if (p->GetGrillKind() == 1) {
                const double throwLength = p->GetX(airflow, ak, 0.25);
                EXPECT_GE(throwLength, 0.3) << what;
                EXPECT_LE(throwLength, 40) << what;
            }
            // The octave levels add up to the A-weighted level again and fall from 500 Hz up.
            const TSoundTable bands = p->GetSoundData(lwa);
            double energy = 0;
            for (std::size_t band = 0; band < bands.size(); ++band)
                energy += std::pow(10.0, (bands[band] + aWeighting[band]) / 10);
            EXPECT_NEAR(10 * std::log10(energy), lwa, 0.5) << what;
            // From index 4 on, each band must be below the previous one, so 1 kHz is below 500 Hz
            // and so on up to 8 kHz.
            for (std::size_t band = 4; band < bands.size(); ++band)
                EXPECT_LT(bands[band], bands[band - 1]) << what << " band " << band;
        }
    }
    // This guards against every product returning no areas, which would let the loop pass without
    // checking anything.
    EXPECT_GE(sized, 40);
}

// Published ranges of single families at their nominal airflow.
TEST_F(DemoCatalogue, FamiliesMatchPublishedRangesAtTheirNominalAirflow)
{
    Load(TDemoCatalogueAccess::DemoFolder);
    int displacement = 0;
    int swirl = 0;
    int nozzles = 0;
    for (const Cls_Product* p : TVentoramaDB::GetAllProducts()) {
        const std::string what =
            QStringLiteral("product %1 (%2)").arg(p->GetID()).arg(p->GetRange()).toStdString();
        const std::vector<double> areas = SizeAreas(*p);
        // Products of one size each, or the smallest size of the others.
        const double ak = areas.empty() ? 0 : areas.front();
        if (p->GetCategory() == 13) {
            // Sized so that the spigot carries about 4 m/s: the front releases the air at
            // 0.2 to 0.3 m/s, quietly and with little resistance.
            ++displacement;
            // Four m/s through the spigot area, times 1000 for l/s: a 250 mm spigot of 0.0490874
            // m² would take 196.3 l/s.
            const double airflow = 4 * p->GetStitchArea() * 1000;
            EXPECT_GE(p->GetVk(airflow, ak), 0.2) << what;
            EXPECT_LE(p->GetVk(airflow, ak), 0.3) << what;
            const double lwa = p->GetLwA(airflow, p->GetArea(ak));
            EXPECT_GE(lwa, 25) << what;
            EXPECT_LE(lwa, 30) << what;
            EXPECT_GE(p->GetDeltaP(p->GetVk(airflow, ak)), 10) << what;
            EXPECT_LE(p->GetDeltaP(p->GetVk(airflow, ak)), 20) << what;
        } else if (p->GetCategory() == 7 && p->GetSize() == QStringLiteral("400")) {
            // A 400 mm swirl diffuser at 100 l/s.
            ++swirl;
            const double lwa = p->GetLwA(100, p->GetArea(ak));
            EXPECT_GE(lwa, 40) << what;
            EXPECT_LE(lwa, 45) << what;
            EXPECT_GE(p->GetDeltaP(p->GetVk(100, ak)), 50) << what;
            EXPECT_LE(p->GetDeltaP(p->GetVk(100, ak)), 70) << what;
        } else if ((p->GetCategory() == 6 || p->GetCategory() == 11) &&
                   p->GetDiffuserDimensions().SizeKind == 0 && !p->BlowsPerpendicular()) {
            // A nozzle blows through its neck, a little narrowed.
            ++nozzles;
            // The neck area is π d² / 4 with d the smallest size in mm. A 200 mm neck gives 0.0314
            // m², and Ak must lie between 0.0251 and 0.0314 m².
            const double neck = std::numbers::pi * std::pow(p->GetSizeMin() / 1000.0, 2) / 4;
            EXPECT_GE(ak, 0.8 * neck) << what;
            EXPECT_LE(ak, neck) << what;
        }
    }
    // The minimum counts make sure each family branch actually ran.
    EXPECT_GE(displacement, 4);
    EXPECT_GE(swirl, 1);
    EXPECT_GE(nozzles, 4);
}

TEST_F(DemoCatalogue, BadRowsAreLeftOutWithAReason)
{
    // Each edit spoils a single row. Products 5, 9 and 26 fail through their technical data rows
    // rather than their own fields.
    TDemoCopy copy;
    const QString products = QStringLiteral("products.json");
    const QString technical = QStringLiteral("technical.json");
    copy.EditRow(technical, 9, [](QJsonObject& Row) { Row.insert("LengthStep", 0); });
    copy.EditRow(products, 1, [](QJsonObject& Row) { Row.insert("LengthMin", 1300); });
    copy.EditRow(products, 25, [](QJsonObject& Row) { Row.insert("SlotMax", 1000); });
    copy.EditRow(products, 31, [](QJsonObject& Row) { Row.insert("IndirectData", 999); });
    copy.EditRow(products, 6, [](QJsonObject& Row) { Row.insert("LenghtMax", 900); });
    copy.EditRow(products, 12, [](QJsonObject& Row) { Row.insert("Picture", "missing.png"); });
    copy.EditRow(products, 16, [](QJsonObject& Row) { Row.insert("Picture", "../products.json"); });
    copy.EditRow(technical, 26,
                 [](QJsonObject& Row) { Row.insert("LengthAuto", "600/nine hundred"); });
    copy.EditRow(products, 49, [](QJsonObject& Row) { Row.insert("ValidUntil", "31.12.2099"); });
    copy.EditRow(products, 20, [](QJsonObject& Row) { Row.insert("GrillKind", 1.5); });
    copy.EditRow(technical, 5, [](QJsonObject& Row) { Row.insert("WidthStep", -5); });
    copy.Write(QStringLiteral("translations.tsv"),
               "2001\ten\tDouble deflection grille.\nabc\ten\tNo item\n2001\tfr\n");
    // Load must not throw here, because bad rows are only reported.
    Load(copy.Folder());

    const QStringList problems = v_Engine->GetProblems();
    const QStringList expected = {
        "technical.json: technical data 5 is left out: WidthStep is negative (-5)",
        "products.json: product 1 (Fjell DD) is left out: the smallest length 1300 is above the "
        "largest 1200",
        "products.json: product 5 (Fjell RG) is left out: its technical data 5 does not exist",
        "products.json: product 6 (Tak CG2) is left out: there is no field \"LenghtMax\"",
        "products.json: product 9 (Kvadrat 4) is left out: the length step is 0 while the length "
        "runs from 300 to 900 mm",
        "products.json: product 12 (Kvadrat 1) is left out: pictures/missing.png is not a 100 x "
        "100 picture",
        "products.json: product 16 (Virvel FD) is left out: Picture \"../products.json\" is not "
        "the name of a file",
        "products.json: product 20 (Kanal DN) is left out: GrillKind is not a whole number",
        "products.json: product 25 (Spalt LS) is left out: the slot counts 1 to 1000 are outside "
        "0 to 32",
        "products.json: product 26 (Spalt FL) is left out: the fixed lengths \"600/nine hundred\"",
        "products.json: product 31 (Runda CD) is left out: its technical data 999 does not exist",
        "products.json: product 49 (Lugn DV) is left out: ValidUntil \"31.12.2099\" is not a date",
        "translations.tsv: line 2 is left out: the item id is not a positive whole number",
        "translations.tsv: line 3 is left out: it has 2 columns instead of 3",
    };
    for (const QString& problem : expected) {
        // startsWith lets a problem line carry more text after the expected part.
        const bool named = std::any_of(problems.begin(), problems.end(), [&](const QString& line) {
            return line.startsWith(problem);
        });
        EXPECT_TRUE(named) << problem.toStdString() << "\nin:\n"
                           << problems.join('\n').toStdString();
    }
    // Equal counts mean that no problem appears beyond the 14 expected ones, so no good row was
    // reported by mistake.
    EXPECT_EQ(problems.size(), expected.size()) << problems.join('\n').toStdString();
    const std::set<int> ids = ProductIds();
    for (const int left : {1, 5, 6, 9, 12, 16, 20, 25, 26, 31, 49})
        EXPECT_FALSE(ids.contains(left)) << left;
    // The others keep their ids.
    for (const int kept : {2, 3, 4, 7, 8, 10, 53})
        EXPECT_TRUE(ids.contains(kept)) << kept;
    // Leaving out product 9 does not take product 10 with it, and 10 still gets the _New suffix of
    // a range not yet on sale.
    EXPECT_EQ(Product(10).GetRange(), "Kvadrat 4 Pro_New");
}

TEST_F(DemoCatalogue, UnreadableFilesFailTheWholeLoad)
{
    struct TCase
    {
        const char* File;
        QByteArray Content; // empty: removed
        int MsgNr;
    };
    const TCase cases[] = {
        {"products.json", QByteArray(), 63},    {"technical.json", QByteArray(), 63},
        {"translations.tsv", QByteArray(), 63}, {"products.json", "[{\"ID\": 1,", 702},
        {"technical.json", "{\"ID\": 1}", 702},
    };
    for (const TCase& c : cases) {
        // A fresh copy per case keeps one case's damage out of the next.
        TDemoCopy copy;
        const QString file = QLatin1String(c.File);
        if (c.Content.isEmpty())
            ASSERT_TRUE(QFile::remove(copy.Path(file)));
        else
            copy.Write(file, c.Content);
        try {
            Load(copy.Folder());
            // This is reached only if Load failed to throw.
            ADD_FAILURE() << c.File << " was read";
        } catch (const TMetaDBException& error) {
            EXPECT_EQ(error.GetMsgNr(), c.MsgNr) << c.File;
        }
        // After the failed load, the product, technical data and translation tables must all be
        // empty, so no partial rows from the failed read remain.
        for (const int tid : {Cls_Product::TID, Cls_IndirectData::TID, Cls_Translation::TID})
            EXPECT_TRUE(v_MetaData->GetTable(tid)->GetObjects().empty()) << c.File;
    }
}

} // namespace
