#include "TestSchema.h"

namespace {

QStringList NamesOf(const std::vector<std::unique_ptr<Cls_Owner>>& Owners)
{
    QStringList names;
    for (const std::unique_ptr<Cls_Owner>& owner : Owners)
        names << owner->GetName();
    return names;
}

} // namespace

// Three owners: apple (Active, 1.5, 10), Banana (not Active, 2.5, 20), cherry (Active, 3.5, 30).
class QueryTest : public TObjectStoreTest
{
protected:
    QueryTest()
    {
        for (const TOwnerRow& row :
             {TOwnerRow{"apple", true, 1.5, 10}, TOwnerRow{"Banana", false, 2.5, 20},
              TOwnerRow{"cherry", true, 3.5, 30}})
            InsertOwner(row);
    }

    QStringList Select(const TQueryList& Query) const
    {
        return NamesOf(Cls_Owner::QueryRecords(Query));
    }
};

struct TQueryCase
{
    int QueryOp;
    QStringList Expected;
};

// The number column of the operator table, the same for codes 0-5 and 7-12; 6 is equality
// and codes above 12 act as 12. The value compared with is the middle record's.
const TQueryCase NumberCases[] = {{0, {"Banana"}},
                                  {1, {"apple", "cherry"}},
                                  {2, {"apple"}},
                                  {3, {"apple", "Banana"}},
                                  {4, {"cherry"}},
                                  {5, {"Banana", "cherry"}},
                                  {6, {"Banana"}},
                                  {7, {"Banana"}},
                                  {8, {"apple", "cherry"}},
                                  {9, {"apple"}},
                                  {10, {"apple", "Banana"}},
                                  {11, {"cherry"}},
                                  {12, {"Banana", "cherry"}},
                                  {13, {"Banana", "cherry"}}};

TEST_F(QueryTest, IntegerFieldsCompareByEveryOperator)
{
    for (const TQueryCase& c : NumberCases)
        EXPECT_EQ(Select({TQuery::CreateIntegerQuery(4, c.QueryOp, 20)}), c.Expected) << c.QueryOp;
}

TEST_F(QueryTest, DoubleFieldsCompareByEveryOperator)
{
    for (const TQueryCase& c : NumberCases)
        EXPECT_EQ(Select({TQuery::CreateDoubleQuery(3, c.QueryOp, 2.5)}), c.Expected) << c.QueryOp;
}

TEST_F(QueryTest, BooleanFieldsCompareAsZeroAndOne)
{
    const TQueryCase cases[] = {{0, {"apple", "cherry"}},
                                {1, {"Banana"}},
                                {2, {"Banana"}},
                                {5, {"apple", "cherry"}},
                                {6, {"apple", "cherry"}},
                                {8, {"Banana"}},
                                {10, {"apple", "Banana", "cherry"}},
                                {11, {}}};
    for (const TQueryCase& c : cases)
        EXPECT_EQ(Select({TQuery::CreateBooleanQuery(2, c.QueryOp, true)}), c.Expected)
            << c.QueryOp;
}

