/*
 * Provides the catalogue and size commands, both of which load the product catalogue through a
 * TCatalogueSession for the length of one run. catalogue parses its options, picks the demo
 * catalogue, a folder or a record service, and prints the products offered to the ordinary user
 * (or all with --all) as JSON together with the loader's problems. size finds one product in the
 * demo catalogue and asks RangeCandidates for the sizes of its range at the given sound limit and
 * at ever quieter ones. It marks which room limits each size fails and recommends the smallest
 * effective area that passes. The session must stay alive while products are read, since its
 * destructor releases the catalogue.
 */
#include "cli/CliCommand.h"

#include "catalogue/DemoCatalogue.h"
#include "catalogue/Dimensioning.h"
#include "catalogue/IndirectData.h"
#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/FormTranslation.h"
#include "foundation/MessageTable.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Translation.h"
#include "model/AppMeta.h"
#include "online/DreamFactory.h"
#include "online/ServiceSettings.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

// Where the catalogue comes from: a folder of catalogue files (the demo catalogue when
// empty), or a record service with its API key.
struct TCatalogueOrigin
{
    // Empty for the demo catalogue, else the folder whose catalogue files are read; ListCatalogue
    // rejects it together with Service.
    QString Folder;
    // The record service's URL; when set, the session ignores Folder, and ListCatalogue requires
    // ApiKeyFile.
    QString Service;
    QString ApiKeyFile;
};

// The catalogue loaded into a schema of its own, in one language; freed in the order the
// object store needs.
class TCatalogueSession
{
public:
    // Loads in the order the calls need: language and messages first, then the metadata and the
    // access engine of its products database, then the product tables for today.
    TCatalogueSession(const QString& Language, const TCatalogueOrigin& Origin)
    {
        // Codes are compared in upper case but used in lower case: "fr" passes as "FR" and is set
        // as "fr"; an empty language means English.
        if (!Language.isEmpty() && !TTranslation::LanguageCodes().contains(Language.toUpper()))
            throw TCliError{
                QStringLiteral("unknown language \"%1\" (one of %2)")
                    .arg(Language, TTranslation::LanguageCodes().join(QLatin1String(", ")))};
        // Static, so the address passed to FormToTranslate stays valid after the constructor
        // returns and across sessions; it is installed again for each session.
        static TFrm_Msgs messages;
        messages.Install();
        const QString code = Language.isEmpty() ? QStringLiteral("en") : Language.toLower();
        TFormTranslation::FormToTranslate(&messages, TTranslation::NameToIndex(code));
        TPreferenceStore::SetLanguage(code);

        v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
        TDatabase& products = *v_MetaData->GetDatabase(TAppMetaData::Products);
        if (Origin.Service.isEmpty()) {
            TDemoCatalogueAccess& engine =
                TDBAccess::AccessRegister<TDemoCatalogueAccess>(products);
            // The demo engine reads the demo folder unless a folder was given.
            products.SetOpenDBName(Origin.Folder.isEmpty() ? TDemoCatalogueAccess::DemoFolder
                                                           : Origin.Folder);
            products.AccessDB();
            // Only the folder engine's problems are kept; a service session leaves Problems empty.
            v_Problems = engine.GetProblems();
        } else {
            // The service is set up with the key read from ApiKeyFile before its engine is
            // registered and the database accessed.
            TDreamFactory::SetService(Origin.Service,
                                      TServiceSettings::ReadApiKeyFile(Origin.ApiKeyFile), {});
            TDBAccess::AccessRegister<TDreamFactory>(products);
            products.AccessDB();
        }
        // A constructor that throws runs no destructor, so a partly read catalogue is released
        // here before the members, v_MetaData among them, are freed.
        try {
            TVentoramaDB::ReadProductTables(TVentoramaDB::ToDayDB(QDate::currentDate()));
        } catch (...) {
            TVentoramaDB::ReleaseCatalogue();
            throw;
        }
    }

    // The body runs before the members are destroyed, so the catalogue is released before the
    // metadata is freed, the order the class comment requires.
    ~TCatalogueSession() { TVentoramaDB::ReleaseCatalogue(); }

    // Not copyable: two sessions would release the same catalogue twice.
    TCatalogueSession(const TCatalogueSession&) = delete;
    TCatalogueSession& operator=(const TCatalogueSession&) = delete;

