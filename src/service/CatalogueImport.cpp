#include "service/CatalogueImport.h"

#include "objectstore/Database.h"
#include "objectstore/MetaData.h"
#include "objectstore/RepObject.h"
#include "service/RecordStore.h"
#include "service/ServiceFolder.h"
#include "service/ServiceSql.h"

#include <cmath>
#include <stdexcept>

namespace {

TFieldValue StoredValue(const TRepObject& Record, int FieldIndex, TFieldType Type)
{
    switch (Type) {
    case TFieldType::Boolean:
        return qint64(Record.GetBooleanVal(FieldIndex) ? 1 : 0);
    case TFieldType::Integer:
        return qint64(Record.GetIntegerVal(FieldIndex));
    case TFieldType::Double: {
        const double value = Record.GetDoubleVal(FieldIndex);
        if (!std::isfinite(value))
            throw std::runtime_error("record " + std::to_string(Record.GetID()) + " of " +
                                     Record.GetMetaTable().GetName().toStdString() +
                                     " holds no finite number in field " +
                                     std::to_string(FieldIndex));
        return value;
    }
    case TFieldType::UnicodeString:
        return Record.GetUnicodeStringVal(FieldIndex);
    case TFieldType::VarBinary:
        if (const auto bytes = Record.GetVarBinaryVal(FieldIndex))
            return *bytes;
        return {};
    case TFieldType::None:
        break;
    }
    return {};
}

} // namespace

TCatalogueRows TCatalogueImport::Load(TMetaData& MetaData, const TServedSchema& Schema,
                                      const TCatalogueSource& Source)
{
    TDatabase* products = MetaData.GetDatabase(TServedSchema::Products);
    if (!products || !Source.Loader)
        throw std::runtime_error("there is no catalogue loader for the \"Products\" database");
    // Only what the loader brings counts, not what an earlier import left in the tables.
    for (TMetaTable* table : MetaData.GetDBTables(*products))
        table->ClearObjects();
    Source.Loader(Source.Folder, *products);
    TCatalogueRows rows;
    for (const TServedTable* table : Schema.GetDBTables(TServedSchema::Products)) {
        std::vector<TRecordRow> tableRows;
        for (const auto& record : TRepObject::GetRecords(table->TID)) {
            TRecordRow row{qint64(record->GetID())};
            for (int i = 1; i < table->GetFieldCount(); ++i)
                row.push_back(StoredValue(*record, i, table->Fields[i].Type));
            tableRows.push_back(std::move(row));
        }
        rows.emplace_back(table, std::move(tableRows));
    }
    return rows;
}

void TCatalogueImport::Replace(TRecordStore& Store, const TCatalogueRows& Rows)
{
    for (const auto& [table, rows] : Rows) {
        Store.Clear(*table);
        for (const TRecordRow& row : rows)
            Store.Insert(*table, row, std::nullopt, true);
    }
}

QMap<QString, int> TCatalogueImport::Import(TServiceFolder& Folder, const TCatalogueSource& Source)
{
    const TCatalogueRows rows = Load(Folder.GetMetaData(), Folder.GetSchema(), Source);
    TSqlTransaction transaction(Folder.GetDatabase());
    Replace(Folder.GetRecords(), rows);
    transaction.Commit();
    QMap<QString, int> counts;
    for (const auto& [table, tableRows] : rows)
        counts.insert(table->Name, int(tableRows.size()));
    return counts;
}
