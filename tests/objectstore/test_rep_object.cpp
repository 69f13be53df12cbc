/*
 * Exercises the record classes generated from the test schema in the object store fixture. It
 * covers creating records, typed reads and writes with their conversions and refusals, and copies
 * whose picture bytes live in streams of the value pool. It also covers the state checks of
 * insert, update and delete, references along the table tree, and searching and casting record
 * lists. RaisedMsgNr runs an action and returns the message number it raised, 0 when it raised
 * none. Within each test the first owner inserted gets identity 1.
 */
#include "TestSchema.h"

#include <cmath>
#include <limits>

using RepObjectTest = TObjectStoreTest;

TEST_F(RepObjectTest, ANewRecordHasNoIdentityAndReadsTheInitialValues)
{
    auto owner = Cls_Owner::CreateNew();
    // A record not yet inserted has identity 0 and no identity slot, and its getters return the
    // schema's initial values: an empty name, true for Active, 2.5 for Rating, 7 for Age and no
    // bytes for Photo.
    EXPECT_EQ(owner->GetID(), 0);
    EXPECT_FALSE(owner->HasIdentitySlot());
    EXPECT_EQ(owner->GetTID(), Cls_Owner::TID);
    EXPECT_EQ(owner->GetFieldCount(), 6);
    EXPECT_EQ(owner->GetName(), QString());
    EXPECT_TRUE(owner->GetActive());
    EXPECT_EQ(owner->GetRating(), 2.5);
    EXPECT_EQ(owner->GetAge(), 7);
    EXPECT_EQ(owner->GetPhoto(), std::nullopt);

    // CreateObject builds the record class for a table identity, so the generic pointer casts to
    // Cls_Owner; a table identity with no class, 9 here, gives nullptr.
    auto generic = v_MetaData->CreateObject(Cls_Owner::TID, 0);
    EXPECT_NE(dynamic_cast<Cls_Owner*>(generic.get()), nullptr);
    EXPECT_EQ(v_MetaData->CreateObject(9, 0), nullptr);
}

TEST_F(RepObjectTest, TypedAccessChecksTheIndexAndTheType)
{
    auto owner = Cls_Owner::CreateNew();
    const int name = Cls_Owner::Fld_Name.Index;
    const int active = Cls_Owner::Fld_Active.Index;
    const int rating = Cls_Owner::Fld_Rating.Index;
    const int age = Cls_Owner::Fld_Age.Index;
    const int photo = Cls_Owner::Fld_Photo.Index;
    // Each case pairs an access with the message number it must raise: 68 when the value's type
    // cannot go into the field, 67 when the index lies outside the six fields, and 0 for the
    // number-to-number writes that are accepted and converted.
    struct TCase
    {
        const char* Name;
        std::function<void()> Action;
        int MsgNr;
    };
    const TCase cases[] = {
        {"text into Integer", [&] { owner->SetUnicodeStringVal(age, "x"); }, 68},
        {"Integer into text", [&] { owner->SetIntegerVal(name, 1); }, 68},
        {"Boolean into VarBinary", [&] { owner->SetBooleanVal(photo, true); }, 68},
        {"text into VarBinary", [&] { owner->SetUnicodeStringVal(photo, "x"); }, 68},
        {"bytes into Double", [&] { owner->SetVarBinaryVal(rating, QByteArray("x")); }, 68},
        {"write past the end", [&] { owner->SetDoubleVal(6, 1.0); }, 67},
        {"write before the start", [&] { owner->SetDoubleVal(-1, 1.0); }, 67},
        {"bytes past the end", [&] { owner->SetVarBinaryVal(6, std::nullopt); }, 67},
        {"read past the end", [&] { owner->GetDoubleVal(6); }, 67},
        {"read bytes past the end", [&] { owner->GetVarBinaryVal(6); }, 67},
        {"read before the start", [&] { owner->GetVal(-1); }, 67},
        {"Integer into Double", [&] { owner->SetIntegerVal(rating, 3); }, 0},
        {"Double into Integer", [&] { owner->SetDoubleVal(age, 8.0); }, 0},
        {"Boolean into Integer", [&] { owner->SetBooleanVal(age, true); }, 0},
        {"Double into Boolean", [&] { owner->SetDoubleVal(active, 0.0); }, 0},
    };
    // One record serves every case, so accepted writes change it; the snapshot is therefore taken
    // anew before each case.
    for (const TCase& c : cases) {
        auto before = owner->CopyObject(false);
        const int raised = RaisedMsgNr(c.Action);
        EXPECT_EQ(raised, c.MsgNr) << c.Name;
        // A refused access must leave every field as it was, compared on both the number part and
        // the text part of each value.
        if (raised != 0) {
            for (int field = 1; field < owner->GetFieldCount(); ++field) {
                EXPECT_EQ(owner->GetVal(field).DblVal, before->GetVal(field).DblVal) << c.Name;
                EXPECT_EQ(owner->GetVal(field).StrVal, before->GetVal(field).StrVal) << c.Name;
            }
        }
    }
}