    const QStringList& Problems() const { return v_Problems; }

private:
    // Owns the application metadata, on whose products database the access engine is registered.
    std::unique_ptr<TAppMetaData> v_MetaData;
    QStringList v_Problems;
};

// The user type the listings show the catalogue to unless --all asks for every product: the
// ordinary user, who is offered neither withdrawn products nor those in test.
constexpr int OrdinaryUser = 1;

// Removes every "--all", wherever it stands, and returns true if there was at least one.
bool TakeAll(QStringList& Args)
{
    return Args.removeAll(QStringLiteral("--all")) > 0;
}

void NoMoreArguments(const QString& Command, const QStringList& Rest)
{
    if (!Rest.isEmpty())
        throw TCliError{QStringLiteral("%1 does not take \"%2\"").arg(Command, Rest.first())};
}

// Only SizeProduct calls this, which is why the message names size.
double TakeRequiredNumber(QStringList& Args, const QString& Name, double Min, double Max)
{
    const std::optional<double> value = TakeNumber(Args, Name, Min, Max);
    if (!value)
        throw TCliError{QStringLiteral("size needs --%1").arg(Name)};
    return *value;
}

// Active, and any value outside the listed cases, fall through to "active".
QString StateName(TProductState State)
{
    switch (State) {
    case TProductState::Abolished:
        return QStringLiteral("abolished");
    case TProductState::InTest:
        return QStringLiteral("inTest");
    case TProductState::Active:
        break;
    }
    return QStringLiteral("active");
}

// Markets are listed for each nonzero flag, and applications by number 1 to 5 for each flag equal
// to 1: App2 and App4 at 1 give [2, 4]. A grill kind of 1 is a supply; every other value is an
// exhaust.
QJsonObject ProductAsJson(const Cls_Product& Product)
{
    QJsonArray markets;
    if (Product.GetTertiary() != 0)
        markets.append(QStringLiteral("tertiary"));
    if (Product.GetIndustry() != 0)
        markets.append(QStringLiteral("industry"));
    if (Product.GetHospital() != 0)
        markets.append(QStringLiteral("hospital"));
    QJsonArray applications;
    const int flags[] = {Product.GetTertiaryApp1(), Product.GetTertiaryApp2(),
                         Product.GetTertiaryApp3(), Product.GetTertiaryApp4(),
                         Product.GetTertiaryApp5()};
    for (int app = 1; app <= 5; ++app)
        if (flags[app - 1] == 1)
            applications.append(app);
    const TDiffuserDimensions dims = Product.GetDiffuserDimensions();
    return {{QStringLiteral("id"), Product.GetID()},
            {QStringLiteral("usage"),
             Product.GetGrillKind() == 1 ? QStringLiteral("supply") : QStringLiteral("exhaust")},
            {QStringLiteral("mounting"), Product.GetMounting()},
            {QStringLiteral("category"), Product.GetCategory()},
            {QStringLiteral("categoryName"), Cls_Product::Category2String(Product.GetCategory())},
            {QStringLiteral("subCategory"), Product.GetSubCategory()},
            {QStringLiteral("subCategoryDescription"), Product.GetSubCatDescription()},
            {QStringLiteral("range"), Product.GetRange()},
            {QStringLiteral("rangeDescription"), Product.GetRangeDescription()},
            {QStringLiteral("size"), Product.GetSize()},
            {QStringLiteral("state"), StateName(Product.GetProductState())},
            {QStringLiteral("markets"), markets},
            {QStringLiteral("applications"), applications},
            {QStringLiteral("akType"), Product.GetAkType()},
            {QStringLiteral("sizeKind"), dims.SizeKind},
            {QStringLiteral("lengthMin"), dims.LengthMin},
            {QStringLiteral("lengthMax"), dims.LengthMax},
            {QStringLiteral("widthMin"), dims.WidthMin},
            {QStringLiteral("widthMax"), dims.WidthMax},
            {QStringLiteral("diameterMin"), dims.DiamMin},
            {QStringLiteral("diameterMax"), dims.DiamMax},
            {QStringLiteral("slotMin"), Product.GetSlotMin()},
            {QStringLiteral("slotMax"), Product.GetSlotMax()},
            {QStringLiteral("hasPicture"), Product.GetSmallPhoto() != nullptr}};
}