TEST_F(QueryTest, TextFieldsCompareWithAndWithoutCaseAndByWildcard)
{
    struct TCase
    {
        int QueryOp;
        const char* Value;
        QStringList Expected;
    };
    const TCase cases[] = {
        {0, "BANANA", {"Banana"}},
        {1, "APPLE", {"Banana", "cherry"}},
        {2, "b", {"apple"}},
        {3, "BANANA", {"apple", "Banana"}},
        {4, "BANANA", {"cherry"}},
        {5, "banana", {"Banana", "cherry"}},
        {6, "*an*", {"Banana"}},
        {6, "B*", {"Banana"}},
        {6, "b*", {}},
        {6, "*e*", {"apple", "cherry"}},
        {7, "BANANA", {}},
        {7, "Banana", {"Banana"}},
        {8, "Banana", {"apple", "cherry"}},
        {9, "b", {"apple", "Banana"}}, // "B" sorts before "a" by code unit
        {10, "apple", {"apple", "Banana"}},
        {11, "a", {"apple", "cherry"}},
        {12, "apple", {"apple", "cherry"}},
        {20, "apple", {"apple", "cherry"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Select({TQuery::CreateStringQuery(1, c.QueryOp, QString::fromLatin1(c.Value))}),
                  c.Expected)
            << c.QueryOp << " " << c.Value;
}

TEST_F(QueryTest, IgnoringCaseFoldsOnlyTheLettersAToZ)
{
    auto owner = Cls_Owner::CreateNew();
    owner->SetName(QStringLiteral("Äpfel"));
    owner->Insert();
    EXPECT_EQ(Select({TQuery::CreateStringQuery(1, TQuery::SameText, QStringLiteral("äPFEL"))}),
              QStringList());
    EXPECT_EQ(Select({TQuery::CreateStringQuery(1, TQuery::SameText, QStringLiteral("ÄPFEL"))}),
              QStringList({"Äpfel"}));
}

TEST_F(QueryTest, AQueryNeverMatchesAValueOfAnotherType)
{
    EXPECT_TRUE(Select({TQuery::CreateDoubleQuery(4, TQuery::Equal, 20)}).isEmpty());
    EXPECT_TRUE(Select({TQuery::CreateIntegerQuery(3, TQuery::GreaterEqual, 0)}).isEmpty());
    EXPECT_TRUE(Select({TQuery::CreateStringQuery(4, TQuery::NotEqual, "x")}).isEmpty());
    EXPECT_TRUE(Select({TQuery::CreateBooleanQuery(4, TQuery::NotEqual, true)}).isEmpty());
}

TEST_F(QueryTest, ANumberWrittenAsAnotherNumericTypeStillMatchesTheFieldsQueries)
{
    Cls_Owner banana(2);
    banana.SetIntegerVal(Cls_Owner::Fld_Rating.Index, 9);
    banana.Update();
    EXPECT_EQ(Select({TQuery::CreateDoubleQuery(3, TQuery::Greater, 5.0)}),
              QStringList({"Banana"}));
}

TEST_F(QueryTest, AFieldOutsideTheTableMatchesNothingAndNoQueryMatchesEverything)
{
    EXPECT_TRUE(Select({TQuery::CreateIntegerQuery(99, TQuery::NotEqual, 0)}).isEmpty());
    EXPECT_TRUE(Select({TQuery::CreateIntegerQuery(-1, TQuery::NotEqual, 0)}).isEmpty());
    EXPECT_EQ(Select({}), QStringList({"apple", "Banana", "cherry"}));
}

TEST_F(QueryTest, EveryQueryOfAListMustHold)
{
    EXPECT_EQ(Select({TQuery::CreateBooleanQuery(2, TQuery::Equal, true),
                      TQuery::CreateIntegerQuery(4, TQuery::Greater, 15)}),
              QStringList({"cherry"}));
    EXPECT_EQ(Select({TQuery::CreateIntegerQuery(0, TQuery::SameText, 2)}),
              QStringList({"Banana"}));
}

TEST_F(QueryTest, QueriedRecordsAreIndependentCopies)
{
    auto found = Cls_Owner::QueryRecords(TQuery::CreateIntegerQuery(0, TQuery::Equal, 1));
    ASSERT_EQ(found.size(), 1u);
    found[0]->SetName(QStringLiteral("changed"));
    EXPECT_EQ(Cls_Owner(1).GetName(), QStringLiteral("apple"));
    found[0]->Update();
    EXPECT_EQ(Cls_Owner(1).GetName(), QStringLiteral("changed"));
}

TEST(QueryDataTest, QueriesKeepWhatTheRecordServiceTranslates)
{
    const TQuery query = TQuery::CreateStringQuery(3, TQuery::Matches, QStringLiteral("a*"));
    EXPECT_EQ(query.GetFieldIndex(), 3);
    EXPECT_EQ(query.GetQueryOp(), 6);
    EXPECT_EQ(query.GetQueryVal().TypeVal, TFieldType::UnicodeString);
    EXPECT_EQ(query.GetQueryVal().StrVal, QStringLiteral("a*"));
    const TQuery flag = TQuery::CreateBooleanQuery(1, TQuery::Equal, true);
    EXPECT_EQ(flag.GetQueryVal().TypeVal, TFieldType::Boolean);
    EXPECT_EQ(flag.GetQueryVal().DblVal, 1.0);
}
