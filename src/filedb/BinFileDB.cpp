#include "filedb/BinFileDB.h"

#include "filedb/BufferedIO.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <optional>

namespace {

TMetaData& CurrentMetaData()
{
    TMetaData* metaData = TMetaData::GetMetaStructure();
    if (!metaData)
        TMetaDBException::MetaRaise(76);
    return *metaData;
}

// Reads one value of a file field; false when a stream holds a character that is no
// hexadecimal digit or misses its end.
bool ReadValue(TByteIO& Reader, TFieldType Type, TRepVal& TheVal,
               std::optional<QByteArray>& TheStream)
{
    TheStream.reset();
    switch (Type) {
    case TFieldType::Boolean:
        TheVal = TRepVal::Number(Type, Reader.ReadBoolean() ? 1 : 0);
        return true;
    case TFieldType::Integer:
        TheVal = TRepVal::Number(Type, Reader.ReadInt());
        return true;
    case TFieldType::Double:
        TheVal = TRepVal::Number(Type, Reader.ReadDouble());
        return true;
    case TFieldType::UnicodeString:
        TheVal = TRepVal::Text(Reader.ReadString());
        return true;
    case TFieldType::VarBinary: {
        TheVal = TRepVal::Number(Type, -1);
        bool ok = false;
        QByteArray bytes = Reader.ReadStream(&ok);
        // An empty stream and no stream are written alike; both read as none.
        if (!bytes.isEmpty())
            TheStream = std::move(bytes);
        return ok;
    }
    case TFieldType::None:
        break;
    }
    return false;
}

void WriteValue(TByteIO& Writer, TFieldType Type, const TRepObject& Record, int FieldIndex)
{
    switch (Type) {
    case TFieldType::Boolean:
        Writer.WriteBoolean(Record.GetBooleanVal(FieldIndex));
        break;
    case TFieldType::Integer:
        Writer.WriteInt(Record.GetIntegerVal(FieldIndex));
        break;
    case TFieldType::Double:
        Writer.WriteDouble(Record.GetDoubleVal(FieldIndex));
        break;
    case TFieldType::UnicodeString:
        Writer.WriteString(Record.GetUnicodeStringVal(FieldIndex));
        break;
    case TFieldType::VarBinary:
        Writer.WriteStream(Record.GetVarBinaryVal(FieldIndex).value_or(QByteArray()));
        break;
    case TFieldType::None:
        break;
    }
}

} // namespace

TBinFileHeader TBinFileDBAccess::ReadHeader(TByteIO& Reader)
{
    TBinFileHeader header;
    header.Signature = Reader.ReadString();
    header.Version = Reader.ReadInt();
    return header;
}

void TBinFileDBAccess::AccessDB(TDatabase& Database)
{
    const QString& fileName = Database.GetOpenDBName();
    if (fileName.isEmpty())
        TMetaDBException::MetaRaise(77, Database.GetLogicalDBName());
    const QFileInfo info(fileName);
    if (!info.exists())
        TMetaDBException::MetaRaise(63, Database.GetLogicalDBName(), fileName);
    QFile file(fileName);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly))
        TMetaDBException::MetaRaise(64, Database.GetLogicalDBName(), fileName);
    LoadDB(Database, file);
}

void TBinFileDBAccess::LoadDB(TDatabase& Database, QIODevice& TheStream)
{
    const TMetaData& metaData = CurrentMetaData();
    ClearTables(metaData, Database);
    try {
        TByteIO reader(&TheStream, true);
        const TBinFileHeader header = ReadHeader(reader);
        if (reader.PastEnd())
            RaiseDamaged(Database);
        if (header.Signature != metaData.GetSignature())
            TMetaDBException::MetaRaise(87, Database.GetLogicalDBName(), header.Signature,
                                        metaData.GetSignature());
        if (header.Version > metaData.GetVersion())
            TMetaDBException::MetaRaise(88, Database.GetLogicalDBName(),
                                        QString::number(header.Version),
                                        QString::number(metaData.GetVersion()));
        ReadSymbolTable(reader, metaData, Database);
        ReadData(reader, metaData, Database);
    } catch (...) {
        v_SymbolTable.clear();
        ClearTables(metaData, Database);
        throw;
    }
    v_SymbolTable.clear();
}

