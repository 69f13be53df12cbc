#include "TestSchema.h"

#include <limits>

namespace {

std::vector<int> StoredIDs(const TMetaTable& Table)
{
    std::vector<int> ids;
    for (const std::unique_ptr<TRepObject>& record : Table.GetObjects())
        ids.push_back(record->GetID());
    return ids;
}

// What a file engine does on load: a shell per record, filled and handed to the table.
void LoadTag(TMetaTable& Table, int ObjID, const QString& Text)
{
    auto shell = std::make_unique<Cls_Tag>(-Table.GetFieldCount());
    shell->SetFieldVal(0, TRepVal::Number(TFieldType::Integer, ObjID));
    shell->SetFieldVal(1, TRepVal::Text(Text));
    Table.AddObject(std::move(shell));
}

} // namespace

class RecordStoreTest : public TObjectStoreTest
{
protected:
    TMetaTable& Tags() const { return Table(Cls_Tag::TID); }

    // What saving and opening a file again does to a table: the same records, numbering
    // starting over from the highest identity present.
    void Reload(TDatabase& Database)
    {
        TRepObjectList saved;
        for (TMetaTable* table : v_MetaData->GetDBTables(Database))
            Database.GetAccessEngine()->ReadTableData(*table, saved);
        TDBAccess::AccessRegister<TDBAccess>(Database);
        for (std::unique_ptr<TRepObject>& record : saved) {
            TMetaTable& table = record->GetMetaTable();
            table.AddObject(std::move(record));
        }
    }
};

TEST_F(RecordStoreTest, IdentitiesCountUpAndAreNotHandedOutAgainWhileLoaded)
{
    std::vector<std::unique_ptr<Cls_Tag>> tags;
    for (const char* text : {"a", "b", "c"})
        tags.push_back(NewTag(QString::fromLatin1(text)));
    EXPECT_EQ(tags[0]->GetID(), 1);
    EXPECT_EQ(tags[2]->GetID(), 3);

    tags[2]->Delete();
    EXPECT_EQ(NewTag(QStringLiteral("d"))->GetID(), 4);
    tags[1]->Delete();
    EXPECT_EQ(NewTag(QStringLiteral("e"))->GetID(), 5);
    EXPECT_EQ(StoredIDs(Tags()), std::vector<int>({1, 4, 5}));
}

TEST_F(RecordStoreTest, LoadedRecordsKeepTheirIdentitiesAndNumberingGoesOnAboveThem)
{
    LoadTag(Tags(), 5, QStringLiteral("five"));
    LoadTag(Tags(), 9, QStringLiteral("nine"));
    EXPECT_EQ(NewTag(QStringLiteral("new"))->GetID(), 10);
    EXPECT_EQ(Tags().FindObject(9)->GetUnicodeStringVal(1), QStringLiteral("nine"));
    EXPECT_EQ(Tags().FindObject(7), nullptr);
}

TEST_F(RecordStoreTest, AReloadHandsOutTheIdentityOfADeletedNewestRecordAgain)
{
    std::vector<std::unique_ptr<Cls_Tag>> tags;
    for (const char* text : {"a", "b", "c"})
        tags.push_back(NewTag(QString::fromLatin1(text)));
    tags[2]->Delete();
    Reload(Main());
    EXPECT_EQ(StoredIDs(Tags()), std::vector<int>({1, 2}));
    EXPECT_EQ(NewTag(QStringLiteral("d"))->GetID(), 3);
}

TEST_F(RecordStoreTest, ALoadedRecordWithoutAValidIdentityIsNumbered)
{
    LoadTag(Tags(), 4, QStringLiteral("four"));
    LoadTag(Tags(), 0, QStringLiteral("zero"));
    LoadTag(Tags(), -3, QStringLiteral("negative"));
    EXPECT_EQ(StoredIDs(Tags()), std::vector<int>({4, 5, 6}));
}

TEST_F(RecordStoreTest, ADuplicateIdentityIsFoundAfterTheFirstOneIsDeleted)
{
    LoadTag(Tags(), 2, QStringLiteral("first"));
    LoadTag(Tags(), 2, QStringLiteral("second"));
    EXPECT_EQ(Tags().FindObject(2)->GetUnicodeStringVal(1), QStringLiteral("first"));
    EXPECT_TRUE(Tags().DeleteObject(Cls_Tag::TID, 2));
    ASSERT_NE(Tags().FindObject(2), nullptr);
    EXPECT_EQ(Tags().FindObject(2)->GetUnicodeStringVal(1), QStringLiteral("second"));
    EXPECT_TRUE(Tags().DeleteObject(Cls_Tag::TID, 2));
    EXPECT_TRUE(Tags().GetObjects().empty());
}

