#pragma once

#include "foundation/MessageTable.h"
#include "objectstore/DBAccess.h"
#include "objectstore/MetaData.h"
#include "objectstore/MetaDBException.h"
#include "objectstore/RecordClass.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A small schema of the tests' own, in two databases:
//
//   "Main"  0 Owner      every field type
//           1 Box        -> Owner (required, many), -> Tag (optional, one)
//           2 Tag
//           3 Thing      abstract; its derived tables' records -> Box (required, many)
//           4 Tool       derived from Thing
//           5 Toy        derived from Thing
//           6 Node       -> Node (required, many): a link of a table to itself
//           8 Sticker    -> Thing (optional, one): points at any Tool or Toy
//   "Side"  7 Note
//   slot 9 stays empty.

class Cls_Owner : public TRecordClass<Cls_Owner, 0>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TBooleanField Fld_Active{2, "Fld_Active", true};
    static constexpr TDoubleField Fld_Rating{3, "Fld_Rating", 2.5};
    static constexpr TIntegerField Fld_Age{4, "Fld_Age", 7};
    static constexpr TBinaryField Fld_Photo{5, "Fld_Photo"};
    static constexpr auto Fields =
        std::tuple(Fld_ID, Fld_Name, Fld_Active, Fld_Rating, Fld_Age, Fld_Photo);

    QString GetName() const { return Get(Fld_Name); }
    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    bool GetActive() const { return Get(Fld_Active); }
    void SetActive(bool TheVal) { Set(Fld_Active, TheVal); }
    double GetRating() const { return Get(Fld_Rating); }
    void SetRating(double TheVal) { Set(Fld_Rating, TheVal); }
    int GetAge() const { return Get(Fld_Age); }
    void SetAge(int TheVal) { Set(Fld_Age, TheVal); }
    std::optional<QByteArray> GetPhoto() const { return Get(Fld_Photo); }
    void SetPhoto(const std::optional<QByteArray>& TheVal) { Set(Fld_Photo, TheVal); }
};

class Cls_Tag : public TRecordClass<Cls_Tag, 2>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Text{1, "Fld_Text"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Text);

    QString GetText() const { return Get(Fld_Text); }
    void SetText(const QString& TheVal) { Set(Fld_Text, TheVal); }
};

class Cls_Box : public TRecordClass<Cls_Box, 1>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Label{1, "Fld_Label"};
    static constexpr TReferenceField Fld_Owner{2, "Owner"};
    static constexpr TReferenceField Fld_Tag{4, "Tag"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Label, Fld_Owner, Fld_Tag);

    QString GetLabel() const { return Get(Fld_Label); }
    void SetLabel(const QString& TheVal) { Set(Fld_Label, TheVal); }
    std::unique_ptr<Cls_Owner> GetOwner() const { return GetRelated<Cls_Owner>(Fld_Owner); }
    void SetOwner(const Cls_Owner* TheOwner) { SetRelatedObject(Fld_Owner, TheOwner); }
    TObjectRef GetOwnerRef() const { return GetRelation(Fld_Owner); }
    std::unique_ptr<Cls_Tag> GetTag() const { return GetRelated<Cls_Tag>(Fld_Tag); }
    void SetTag(const Cls_Tag* TheTag) { SetRelatedObject(Fld_Tag, TheTag); }
    TObjectRef GetTagRef() const { return GetRelation(Fld_Tag); }
};

// The fields every table derived from the abstract Thing starts with.
struct TThingFields
{
    static constexpr int TID = 3;
    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TReferenceField Fld_Box{2, "Box"};
};

class Cls_Tool : public TRecordClass<Cls_Tool, 4>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name = TThingFields::Fld_Name;
    static constexpr TReferenceField Fld_Box = TThingFields::Fld_Box;
    static constexpr TDoubleField Fld_Weight{4, "Fld_Weight"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_Box, Fld_Weight);

    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    void SetBox(const Cls_Box* TheBox) { SetRelatedObject(Fld_Box, TheBox); }
};

class Cls_Toy : public TRecordClass<Cls_Toy, 5>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name = TThingFields::Fld_Name;
    static constexpr TReferenceField Fld_Box = TThingFields::Fld_Box;
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_Box);

    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    void SetBox(const Cls_Box* TheBox) { SetRelatedObject(Fld_Box, TheBox); }
};

class Cls_Node : public TRecordClass<Cls_Node, 6>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Name{1, "Fld_Name"};
    static constexpr TReferenceField Fld_Parent{2, "Node"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Name, Fld_Parent);

    void SetName(const QString& TheVal) { Set(Fld_Name, TheVal); }
    void SetParent(const Cls_Node* TheNode) { SetRelatedObject(Fld_Parent, TheNode); }
};

class Cls_Note : public TRecordClass<Cls_Note, 7>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Text{1, "Fld_Text"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Text);

    void SetText(const QString& TheVal) { Set(Fld_Text, TheVal); }
};

class Cls_Sticker : public TRecordClass<Cls_Sticker, 8>
{
public:
    using TRecordClass::TRecordClass;

    static constexpr TStringField Fld_Text{1, "Fld_Text"};
    static constexpr TReferenceField Fld_Thing{2, "Thing"};
    static constexpr auto Fields = std::tuple(Fld_ID, Fld_Text, Fld_Thing);

    void SetText(const QString& TheVal) { Set(Fld_Text, TheVal); }
    void SetThing(const TRepObject* TheThing) { SetRelatedObject(Fld_Thing, TheThing); }
    TObjectRef GetThingRef() const { return GetRelation(Fld_Thing); }
};

// Builds the schema, makes it current and serves both databases with in-memory engines.
std::unique_ptr<TMetaData> BuildTestSchema();

// One owner's stored values, for fixtures that fill the table.
struct TOwnerRow
{
    const char* Name;
    bool Active;
    double Rating;
    int Age;
};
void InsertOwner(const TOwnerRow& Row);

// The message number an action raises, 0 when it raises nothing.
int RaisedMsgNr(const std::function<void()>& Action);

// A fixture with the message table installed and the test schema current.
class TObjectStoreTest : public ::testing::Test
{
protected:
    TObjectStoreTest();

    TDatabase& Main() const { return *v_MetaData->GetDatabase(0); }
    TDatabase& Side() const { return *v_MetaData->GetDatabase(1); }
    TMetaTable& Table(int TID) const { return *v_MetaData->GetTable(TID); }
    TPoolVal& Pool() const { return v_MetaData->GetPool(); }

    // Inserted records.
    std::unique_ptr<Cls_Owner> NewOwner(const QString& Name);
    std::unique_ptr<Cls_Box> NewBox(const Cls_Owner& Owner, const QString& Label);
    std::unique_ptr<Cls_Tag> NewTag(const QString& Text);

    std::unique_ptr<TMetaData> v_MetaData;
};
