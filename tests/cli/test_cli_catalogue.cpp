#include "CliRunner.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

QJsonObject RunJson(const QStringList& Args)
{
    const TCliResult result = RunCli(Args);
    EXPECT_EQ(result.ExitCode, 0) << result.Err.toStdString();
    EXPECT_EQ(result.Err, "");
    return QJsonDocument::fromJson(result.Out.toUtf8()).object();
}

QJsonObject ProductWithId(const QJsonObject& Catalogue, int ID)
{
    for (const QJsonValue& product : Catalogue.value("products").toArray())
        if (product.toObject().value("id").toInt() == ID)
            return product.toObject();
    return {};
}

TEST(CliCatalogue, ListsTheDemoCatalogue)
{
    const QJsonObject catalogue = RunJson({"catalogue"});
    EXPECT_EQ(catalogue.value("maker").toString(), "NordClima");
    EXPECT_EQ(catalogue.value("language").toString(), "en");
    EXPECT_TRUE(catalogue.value("problems").toArray().isEmpty());
    EXPECT_GE(catalogue.value("products").toArray().size(), 40);

    const QJsonObject grille = ProductWithId(catalogue, 1);
    EXPECT_EQ(grille.value("range").toString(), "Fjell DD");
    EXPECT_EQ(grille.value("usage").toString(), "supply");
    EXPECT_EQ(grille.value("categoryName").toString(), "Wall grill");
    EXPECT_EQ(grille.value("akType").toInt(), 2);
    EXPECT_EQ(grille.value("sizeKind").toInt(), 2);
    EXPECT_EQ(grille.value("lengthMin").toInt(), 200);
    EXPECT_EQ(grille.value("widthMax").toInt(), 500);
    EXPECT_EQ(grille.value("markets").toArray(), (QJsonArray{"tertiary", "industry"}));
    EXPECT_EQ(grille.value("applications").toArray(), (QJsonArray{1, 2, 3}));
    EXPECT_TRUE(grille.value("hasPicture").toBool());
    EXPECT_EQ(grille.value("rangeDescription").toString(),
              QString::fromUtf8("Double deflection supply grille, blades adjustable up to 45°."));
    for (const QJsonValue product : catalogue.value("products").toArray())
        EXPECT_EQ(product.toObject().value("state").toString(), "active")
            << product.toObject().value("id").toInt();
}

// An ordinary user is offered neither withdrawn products nor those in test; --all lists them
// too, each with its state.
TEST(CliCatalogue, ListsWithdrawnAndComingProductsOnlyWhenAskedForAll)
{
    const QJsonObject offered = RunJson({"catalogue"});
    const QJsonObject all = RunJson({"catalogue", "--all"});
    EXPECT_EQ(all.value("products").toArray().size(),
              offered.value("products").toArray().size() + 4);
    const std::pair<int, const char*> hidden[] = {
        {2, "Fjell DX_Old"}, {30, "Spalt RX_Old"}, {10, "Kvadrat 4 Pro_New"}, {53, "Lugn FS_New"}};
    for (const auto& [id, range] : hidden) {
        EXPECT_TRUE(ProductWithId(offered, id).isEmpty()) << id;
        const QJsonObject product = ProductWithId(all, id);
        EXPECT_EQ(product.value("range").toString(), range) << id;
        // Withdrawn at the end of 2019; on sale from 2098.
        EXPECT_EQ(product.value("state").toString(),
                  QString::fromLatin1(range).endsWith("_Old") ? "abolished" : "inTest")
            << id;
    }
    EXPECT_EQ(ProductWithId(all, 1).value("state").toString(), "active");
}

TEST(CliCatalogue, ListsInTheLanguageAsked)
{
    const QJsonObject catalogue = RunJson({"catalogue", "--language", "fr", "--all"});
    EXPECT_EQ(catalogue.value("language").toString(), "fr");
    const QJsonObject grille = ProductWithId(catalogue, 1);
    EXPECT_EQ(grille.value("categoryName").toString(), "Grille murale");
    EXPECT_EQ(grille.value("rangeDescription").toString(),
              QString::fromUtf8("Grille de soufflage à double déflexion, ailettes orientables "
                                "jusqu'à 45°."));
    EXPECT_EQ(ProductWithId(catalogue, 2).value("range").toString(), "Fjell DX_Ancien");
}