TEST_F(RepObjectTest, ErrorsReadAsTheirMessageTexts)
{
    auto owner = Cls_Owner::CreateNew();
    // Field 1 is the text field Name, so an Integer write is refused, and the message names the
    // field index and the table.
    try {
        owner->SetIntegerVal(1, 5);
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(),
                     "Value for field index 1 in table Tbl_Owner has an incompatible type.");
    }
}

TEST_F(RepObjectTest, NumbersAreStoredAsTheTypeOfTheirField)
{
    struct TCase
    {
        const char* Name;
        std::function<void(Cls_Owner&)> Write;
        int Field;
        TFieldType StoredType;
        double Stored;
    };
    // Writes convert to the field's type. Integer fields round half to even, so 2.5 gives 2, 3.5
    // gives 4 and -2.5 gives -2. Boolean fields store 0 or 1: 0.4 and -1 give 0, and 2 gives 1. A
    // true written into the Double field stores 1. Each converted value is marked touched.
    const TCase cases[] = {
        {"2.5 into Integer", [](Cls_Owner& o) { o.SetDoubleVal(4, 2.5); }, 4, TFieldType::Integer,
         2},
        {"3.5 into Integer", [](Cls_Owner& o) { o.SetDoubleVal(4, 3.5); }, 4, TFieldType::Integer,
         4},
        {"-2.5 into Integer", [](Cls_Owner& o) { o.SetDoubleVal(4, -2.5); }, 4, TFieldType::Integer,
         -2},
        {"3 into Double", [](Cls_Owner& o) { o.SetIntegerVal(3, 3); }, 3, TFieldType::Double, 3},
        {"0.4 into Boolean", [](Cls_Owner& o) { o.SetDoubleVal(2, 0.4); }, 2, TFieldType::Boolean,
         0},
        {"-1 into Boolean", [](Cls_Owner& o) { o.SetIntegerVal(2, -1); }, 2, TFieldType::Boolean,
         0},
        {"2 into Boolean", [](Cls_Owner& o) { o.SetIntegerVal(2, 2); }, 2, TFieldType::Boolean, 1},
        {"True into Double", [](Cls_Owner& o) { o.SetBooleanVal(3, true); }, 3, TFieldType::Double,
         1},
    };
    for (const TCase& c : cases) {
        auto owner = Cls_Owner::CreateNew();
        c.Write(*owner);
        const TRepVal stored = owner->GetVal(c.Field);
        EXPECT_EQ(stored.TypeVal, c.StoredType) << c.Name;
        EXPECT_EQ(stored.DblVal, c.Stored) << c.Name;
        EXPECT_TRUE(stored.Touched) << c.Name;
    }
}

