/*
 * Checks how TRepObject::SortRecords orders lists of owner records by a list of TSortKey, and how
 * a single TSortKey compares two values. The fixture inserts five owners whose names pair up by
 * differing only in case. Sorted reads them back in insert order before sorting, so every case
 * starts from the same list. The sort is stable: records equal under every key keep their insert
 * order.
 */
#include "TestSchema.h"

#include <cmath>

namespace {

// Reads each name through the untyped text accessor, so it serves lists of owning pointers and of
// plain pointers alike.
template <class TPtr> QStringList NamesOf(const std::vector<TPtr>& Owners)
{
    QStringList names;
    for (const TPtr& owner : Owners)
        names << owner->GetUnicodeStringVal(Cls_Owner::Fld_Name.Index);
    return names;
}

} // namespace

// Five owners, inserted in this order:
//   name     active  rating  age
//   Banana   yes     2.0     3
//   apple    no      2.0     1
//   cherry   yes     1.0     2
//   Apple    yes     3.0     1
//   banana   no      1.0     3
class SortKeyTest : public TObjectStoreTest
{
protected:
    SortKeyTest()
    {
        for (const TOwnerRow& row :
             {TOwnerRow{"Banana", true, 2.0, 3}, TOwnerRow{"apple", false, 2.0, 1},
              TOwnerRow{"cherry", true, 1.0, 2}, TOwnerRow{"Apple", true, 3.0, 1},
              TOwnerRow{"banana", false, 1.0, 3}})
            InsertOwner(row);
    }

    QStringList Sorted(const TSortKeyList& Keys) const
    {
        std::vector<std::unique_ptr<Cls_Owner>> owners = Cls_Owner::GetRecords();
        TRepObject::SortRecords(owners, Keys);
        return NamesOf(owners);
    }
};