// Every option is taken before leftovers are checked, and the origin conflicts are checked before
// the session loads anything.
int ListCatalogue(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    const QString language = TakeOption(rest, QStringLiteral("language"));
    TCatalogueOrigin origin;
    origin.Folder = TakeOption(rest, QStringLiteral("folder"));
    origin.Service = TakeOption(rest, QStringLiteral("service"));
    origin.ApiKeyFile = TakeOption(rest, QStringLiteral("api-key-file"));
    const bool all = TakeAll(rest);
    NoMoreArguments(QStringLiteral("catalogue"), rest);
    if (!origin.Service.isEmpty() && !origin.Folder.isEmpty())
        throw TCliError{QStringLiteral("catalogue takes --folder or --service, not both")};
    // Both or neither: --service alone fails, and so does --api-key-file alone.
    if (origin.Service.isEmpty() != origin.ApiKeyFile.isEmpty())
        throw TCliError{QStringLiteral("--service and --api-key-file go together")};
    // The session lives until return, so the products stay loaded while they are turned into JSON.
    const TCatalogueSession session(language, origin);
    QJsonArray products;
    // Without --all, each product is filtered by what user type 1 is offered.
    for (const Cls_Product* product : TVentoramaDB::GetAllProducts())
        if (all || TVentoramaDB::IsOfferedTo(*product, OrdinaryUser))
            products.append(ProductAsJson(*product));
    // The language reported is read back from the preferences the session set, so an empty
    // --language shows as "en".
    const QJsonObject catalogue{
        {QStringLiteral("maker"), QStringLiteral("NordClima")},
        {QStringLiteral("language"), TPreferenceStore::GetLanguage()},
        {QStringLiteral("products"), products},
        {QStringLiteral("problems"), QJsonArray::fromStringList(session.Problems())}};
    Out << QJsonDocument(catalogue).toJson(QJsonDocument::Indented);
    return 0;
}

// Quieter limits than the one asked for, in these steps, make the engine reach the range's
// larger sizes.
constexpr double SoundStep = 3;

// The sizes of Product's range for Quantity units sharing Airflow, each once and smallest
// first, each evaluated with its own product: the engine's candidates for MaxSound and for
// ever quieter limits down to 0 dB(A).
std::vector<TCandidateLine> RangeCandidates(const Cls_Product& Product, double Airflow,
                                            double MaxSound, int Quantity,
                                            const std::optional<TJetRequest>& Jet, bool All)
{
    // The products of the range an ordinary user is offered, or with All those in test too
    // (any user type but 1 sees them), as the product asked for may be one.
    TVentoramaDB::SetupUserProducts(All ? 2 : OrdinaryUser);
    // The range's products for the user type just set up.
    TProductList products = TVentoramaDB::GetProducts(Product);
    // When the user filter left out the product asked for, it is added, so it is a candidate in
    // any case.
    if (std::ranges::find(products, &Product) == products.end())
        products.push_back(&Product);
    TSelTable sizes;
    // The limits run MaxSound, MaxSound-3 and so on while not below 0: 40 gives 40, 37, ..., 1,
    // fourteen passes; 0 gives one pass.
    for (double limit = MaxSound; limit >= 0; limit -= SoundStep)
        for (const TSelProductDims& size :
             TDimensioning::QuantityCandidates(products, Airflow, limit, Quantity))
            if (std::ranges::none_of(sizes, [&size](const TSelProductDims& Seen) {
                    return Seen.ProductId == size.ProductId &&
                           TDimensioning::SameChoice(Seen, size);
                }))
                sizes.push_back(size);
    // Stable, so sizes of equal Ak keep the order in which they were found.
    std::ranges::stable_sort(sizes, {}, &TSelProductDims::Ak);
    std::vector<TCandidateLine> lines;
    for (const TSelProductDims& size : sizes) {
        // Each size's own product is found by id, since the sizes of one range come from different
        // products.
        const auto sized = std::ranges::find(products, size.ProductId, &Cls_Product::GetID);
        lines.push_back(TDimensioning::Evaluate(**sized, size, Airflow, Jet));
    }
    return lines;
}

// The sound formulas reach below the threshold of hearing for large sizes: that is silence.
double Audible(double Level)
{
    // Only the reported levels are clamped, so -5.2 shows as 0; the sound power test in
    // SizeProduct compares the raw RoomLwA.
    return std::max(Level, 0.0);
}