TEST_F(RepObjectTest, ReadsRoundHalfToEvenAndBooleansAreTrueAbove0)
{
    struct TCase
    {
        double Stored;
        int Integer;
        bool Boolean;
    };
    // Getters convert on reading. Age rounds half to even (0.5 to 0, 1.5 to 2) and clamps 1e300
    // and -1e300 to the int range. Active is true when the rounded number is above 0, so 0.5 and
    // -0.5 read false. NaN reads as 0 and false.
    const TCase cases[] = {{2.5, 2, true},
                           {3.5, 4, true},
                           {-0.5, 0, false},
                           {0.5, 0, false},
                           {1.5, 2, true},
                           {-1, -1, false},
                           {2, 2, true},
                           {1e300, std::numeric_limits<int>::max(), true},
                           {-1e300, std::numeric_limits<int>::min(), false},
                           {std::nan(""), 0, false}};
    // One record takes every case; SetFieldVal puts into field 4 (Age, Integer) and field 2
    // (Active, Boolean) a value typed as another kind of number.
    auto owner = Cls_Owner::CreateNew();
    for (const TCase& c : cases) {
        // As a loader stores them, without conversion.
        owner->SetFieldVal(4, TRepVal::Number(TFieldType::Double, c.Stored));
        owner->SetFieldVal(2, TRepVal::Number(TFieldType::Integer, c.Stored));
        EXPECT_EQ(owner->GetAge(), c.Integer) << c.Stored;
        EXPECT_EQ(owner->GetActive(), c.Boolean) << c.Stored;
    }
}

// Replacing a copied picture must leave the source's alone, whether the source is an
// object of the caller's or the record read from the store.
TEST_F(RepObjectTest, ACopyHasBytesOfItsOwn)
{
    auto owner = Cls_Owner::CreateNew();
    owner->SetPhoto(QByteArray("first"));
    owner->Insert();
    Cls_Owner stored(owner->GetID());
    // Both a caller's object and a record read from the store are copied, once keeping the
    // identity and once as a new record. Each copy adds exactly one stream of its own, and
    // resetting the copy frees that stream again.
    for (const Cls_Owner* source : {owner.get(), &stored})
        for (const bool isNew : {false, true}) {
            const int streams = Pool().GetStreamCount();
            auto copy = source->CopyObject(isNew);
            EXPECT_EQ(copy->GetPhoto(), QByteArray("first"));
            EXPECT_EQ(Pool().GetStreamCount(), streams + 1);

            // Writing new bytes or no bytes into the copy must reach neither the source nor the
            // stored record read afresh.
            copy->SetPhoto(QByteArray("second"));
            EXPECT_EQ(source->GetPhoto(), QByteArray("first")) << isNew;
            EXPECT_EQ(Cls_Owner(owner->GetID()).GetPhoto(), QByteArray("first")) << isNew;
            copy->SetPhoto(std::nullopt);
            EXPECT_EQ(source->GetPhoto(), QByteArray("first")) << isNew;
            copy.reset();
            EXPECT_EQ(Pool().GetStreamCount(), streams) << isNew;
        }
}

// A record read from the store shares the stored bytes until it writes its own: an edit
// that is never updated (a cancelled form) must not reach the store or other reads.
TEST_F(RepObjectTest, WritingTheBytesOfARecordReadFromTheStoreChangesOnlyThatRecord)
{
    auto owner = Cls_Owner::CreateNew();
    owner->SetPhoto(QByteArray("first"));
    owner->Insert();
    const int id = owner->GetID();
    Cls_Owner otherRead(id);
    const struct
    {
        const char* Case;
        std::optional<QByteArray> Bytes;
    } cases[] = {{"new bytes", QByteArray("edited")}, {"no bytes", std::nullopt}};
    // Each case reads the record anew, edits its photo and drops it without Update. The edit shows
    // only in that record, while a fresh read, an earlier read and the inserting object keep the
    // stored bytes.
    for (const auto& c : cases) {
        Cls_Owner edited(id);
        edited.SetPhoto(c.Bytes);
        EXPECT_EQ(edited.GetPhoto(), c.Bytes) << c.Case;
        EXPECT_EQ(Cls_Owner(id).GetPhoto(), QByteArray("first")) << c.Case;
        EXPECT_EQ(otherRead.GetPhoto(), QByteArray("first")) << c.Case;
        EXPECT_EQ(owner->GetPhoto(), QByteArray("first")) << c.Case;
    }
    // Only Update makes the edited bytes the stored ones that a fresh read returns.
    Cls_Owner updated(id);
    updated.SetPhoto(QByteArray("updated"));
    updated.Update();
    EXPECT_EQ(Cls_Owner(id).GetPhoto(), QByteArray("updated"));
}

