#pragma once

#include "objectstore/RepVal.h"

#include <QString>

#include <vector>

class TMetaTable;

// What the loader does with the records of a table of a file.
enum class TFileDBAction
{
    IgnoreTable = 0,   // the schema has no such table: read and drop
    IdenticalMeta = 1, // the file's fields start with the schema's: take the records as read
    TemporaryCopy = 2  // another layout: convert each record by field name
};

// One field as a file's directory describes it.
class TFileDBField
{
public:
    TFileDBField(const QString& FieldName, TFieldType FieldType)
        : v_FieldName(FieldName), v_FieldType(FieldType)
    {
    }

    const QString& GetName() const { return v_FieldName; }
    TFieldType GetType() const { return v_FieldType; }

private:
    QString v_FieldName;
    TFieldType v_FieldType;
};

// One table as a file's directory describes it, matched with the schema's table of the
// same TID in the database being loaded (none when the schema no longer has it).
class TFileDBTable
{
public:
    TFileDBTable(const QString& TableName, TMetaTable* MetaTable, int TableID);

    const QString& GetName() const { return v_TableName; }
    int GetTID() const { return v_TableID; }
    TMetaTable* GetMetaTable() const { return v_MetaTable; }

    void AddField(const QString& FieldName, TFieldType FieldType);
    const std::vector<TFileDBField>& GetFields() const { return v_Fields; }
    int GetFieldCount() const { return static_cast<int>(v_Fields.size()); }

    // Chooses the action by comparing the fields with the schema table's.
    void Reconcile();
    TFileDBAction GetAction() const { return v_Action; }
    // For TemporaryCopy: the file field that schema field FieldIndex takes its value from
    // (the first of the same name), -1 when the file has none.
    int SourceFieldOf(int FieldIndex) const { return v_SourceFields[FieldIndex]; }

    // The fewest bytes a record of this table takes in a file.
    qint64 MinRecordBytes() const { return v_MinRecordBytes; }

private:
    QString v_TableName;
    int v_TableID;
    TMetaTable* v_MetaTable;
    std::vector<TFileDBField> v_Fields;
    TFileDBAction v_Action = TFileDBAction::IgnoreTable;
    std::vector<int> v_SourceFields;
    qint64 v_MinRecordBytes = 0;
};
