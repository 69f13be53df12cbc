// A service folder: initialised once with its API key, version record and demo catalogue;
// catalogue imports through the loader keep identities, references and bytes, and replace
// the catalogue instead of adding to it.

#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "foundation/ProgramVersion.h"
#include "service/AccountStore.h"
#include "service/RecordStore.h"
#include "service/ServedSchema.h"
#include "service/ServiceSql.h"
#include "service/VersionRecord.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

namespace {

// Opens TServiceFolder on a fresh temporary path and checks what it creates and keeps. A new
// folder gets owner-only permissions, a 64-hex-digit API key, one version row and the demo
// catalogue loaded once through its loader; reopening makes and loses nothing, and a damaged key
// file makes opening throw. TCatalogueImport replaces Tbl_Product with the loader's records,
// matching them against the object store. A loader that fails or is missing leaves the previous
// catalogue. Mode reads a path's permission bits with stat, masked to 0777 so file-type bits stay
// out of comparisons such as 0700.
mode_t Mode(const QString& Path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(QFile::encodeName(Path).constData(), &status), 0);
    return status.st_mode & 0777;
}

class ServiceFolder : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(v_Dir.isValid()); }

    // Two levels below the temporary directory, and neither level exists before the first Open.
    QString FolderPath() const { return v_Dir.filePath(QStringLiteral("data/service")); }

    // With the default empty source, Open loads no demo catalogue.
    std::unique_ptr<TServiceFolder> Open(const TCatalogueSource& Demo = {}) const
    {
        return std::make_unique<TServiceFolder>(FolderPath(), TestMetaData(), Demo);
    }

    // Asks for every field index, 0 to count-1, so the tests can index a row by column position.
    // The table must exist in the schema because FindTable's result is dereferenced.
    static std::vector<TRecordRow> Rows(const TServiceFolder& Folder, const char* Table)
    {
        const TServedTable& table = *Folder.GetSchema().FindTable(QLatin1String(Table));
        std::vector<int> fields;
        for (int i = 0; i < table.GetFieldCount(); ++i)
            fields.push_back(i);
        return Folder.GetRecords().Select(table, {}, std::nullopt, fields);
    }

    QTemporaryDir v_Dir;
};

TEST_F(ServiceFolder, IsInitialisedOnFirstUseOnly)
{
    QString seenFolder;
    std::unique_ptr<TServiceFolder> folder =
        Open({QStringLiteral("/demo/catalogue"), TestCatalogueLoader(3, &seenFolder)});
    EXPECT_TRUE(folder->WasInitialised());
    EXPECT_EQ(seenFolder, QStringLiteral("/demo/catalogue"));
    EXPECT_EQ(Mode(FolderPath()), 0700u);

    const QString keyFile = QDir(FolderPath()).filePath(TServiceFolder::ApiKeyName);
    EXPECT_EQ(Mode(keyFile), 0600u);
    // Checks both the database file and its "-wal" write-ahead log.
    for (const char* suffix : {"", "-wal"})
        EXPECT_EQ(
            Mode(QDir(FolderPath()).filePath(TServiceFolder::DatabaseName) + QLatin1String(suffix)),
            0600u)
            << suffix;
    const QString key = folder->GetApiKey();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(key).hasMatch())
        << key.toStdString();

    const std::vector<TRecordRow> versions = Rows(*folder, "Tbl_Version");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(versions[0][1], TFieldValue(QLatin1String(ProgramVersion::ProgramName)));
    // Rebuilds a version from two digit columns, tens times 10 plus units; see the worked row in
    // SetsTheVersionRecordOfAProgram.
    const auto number = [&](int Major, int Minor) {
        return std::get<qint64>(versions[0][Major]) * 10 + std::get<qint64>(versions[0][Minor]);
    };
    EXPECT_EQ(number(3, 2), ProgramVersion::Program);
    EXPECT_EQ(number(4, 5), ProgramVersion::ProductDatabase);
    EXPECT_EQ(number(6, 7), ProgramVersion::UserDatabase);
    EXPECT_EQ(Rows(*folder, "Tbl_Product").size(), 3u);
    // Adds an account before closing, to check below that accounts survive reopening.
    folder->GetAccounts().SetAccount(QStringLiteral("jane@example.test"),
                                     QStringLiteral("long enough"), 1);
    folder.reset();

    // Opened again: nothing is made anew, nothing lost.
    folder = Open({QStringLiteral("/demo/catalogue"), TestCatalogueLoader(5)});
    EXPECT_FALSE(folder->WasInitialised());
    EXPECT_EQ(folder->GetApiKey(), key);
    EXPECT_EQ(Rows(*folder, "Tbl_Version").size(), 1u);
    EXPECT_EQ(Rows(*folder, "Tbl_Product").size(), 3u);
    EXPECT_TRUE(folder->GetAccounts().FindAccount(QStringLiteral("jane@example.test")));
}

// Password hashes and the API key live in the folder: an existing folder that others can
// read, made by hand or by an older program, is closed to them on opening.
TEST_F(ServiceFolder, ClosesAnExistingFolderToOtherUsers)
{
    ASSERT_TRUE(QDir().mkpath(FolderPath()));
    // Opens the folder to others by hand first; Open must narrow it back to 0700.
    ASSERT_EQ(::chmod(QFile::encodeName(FolderPath()).constData(), 0755), 0);
    const std::unique_ptr<TServiceFolder> folder = Open();
    EXPECT_EQ(Mode(FolderPath()), 0700u);
}