TEST_F(RepObjectTest, StoredBytesOutliveTheObjectThatWroteThemAndGoWithTheLastCopy)
{
    // The insert's stream stays in use after the inserting object is gone, so a fresh read still
    // finds the bytes. Clearing the objects held by the owner table releases the last user and
    // brings the stream count back.
    const int streams = Pool().GetStreamCount();
    int id = 0;
    {
        auto owner = Cls_Owner::CreateNew();
        owner->SetPhoto(QByteArray("logo"));
        owner->Insert();
        id = owner->GetID();
    }
    EXPECT_EQ(Cls_Owner(id).GetPhoto(), QByteArray("logo"));
    EXPECT_EQ(Pool().GetStreamCount(), streams + 1);
    Table(Cls_Owner::TID).ClearObjects();
    EXPECT_EQ(Pool().GetStreamCount(), streams);
}

TEST_F(RepObjectTest, InsertUpdateAndDeleteRefuseRecordsInTheWrongState)
{
    // A new record can be neither updated (85) nor deleted (83). An inserted one cannot be
    // inserted again by either insert (82). After the delete, updating, deleting or reading that
    // identity all give 84, and the table holds no objects.
    auto owner = Cls_Owner::CreateNew();
    EXPECT_EQ(RaisedMsgNr([&] { owner->Update(); }), 85);
    EXPECT_EQ(RaisedMsgNr([&] { owner->Delete(); }), 83);
    owner->Insert();
    EXPECT_EQ(owner->GetID(), 1);
    EXPECT_EQ(RaisedMsgNr([&] { owner->Insert(); }), 82);
    EXPECT_EQ(RaisedMsgNr([&] { owner->InsertOnly(); }), 82);
    owner->Delete();
    EXPECT_EQ(RaisedMsgNr([&] { owner->Update(); }), 84);
    EXPECT_EQ(RaisedMsgNr([&] { owner->Delete(); }), 84);
    EXPECT_EQ(RaisedMsgNr([] { Cls_Owner missing(1); }), 84);
    EXPECT_TRUE(Table(Cls_Owner::TID).GetObjects().empty());
}

TEST_F(RepObjectTest, InsertOnlyStoresACopyAndLeavesTheObjectNew)
{
    // InsertOnly stores a copy on each call and leaves the tag new with identity 0, so two calls
    // store two records.
    auto tag = Cls_Tag::CreateNew();
    tag->SetText(QStringLiteral("a"));
    tag->InsertOnly();
    tag->InsertOnly();
    EXPECT_EQ(tag->GetID(), 0);
    EXPECT_EQ(Cls_Tag::GetRecords().size(), 2u);
}

TEST_F(RepObjectTest, AMissingRequiredReferenceStopsTheInsertBeforeAnythingIsStored)
{
    // A box needs a reference in its owner fields, so an insert without one is refused with 72.
    auto box = Cls_Box::CreateNew();
    EXPECT_EQ(RaisedMsgNr([&] { box->Insert(); }), 72);

    // A reference whose table identity names a table other than the link's target.
    auto tag = NewTag(QStringLiteral("t"));
    // Field 2 takes the referenced table's identity and field 3 the record's identity; pointing
    // them at a tag fails the same check.
    box->SetFieldVal(2, TRepVal::Number(TFieldType::Integer, Cls_Tag::TID));
    box->SetFieldVal(3, TRepVal::Number(TFieldType::Integer, tag->GetID()));
    EXPECT_EQ(RaisedMsgNr([&] { box->Insert(); }), 72);

    auto tool = Cls_Tool::CreateNew();
    EXPECT_EQ(RaisedMsgNr([&] { tool->Insert(); }), 72); // required through its parent table

    // Each refused insert leaves both tables empty and the box without an identity slot, so Update
    // still treats the box as new.
    EXPECT_TRUE(Table(Cls_Box::TID).GetObjects().empty());
    EXPECT_TRUE(Table(Cls_Tool::TID).GetObjects().empty());
    EXPECT_FALSE(box->HasIdentitySlot());
    EXPECT_EQ(RaisedMsgNr([&] { box->Update(); }), 85);
}

