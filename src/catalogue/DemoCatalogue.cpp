#include "catalogue/DemoCatalogue.h"

#include "catalogue/CatalogueCheck.h"
#include "catalogue/IndirectData.h"
#include "catalogue/Photo100.h"
#include "catalogue/Product.h"
#include "catalogue/TranslationRecord.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <cmath>
#include <map>
#include <optional>

const QString TDemoCatalogueAccess::DemoFolder = QStringLiteral(":/catalogue");

namespace {

constexpr int PictureSize = 100;

// "LengthMin" for "Fld_LengthMin".
QString KeyOf(const char* FieldName)
{
    const QString name = QLatin1String(FieldName);
    return name.startsWith(QLatin1String("Fld_")) ? name.mid(4) : name;
}

std::optional<int> IntegerOf(const QJsonValue& Value)
{
    if (!Value.isDouble())
        return std::nullopt;
    const double number = Value.toDouble();
    if (number != std::trunc(number) || std::abs(number) > 1e9)
        return std::nullopt;
    return static_cast<int>(number);
}

// The values of one JSON row, read into a record through its record class's field list:
// key "LengthMin" for field "Fld_LengthMin". Identities and links are the caller's.
class TRowReader
{
public:
    TRowReader(const QJsonObject& Row, QStringList& Faults, QStringList ExtraKeys)
        : v_Row(Row), v_Faults(Faults)
    {
        ExtraKeys << QStringLiteral("ID");
        for (const QString& key : ExtraKeys)
            v_Known.insert(key);
    }

    template <class TRecord> void ReadFields(TRecord& Record)
    {
        std::apply([&](const auto&... Field) { (Read(Record, Field), ...); }, TRecord::Fields);
        for (const QString& key : v_Row.keys())
            if (!v_Known.contains(key))
                v_Faults << QStringLiteral("there is no field \"%1\"").arg(key);
    }

private:
    std::optional<QJsonValue> Take(const char* FieldName)
    {
        const QString key = KeyOf(FieldName);
        v_Known.insert(key);
        if (!v_Row.contains(key))
            return std::nullopt;
        return v_Row.value(key);
    }

    void Read(TRepObject& Record, const TIntegerField& Field)
    {
        if (Field.Index == 0)
            return;
        if (const std::optional<QJsonValue> value = Take(Field.Name)) {
            if (const std::optional<int> number = IntegerOf(*value))
                Record.Set(Field, *number);
            else
                v_Faults << QStringLiteral("%1 is not a whole number").arg(KeyOf(Field.Name));
        }
    }

    void Read(TRepObject& Record, const TDoubleField& Field)
    {
        if (const std::optional<QJsonValue> value = Take(Field.Name)) {
            if (value->isDouble())
                Record.Set(Field, value->toDouble());
            else
                v_Faults << QStringLiteral("%1 is not a number").arg(KeyOf(Field.Name));
        }
    }

    void Read(TRepObject& Record, const TStringField& Field)
    {
        if (const std::optional<QJsonValue> value = Take(Field.Name)) {
            if (value->isString())
                Record.Set(Field, value->toString());
            else
                v_Faults << QStringLiteral("%1 is not a text").arg(KeyOf(Field.Name));
        }
    }

    void Read(TRepObject&, const TReferenceField&) {}

    const QJsonObject& v_Row;
    QStringList& v_Faults;
    QSet<QString> v_Known;
};

// Reads the catalogue files of one folder into records, leaving out the rows that are not
// sound.
class TCatalogueReader
{
public:
    TCatalogueReader(const TDatabase& Database, const QString& Folder, QStringList& Problems)
        : v_Database(Database), v_Folder(Folder), v_Problems(Problems)
    {
    }

    void Read()
    {
        ReadIndirectData();
        ReadProducts();
        ReadTranslations();
    }

    std::vector<std::unique_ptr<Cls_IndirectData>> IndirectData;
    std::vector<std::unique_ptr<Cls_Photo100>> Photos;
    std::vector<std::unique_ptr<Cls_Product>> Products;
    std::vector<std::unique_ptr<Cls_Translation>> Translations;

private:
    QByteArray ReadFile(const QString& FileName) const
    {
        const QString path = v_Folder + QLatin1Char('/') + FileName;
        if (!QFileInfo::exists(path))
            TMetaDBException::MetaRaise(63, v_Database.GetLogicalDBName(), path);
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            TMetaDBException::MetaRaise(64, v_Database.GetLogicalDBName(), path);
        return file.readAll();
    }

