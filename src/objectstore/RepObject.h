#pragma once

#include "objectstore/Query.h"
#include "objectstore/RecordFields.h"
#include "objectstore/RepVal.h"
#include "objectstore/SortKey.h"

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

class TMetaTable;
class TPoolVal;
class TDBAccess;
class TRepObject;

// A list of records that belongs to its holder.
using TRepObjectList = std::vector<std::unique_ptr<TRepObject>>;

// A reference as stored in a record: the referenced table's identity and record identity,
// 0/0 for none.
struct TObjectRef
{
    int TID = 0;
    int ObjID = 0;
    friend bool operator==(const TObjectRef&, const TObjectRef&) = default;
};

// A record of the object store. It holds one value per field, field 0 being the identity
// "Fld_ID" (ObjID); the bytes of VarBinary values live in stream slots of the value pool.
//
// Ownership: a record owns its values (stream slots are shared with the records read from
// the same stored one and go with the last of them; writing bytes and CopyObject give a
// record streams of its own). Every record and list that an operation returns is new and
// belongs to the caller; records read from the store are detached copies, and changes reach
// the store only through Insert, Update and Delete. A record belongs to one thread at a
// time, which is why its values need no lock; only its streams take the pool's.
//
// Record classes derive from TRecordClass (RecordClass.h) rather than from this class.
class TRepObject
{
public:
    static constexpr TIntegerField Fld_ID{0, "Fld_ID", 0, true};

    // A record of table TID of the current meta structure: a new record holding the
    // initial values for ObjID 0, the stored record ObjID read through the table's engine
    // for ObjID > 0, an empty shell of -ObjID fields (filled by a loader) for ObjID < 0.
    TRepObject(int TID, int ObjID);
    virtual ~TRepObject();
    TRepObject(const TRepObject&) = delete;
    TRepObject& operator=(const TRepObject&) = delete;

    // The virtual constructor: a record of the same class and table, as above.
    virtual std::unique_ptr<TRepObject> Create(int ObjID) const;

    int GetTID() const;
    TMetaTable& GetMetaTable() const { return *v_MetaTable; }
    // 0 until the record has been inserted.
    int GetID() const;
    void SetID(int TheID);
    int GetFieldCount() const { return static_cast<int>(v_Values.size()); }
    // Whether field 0 has a value of its own, which only inserted and read records have.
    bool HasIdentitySlot() const { return !v_Values.empty() && !v_Values[0].Unused; }

    // Typed reads; message 67 when the index is out of range. Booleans and Integers read
    // the stored number rounded half to even (a Boolean is True above 0).
    TRepVal GetVal(int FieldIndex) const;
    // The value itself, without a copy; the null value for a field without one. Valid
    // until the record changes.
    const TRepVal& ValueOf(int FieldIndex) const;
    bool GetBooleanVal(int FieldIndex) const;
    int GetIntegerVal(int FieldIndex) const;
    double GetDoubleVal(int FieldIndex) const;
    QString GetUnicodeStringVal(int FieldIndex) const;
    // The bytes shared by all copies of the value; std::nullopt when there are none.
    std::optional<QByteArray> GetVarBinaryVal(int FieldIndex) const;

    // Typed writes: message 67 when the index is out of range, 68 when the value's type is
    // not the field's (numbers of the three numeric types are accepted by each other's
    // fields and stored as the field's type). The field counts as touched afterwards.
    void SetBooleanVal(int FieldIndex, bool TheVal);
    void SetIntegerVal(int FieldIndex, int TheVal);
    void SetDoubleVal(int FieldIndex, double TheVal);
    void SetUnicodeStringVal(int FieldIndex, const QString& TheVal);
    // Replaces the bytes for every copy sharing them; std::nullopt leaves no bytes.
    void SetVarBinaryVal(int FieldIndex, const std::optional<QByteArray>& TheStream);

    // The same through a record class's field constants.
    bool Get(const TBooleanField& Field) const { return GetBooleanVal(Field.Index); }
    int Get(const TIntegerField& Field) const { return GetIntegerVal(Field.Index); }
    double Get(const TDoubleField& Field) const { return GetDoubleVal(Field.Index); }
    QString Get(const TStringField& Field) const { return GetUnicodeStringVal(Field.Index); }
    std::optional<QByteArray> Get(const TBinaryField& Field) const
    {
        return GetVarBinaryVal(Field.Index);
    }
    void Set(const TBooleanField& Field, bool TheVal) { SetBooleanVal(Field.Index, TheVal); }
    void Set(const TIntegerField& Field, int TheVal) { SetIntegerVal(Field.Index, TheVal); }
    void Set(const TDoubleField& Field, double TheVal) { SetDoubleVal(Field.Index, TheVal); }
    void Set(const TStringField& Field, const QString& TheVal)
    {
        SetUnicodeStringVal(Field.Index, TheVal);
    }
    void Set(const TBinaryField& Field, const std::optional<QByteArray>& TheStream)
    {
        SetVarBinaryVal(Field.Index, TheStream);
    }