// Parses and checks the arguments before any catalogue is loaded, then refuses products that are
// not offered or have no Ak data, and finally builds one JSON entry per range candidate.
int SizeProduct(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    const double airflow = TakeRequiredNumber(rest, QStringLiteral("airflow"), 0.001, 100000);
    const double quantityValue = TakeRequiredNumber(rest, QStringLiteral("quantity"), 1, 100);
    const double maxSound = TakeRequiredNumber(rest, QStringLiteral("max-sound"), 0, 150);
    TJetRequest jet;
    // Without the option, jet.Given keeps the default that TJetRequest starts with.
    jet.Given = TakeNumber(rest, QStringLiteral("terminal-velocity"), 0.05, 2).value_or(jet.Given);
    const bool all = TakeAll(rest);
    // Quantity is read as a number and must be whole: 2.5 fails, 4 becomes 4.
    if (quantityValue != std::trunc(quantityValue))
        throw TCliError{QStringLiteral("--quantity must be a whole number")};
    const int quantity = static_cast<int>(quantityValue);
    // After the options are removed, exactly the product id must remain, so options may stand
    // before or after it.
    if (rest.size() != 1)
        throw TCliError{
            QStringLiteral("usage: size PRODUCT_ID --airflow L_PER_S --quantity N --max-sound DBA "
                           "[--terminal-velocity M_PER_S] [--all]")};
    bool isNumber = false;
    // "9" is id 9; "9a" and "nine" are rejected.
    const int productId = rest.first().toInt(&isNumber);
    if (!isNumber)
        throw TCliError{QStringLiteral("\"%1\" is not a product id").arg(rest.first())};

    // Default origin and empty language: size always works from the demo catalogue, in English.
    const TCatalogueSession session{QString(), TCatalogueOrigin()};
    const Cls_Product* product = nullptr;
    // Scans all products, not only offered ones, so the refusal below can name an unoffered
    // product; if an id repeats, the last match wins.
    for (const Cls_Product* candidate : TVentoramaDB::GetAllProducts())
        if (candidate->GetID() == productId)
            product = candidate;
    if (!product)
        throw TCliError{QStringLiteral("there is no product %1 in the catalogue").arg(productId)};
    if (!all && !TVentoramaDB::IsOfferedTo(*product, OrdinaryUser))
        throw TCliError{
            QStringLiteral("product %1 (%2) is not offered to ordinary users; --all sizes it")
                .arg(productId)
                .arg(product->GetRange())};
    if (product->GetAkType() == Cls_Product::AkNone)
        throw TCliError{QStringLiteral("product %1 (%2) has no effective area data to size it by")
                            .arg(productId)
                            .arg(product->GetRange())};

    // Only reported; the engine receives the total airflow with the quantity.
    const double unitAirflow = airflow / quantity;
    const bool isSupply = product->GetGrillKind() == 1;
    // Only a supply is given a jet request; an exhaust is evaluated without one.
    const std::optional<TJetRequest> jetOfUsage = isSupply ? std::optional(jet) : std::nullopt;
    double requiredAk = 0;
    // A candidate passes the preferences' limits of a room and the sound power asked for;
    // the recommended one is the smallest that passes.
    const TRoomDefs limits = TPreferenceStore::GetRoomDefs();
    // The face velocity limit depends on usage; the pressure drop limit is the same for both.
    const double maxFaceVelocity =
        isSupply ? limits.MaxSupplyFaceVelocity : limits.MaxExhaustFaceVelocity;
    QJsonArray candidates;
    int recommended = -1;
    double recommendedAk = 0;
    // Called for the required effective area it writes into requiredAk, which the result reports.
    TDimensioning::ProductCandidates(*product, airflow, maxSound, quantity, requiredAk);
    for (const TCandidateLine& line :
         RangeCandidates(*product, airflow, maxSound, quantity, jetOfUsage, all)) {
        const TSelProductDims& size = line.Dims;
        QJsonArray failed;
        // Each limit is tested on its own, so one candidate can list several failures.
        if (line.Dims.UnitV0 > maxFaceVelocity)
            failed.append(QStringLiteral("faceVelocity"));
        if (line.Dims.UnitPD > limits.MaxPressureDrop)
            failed.append(QStringLiteral("pressureDrop"));
        if (line.RoomLwA > maxSound)
            failed.append(QStringLiteral("soundPower"));
        // Since the lines come sorted by Ak, the first passing line wins, and the strict < keeps
        // the earlier of two equal areas.
        if (failed.isEmpty() && (recommended < 0 || size.Ak < recommendedAk)) {
            recommended = static_cast<int>(candidates.size());
            recommendedAk = size.Ak;
        }
        candidates.append(
            QJsonObject{{QStringLiteral("productId"), size.ProductId},
                        {QStringLiteral("length"), size.Length},
                        {QStringLiteral("width"), size.Width},
                        {QStringLiteral("slots"), size.Slots},
                        {QStringLiteral("size"), size.DeviceSize},
                        {QStringLiteral("ak"), size.Ak},
                        {QStringLiteral("outletVelocity"), line.Dims.UnitV0},
                        {QStringLiteral("throw"), line.Jet ? QJsonValue(*line.Jet) : QJsonValue()},
                        {QStringLiteral("soundPower"), Audible(line.UnitLwA)},
                        {QStringLiteral("roomSoundPower"), Audible(line.RoomLwA)},
                        {QStringLiteral("roomNR"), Audible(line.Dims.RoomNR)},
                        {QStringLiteral("pressureDrop"), line.Dims.UnitPD},
                        {QStringLiteral("passes"), failed.isEmpty()},
                        {QStringLiteral("failedLimits"), failed},
                        {QStringLiteral("recommended"), false}});
    }
    // Array elements are values, so the entry is copied out, changed and written back.
    if (recommended >= 0) {
        QJsonObject best = candidates[recommended].toObject();
        best[QStringLiteral("recommended")] = true;
        candidates[recommended] = best;
    }
    // recommended is the index of the recommended candidate, or null when none passes.
    const QJsonObject result{
        {QStringLiteral("productId"), productId},
        {QStringLiteral("range"), product->GetRange()},
        {QStringLiteral("akType"), product->GetAkType()},
        {QStringLiteral("airflow"), airflow},
        {QStringLiteral("quantity"), quantity},
        {QStringLiteral("unitAirflow"), unitAirflow},
        {QStringLiteral("maxSound"), maxSound},
        {QStringLiteral("requiredAk"), requiredAk},
        {QStringLiteral("terminalVelocity"), jet.Given},
        {QStringLiteral("maxFaceVelocity"), maxFaceVelocity},
        {QStringLiteral("maxPressureDrop"), limits.MaxPressureDrop},
        {QStringLiteral("recommended"), recommended >= 0 ? QJsonValue(recommended) : QJsonValue()},
        {QStringLiteral("candidates"), candidates}};
    Out << QJsonDocument(result).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

// The two commands of this file, each with its usage and help.
std::vector<TCliCommand> CatalogueCommands()
{
    return {{QStringLiteral("catalogue"),
             QStringLiteral("catalogue [--language CODE] [--all] [--folder DIR | --service URL "
                            "--api-key-file FILE]"),
             QStringLiteral(
                 "The catalogue's products as JSON: the demo catalogue, the catalogue files of a "
                 "folder, or those of a record service. --language sets the language of the range "
                 "texts. The products listed are those an ordinary user is offered; --all adds "
                 "the withdrawn ones (\"_Old\") and those in test (\"_New\"), each with its "
                 "state.\n"
                 "example: ventorama-cli catalogue --language fr"),
             ListCatalogue},
            {QStringLiteral("size"),
             QStringLiteral("size PRODUCT_ID --airflow L_PER_S --quantity N --max-sound DBA "
                            "[--terminal-velocity M_PER_S] [--all]"),
             QStringLiteral(
                 "The sizes of the product's range for a room: --airflow is the room's total "
                 "supply or exhaust airflow (l/s), shared by --quantity units; --max-sound is "
                 "the sound power the room allows, dB(A); the throw of a supply is given at "
                 "--terminal-velocity (m/s, default 0.25). Each candidate says whether it passes "
                 "the limits and which it fails; the smallest that passes is recommended. The "
                 "sizes are those an ordinary user is offered; --all sizes withdrawn products and "
                 "those in test too.\n"
                 "example: ventorama-cli size 9 --airflow 300 --quantity 4 --max-sound 40"),
             SizeProduct}};
}
