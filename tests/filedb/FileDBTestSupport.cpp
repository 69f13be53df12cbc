/*
 * Builds expected file bytes by hand and runs saves and loads through real files in the fixture's
 * temporary folder. TRawFile appends little-endian numbers and escaped strings to one byte array,
 * and each call returns the object so calls chain. TAppFileTest sets up the schema with signature
 * "VENTO" and version 1 and binds the binary engine to both databases. Saved and Load use files
 * named after the database, and Directory cuts the data blocks off an empty save.
 */
#include "FileDBTestSupport.h"

#include "foundation/MessageTable.h"

#include <QFile>
#include <QStringList>

#include <bit>

TRawFile& TRawFile::String(const QString& Text)
{
    for (const QChar c : Text) {
        const char16_t unit = c.unicode();
        // Code unit 255 itself takes the escape: "ÿ" becomes FF 00 FF and "€" (0x20AC) becomes FF
        // 20 AC. A character outside the BMP is written as its two surrogates, three bytes each.
        if (unit < 255) {
            Byte(static_cast<quint8>(unit));
        } else {
            Byte(255);
            Byte(static_cast<quint8>(unit >> 8));
            Byte(static_cast<quint8>(unit & 0xFF));
        }
    }
    return Byte(0);
}

TRawFile& TRawFile::Int(qint32 Value)
{
    // Least significant byte first: Int(1) gives 01 00 00 00 and Int(-1) gives FF FF FF FF.
    const auto bits = static_cast<quint32>(Value);
    for (int shift = 0; shift < 32; shift += 8)
        Byte(static_cast<quint8>(bits >> shift));
    return *this;
}

TRawFile& TRawFile::Double(double Value)
{
    // The IEEE bits go out unchanged, low byte first, so -0.0 and NaN payloads keep every bit.
    const auto bits = std::bit_cast<quint64>(Value);
    for (int shift = 0; shift < 64; shift += 8)
        Byte(static_cast<quint8>(bits >> shift));
    return *this;
}

TRawFile& TRawFile::Byte(quint8 Value)
{
    v_Bytes.append(static_cast<char>(Value));
    return *this;
}

TRawFile& TRawFile::Bytes(const QByteArray& Raw)
{
    v_Bytes.append(Raw);
    return *this;
}

TRawFile& TRawFile::Table(const QString& Name, qint32 TID, const QString& Fields)
{
    String(Name).Int(TID);
    for (const QString& field : Fields.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = field.split(QLatin1Char(':'));
        String(parts.at(0)).Int(parts.at(1).toInt());
    }
    return String(QString());
}

int RaisedMsgNr(const std::function<void()>& Action)
{
    // Only TMetaDBException is turned into a number. Any other exception passes through.
    try {
        Action();
    } catch (const TMetaDBException& error) {
        return error.GetMsgNr();
    }
    return 0;
}

TAppFileTest::TAppFileTest()
{
    // Created once per process and installed again by each fixture.
    static TFrm_Msgs messages;
    messages.Install();
    v_MetaData = TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    for (TDatabase* database : {&Project(), &Exchange()}) {
        TDBAccess::AccessRegister<TBinFileDBAccess>(*database);
        TDBAccess::SaveRegister<TBinFileDBAccess>(*database);
    }
}

TDatabase& TAppFileTest::Project() const
{
    return *v_MetaData->GetDatabase(TAppMetaData::SimulationProject);
}

TDatabase& TAppFileTest::Exchange() const
{
    return *v_MetaData->GetDatabase(TAppMetaData::ExportImport);
}

QByteArray TAppFileTest::Saved(TDatabase& Database)
{
    // The save name is set before each save, so the bytes come from this file alone.
    const QString path = FilePath(Database.GetLogicalDBName() + QStringLiteral(".saved"));
    Database.SetSaveDBName(path);
    Database.SaveDB();
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

void TAppFileTest::Load(TDatabase& Database, const QByteArray& Bytes)
{
    const QString path = FilePath(Database.GetLogicalDBName() + QStringLiteral(".loaded"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Bytes);
    file.close();
    Database.SetOpenDBName(path);
    Database.AccessDB();
}

int TAppFileTest::RecordCount(const TDatabase& Database) const
{
    int count = 0;
    for (const TMetaTable* table : v_MetaData->GetDBTables(Database))
        count += static_cast<int>(table->GetObjects().size());
    return count;
}

QByteArray TAppFileTest::Directory(TDatabase& Database)
{
    EXPECT_EQ(RecordCount(Database), 0) << "the directory is taken from an empty database";
    const auto tableCount = static_cast<qsizetype>(v_MetaData->GetDBTables(Database).size());
    // An empty database's data block per table is its TID and a count of 0, which is 8 bytes.
    // Cutting 8 bytes per table leaves the header and the directory with its closing 0 byte.
    return Saved(Database).chopped(tableCount * 8);
}