TEST_F(ServiceFolder, RefusesADamagedApiKeyFile)
{
    // Creates the folder once and closes it, so a key file exists to damage.
    Open().reset();
    QFile key(QDir(FolderPath()).filePath(TServiceFolder::ApiKeyName));
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("not a key\n");
    key.close();
    EXPECT_THROW(Open(), std::runtime_error);
}

TEST_F(ServiceFolder, ImportsKeepIdentitiesReferencesAndBytesAndReplaceTheCatalogue)
{
    const std::unique_ptr<TServiceFolder> folder = Open();
    EXPECT_TRUE(Rows(*folder, "Tbl_Product").empty());
    // Imports 4 products and then 2. The counts from the second import, and 2 stored products
    // rather than 6, show that it replaced the first.
    TCatalogueImport::Import(*folder, {QStringLiteral("first"), TestCatalogueLoader(4)});
    const QMap<QString, int> counts =
        TCatalogueImport::Import(*folder, {QStringLiteral("second"), TestCatalogueLoader(2)});
    EXPECT_EQ(counts.value(QStringLiteral("Tbl_Product")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("Tbl_Translation")), 4);

    // The loader's records, as the object store holds them.
    const auto products = TRepObject::GetRecords(Cls_Product::TID);
    const std::vector<TRecordRow> stored = Rows(*folder, "Tbl_Product");
    ASSERT_EQ(stored.size(), products.size());
    for (std::size_t i = 0; i < stored.size(); ++i) {
        const TRepObject& product = *products[i];
        EXPECT_EQ(stored[i][0], TFieldValue(qint64(product.GetID())));
        EXPECT_EQ(stored[i][Cls_Product::Fld_Range.Index],
                  TFieldValue(product.Get(Cls_Product::Fld_Range)));
        const TObjectRef photo = product.GetRelation(Cls_Product::Fld_Photo100);
        // Column 0 holds the object id; the photo reference sits one column past the field's own
        // index.
        EXPECT_EQ(stored[i][Cls_Product::Fld_Photo100.Index + 1], TFieldValue(qint64(photo.ObjID)));
        const auto pictures = Rows(*folder, "Tbl_Photo100");
        const auto picture =
            std::find_if(pictures.begin(), pictures.end(), [&](const TRecordRow& Row) {
                return Row[0] == TFieldValue(qint64(photo.ObjID));
            });
        ASSERT_NE(picture, pictures.end());
        const auto photoRecord = product.GetRelated<Cls_Photo100>(Cls_Product::Fld_Photo100);
        // The stored picture must hold the same bytes as the loader's 100x100 picture.
        EXPECT_EQ((*picture)[1], TFieldValue(*photoRecord->GetPicture100x100()));
    }
    const std::vector<TRecordRow> data = Rows(*folder, "Tbl_IndirectData");
    ASSERT_EQ(data.size(), 2u);
    // The double is compared exactly, so it must not lose precision in storage.
    EXPECT_EQ(data[0][Cls_IndirectData::Fld_K.Index], TFieldValue(5.83e-7));
}

TEST_F(ServiceFolder, AnImportThatFailsLeavesTheCatalogueAsItWas)
{
    const std::unique_ptr<TServiceFolder> folder = Open();
    TCatalogueImport::Import(*folder, {QStringLiteral("first"), TestCatalogueLoader(3)});
    // Stores one product and then throws, so the failure comes after partial records exist; the
    // earlier 3 must still be all that is stored.
    const TCatalogueLoader failing = [](const QString& Folder, TDatabase& Products) {
        TestCatalogueLoader(1)(Folder, Products);
        throw std::runtime_error("products.json is damaged");
    };
    EXPECT_THROW(TCatalogueImport::Import(*folder, {QStringLiteral("bad"), failing}),
                 std::runtime_error);
    // A source with no loader throws too, and changes nothing.
    EXPECT_THROW(TCatalogueImport::Import(*folder, {QStringLiteral("none"), {}}),
                 std::runtime_error);
    EXPECT_EQ(Rows(*folder, "Tbl_Product").size(), 3u);
}

TEST_F(ServiceFolder, SetsTheVersionRecordOfAProgram)
{
    const std::unique_ptr<TServiceFolder> folder = Open();
    {
        TSqlTransaction transaction(folder->GetDatabase());
        // Writes inside a committed transaction. Giving two program names yields two rows, and
        // ours is first with id 1.
        VersionRecord::Write(folder->GetRecords(), QLatin1String(ProgramVersion::ProgramName), 67,
                             12, 105);
        VersionRecord::Write(folder->GetRecords(), QStringLiteral("Other program"), 10, 10, 10);
        transaction.Commit();
    }
    const std::vector<TRecordRow> versions = Rows(*folder, "Tbl_Version");
    ASSERT_EQ(versions.size(), 2u);
    EXPECT_EQ(versions[0][1], TFieldValue(QLatin1String(ProgramVersion::ProgramName)));
    // The row is laid out as id, name, then the three versions split into digits. 67 becomes 7 and
    // 6, with the units digit stored first. 12 becomes 1 and 2. 105 becomes 10 and 5, and
    // number(6, 7) gives 10×10+5=105.
    const TRecordRow expected{qint64(1),  QLatin1String(ProgramVersion::ProgramName),
                              qint64(7),  qint64(6),
                              qint64(1),  qint64(2),
                              qint64(10), qint64(5)};
    EXPECT_EQ(versions[0], expected);
    TSqlTransaction transaction(folder->GetDatabase());
    // A negative version is refused with std::invalid_argument.
    EXPECT_THROW(VersionRecord::Write(folder->GetRecords(), QStringLiteral("x"), -1, 0, 0),
                 std::invalid_argument);
}

} // namespace
