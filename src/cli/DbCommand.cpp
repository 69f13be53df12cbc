/*
 * Implements "db dump", which prints one of the program's database files as indented JSON.
 * DumpFile picks the database from --database or the file's extension, sets up the schema and
 * opens the file through the binary file access. It then reads the file's header a second time on
 * its own. TableDump and FieldValue turn each table's fields and records into JSON by field type.
 */
#include "cli/CliCommand.h"

#include "filedb/BinFileDB.h"
#include "filedb/BufferedIO.h"
#include "foundation/MessageTable.h"
#include "model/AppMeta.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Gives the field type's name for the dump; TFieldType::None gives an empty string.
QString TypeName(TFieldType Type)
{
    switch (Type) {
    case TFieldType::Boolean:
        return QStringLiteral("Boolean");
    case TFieldType::Integer:
        return QStringLiteral("Integer");
    case TFieldType::Double:
        return QStringLiteral("Double");
    case TFieldType::UnicodeString:
        return QStringLiteral("UnicodeString");
    case TFieldType::VarBinary:
        return QStringLiteral("VarBinary");
    case TFieldType::None:
        break;
    }
    return QString();
}

QJsonValue FieldValue(const TRepObject& Record, int FieldIndex, TFieldType Type)
{
    switch (Type) {
    case TFieldType::Boolean:
        return Record.GetBooleanVal(FieldIndex);
    case TFieldType::Integer:
        return Record.GetIntegerVal(FieldIndex);
    case TFieldType::Double:
        return Record.GetDoubleVal(FieldIndex);
    case TFieldType::UnicodeString:
        return Record.GetUnicodeStringVal(FieldIndex);
    // Binary values become upper-case hex; for example, the bytes 0x0A 0xFF give "0AFF". An absent
    // value becomes JSON null.
    case TFieldType::VarBinary: {
        const std::optional<QByteArray> bytes = Record.GetVarBinaryVal(FieldIndex);
        return bytes ? QJsonValue(QString::fromLatin1(bytes->toHex().toUpper())) : QJsonValue();
    }
    case TFieldType::None:
        break;
    }
    // None yields JSON null.
    return QJsonValue();
}

// Each record becomes one object keyed by field name, in the table's field order, with each value
// read by the type GetFieldType reports.
QJsonObject TableDump(const TMetaTable& Table)
{
    QJsonArray fields;
    for (int i = 0; i < Table.GetFieldCount(); ++i) {
        const TMetaField field = Table.GetField(i);
        fields.append(QJsonObject{{QStringLiteral("name"), field.v_Name},
                                  {QStringLiteral("type"), TypeName(field.v_Type)}});
    }
    QJsonArray records;
    for (const std::unique_ptr<TRepObject>& record : Table.GetObjects()) {
        QJsonObject values;
        for (int i = 0; i < Table.GetFieldCount(); ++i)
            values.insert(Table.GetField(i).v_Name, FieldValue(*record, i, Table.GetFieldType(i)));
        records.append(values);
    }
    return {{QStringLiteral("name"), Table.GetName()},
            {QStringLiteral("tid"), Table.GetTID()},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("records"), records}};
}

// The database of a project (".bfs") or an export file (".exp").
QString DatabaseOfFile(const QString& FileName)
{
    // The suffix is lower-cased, so "DEMO.EXP" is recognised too. Only the part after the last dot
    // counts.
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    if (suffix == QLatin1String("bfs"))
        return QStringLiteral("SimulationProject");
    if (suffix == QLatin1String("exp"))
        return QStringLiteral("ExportImport");
    throw TCliError{QStringLiteral("cannot tell the database of \"%1\" by its extension; "
                                   "name it with --database")
                        .arg(FileName)};
}

int DumpFile(const QStringList& Args, QTextStream& Out)
{
    QStringList rest = Args;
    // --database is removed first, so it may stand anywhere. What remains must be exactly "dump"
    // and the file name.
    QString databaseName = TakeOption(rest, QStringLiteral("database"));
    if (rest.size() != 2 || rest.first() != QLatin1String("dump"))
        throw TCliError{QStringLiteral("usage: db dump FILE [--database NAME]")};
    const QString fileName = rest.at(1);
    if (databaseName.isEmpty())
        databaseName = DatabaseOfFile(fileName);

    // The message table is built once per process and installed again on each call.
    static TFrm_Msgs messages;
    messages.Install();
    const std::unique_ptr<TAppMetaData> metaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
    TDatabase* database = metaData->GetDatabase(databaseName);
    // An unknown name is refused with the logical names of all databases, looked up by id from 0
    // up to the count.
    if (!database) {
        QStringList names;
        for (int id = 0; id < metaData->GetDatabaseCount(); ++id)
            names << metaData->GetDatabase(id)->GetLogicalDBName();
        throw TCliError{QStringLiteral("unknown database \"%1\" (one of %2)")
                            .arg(databaseName, names.join(QLatin1String(", ")))};
    }
    // Registering the binary file access, naming the file and then calling AccessDB loads the file
    // into the database's tables, which GetDBTables reads below.
    TDBAccess::AccessRegister<TBinFileDBAccess>(*database);
    database->SetOpenDBName(fileName);
    database->AccessDB();

    // The load has checked the whole file; its header is what it says it is.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw TCliError{QStringLiteral("cannot read \"%1\" again").arg(fileName)};
    TByteIO reader(&file, true);
    const TBinFileHeader header = TBinFileDBAccess::ReadHeader(reader);

    QJsonArray tables;
    for (const TMetaTable* table : metaData->GetDBTables(*database))
        tables.append(TableDump(*table));
    // The signature and version come from the header read here, not from the loaded tables.
    const QJsonObject dump{{QStringLiteral("database"), databaseName},
                           {QStringLiteral("signature"), header.Signature},
                           {QStringLiteral("version"), header.Version},
                           {QStringLiteral("tables"), tables}};
    Out << QJsonDocument(dump).toJson(QJsonDocument::Indented);
    return 0;
}

} // namespace

std::vector<TCliCommand> DbCommands()
{
    return {
        {QStringLiteral("db"), QStringLiteral("db dump FILE [--database NAME]"),
         QStringLiteral("The tables and records of one of the program's database files as JSON.\n"
                        "example: ventorama-cli db dump demo.exp"),
         DumpFile}};
}
