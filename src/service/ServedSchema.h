#pragma once

#include "objectstore/RepVal.h"
#include "service/FieldValue.h"
#include "service/Ownership.h"

#include <QString>

#include <vector>

class TMetaData;

struct TServedField
{
    QString Name;
    TFieldType Type = TFieldType::None;
    // The value of a field that an insert leaves out; nothing for binary fields.
    TFieldValue InitValue;
};

// A reference pair of a table: the fields holding the referenced table's identity and
// record identity, and the table the schema's link lets it point at.
struct TServedReference
{
    int ClassField = 0;
    int ObjectField = 0;
    int TargetTID = 0;
};

// A record table as the service serves it: name, access, fields in schema order (field 0
// is the identity "Fld_ID") and the references its records hold.
struct TServedTable
{
    int TID = 0;
    QString Name;
    QString Database;
    TTableAccess Access = TTableAccess::ReadOnly;
    std::vector<TServedField> Fields;
    std::vector<TServedReference> References;

    int GetFieldCount() const { return int(Fields.size()); }
    // The field of that name, ignoring the case of a-z; -1 when the table has none.
    int FieldIndex(const QString& FieldName) const;
    // A record of initial values (identity 0).
    TRecordRow InitialRow() const;
};

// The tables of the logical databases "ActiveUser" and "Products", taken from the schema
// once, so that the server's threads never touch the object store.
class TServedSchema
{
public:
    explicit TServedSchema(const TMetaData& MetaData);

    const std::vector<TServedTable>& GetTables() const { return v_Tables; }
    // By the exact table name ("Tbl_Product"); nullptr when not served.
    const TServedTable* FindTable(const QString& TableName) const;
    const TServedTable* FindTable(int TID) const;
    // The tables of one logical database, ascending TID.
    std::vector<const TServedTable*> GetDBTables(const QString& LogicalDBName) const;

    static inline const QString ActiveUser = QStringLiteral("ActiveUser");
    static inline const QString Products = QStringLiteral("Products");

private:
    std::vector<TServedTable> v_Tables;
};
