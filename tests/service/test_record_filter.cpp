// The filter grammar: what it accepts becomes SQL with the schema's names and the values as
// parameters; everything else, injection attempts included, is refused with 400.

#include "service/RecordFilter.h"
#include "service/ServedSchema.h"
#include "service/ServiceError.h"
#include "ServiceTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The schema is built from TestMetaData on the first call and shared by every test. FindTable's
// result is dereferenced unchecked, so only table names the schema holds may be passed.
const TServedTable& Table(const char* Name)
{
    static const TServedSchema schema(TestMetaData());
    return *schema.FindTable(QLatin1String(Name));
}

// A filter that must be accepted, with the values it must produce as SQL parameters, in order.
struct TAccepted
{
    const char* Filter;
    std::vector<TFieldValue> Params;
};

class AcceptedFilter : public ::testing::TestWithParam<TAccepted>
{
};

TEST_P(AcceptedFilter, KeepsValuesOutOfTheSql)
{
    // Parse either returns the SQL condition or throws TServiceError.
    const TSqlCondition condition =
        TRecordFilter::Parse(QString::fromUtf8(GetParam().Filter), Table("Tbl_Client"));
    EXPECT_EQ(condition.Params, GetParam().Params);
    // One '?' placeholder per value, so every value is bound and none is pasted into the text.
    EXPECT_EQ(condition.Sql.count(QLatin1Char('?')), qsizetype(GetParam().Params.size()));
    for (const TFieldValue& value : GetParam().Params) {
        // Empty texts are skipped, since an empty string is contained in any SQL.
        if (const QString* text = std::get_if<QString>(&value); text && !text->isEmpty()) {
            EXPECT_FALSE(condition.Sql.contains(*text)) << condition.Sql.toStdString();
        }
    }
}

// Values take the field's type: Fld_ID gives qint64, LastChange gives double, Name gives text.
// LIKE always takes text, so 5 becomes "5". A doubled quote becomes one quote, leaving the
// semicolon and DROP inside a single bound text. Blank filters give no condition values. The
// unparenthesized form is the one updates and deletes send. Keywords and field names are matched
// without regard to case.
INSTANTIATE_TEST_SUITE_P(
    RecordFilter, AcceptedFilter,
    ::testing::Values(TAccepted{"", {}}, TAccepted{"   ", {}},
                      TAccepted{"Fld_ID=17", {qint64(17)}},   // update and delete
                      TAccepted{"(Fld_ID=17)", {qint64(17)}}, // read of one record
                      TAccepted{"((Fld_User_CLS_REF=2) AND (Fld_User_OBJ_REF=5))",
                                {qint64(2), qint64(5)}},
                      TAccepted{"(Upper(Fld_Name)=ACME)", {QStringLiteral("ACME")}},
                      TAccepted{"(Upper(Fld_Name)<>)", {QString()}}, // an empty text
                      TAccepted{"(Fld_LastChange<5.83E-7)", {5.83e-7}},
                      TAccepted{"(Fld_LastChange<=-0.5)", {-0.5}},
                      TAccepted{"(Fld_LastChange>1E20)", {1e20}},
                      TAccepted{"(Fld_ID>=3) and (Fld_ID<9)", {qint64(3), qint64(9)}},
                      TAccepted{" ( fld_name  LIKE  'Ac%' ) ", {QStringLiteral("Ac%")}},
                      TAccepted{"(Fld_Name='O''Brien; DROP TABLE Tbl_Client')",
                                {QStringLiteral("O'Brien; DROP TABLE Tbl_Client")}},
                      TAccepted{"(Fld_ID LIKE 5)", {QStringLiteral("5")}},
                      TAccepted{"(((Fld_ID=1)))", {qint64(1)}}));

class RefusedFilter : public ::testing::TestWithParam<const char*>
{
};

// A Parse that returns is a failure. A throw must carry status 400.
TEST_P(RefusedFilter, Answers400)
{
    try {
        TRecordFilter::Parse(QString::fromUtf8(GetParam()), Table("Tbl_Client"));
        FAIL() << "accepted: " << GetParam();
    } catch (const TServiceError& error) {
        EXPECT_EQ(error.GetStatus(), 400);
    }
}