TEST_F(RepObjectTest, ACopyWithoutIdentityIsInsertedAsANewRecord)
{
    auto source = NewOwner(QStringLiteral("Anna"));
    source->SetPhoto(QByteArray("p"));
    source->SetAge(41);
    source->Update();

    auto copy = Cls_Owner::CreateNew();
    // CopyData with 1 copies the values from field 1 on into the new record, which keeps identity
    // 0 until the insert gives it the next identity, 2.
    copy->CopyData(*source, 1);
    EXPECT_EQ(copy->GetID(), 0);
    for (int field = 1; field < copy->GetFieldCount(); ++field)
        EXPECT_EQ(copy->GetVal(field).DblVal, source->GetVal(field).DblVal) << field;
    EXPECT_EQ(copy->GetName(), QStringLiteral("Anna"));
    copy->Insert();
    EXPECT_EQ(copy->GetID(), 2);

    // CopyObject(false) keeps the source's identity, while CopyObject(true) drops it but keeps the
    // values.
    EXPECT_EQ(source->CopyObject(false)->GetID(), source->GetID());
    EXPECT_EQ(source->CopyObject(true)->GetID(), 0);
    EXPECT_EQ(source->CopyObject(true)->GetAge(), 41);
}

TEST_F(RepObjectTest, OnlyFieldsTouchedSinceReadingAreWrittenBack)
{
    // Three reads of one record; right after reading, no field is due to be written back.
    const int id = NewOwner(QStringLiteral("Anna"))->GetID();
    Cls_Owner first(id);
    Cls_Owner second(id);
    Cls_Owner untouched(id);

    TRepVal value;
    for (int field = 0; field < first.GetFieldCount(); ++field)
        EXPECT_FALSE(first.IsFieldToUpdate(field, value)) << field;

    // Each Update writes only its own touched fields, so the two edits combine in the store. The
    // untouched read overwrites nothing, and Age keeps its initial 7.
    first.SetName(QStringLiteral("Anne"));
    second.SetRating(4.0);
    first.Update();
    second.Update();
    untouched.Update();

    const Cls_Owner stored(id);
    EXPECT_EQ(stored.GetName(), QStringLiteral("Anne"));
    EXPECT_EQ(stored.GetRating(), 4.0);
    EXPECT_EQ(stored.GetAge(), 7);

    // The flag is cleared by the update: updating again writes nothing.
    Cls_Owner third(id);
    third.SetName(QStringLiteral("Ada"));
    third.Update();
    // The earlier Update cleared first's Name flag, so this call leaves third's Ada in place.
    first.Update();
    EXPECT_EQ(Cls_Owner(id).GetName(), QStringLiteral("Ada"));
}

TEST_F(RepObjectTest, ReferencesPointIntoTableZeroToo)
{
    auto owner = NewOwner(QStringLiteral("Anna"));
    auto box = NewBox(*owner, QStringLiteral("B"));
    // The owner table's identity is 0, so a reference into it must still differ from the empty
    // TObjectRef() and resolve to the record.
    EXPECT_EQ(box->GetOwnerRef(), (TObjectRef{Cls_Owner::TID, owner->GetID()}));
    ASSERT_EQ(Cls_Owner::TID, 0);
    const std::unique_ptr<Cls_Owner> related = box->GetOwner();
    ASSERT_NE(related, nullptr);
    EXPECT_EQ(related->GetName(), QStringLiteral("Anna"));

    // Setting nullptr clears the reference. Tag was never set and also reads as nullptr.
    box->SetOwner(nullptr);
    EXPECT_EQ(box->GetOwnerRef(), TObjectRef());
    EXPECT_EQ(box->GetOwner(), nullptr);
    EXPECT_EQ(box->GetTag(), nullptr);
}