TEST(CliCatalogue, NamesTheRowsLeftOutOfAnEditedCatalogue)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkdir("pictures");
    const QString source = QStringLiteral(VENTORAMA_CATALOGUE_DIR);
    for (const char* name : {"products.json", "technical.json", "translations.tsv"})
        ASSERT_TRUE(QFile::copy(source + "/" + name, folder.filePath(name)));
    for (const QString& name : QDir(source + "/pictures").entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(source + "/pictures/" + name, folder.filePath("pictures/" + name)));
    QFile products(folder.filePath("products.json"));
    ASSERT_TRUE(products.open(QIODevice::ReadOnly));
    QJsonArray rows = QJsonDocument::fromJson(products.readAll()).array();
    products.close();
    QJsonObject third = rows.at(2).toObject();
    ASSERT_EQ(third.value("ID").toInt(), 3);
    third.insert("Colour", "red");
    rows.replace(2, third);
    ASSERT_TRUE(products.open(QIODevice::WriteOnly | QIODevice::Truncate));
    products.write(QJsonDocument(rows).toJson());
    products.close();

    const QJsonObject catalogue = RunJson({"catalogue", "--folder", folder.path()});
    EXPECT_EQ(catalogue.value("problems").toArray(),
              (QJsonArray{"products.json: product 3 (Fjell SD) is left out: there is no field "
                          "\"Colour\""}));
    EXPECT_TRUE(ProductWithId(catalogue, 3).isEmpty());
    EXPECT_FALSE(ProductWithId(catalogue, 4).isEmpty());
}

TEST(CliSize, ListsTheCandidateSizesOfAProduct)
{
    // Kvadrat 4 (product 9): 300 l/s in 4 units under 40 dB(A) for the room.
    const QJsonObject sizes =
        RunJson({"size", "9", "--airflow", "300", "--quantity", "4", "--max-sound", "40"});
    EXPECT_EQ(sizes.value("range").toString(), "Kvadrat 4");
    EXPECT_EQ(sizes.value("unitAirflow").toDouble(), 75);
    const double required = sizes.value("requiredAk").toDouble();
    // 10^((50 log10(0.075) + 19.4 - (40 - 10 log10(4))) / 40)
    EXPECT_NEAR(required, 0.0169567, 1e-7);
    const QJsonArray candidates = sizes.value("candidates").toArray();
    // Ten grid sizes from the first that reaches it, 400 mm, and the largest, 900 mm.
    ASSERT_EQ(candidates.size(), 11);
    const QJsonObject first = candidates.first().toObject();
    // 400 x 400 mm, 0.0192 m²: 75 l/s leave at 3.906 m/s and slow to 0.25 m/s after
    // 1.0 x 0.075 / (0.25 x √0.0192) = 2.165 m; 19.4 + 50 log10(0.075) - 40 log10(0.0192)
    // = 31.82 dB(A) a unit, 35.82 for four; ΔP = 1.4 x 3.906².
    EXPECT_EQ(first.value("length").toInt(), 400);
    EXPECT_EQ(first.value("width").toInt(), 400);
    // The size as the dimensioning screen's line shows it.
    EXPECT_EQ(first.value("size").toString(), "400 x 400");
    EXPECT_NEAR(first.value("ak").toDouble(), 0.0192, 1e-12);
    EXPECT_NEAR(first.value("outletVelocity").toDouble(), 3.9063, 1e-4);
    EXPECT_NEAR(first.value("throw").toDouble(), 2.1651, 1e-4);
    EXPECT_NEAR(first.value("soundPower").toDouble(), 31.821, 1e-3);
    EXPECT_NEAR(first.value("roomSoundPower").toDouble(), 35.821, 1e-3);
    EXPECT_NEAR(first.value("pressureDrop").toDouble(), 1.4 * 3.90625 * 3.90625, 1e-9);
    for (const QJsonValue& candidate : candidates) {
        EXPECT_GE(candidate.toObject().value("ak").toDouble(), required);
        EXPECT_LE(candidate.toObject().value("soundPower").toDouble(), 40 - 10 * std::log10(4.0));
    }
}