// Identities are looked up by position up to about twice the record count and hashed beyond;
// one loaded far ahead moves into the positions once the table has grown to it.
TEST_F(RecordStoreTest, RecordsAreFoundByIdentityNearOrFarFromTheCount)
{
    const int far = std::numeric_limits<int>::max() - 1;
    LoadTag(Tags(), far, QStringLiteral("far"));
    LoadTag(Tags(), 3000, QStringLiteral("ahead"));
    LoadTag(Tags(), 2, QStringLiteral("near"));
    for (int id = 3; id < 2600; ++id) // the positions reach past 3000
        LoadTag(Tags(), id, QString::number(id));
    struct TCase
    {
        int ObjID;
        const char* Text; // nullptr: not found
    };
    const auto check = [this](std::initializer_list<TCase> Cases) {
        for (const TCase& c : Cases) {
            const TRepObject* found = Tags().FindObject(c.ObjID);
            if (!c.Text) {
                EXPECT_EQ(found, nullptr) << c.ObjID;
                continue;
            }
            ASSERT_NE(found, nullptr) << c.ObjID;
            EXPECT_EQ(found->GetUnicodeStringVal(1), QString::fromLatin1(c.Text)) << c.ObjID;
        }
    };
    check({{far, "far"},
           {3000, "ahead"},
           {2, "near"},
           {2599, "2599"},
           {1, nullptr},
           {2700, nullptr},
           {far - 1, nullptr},
           {0, nullptr},
           {-5, nullptr}});

    EXPECT_TRUE(Tags().DeleteObject(Cls_Tag::TID, far));
    EXPECT_TRUE(Tags().DeleteObject(Cls_Tag::TID, 3000));
    EXPECT_FALSE(Tags().DeleteObject(Cls_Tag::TID, 3000));
    check({{far, nullptr}, {3000, nullptr}, {2, "near"}, {2599, "2599"}});
}

TEST_F(RecordStoreTest, DeletingAnAbsentIdentityChangesNothing)
{
    NewTag(QStringLiteral("a"));
    EXPECT_FALSE(Tags().DeleteObject(Cls_Tag::TID, 2));
    EXPECT_EQ(StoredIDs(Tags()), std::vector<int>({1}));

    auto ghost = std::make_unique<Cls_Tag>(-2);
    ghost->SetID(2);
    EXPECT_EQ(RaisedMsgNr([&] { ghost->Delete(); }), 84);
}

TEST_F(RecordStoreTest, RequiredLinksCascadeThroughDerivedTablesAndOptionalOnesAreCleared)
{
    auto anna = NewOwner(QStringLiteral("Anna"));
    auto bert = NewOwner(QStringLiteral("Bert"));
    auto annasBox = NewBox(*anna, QStringLiteral("A1"));
    auto bertsBox = NewBox(*bert, QStringLiteral("B1"));
    auto annasSecondBox = NewBox(*anna, QStringLiteral("A2"));

    auto hammer = Cls_Tool::CreateNew();
    hammer->SetBox(annasBox.get());
    hammer->Insert();
    auto ball = Cls_Toy::CreateNew();
    ball->SetBox(annasSecondBox.get());
    ball->Insert();
    auto kite = Cls_Toy::CreateNew();
    kite->SetBox(bertsBox.get());
    kite->Insert();

    auto onHammer = Cls_Sticker::CreateNew();
    onHammer->SetThing(hammer.get());
    onHammer->Insert();
    auto onKite = Cls_Sticker::CreateNew();
    onKite->SetThing(kite.get());
    onKite->Insert();

    anna->Delete();

    EXPECT_EQ(StoredIDs(Table(Cls_Owner::TID)), std::vector<int>({bert->GetID()}));
    EXPECT_EQ(StoredIDs(Table(Cls_Box::TID)), std::vector<int>({bertsBox->GetID()}));
    EXPECT_TRUE(Table(Cls_Tool::TID).GetObjects().empty());
    EXPECT_EQ(StoredIDs(Table(Cls_Toy::TID)), std::vector<int>({kite->GetID()}));
    // Stickers are optional: both stay, the one on the deleted hammer points nowhere.
    EXPECT_EQ(StoredIDs(Table(Cls_Sticker::TID)), std::vector<int>({1, 2}));
    EXPECT_EQ(Cls_Sticker(onHammer->GetID()).GetThingRef(), TObjectRef());
    EXPECT_EQ(Cls_Sticker(onKite->GetID()).GetThingRef(),
              (TObjectRef{Cls_Toy::TID, kite->GetID()}));
}

TEST_F(RecordStoreTest, DeletingTheTargetOfAnOptionalLinkOnlyClearsTheReferences)
{
    auto owner = NewOwner(QStringLiteral("Anna"));
    auto tag = NewTag(QStringLiteral("fragile"));
    auto other = NewTag(QStringLiteral("heavy"));
    auto first = NewBox(*owner, QStringLiteral("1"));
    auto second = NewBox(*owner, QStringLiteral("2"));
    for (Cls_Box* box : {first.get(), second.get()}) {
        box->SetTag(box == first.get() ? tag.get() : other.get());
        box->Update();
    }

    tag->Delete();

    EXPECT_EQ(Table(Cls_Box::TID).GetObjects().size(), 2u);
    EXPECT_EQ(Cls_Box(first->GetID()).GetTagRef(), TObjectRef());
    EXPECT_EQ(Cls_Box(second->GetID()).GetTagRef(), (TObjectRef{Cls_Tag::TID, other->GetID()}));
}