    // Loader entry points (file engines). SetFieldVal stores a value as given, type code
    // included, with its bytes for a VarBinary value; indexes outside the record are
    // ignored. SetFieldCopyVal gives a field a copy of a pool slot (an initial value).
    // SetFieldShare takes over another record's value, which that record then no longer
    // has.
    void SetFieldVal(int FieldIndex, const TRepVal& TheVal,
                     const std::optional<QByteArray>& TheStream = std::nullopt);
    void SetFieldCopyVal(int FieldIndex, int CopyPoolIndex);
    void SetFieldShare(int FieldIndex, TRepObject& TempObject, int TempFieldIndex);

    // Engine entry points. IsFieldToUpdate tells whether the field was written since it was
    // last checked, gives its value and clears the flag. CopyStoredData makes this record a
    // copy of a stored one, identity included, with no field touched.
    bool IsFieldToUpdate(int FieldIndex, TRepVal& TheVal);
    void CopyStoredData(const TRepObject& SrcObj);

    // References held in a pair of Integer fields.
    TObjectRef GetRelation(int FieldRefTID, int FieldObjID) const;
    // The referenced record read from the store, or nullptr for no reference.
    std::unique_ptr<TRepObject> GetRelatedObject(int FieldRefTID, int FieldObjID) const;
    // nullptr clears the reference; otherwise a link must allow it (message 59).
    void SetRelatedObject(int FieldRefTID, int FieldObjID, const TRepObject* TheObject);
    // Whether table TargetTID or one of its ancestors has a link with these reference
    // fields whose source is this record's table or one of its ancestors.
    bool LinkExists(int TargetTID, int FieldRefTID, int FieldObjID) const;
    // The records of table FromTID (of its non-abstract derived tables when it is abstract)
    // that refer to this record through the two fields.
    TRepObjectList GetAllRelated(int FromTID, int FieldRefTID, int FieldObjID) const;
    // The first of them, or nullptr.
    std::unique_ptr<TRepObject> GetOneRelated(int FromTID, int FieldRefTID, int FieldObjID) const;

    TObjectRef GetRelation(const TReferenceField& Fields) const
    {
        return GetRelation(Fields.Index, Fields.Index + 1);
    }
    void SetRelatedObject(const TReferenceField& Fields, const TRepObject* TheObject)
    {
        SetRelatedObject(Fields.Index, Fields.Index + 1, TheObject);
    }
    // The referenced record as record class T.
    template <class T> std::unique_ptr<T> GetRelated(const TReferenceField& Fields) const
    {
        return CastRecord<T>(GetRelatedObject(Fields.Index, Fields.Index + 1));
    }
    // The records of class T that refer to this record through T's reference fields.
    template <class T>
    std::vector<std::unique_ptr<T>> GetAllRelated(const TReferenceField& FieldsOfT) const
    {
        return CastRecords<T>(GetAllRelated(T::TID, FieldsOfT.Index, FieldsOfT.Index + 1));
    }

    // Copies of the source's values from field StartIndex on, touched (1 copies everything
    // but the identity, which is how a record is duplicated before inserting the duplicate).
    void CopyData(const TRepObject& SrcObj, int StartIndex);
    // A record of the same class with copies of all values; without identity when IsNew.
    // The copy's byte streams are its own: replacing a picture or a project file of the
    // copy leaves the source's alone.
    std::unique_ptr<TRepObject> CopyObject(bool IsNew) const;

    // Records of table TID from its database's engine.
    static TRepObjectList GetRecords(int TID);
    // Also those of every table derived from it.
    static TRepObjectList GetRecordsAndDerived(int TID);
    static TRepObjectList QueryRecords(int TID, const TQueryList& Query);
    static TRepObjectList QueryRecords(int TID, const TQuery& Query);

    // Sorts a list of records in place, by the keys in turn; equal records keep their
    // order. A key naming a field a record does not have raises 67 before anything moves.
    template <class TPtr>
    static void SortRecords(std::vector<TPtr>& TheRecs, const TSortKeyList& SortKeys);
    // By one field, texts ignoring case.
    template <class TPtr>
    static void SortRecords(std::vector<TPtr>& TheRecs, int FieldIndex, bool Ascending)
    {
        SortRecords(TheRecs, TSortKeyList{TSortKey(FieldIndex, Ascending, false)});
    }
    // The first record of a list with that identity (and table), or nullptr.
    template <class TPtr>
    static auto LookupObjID(const std::vector<TPtr>& TheList, int TheID) -> decltype(&*TPtr());
    template <class TPtr>
    static auto LookupTIDObjID(const std::vector<TPtr>& TheList, int TID, int TheID)
        -> decltype(&*TPtr());