TEST_F(RepObjectTest, AReferenceNeedsALinkThatAllowsIt)
{
    auto owner = NewOwner(QStringLiteral("Anna"));
    auto box = NewBox(*owner, QStringLiteral("B"));
    auto tag = NewTag(QStringLiteral("t"));
    // A tag put into the owner fields is refused with 59, and the reference keeps pointing at the
    // owner.
    EXPECT_EQ(RaisedMsgNr([&] { box->SetRelatedObject(Cls_Box::Fld_Owner, tag.get()); }), 59);
    EXPECT_EQ(box->GetOwnerRef(), (TObjectRef{Cls_Owner::TID, owner->GetID()}));

    auto tool = Cls_Tool::CreateNew();
    tool->SetBox(box.get());
    tool->Insert();
    auto sticker = Cls_Sticker::CreateNew();
    sticker->SetThing(tool.get()); // the link is on Thing, the tool's parent table
    EXPECT_EQ(sticker->GetThingRef(), (TObjectRef{Cls_Tool::TID, tool->GetID()}));
    // A box lies outside the tables the sticker's link allows, so it is refused with 59.
    EXPECT_EQ(RaisedMsgNr([&] { sticker->SetThing(box.get()); }), 59);
}

TEST_F(RepObjectTest, LinkExistsFollowsTheTableTreeOnBothEnds)
{
    const auto box = Cls_Box::CreateNew();
    const auto tool = Cls_Tool::CreateNew();
    const auto sticker = Cls_Sticker::CreateNew();
    const auto note = Cls_Note::CreateNew();
    struct TCase
    {
        const char* Name;
        const TRepObject& Source;
        int TargetTID;
        int RefField;
        bool Exists;
    };
    // LinkExists takes the target table identity and the two reference fields, table then record.
    // The link is found when it is declared on the source's table or a table above it, and the
    // target is the linked table or one derived from it. Table identities 9 and 99 give false.
    const TCase cases[] = {
        {"box to owner", *box, Cls_Owner::TID, 2, true},
        {"box to tag", *box, Cls_Tag::TID, 4, true},
        {"box to tag on the owner fields", *box, Cls_Tag::TID, 2, false},
        {"tool to box, link from its parent", *tool, Cls_Box::TID, 2, true},
        {"sticker to tool, link on its parent", *sticker, Cls_Tool::TID, 2, true},
        {"sticker to the abstract table", *sticker, TThingFields::TID, 2, true},
        {"sticker to box", *sticker, Cls_Box::TID, 2, false},
        {"note to owner", *note, Cls_Owner::TID, 2, false},
        {"box to an empty slot", *box, 9, 2, false},
        {"box beyond the array", *box, 99, 2, false},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(c.Source.LinkExists(c.TargetTID, c.RefField, c.RefField + 1), c.Exists) << c.Name;
}

TEST_F(RepObjectTest, RelatedRecordsAreFoundInTheSourceTableOrItsDerivedTables)
{
    auto anna = NewOwner(QStringLiteral("Anna"));
    auto bert = NewOwner(QStringLiteral("Bert"));
    auto a1 = NewBox(*anna, QStringLiteral("A1"));
    NewBox(*bert, QStringLiteral("B1"));
    auto a2 = NewBox(*anna, QStringLiteral("A2"));

    // GetAllRelated finds the boxes whose owner fields point at this owner, in the order they were
    // inserted.
    const std::vector<std::unique_ptr<Cls_Box>> annas =
        anna->GetAllRelated<Cls_Box>(Cls_Box::Fld_Owner);
    ASSERT_EQ(annas.size(), 2u);
    EXPECT_EQ(annas[0]->GetLabel(), QStringLiteral("A1"));
    EXPECT_EQ(annas[1]->GetLabel(), QStringLiteral("A2"));

    auto ball = Cls_Toy::CreateNew();
    ball->SetBox(a1.get());
    ball->Insert();
    auto saw = Cls_Tool::CreateNew();
    saw->SetBox(a1.get());
    saw->Insert();
    auto elsewhere = Cls_Tool::CreateNew();
    elsewhere->SetBox(a2.get());
    elsewhere->Insert();

    // Searching the abstract Thing table also searches its derived tables, Tool before Toy by
    // table identity, and builds each record as its own class.
    const TRepObjectList things = a1->GetAllRelated(TThingFields::TID, 2, 3);
    ASSERT_EQ(things.size(), 2u);
    EXPECT_EQ(things[0]->GetTID(), Cls_Tool::TID); // tables in identity order
    EXPECT_EQ(things[1]->GetTID(), Cls_Toy::TID);
    EXPECT_NE(dynamic_cast<Cls_Toy*>(things[1].get()), nullptr);

    // GetOneRelated returns the related record, or nullptr when there is none.
    EXPECT_EQ(a2->GetOneRelated(TThingFields::TID, 2, 3)->GetID(), elsewhere->GetID());
    EXPECT_EQ(bert->GetOneRelated(TThingFields::TID, 2, 3), nullptr);
    // All three things, two tools and a toy, are found through the derived tables.
    EXPECT_EQ(TRepObject::GetRecordsAndDerived(TThingFields::TID).size(), 3u);
}

TEST_F(RepObjectTest, RecordsReleaseTheirSlotsAlsoWhenReadingFails)
{
    // Every way of holding records here, including a read that fails with 84, must give back its
    // pool slots once the objects are gone and the table caches are cleared.
    const int used = Pool().GetUsedCount();
    {
        auto owner = NewOwner(QStringLiteral("Anna"));
        auto copies = Cls_Owner::GetRecords();
        auto box = NewBox(*owner, QStringLiteral("B"));
        box->GetOwner();
        owner->CopyObject(true)->Insert();
        EXPECT_EQ(RaisedMsgNr([] { Cls_Owner missing(42); }), 84);
        Table(Cls_Owner::TID).ClearObjects();
        Table(Cls_Box::TID).ClearObjects();
    }
    EXPECT_EQ(Pool().GetUsedCount(), used);
}

TEST_F(RepObjectTest, ListsAreSearchedByIdentityAndTable)
{
    auto owner = NewOwner(QStringLiteral("Anna"));
    NewBox(*owner, QStringLiteral("1"));
    NewBox(*owner, QStringLiteral("2"));
    const std::vector<std::unique_ptr<Cls_Box>> boxes = Cls_Box::GetRecords();
    // LookupObjID searches by identity alone and gives nullptr for an identity not in the list.
    // LookupTIDObjID also matches the table, which tells the owner and the first box apart
    // although both have identity 1.
    EXPECT_EQ(TRepObject::LookupObjID(boxes, 2)->GetLabel(), QStringLiteral("2"));
    EXPECT_EQ(TRepObject::LookupObjID(boxes, 3), nullptr);

    std::vector<TRepObject*> mixed{owner.get(), boxes[0].get()};
    EXPECT_EQ(TRepObject::LookupTIDObjID(mixed, Cls_Box::TID, 1), boxes[0].get());
    EXPECT_EQ(TRepObject::LookupTIDObjID(mixed, Cls_Tag::TID, 1), nullptr);
}

// Reading a record as a class its table does not hold is a fault the caller hears of as a
// message; no record at all reads as nullptr.
TEST_F(RepObjectTest, ARecordOfAnotherClassIsRefusedWithAMessage)
{
    auto owner = NewOwner(QStringLiteral("Anna"));
    auto box = NewBox(*owner, QStringLiteral("B"));
    int msgNr = 0;
    try {
        // Reading the owner reference as a tag raises 61, with a text that names Owner.
        box->GetRelated<Cls_Tag>(Cls_Box::Fld_Owner);
    } catch (const TMetaDBException& error) {
        msgNr = error.GetMsgNr();
        EXPECT_TRUE(error.GetMessage().contains(QStringLiteral("Owner"))) << error.what();
    }
    EXPECT_EQ(msgNr, 61);
    // An empty reference reads as nullptr whatever class is asked for, and casting nullptr gives
    // nullptr.
    EXPECT_EQ(box->GetRelated<Cls_Tag>(Cls_Box::Fld_Tag), nullptr);
    EXPECT_EQ(TRepObject::CastRecord<Cls_Owner>(nullptr), nullptr);
}