// Every table of the directory has its block of records, once, and nothing follows the
// last block; anything else is a damaged file.
void TBinFileDBAccess::ReadData(TByteIO& Reader, const TMetaData& MetaData,
                                const TDatabase& Database)
{
    std::vector<bool> read(v_SymbolTable.size(), false);
    while (!Reader.IsEof()) {
        const int tid = Reader.ReadInt();
        const int count = Reader.ReadInt();
        TFileDBTable* table = FindFileTable(tid);
        if (Reader.PastEnd() || !table || read[table - v_SymbolTable.data()] || count < 0)
            RaiseDamaged(Database);
        read[table - v_SymbolTable.data()] = true;
        if (count > 0 &&
            (table->MinRecordBytes() == 0 || count > Reader.BytesLeft() / table->MinRecordBytes()))
            RaiseDamaged(Database);
        for (int i = 0; i < count; ++i)
            ReadRecord(Reader, MetaData, Database, *table);
    }
    if (std::find(read.begin(), read.end(), false) != read.end())
        RaiseDamaged(Database);
}

void TBinFileDBAccess::ReadRecord(TByteIO& Reader, const TMetaData& MetaData,
                                  const TDatabase& Database, const TFileDBTable& FileTable)
{
    const std::vector<TFileDBField>& fields = FileTable.GetFields();
    const TFileDBAction action = FileTable.GetAction();
    std::unique_ptr<TRepObject> loaded;
    if (action == TFileDBAction::IdenticalMeta)
        loaded =
            MetaData.CreateObject(FileTable.GetTID(), -FileTable.GetMetaTable()->GetFieldCount());
    else if (action == TFileDBAction::TemporaryCopy)
        loaded = MetaData.CreateObject(FileTable.GetTID(), -FileTable.GetFieldCount());
    TRepVal value;
    std::optional<QByteArray> stream;
    for (int f = 0; f < static_cast<int>(fields.size()); ++f) {
        if (!ReadValue(Reader, fields[f].GetType(), value, stream))
            RaiseDamaged(Database);
        // An identical layout may add fields after the schema's; the shell drops them.
        if (loaded)
            loaded->SetFieldVal(f, value, stream);
    }
    if (Reader.PastEnd())
        RaiseDamaged(Database);
    if (action == TFileDBAction::IdenticalMeta)
        FileTable.GetMetaTable()->AddObject(std::move(loaded));
    else if (action == TFileDBAction::TemporaryCopy)
        FileTable.GetMetaTable()->AddObject(ConvertRecord(MetaData, FileTable, *loaded));
}

bool TBinFileDBAccess::WriteDB(TDatabase& Database, QIODevice& TheStream)
{
    const TMetaData& metaData = CurrentMetaData();
    TDBAccess* engine = Database.GetAccessEngine();
    if (!engine)
        TMetaDBException::MetaRaise(73, Database.GetLogicalDBName());
    const std::vector<TMetaTable*> tables = metaData.GetDBTables(Database);
    TByteIO writer(&TheStream, false);
    writer.WriteString(metaData.GetSignature());
    writer.WriteInt(metaData.GetVersion());
    for (const TMetaTable* table : tables) {
        writer.WriteString(table->GetName());
        writer.WriteInt(table->GetTID());
        for (int i = 0; i < table->GetFieldCount(); ++i) {
            const TMetaField field = table->GetField(i);
            writer.WriteString(field.v_Name);
            writer.WriteInt(static_cast<int>(field.v_Type));
        }
        writer.WriteString(QString());
    }
    writer.WriteString(QString());
    for (TMetaTable* table : tables) {
        TRepObjectList records;
        engine->ReadTableData(*table, records);
        writer.WriteInt(table->GetTID());
        writer.WriteInt(static_cast<int>(records.size()));
        for (const std::unique_ptr<TRepObject>& record : records)
            for (int i = 0; i < table->GetFieldCount(); ++i)
                WriteValue(writer, table->GetFieldType(i), *record, i);
    }
    return writer.SetEof();
}

void TBinFileDBAccess::SaveDB(TDatabase& Database)
{
    const QString& fileName = Database.GetSaveDBName();
    if (fileName.isEmpty())
        TMetaDBException::MetaRaise(77, Database.GetLogicalDBName());
    // Destroyed without commit (also by an exception), it discards what it wrote.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || !WriteDB(Database, file) || !file.commit())
        TMetaDBException::MetaRaise(65, Database.GetLogicalDBName(), fileName);
}