    // Message 72 when a required reference of this record is missing.
    void CheckRequiredLinks() const;
    // Stores a new record and gives this object the new identity. Message 82 when it has
    // been inserted before.
    void Insert();
    // The same, leaving this object without identity.
    void InsertOnly();
    // Writes the fields touched since the record was read. Message 85 when it has never
    // been inserted.
    void Update();
    // Deletes the stored record (and what depends on it); this object stays. Message 83
    // when it has never been inserted.
    void Delete();

    // The record as record class T; nullptr for nullptr. A record of another class is a
    // fault of the schema or of the caller's table identity: message 61.
    template <class T> static std::unique_ptr<T> CastRecord(std::unique_ptr<TRepObject> TheObject);
    // The same for every record of a list.
    template <class T> static std::vector<std::unique_ptr<T>> CastRecords(TRepObjectList&& TheList);

private:
    [[noreturn]] void RaiseNotOfClass() const;
    TPoolVal& Pool() const;
    TDBAccess& Engine() const;
    static TDBAccess& EngineOf(const TMetaTable& TheTable);
    QString LogicalDBName() const;
    // A typed write: the type must be the field's, or both numeric.
    void WriteVal(int FieldIndex, TFieldType Type, double Number, const QString& Text = {});
    // Makes the value, touched, the field's own.
    void PutVal(int FieldIndex, TFieldType Type, double Number, const QString& Text = {});
    // Copies of the source's values of fields Start to End - 1 that it has.
    void CopyValues(const TRepObject& SrcObj, int Start, int End, bool Touched);
    // Leaves the field without a value of its own.
    void ReleaseValue(int FieldIndex);
    void ReleaseStreams();
    // Gives every VarBinary field a stream of its own with the same bytes.
    void DetachStreams();
    void DoInsert(bool ReadbackID);
    static std::vector<std::size_t> SortOrder(const std::vector<const TRepObject*>& TheRecs,
                                              const TSortKeyList& SortKeys);

    TMetaTable* v_MetaTable;
    // One value per field, the record's own; Unused marks a field without one, which reads
    // the null value. Small tables fit the inline part, which spares a record an allocation.
    QVarLengthArray<TRepVal, 6> v_Values;
};

template <class TPtr>
void TRepObject::SortRecords(std::vector<TPtr>& TheRecs, const TSortKeyList& SortKeys)
{
    std::vector<const TRepObject*> records;
    records.reserve(TheRecs.size());
    for (const TPtr& record : TheRecs)
        records.push_back(&*record);
    const std::vector<std::size_t> order = SortOrder(records, SortKeys);
    std::vector<TPtr> sorted;
    sorted.reserve(TheRecs.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(TheRecs[index]));
    TheRecs = std::move(sorted);
}

template <class TPtr>
auto TRepObject::LookupObjID(const std::vector<TPtr>& TheList, int TheID) -> decltype(&*TPtr())
{
    for (const TPtr& record : TheList)
        if (record->GetID() == TheID)
            return &*record;
    return nullptr;
}

template <class TPtr>
auto TRepObject::LookupTIDObjID(const std::vector<TPtr>& TheList, int TID, int TheID)
    -> decltype(&*TPtr())
{
    for (const TPtr& record : TheList)
        if (record->GetTID() == TID && record->GetID() == TheID)
            return &*record;
    return nullptr;
}

template <class T> std::unique_ptr<T> TRepObject::CastRecord(std::unique_ptr<TRepObject> TheObject)
{
    if (!TheObject)
        return nullptr;
    // The exact class needs no walk through the class tree.
    T* typed = typeid(*TheObject) == typeid(T) ? static_cast<T*>(TheObject.get())
                                               : dynamic_cast<T*>(TheObject.get());
    if (!typed)
        TheObject->RaiseNotOfClass();
    TheObject.release();
    return std::unique_ptr<T>(typed);
}

template <class T> std::vector<std::unique_ptr<T>> TRepObject::CastRecords(TRepObjectList&& TheList)
{
    std::vector<std::unique_ptr<T>> result;
    result.reserve(TheList.size());
    for (std::unique_ptr<TRepObject>& record : TheList)
        result.push_back(CastRecord<T>(std::move(record)));
    TheList.clear();
    return result;
}
