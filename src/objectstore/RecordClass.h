#pragma once

#include "objectstore/MetaTable.h"
#include "objectstore/RecordFields.h"
#include "objectstore/RepObject.h"

#include <memory>
#include <tuple>
#include <vector>

// The record-class pattern. A record class names its table's TID, declares one constant per
// stored field, lists them in Fields (field 0 first, in index order) and writes a one-line
// getter and setter per field:
//
//   class Cls_Shelf : public TRecordClass<Cls_Shelf, 3>
//   {
//   public:
//       using TRecordClass::TRecordClass;
//
//       static constexpr TStringField Fld_Name{1, "Fld_Name"};
//       static constexpr TDoubleField Fld_Height{2, "Fld_Height", 2.2}; // initial value
//       static constexpr TReferenceField Fld_Room{3, "Room"};             // fields 3 and 4
//       static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_Height, Fld_Room);
//
//       QString GetName() const { return Get(Fld_Name); }
//       void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
//       void SetRoom(const Cls_Room* TheRoom) { SetRelatedObject(Fld_Room, TheRoom); }
//       std::unique_ptr<Cls_Room> GetRoom() const { return GetRelated<Cls_Room>(Fld_Room); }
//       TObjectRef GetRoomRef() const { return GetRelation(Fld_Room); }
//   };
//
// The schema calls Cls_Shelf::Initialize(table), which declares the fields and makes the
// class the table's record class, and declares the link on the target table:
// roomTable.AddLink(Cls_Shelf::TID, Cls_Shelf::Fld_Room, TMetaLink::Required, TMetaLink::Many).
// A room then gets its shelves with GetAllRelated<Cls_Shelf>(Cls_Shelf::Fld_Room).
// Non-stored members (caches, child lists) are ordinary members with initializers; child
// lists are std::vector<std::unique_ptr<...>> and go with the record.
template <class TClass, int TableTID> class TRecordClass : public TRepObject
{
public:
    static constexpr int TID = TableTID;

    // A new record holding the initial values.
    TRecordClass() : TRepObject(TableTID, 0) {}
    // The stored record ObjID (> 0), or an empty shell of -ObjID fields (< 0).
    explicit TRecordClass(int ObjID) : TRepObject(TableTID, ObjID) {}

    static std::unique_ptr<TClass> CreateNew() { return std::make_unique<TClass>(); }

    std::unique_ptr<TRepObject> Create(int ObjID) const override
    {
        return std::make_unique<TClass>(ObjID);
    }

    static constexpr int DeclaredFieldCount() { return RecordFields::Count(TClass::Fields); }

    static void Initialize(TMetaTable& TheTable)
    {
        static_assert(RecordFields::AreConsecutive(TClass::Fields),
                      "Fields must list every field once, in index order, Fld_ID first");
        TheTable.SetMaxFields(DeclaredFieldCount());
        std::apply([&](const auto&... Field) { (TheTable.AddField(Field), ...); }, TClass::Fields);
        TheTable.SetRecordFactory([](int ObjID) -> std::unique_ptr<TRepObject> {
            return std::make_unique<TClass>(ObjID);
        });
    }

    std::unique_ptr<TClass> CopyObject(bool IsNew) const
    {
        return CastRecord<TClass>(TRepObject::CopyObject(IsNew));
    }

    static std::vector<std::unique_ptr<TClass>> GetRecords()
    {
        return CastRecords<TClass>(TRepObject::GetRecords(TableTID));
    }
    static std::vector<std::unique_ptr<TClass>> QueryRecords(const TQueryList& Query)
    {
        return CastRecords<TClass>(TRepObject::QueryRecords(TableTID, Query));
    }
    static std::vector<std::unique_ptr<TClass>> QueryRecords(const TQuery& Query)
    {
        return CastRecords<TClass>(TRepObject::QueryRecords(TableTID, Query));
    }
};