TEST_F(SortKeyTest, SortsByOneOrMoreKeysInTurn)
{
    const int name = Cls_Owner::Fld_Name.Index;
    const int active = Cls_Owner::Fld_Active.Index;
    const int rating = Cls_Owner::Fld_Rating.Index;
    const int age = Cls_Owner::Fld_Age.Index;
    struct TCase
    {
        const char* Name;
        TSortKeyList Keys;
        QStringList Expected;
    };
    // TSortKey takes a field, ascending by default, and a flag that compares text by code unit
    // instead of ignoring case; by code unit, capitals come first. Later keys only split records
    // that are equal on the earlier ones. For active descending, then rating, then name: the
    // active Banana 2.0, cherry 1.0 and Apple 3.0 come first, ordered by rating as cherry, Banana,
    // Apple. The inactive banana 1.0 and apple 2.0 follow.
    const TCase cases[] = {
        {"name ignoring case, equal names keep their order",
         {TSortKey(name)},
         {"apple", "Apple", "Banana", "banana", "cherry"}},
        {"name by code unit",
         {TSortKey(name, true, true)},
         {"Apple", "Banana", "apple", "banana", "cherry"}},
        {"name descending by code unit",
         {TSortKey(name, false, true)},
         {"cherry", "banana", "apple", "Banana", "Apple"}},
        {"age descending, then name",
         {TSortKey(age, false), TSortKey(name, true, true)},
         {"Banana", "banana", "cherry", "Apple", "apple"}},
        {"active first, then rating, then name",
         {TSortKey(active, false), TSortKey(rating), TSortKey(name, true, true)},
         {"cherry", "Banana", "Apple", "banana", "apple"}},
        {"rating, then age descending, then name descending",
         {TSortKey(rating), TSortKey(age, false), TSortKey(name, false, true)},
         {"banana", "cherry", "Banana", "apple", "Apple"}},
        {"no key keeps the list", {}, {"Banana", "apple", "cherry", "Apple", "banana"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Sorted(c.Keys), c.Expected) << c.Name;
}

TEST_F(SortKeyTest, OneFieldSortIgnoresCase)
{
    std::vector<std::unique_ptr<Cls_Owner>> owners = Cls_Owner::GetRecords();
    // The overload taking a field and a direction ignores case. Descending order still keeps equal
    // names in insert order, Banana before banana, and an empty list stays empty.
    TRepObject::SortRecords(owners, Cls_Owner::Fld_Name.Index, false);
    EXPECT_EQ(NamesOf(owners), QStringList({"cherry", "Banana", "banana", "apple", "Apple"}));

    std::vector<std::unique_ptr<Cls_Owner>> empty;
    TRepObject::SortRecords(empty, Cls_Owner::Fld_Name.Index, true);
    EXPECT_TRUE(empty.empty());
}

TEST_F(SortKeyTest, ListsThatDoNotOwnTheirRecordsSortToo)
{
    std::vector<std::unique_ptr<Cls_Owner>> owners = Cls_Owner::GetRecords();
    std::vector<Cls_Owner*> view;
    for (const std::unique_ptr<Cls_Owner>& owner : owners)
        view.push_back(owner.get());
    // A vector of plain pointers into the owning list is sorted by the same rules.
    TRepObject::SortRecords(view, TSortKeyList{TSortKey(Cls_Owner::Fld_Age.Index)});
    EXPECT_EQ(NamesOf(view), QStringList({"apple", "Apple", "cherry", "Banana", "banana"}));
}

TEST_F(SortKeyTest, AKeyOnAMissingFieldRaises67AndMovesNothing)
{
    std::vector<std::unique_ptr<Cls_Owner>> owners = Cls_Owner::GetRecords();
    // Field 6 lies past the six fields; 67 is raised before any record moves, although the first
    // key is valid.
    const TSortKeyList keys{TSortKey(Cls_Owner::Fld_Name.Index), TSortKey(6)};
    EXPECT_EQ(RaisedMsgNr([&] { TRepObject::SortRecords(owners, keys); }), 67);
    EXPECT_EQ(NamesOf(owners), QStringList({"Banana", "apple", "cherry", "Apple", "banana"}));
}

TEST(SortKeyCompareTest, ComparesByTheValuesTypeAndIsConsistentForAnyMix)
{
    // Integer values compare by their rounded number, so 2.4 as Integer equals 2 and ranks below
    // 2.4 as Double; descending flips the sign. The expected order puts NaN below a Boolean,
    // numbers below text and None below numbers, while None and VarBinary compare equal. The loop
    // then checks that Compare(a, b) and Compare(b, a) have opposite signs, or are both 0, for
    // every pair.
    const TSortKey ascending(0);
    const TSortKey descending(0, false);
    const TRepVal integer2 = TRepVal::Number(TFieldType::Integer, 2);
    const TRepVal integer24 = TRepVal::Number(TFieldType::Integer, 2.4); // rounds to 2
    const TRepVal double24 = TRepVal::Number(TFieldType::Double, 2.4);
    const TRepVal boolean = TRepVal::Number(TFieldType::Boolean, 1);
    const TRepVal nan = TRepVal::Number(TFieldType::Double, std::nan(""));
    const TRepVal text = TRepVal::Text(QStringLiteral("a"));
    const TRepVal none;
    const TRepVal bytes = TRepVal::Number(TFieldType::VarBinary, 0);

    EXPECT_EQ(ascending.Compare(integer2, integer24), 0);
    EXPECT_LT(ascending.Compare(integer24, double24), 0);
    EXPECT_GT(descending.Compare(integer24, double24), 0);
    EXPECT_LT(ascending.Compare(boolean, integer2), 0);
    EXPECT_LT(ascending.Compare(nan, boolean), 0);
    EXPECT_LT(ascending.Compare(integer2, text), 0);
    EXPECT_LT(ascending.Compare(none, integer2), 0);
    EXPECT_EQ(ascending.Compare(none, bytes), 0);

    const TRepVal values[] = {integer2, integer24, double24, boolean, nan, text, none, bytes};
    for (const TRepVal& a : values)
        for (const TRepVal& b : values) {
            const int ab = ascending.Compare(a, b);
            const int ba = ascending.Compare(b, a);
            EXPECT_EQ((ab > 0) - (ab < 0), -((ba > 0) - (ba < 0)));
        }
}
