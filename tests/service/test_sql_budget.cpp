// A statement that runs past its time is cancelled with 503, and the database serves the
// next statement as before.

#include "service/ServiceError.h"
#include "service/ServiceSql.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using namespace std::chrono_literals;

TEST(SqlBudget, CancelsAStepPastItsTimeAndGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSqlDatabase db(dir.filePath(QStringLiteral("records.sqlite")), 100ms);
    auto lock = db.Lock();
    // Counting to ten billion takes SQLite far longer than the budget.
    TSqlStatement endless = db.Prepare(QStringLiteral(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 10000000000) "
        "SELECT count(*) FROM n"));
    try {
        endless.Step();
        ADD_FAILURE() << "the statement ran to its end";
    } catch (const TServiceError& error) {
        EXPECT_EQ(error.GetStatus(), TServiceError::ServiceUnavailable);
    }
    TSqlStatement small = db.Prepare(
        QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 1000) "
                       "SELECT count(*) FROM n"));
    ASSERT_TRUE(small.Step());
    EXPECT_EQ(small.ColumnInt(0), 1000);
}

} // namespace