// Refused: unknown or qualified names, OR, statement separators, quoted identifiers, subqueries, a
// non-number or hex for an integer, trailing comments, Upper on a number, unbalanced or empty
// parentheses, missing or doubled operators, an unterminated text, a dangling AND, IS NULL and a
// comparison of constants.
INSTANTIATE_TEST_SUITE_P(
    RecordFilter, RefusedFilter,
    ::testing::Values("Fld_Nope=1", "Fld_ID=1 OR 1=1", "Fld_ID=1; DROP TABLE Tbl_Client",
                      "Fld_ID=1;DROP TABLE Tbl_Client", "(Fld_Name='x') OR ('1'='1')",
                      "Fld_Name='x' OR '1'='1'", "\"Fld_ID\"=1", "Fld_ID\"=1 OR \"1",
                      "Fld_ID=(SELECT 1)", "Fld_ID=abc", "Fld_ID=1--", "Fld_ID=0x10",
                      "Upper(Fld_ID)=1", "(Fld_ID=1", "Fld_ID=1)", "(Fld_ID5)", "Fld_ID",
                      "Fld_ID==1", "Fld_Name='unterminated", "()", "AND (Fld_ID=1)",
                      "(Fld_ID=1) AND", "(Fld_ID=1) AND AND (Fld_ID=2)", "Tbl_Client.Fld_ID=1",
                      "Fld_ID IS NULL", "1=1"));

TEST(RecordFilter, BoundsLikePatternsInLengthAndWildcards)
{
    const TServedTable& clients = Table("Tbl_Client");
    const auto like = [&clients](const QString& Pattern) {
        return TRecordFilter::Parse(QStringLiteral("(Fld_Name LIKE '%1')").arg(Pattern), clients);
    };
    // Ten characters, each a LIKE wildcard. The first two checks hold as long as MaxWildcards is
    // below ten.
    const QString wildcards = QStringLiteral("%_%_%_%_%_");
    EXPECT_NO_THROW(like(wildcards.left(TRecordFilter::MaxWildcards)));
    EXPECT_THROW(like(wildcards.left(TRecordFilter::MaxWildcards + 1)), TServiceError);
    // Forty '%' exceed the wildcard limit.
    EXPECT_THROW(like(QString(40, QLatin1Char('%'))), TServiceError);
    // The length limit is tested with plain letters, so no wildcard counts toward it.
    EXPECT_NO_THROW(like(QString(TRecordFilter::MaxPatternLength, QLatin1Char('a'))));
    EXPECT_THROW(like(QString(TRecordFilter::MaxPatternLength + 1, QLatin1Char('a'))),
                 TServiceError);
    // Equality takes wildcard characters literally and is not held to the pattern limits.
    EXPECT_NO_THROW(TRecordFilter::Parse(
        QStringLiteral("(Fld_Name='%1')").arg(QString(40, QLatin1Char('%'))), clients));
}

TEST(RecordFilter, RefusesBinaryFieldsAndUpperOnNumbers)
{
    EXPECT_THROW(TRecordFilter::Parse(QStringLiteral("(Fld_Data=AAAA)"), Table("Tbl_Content")),
                 TServiceError);
    EXPECT_THROW(
        TRecordFilter::Parse(QStringLiteral("(Upper(Fld_LastChange)=1)"), Table("Tbl_Client")),
        TServiceError);
}

TEST(RecordFilter, BoundsNestingConditionsAndLength)
{
    const TServedTable& clients = Table("Tbl_Client");
    // Wraps "Fld_ID=1" in Depth pairs of parentheses. For example, Depth 2 gives "((Fld_ID=1))".
    const auto nested = [](int Depth) {
        return QString(Depth, QLatin1Char('(')) + QStringLiteral("Fld_ID=1") +
               QString(Depth, QLatin1Char(')'));
    };
    EXPECT_NO_THROW(TRecordFilter::Parse(nested(TRecordFilter::MaxDepth), clients));
    EXPECT_THROW(TRecordFilter::Parse(nested(TRecordFilter::MaxDepth + 1), clients), TServiceError);
    // A depth far past the limit is refused the same way, with a TServiceError.
    EXPECT_THROW(TRecordFilter::Parse(nested(100000), clients), TServiceError);

    QStringList terms;
    // i runs from 0 to MaxComparisons inclusive, so there is one term more than allowed. Removing
    // the last term leaves exactly the limit, which must pass.
    for (int i = 0; i <= TRecordFilter::MaxComparisons; ++i)
        terms << QStringLiteral("(Fld_ID=%1)").arg(i);
    EXPECT_THROW(TRecordFilter::Parse(terms.join(QStringLiteral(" AND ")), clients), TServiceError);
    terms.removeLast();
    EXPECT_NO_THROW(TRecordFilter::Parse(terms.join(QStringLiteral(" AND ")), clients));

    // MaxLength characters of value alone, so with the field name, quotes and parentheses the
    // filter is longer than MaxLength.
    const QString longName =
        QStringLiteral("(Fld_Name='%1')").arg(QString(TRecordFilter::MaxLength, QLatin1Char('x')));
    EXPECT_THROW(TRecordFilter::Parse(longName, clients), TServiceError);
}

} // namespace