// Each candidate is judged by the preferences' limits (10 m/s at a supply outlet, 100 Pa)
// and the sound power asked for; the smallest that passes them all is recommended.
TEST(CliSize, MarksCandidatesWithinTheLimitsAndRecommendsTheSmallest)
{
    const QJsonObject sizes =
        RunJson({"size", "9", "--airflow", "300", "--quantity", "4", "--max-sound", "40"});
    EXPECT_EQ(sizes.value("maxFaceVelocity").toDouble(), 10);
    EXPECT_EQ(sizes.value("maxPressureDrop").toDouble(), 100);
    const QJsonArray candidates = sizes.value("candidates").toArray();
    int smallest = -1;
    int marked = 0;
    for (int i = 0; i < candidates.size(); ++i) {
        const QJsonObject candidate = candidates[i].toObject();
        const bool within = candidate.value("outletVelocity").toDouble() <= 10 &&
                            candidate.value("pressureDrop").toDouble() <= 100 &&
                            candidate.value("roomSoundPower").toDouble() <= 40;
        EXPECT_EQ(candidate.value("passes").toBool(), within) << i;
        EXPECT_EQ(candidate.value("failedLimits").toArray().isEmpty(), within) << i;
        if (within && (smallest < 0 || candidate.value("ak").toDouble() <
                                           candidates[smallest].toObject().value("ak").toDouble()))
            smallest = i;
        marked += candidate.value("recommended").toBool() ? 1 : 0;
    }
    ASSERT_GE(smallest, 0);
    EXPECT_EQ(sizes.value("recommended").toInt(), smallest);
    EXPECT_TRUE(candidates[smallest].toObject().value("recommended").toBool());
    EXPECT_EQ(marked, 1);

    // Too much air for the product's sizes: the sound power fails everywhere.
    const QJsonObject loud =
        RunJson({"size", "9", "--airflow", "3000", "--quantity", "1", "--max-sound", "20"});
    for (const QJsonValue candidate : loud.value("candidates").toArray())
        EXPECT_FALSE(candidate.toObject().value("passes").toBool());
    EXPECT_TRUE(loud.value("recommended").isNull());
}

TEST(CliSize, FixedSizesAndExhaustProducts)
{
    // Tak EC 595 (product 8), an exhaust grille of one size: no throw. Its range's other
    // size, 295, is offered too, smaller first.
    const QJsonObject sizes =
        RunJson({"size", "8", "--airflow", "400", "--quantity", "2", "--max-sound", "35"});
    const QJsonArray candidates = sizes.value("candidates").toArray();
    ASSERT_EQ(candidates.size(), 2);
    const QJsonObject large = candidates[1].toObject();
    EXPECT_EQ(large.value("productId").toInt(), 8);
    EXPECT_NEAR(large.value("ak").toDouble(), 560 * 560 * 8.5e-7, 1e-12);
    EXPECT_EQ(large.value("size").toString(), "595");
    EXPECT_EQ(candidates[0].toObject().value("size").toString(), "295");
    for (const QJsonValue candidate : candidates)
        EXPECT_TRUE(candidate.toObject().value("throw").isNull());
    EXPECT_EQ(sizes.value("requiredAk").toDouble(), 0);
}

// The candidates span the range: every product of a range of fixed sizes, and the sizes of a
// free-size product between its smallest that suffices and its largest, each once and none
// with a sound level below silence.
TEST(CliSize, OffersEachSizeOfTheRangeOnce)
{
    struct TCase
    {
        const char* Product;
        const char* Airflow;
        QStringList Sizes; // among the candidates
        int MinimumCount;
    };
    const TCase cases[] = {
        // Virvel SQ 400, 500 and 600.
        {"22", "100", {"400", "500", "600"}, 3},
        // Golv LG, 500 to 3000 mm long, 100 to 300 mm wide.
        {"13", "50", {"500 x 100", "600 x 100", "700 x 100", "500 x 300", "3000 x 100"}, 8},
        // Spalt LS, one to four slots; one slot of 600 mm would be too loud for 25 l/s.
        {"25", "50", {"800 - 1", "600 - 2", "600 - 3", "600 - 4", "1200 - 2"}, 10},
    };
    for (const TCase& sizing : cases) {
        const QJsonObject result = RunJson({"size", sizing.Product, "--airflow", sizing.Airflow,
                                            "--quantity", "2", "--max-sound", "35"});
        const QJsonArray candidates = result.value("candidates").toArray();
        EXPECT_GE(candidates.size(), sizing.MinimumCount) << sizing.Product;
        QStringList seen;
        double previousAk = 0;
        for (const QJsonValue value : candidates) {
            const QJsonObject candidate = value.toObject();
            const QString size = QStringLiteral("%1/%2")
                                     .arg(candidate.value("productId").toInt())
                                     .arg(candidate.value("size").toString());
            EXPECT_FALSE(seen.contains(size)) << sizing.Product << " " << size.toStdString();
            seen.append(size);
            EXPECT_GE(candidate.value("ak").toDouble(), previousAk) << size.toStdString();
            previousAk = candidate.value("ak").toDouble();
            for (const char* level : {"soundPower", "roomSoundPower", "roomNR"})
                EXPECT_GE(candidate.value(level).toDouble(), 0) << size.toStdString() << level;
        }
        for (const QString& size : sizing.Sizes)
            EXPECT_TRUE(std::ranges::any_of(
                seen,
                [&size](const QString& Seen) { return Seen.endsWith(QLatin1Char('/') + size); }))
                << sizing.Product << " lacks " << size.toStdString();
    }
}