    QJsonArray ReadRows(const QString& FileName) const
    {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(ReadFile(FileName), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            TMetaDBException::MetaRaise(702, v_Database.GetLogicalDBName(),
                                        v_Folder + QLatin1Char('/') + FileName);
        return document.array();
    }

    void LeaveOut(const QString& FileName, const QString& Row, const QStringList& Faults)
    {
        v_Problems << QStringLiteral("%1: %2 is left out: %3")
                          .arg(FileName, Row, Faults.join(QLatin1String("; ")));
    }

    // The row's identity, which must be a positive whole number used once in the file.
    std::optional<int> RowId(const QJsonObject& Row, QSet<int>& Used, QStringList& Faults)
    {
        const std::optional<int> id = IntegerOf(Row.value(QStringLiteral("ID")));
        if (!id || *id < 1) {
            Faults << QStringLiteral("its ID is not a positive whole number");
            return std::nullopt;
        }
        if (Used.contains(*id))
            Faults << QStringLiteral("its ID is used before");
        Used.insert(*id);
        return id;
    }

    void ReadIndirectData()
    {
        const QString fileName = QStringLiteral("technical.json");
        QSet<int> used;
        int rowNr = 0;
        for (const QJsonValue& value : ReadRows(fileName)) {
            ++rowNr;
            QStringList faults;
            const QJsonObject row = value.toObject();
            const std::optional<int> id = RowId(row, used, faults);
            auto data = Cls_IndirectData::CreateNew();
            TRowReader(row, faults, {}).ReadFields(*data);
            faults << TCatalogueCheck::CheckIndirectData(*data);
            const QString label = id ? QStringLiteral("technical data %1").arg(*id)
                                     : QStringLiteral("row %1").arg(rowNr);
            if (!faults.isEmpty()) {
                LeaveOut(fileName, label, faults);
                continue;
            }
            data->SetID(*id);
            v_DataById[*id] = data.get();
            IndirectData.push_back(std::move(data));
        }
    }

    void ReadProducts()
    {
        const QString fileName = QStringLiteral("products.json");
        const QString dataKey = QStringLiteral("IndirectData");
        const QString pictureKey = QStringLiteral("Picture");
        QSet<int> used;
        int rowNr = 0;
        for (const QJsonValue& value : ReadRows(fileName)) {
            ++rowNr;
            QStringList faults;
            const QJsonObject row = value.toObject();
            const std::optional<int> id = RowId(row, used, faults);
            auto product = Cls_Product::CreateNew();
            TRowReader(row, faults, {dataKey, pictureKey}).ReadFields(*product);
            // The link names what the row names, whether it is there or not.
            const std::optional<int> dataId = IntegerOf(row.value(dataKey));
            product->SetIntegerVal(Cls_Product::Fld_IndirectData.Index, Cls_IndirectData::TID);
            product->SetIntegerVal(Cls_Product::Fld_IndirectData.Index + 1, dataId.value_or(0));
            const auto data = dataId ? v_DataById.find(*dataId) : v_DataById.end();
            if (row.contains(dataKey) && !dataId)
                faults << QStringLiteral("IndirectData is not a whole number");
            faults << TCatalogueCheck::CheckProduct(
                *product, data != v_DataById.end() ? data->second : nullptr);
            const QString label =
                id ? QStringLiteral("product %1 (%2)").arg(*id).arg(product->GetRange())
                   : QStringLiteral("row %1").arg(rowNr);
            const Cls_Photo100* photo =
                faults.isEmpty() ? Picture(row.value(pictureKey).toString(), faults) : nullptr;
            if (!faults.isEmpty()) {
                LeaveOut(fileName, label, faults);
                continue;
            }
            product->SetID(*id);
            product->SetPhoto100(photo);
            Products.push_back(std::move(product));
        }
    }

    // The picture record of a file of the pictures folder, made on its first use.
    const Cls_Photo100* Picture(const QString& Name, QStringList& Faults)
    {
        if (const auto known = v_PhotoByName.find(Name); known != v_PhotoByName.end())
            return known->second;
        // A bare file name, so that a row cannot reach outside the folder.
        if (Name.isEmpty() || Name.contains(QLatin1Char('/')) || Name.contains(QLatin1Char('\\')) ||
            Name.startsWith(QLatin1Char('.'))) {
            Faults << QStringLiteral("Picture \"%1\" is not the name of a file in pictures/")
                          .arg(Name);
            return nullptr;
        }
        QFile file(v_Folder + QStringLiteral("/pictures/") + Name);
        QByteArray bytes;
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        const QImage image = QImage::fromData(bytes);
        if (image.width() != PictureSize || image.height() != PictureSize) {
            Faults << QStringLiteral("pictures/%1 is not a %2 x %2 picture")
                          .arg(Name)
                          .arg(PictureSize);
            return nullptr;
        }
        auto photo = Cls_Photo100::CreateNew();
        photo->SetID(static_cast<int>(Photos.size()) + 1);
        photo->SetPicture100x100(bytes);
        const Cls_Photo100* result = photo.get();
        v_PhotoByName[Name] = result;
        Photos.push_back(std::move(photo));
        return result;
    }

    // Lines "item id <tab> language code <tab> text"; "#" starts a comment line.
    void ReadTranslations()
    {
        const QString fileName = QStringLiteral("translations.tsv");
        const QStringList lines = QString::fromUtf8(ReadFile(fileName)).split(QLatin1Char('\n'));
        for (int lineNr = 1; lineNr <= lines.size(); ++lineNr) {
            QString line = lines.at(lineNr - 1);
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            const QStringList columns = line.split(QLatin1Char('\t'));
            QStringList faults;
            bool isNumber = false;
            const int itemId = columns.value(0).toInt(&isNumber);
            if (columns.size() != 3)
                faults << QStringLiteral("it has %1 columns instead of 3").arg(columns.size());
            else if (!isNumber || itemId < 1)
                faults << QStringLiteral("the item id is not a positive whole number");
            else if (columns.at(1).trimmed().isEmpty() || columns.at(2).trimmed().isEmpty())
                faults << QStringLiteral("the language or the text is empty");
            if (!faults.isEmpty()) {
                LeaveOut(fileName, QStringLiteral("line %1").arg(lineNr), faults);
                continue;
            }
            auto term = Cls_Translation::CreateNew();
            term->SetID(static_cast<int>(Translations.size()) + 1);
            term->SetItemID(itemId);
            term->SetLangID(columns.at(1).trimmed());
            term->SetText(columns.at(2).trimmed());
            Translations.push_back(std::move(term));
        }
    }

    const TDatabase& v_Database;
    QString v_Folder;
    QStringList& v_Problems;
    std::map<int, const Cls_IndirectData*> v_DataById;
    std::map<QString, const Cls_Photo100*> v_PhotoByName;
};

template <class TRecord>
void AddAll(const TMetaData& MetaData, std::vector<std::unique_ptr<TRecord>>& Records)
{
    TMetaTable& table = *MetaData.GetTable(TRecord::TID);
    for (std::unique_ptr<TRecord>& record : Records)
        table.AddObject(std::move(record));
}

} // namespace

void TDemoCatalogueAccess::AccessDB(TDatabase& Database)
{
    const QString folder = Database.GetOpenDBName();
    if (folder.isEmpty())
        TMetaDBException::MetaRaise(77, Database.GetLogicalDBName());
    const TMetaData& metaData = *TMetaData::GetMetaStructure();
    for (TMetaTable* table : metaData.GetDBTables(Database))
        table->ClearObjects();
    v_Problems.clear();

    // Everything is read before anything is stored, so that a file that cannot be read
    // leaves the tables empty.
    TCatalogueReader reader(Database, folder, v_Problems);
    reader.Read();
    AddAll(metaData, reader.IndirectData);
    AddAll(metaData, reader.Photos);
    AddAll(metaData, reader.Translations);
    AddAll(metaData, reader.Products);
}
