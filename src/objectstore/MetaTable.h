#pragma once

#include "objectstore/MetaField.h"
#include "objectstore/MetaLink.h"
#include "objectstore/RecordFields.h"
#include "objectstore/RepVal.h"

#include <QHash>
#include <QString>

#include <memory>
#include <vector>

class TDatabase;
class TMetaData;
class TRepObject;

using TRecordFactory = std::unique_ptr<TRepObject> (*)(int ObjID);

// One table of the schema: its fields, the links that point at it and the list of its
// stored records, which is the store of the in-memory engine and of the file engines.
//
// Ownership: the table owns its links, the pool slots of its fields' initial values and its
// stored records. Its database and meta structure are not owned. Records handed out by
// GetObjects and FindObject stay the table's; callers read them, never keep them and never
// change their identity.
class TMetaTable
{
public:
    TMetaTable(TMetaData& MetaData, int TID, const QString& TableName, TDatabase* Database,
               bool IsAbstract, int ParentTID);
    ~TMetaTable();
    TMetaTable(const TMetaTable&) = delete;
    TMetaTable& operator=(const TMetaTable&) = delete;

    int GetTID() const { return v_TID; }
    const QString& GetName() const { return v_Name; }
    bool GetIsAbstract() const { return v_IsAbstract; }
    int GetParentTID() const { return v_ParentTID; }
    TMetaTable* GetParent() const;
    TDatabase* GetDatabase() const { return v_Database; }
    QString GetLogicalDBName() const;
    TMetaData& GetMetaData() const { return v_MetaData; }
    // TargetTID when it is an ancestor (parent, grandparent, ...) of this table, else -1.
    int ValidTID(int TargetTID) const;
    // Whether this table is table TID or derives from it.
    bool IsKindOf(int TID) const;

    // Fields. A FieldID outside the length set by SetMaxFields is ignored.
    void SetMaxFields(int MaxFields);
    void AddBooleanField(const QString& FieldName, int FieldID, bool InitValue);
    void AddIntegerField(const QString& FieldName, int FieldID, int InitValue,
                         bool IsPrimaryKey = false);
    void AddDoubleField(const QString& FieldName, int FieldID, double InitValue);
    void AddUnicodeStringField(const QString& FieldName, int FieldID, const QString& InitValue);
    void AddVarBinaryField(const QString& FieldName, int FieldID);
    void AddField(const TBooleanField& Field);
    void AddField(const TIntegerField& Field);
    void AddField(const TDoubleField& Field);
    void AddField(const TStringField& Field);
    void AddField(const TBinaryField& Field);
    void AddField(const TReferenceField& Field);

    int GetFieldCount() const { return static_cast<int>(v_Fields.size()); }
    // A copy of the field, or the empty field.
    TMetaField GetField(int FieldID) const;
    // By name, case-sensitive.
    TMetaField GetField(const QString& FieldName) const;
    // By name ignoring case; FieldID is -1 when there is none.
    TMetaField GetFieldAndID(const QString& FieldName, int& FieldID) const;
    // The field's type code, None when out of range.
    TFieldType GetFieldType(int FieldID) const;
    // Message 67 when the index is out of range.
    TRepVal GetFieldInitVal(int FieldIndex) const;
    bool HasBinaryFields() const { return v_HasBinaryFields; }
    // The pool slots of the initial values, by field index (0 for field 0 and gaps).
    const std::vector<qint32>& GetInitValueIndexes() const { return v_InitValueIndexes; }
    // The values of a new record: the initial values, touched, and none for field 0 and
    // gaps. Read without the pool's lock, as the schema does not change once set up.
    const std::vector<TRepVal>& GetInitValues() const { return v_InitValues; }

    // Links whose target is this table.
    void AddLink(int FromTID, int FieldRefID, int FieldObjID, int TargetCount, int SourceCount);
    void AddLink(int FromTID, const TReferenceField& Fields, int TargetCount, int SourceCount);
    const std::vector<std::unique_ptr<TMetaLink>>& GetLinks() const { return v_Links; }
    // This table's links followed by those of its parent, grandparent and so on.
    std::vector<const TMetaLink*> GetAllLinks() const;
    // The links anywhere in the schema whose source is table SourceTID.
    std::vector<const TMetaLink*> GetSourceLinks(int SourceTID) const;

    // The record class of the table, set by its Initialize.
    void SetRecordFactory(TRecordFactory Factory) { v_RecordFactory = Factory; }
    TRecordFactory GetRecordFactory() const { return v_RecordFactory; }

    // The stored records, in load and insert order.
    const std::vector<std::unique_ptr<TRepObject>>& GetObjects() const { return v_Objects; }
    // Takes the record over. A record with an identity of its own keeps it; any other gets
    // the next free one.
    TRepObject& AddObject(std::unique_ptr<TRepObject> TheObject);
    // The first stored record with that identity, or nullptr.
    TRepObject* FindObject(int ObjID) const;
    // Deletes the first stored record with that identity after deleting or clearing the
    // records that refer to it (CascadeDelete over this table's and its ancestors' links).
    // Returns whether there was such a record.
    bool DeleteObject(int TID, int ObjID);
    // The consequences of deleting record TID/ObjID for the records of one link's source
    // table and its derived tables: deleted along a required link, references cleared
    // along an optional one.
    void CascadeDelete(int TID, int ObjID, const TMetaLink& OneLink);
    // Frees every stored record; identities start again at 1.
    void ClearObjects();
    // The next identity, one above the highest handed out or seen. Message 61 when the
    // identities are used up.
    int GetUniqueObjID();

private:
    void DefineField(int FieldID, const QString& FieldName, const TRepVal& InitValue,
                     bool IsPrimaryKey = false);
    std::unique_ptr<TRepObject> TakeObject(int ObjID);
    // The index entry of an identity, made when missing.
    TRepObject*& IndexEntry(int ObjID);

    TMetaData& v_MetaData;
    int v_TID;
    QString v_Name;
    TDatabase* v_Database;
    bool v_IsAbstract;
    int v_ParentTID;
    int v_MaxObjID = 0;
    std::vector<TMetaField> v_Fields;
    std::vector<qint32> v_InitValueIndexes;
    std::vector<TRepVal> v_InitValues;
    bool v_HasBinaryFields = false;
    std::vector<std::unique_ptr<TMetaLink>> v_Links;
    TRecordFactory v_RecordFactory = nullptr;
    std::vector<std::unique_ptr<TRepObject>> v_Objects;
    // Identity -> first stored record with it, so that reads by identity do not search:
    // by position for identities up to about twice the record count, else hashed.
    std::vector<TRepObject*> v_ObjectsById;
    QHash<int, TRepObject*> v_SparseIds;
    // Records added with an identity already present (only a damaged file has them).
    int v_DuplicateIDs = 0;
};