// Each size is worked out with its own product's data, so any product of a range gives the
// same candidates.
TEST(CliSize, AnyProductOfARangeGivesTheSameCandidates)
{
    const QStringList ranges[] = {{"31", "32", "33", "34"}, {"41", "42", "43"}, {"7", "8"}};
    for (const QStringList& range : ranges) {
        const QJsonArray first = RunJson({"size", range.first(), "--airflow", "200", "--quantity",
                                          "2", "--max-sound", "35"})
                                     .value("candidates")
                                     .toArray();
        EXPECT_EQ(first.size(), range.size());
        for (const QString& product : range)
            EXPECT_EQ(RunJson({"size", product, "--airflow", "200", "--quantity", "2",
                               "--max-sound", "35"})
                          .value("candidates")
                          .toArray(),
                      first)
                << product.toStdString();
    }
}

// A faster terminal velocity is reached sooner: every throw shortens.
// A product an ordinary user is not offered is sized only when asked for all of them.
TEST(CliSize, SizesWithdrawnAndComingProductsOnlyWhenAskedForAll)
{
    for (const char* product : {"2", "10"}) {
        const QStringList args{"size",       product, "--airflow",   "200",
                               "--quantity", "2",     "--max-sound", "40"};
        const TCliResult refused = RunCli(args);
        EXPECT_EQ(refused.ExitCode, 1) << product;
        EXPECT_TRUE(refused.Out.isEmpty()) << product;
        EXPECT_TRUE(refused.Err.contains("is not offered to ordinary users; --all sizes it"))
            << refused.Err.toStdString();
        const QJsonArray candidates =
            RunJson(args + QStringList{"--all"}).value("candidates").toArray();
        EXPECT_FALSE(candidates.isEmpty()) << product;
        for (const QJsonValue candidate : candidates)
            EXPECT_EQ(candidate.toObject().value("productId").toInt(), QString(product).toInt());
    }
}

TEST(CliSize, TheThrowIsGivenAtTheTerminalVelocityAskedFor)
{
    const QStringList args = {"size",       "9", "--airflow",   "300",
                              "--quantity", "4", "--max-sound", "40"};
    const QJsonObject standard = RunJson(args);
    const QJsonObject fast = RunJson(args + QStringList{"--terminal-velocity", "0,5"});
    EXPECT_EQ(standard.value("terminalVelocity").toDouble(), 0.25);
    EXPECT_EQ(fast.value("terminalVelocity").toDouble(), 0.5);
    const QJsonArray standardLines = standard.value("candidates").toArray();
    const QJsonArray fastLines = fast.value("candidates").toArray();
    ASSERT_EQ(fastLines.size(), standardLines.size());
    ASSERT_FALSE(fastLines.isEmpty());
    for (qsizetype i = 0; i < fastLines.size(); ++i)
        EXPECT_LT(fastLines[i].toObject().value("throw").toDouble(),
                  standardLines[i].toObject().value("throw").toDouble())
            << i;
}

TEST(CliSize, BadArgumentsFailWithOneLine)
{
    const QList<QStringList> cases = {
        {"size"},
        {"size", "9"},
        {"size", "9", "--airflow", "300", "--quantity", "4"},
        {"size", "9", "--airflow", "0", "--quantity", "4", "--max-sound", "40"},
        {"size", "9", "--airflow", "300", "--quantity", "2.5", "--max-sound", "40"},
        {"size", "9", "--airflow", "300", "--quantity", "0", "--max-sound", "40"},
        {"size", "9", "--airflow", "lots", "--quantity", "4", "--max-sound", "40"},
        {"size", "nine", "--airflow", "300", "--quantity", "4", "--max-sound", "40"},
        {"size", "999", "--airflow", "300", "--quantity", "4", "--max-sound", "40"},
        // Fjell MM is made to measure and has no area data.
        {"size", "4", "--airflow", "300", "--quantity", "4", "--max-sound", "40"},
        {"size", "9", "10", "--airflow", "300", "--quantity", "4", "--max-sound", "40"},
        {"size", "9", "--airflow", "300", "--quantity", "4", "--max-sound", "40",
         "--terminal-velocity", "0"},
        {"catalogue", "--language", "de"},
        {"catalogue", "extra"},
        {"catalogue", "--folder", "/nonexistent/catalogue"},
    };
    for (const QStringList& args : cases) {
        const TCliResult result = RunCli(args);
        EXPECT_NE(result.ExitCode, 0) << args.join(' ').toStdString();
        EXPECT_EQ(result.Out, "") << args.join(' ').toStdString();
        EXPECT_EQ(result.Err.count('\n'), 1)
            << args.join(' ').toStdString() << ": " << result.Err.toStdString();
    }
}

} // namespace