TEST_F(RecordStoreTest, ACycleOfRequiredLinksEnds)
{
    auto self = std::make_unique<Cls_Node>(-Table(Cls_Node::TID).GetFieldCount());
    // A root that refers to itself: only a loader can store it, as no record can be
    // inserted before the one it requires.
    self->SetFieldVal(0, TRepVal::Number(TFieldType::Integer, 1));
    self->SetFieldVal(1, TRepVal::Text(QStringLiteral("root")));
    self->SetFieldVal(2, TRepVal::Number(TFieldType::Integer, Cls_Node::TID));
    self->SetFieldVal(3, TRepVal::Number(TFieldType::Integer, 1));
    Table(Cls_Node::TID).AddObject(std::move(self));
    Cls_Node stored(1);

    std::unique_ptr<Cls_Node> parent = std::make_unique<Cls_Node>(1);
    for (int depth = 0; depth < 5; ++depth) {
        auto child = Cls_Node::CreateNew();
        child->SetParent(parent.get());
        child->Insert();
        parent = std::move(child);
    }
    auto unrelated = Cls_Node::CreateNew();
    unrelated->SetParent(unrelated.get());
    EXPECT_EQ(RaisedMsgNr([&] { unrelated->Insert(); }), 72);

    stored.Delete();
    EXPECT_TRUE(Table(Cls_Node::TID).GetObjects().empty());
}

TEST_F(RecordStoreTest, RemainingRecordsKeepTheirOrder)
{
    auto owner = NewOwner(QStringLiteral("Anna"));
    std::vector<std::unique_ptr<Cls_Box>> boxes;
    for (int i = 0; i < 6; ++i)
        boxes.push_back(NewBox(*owner, QString::number(i)));
    boxes[1]->Delete();
    boxes[4]->Delete();
    EXPECT_EQ(StoredIDs(Table(Cls_Box::TID)), std::vector<int>({1, 3, 4, 6}));
}

TEST_F(RecordStoreTest, IdentitiesThatRunOutAreReportedInsteadOfWrappingAround)
{
    LoadTag(Tags(), std::numeric_limits<int>::max(), QStringLiteral("last"));
    EXPECT_EQ(RaisedMsgNr([this] { NewTag(QStringLiteral("one more")); }), 61);
    EXPECT_EQ(Tags().GetObjects().size(), 1u);
}

// How a file engine converts a record of an older layout: a new record takes over the
// loaded values it still has a field for and keeps its initial values for the others.
TEST_F(RecordStoreTest, AConvertedRecordTakesOverTheLoadedValuesItStillHasFieldsFor)
{
    const int used = Pool().GetUsedCount();
    {
        // The old layout: Fld_ID, Fld_Age, Fld_Name, Fld_Retired.
        auto loaded = std::make_unique<Cls_Owner>(-4);
        loaded->SetFieldVal(0, TRepVal::Number(TFieldType::Integer, 12));
        loaded->SetFieldVal(1, TRepVal::Number(TFieldType::Integer, 64));
        loaded->SetFieldVal(2, TRepVal::Text(QStringLiteral("Anna")));
        loaded->SetFieldVal(3, TRepVal::Number(TFieldType::Boolean, 1));

        std::unique_ptr<TRepObject> converted = v_MetaData->CreateObject(Cls_Owner::TID, 0);
        converted->SetFieldShare(0, *loaded, 0);
        converted->SetFieldShare(Cls_Owner::Fld_Age.Index, *loaded, 1);
        converted->SetFieldShare(Cls_Owner::Fld_Name.Index, *loaded, 2);
        const TMetaTable& owners = Table(Cls_Owner::TID);
        for (const int field : {2, 3, 5})
            converted->SetFieldCopyVal(field, owners.GetField(field).v_InitValueIndex);
        loaded.reset();
        Table(Cls_Owner::TID).AddObject(std::move(converted));
    }
    const Cls_Owner stored(12);
    EXPECT_EQ(stored.GetName(), QStringLiteral("Anna"));
    EXPECT_EQ(stored.GetAge(), 64);
    EXPECT_TRUE(stored.GetActive());
    EXPECT_EQ(stored.GetRating(), 2.5);
    EXPECT_EQ(stored.GetPhoto(), std::nullopt);
    // Records hold their values themselves: the stored record and the read copy take no
    // slot of the pool, and the slots of the initial values were only copied.
    EXPECT_EQ(Pool().GetUsedCount(), used);
}
