// A statement that runs past its time is cancelled with 503, and the database serves the
// next statement as before; a long read on a reader holds up no write.

#include "service/ServiceError.h"
#include "service/ServiceSql.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <thread>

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

TEST(SqlBudget, AReaderHoldsUpNoWrite)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TSqlDatabase db(dir.filePath(QStringLiteral("records.sqlite")), 2s);
    db.Exec(QStringLiteral("CREATE TABLE t (x INTEGER)"));
    std::atomic<bool> reading = false;
    std::atomic<bool> readEnded = false;
    std::thread reader([&] {
        TSqlDatabase::TReader connection = db.Reader();
        TSqlStatement endless = connection.Prepare(QStringLiteral(
            "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 10000000000) "
            "SELECT count(*) FROM n"));
        reading = true;
        EXPECT_THROW(endless.Step(), TServiceError);
        readEnded = true;
    });
    while (!reading)
        std::this_thread::yield();
    {
        TSqlTransaction transaction(db);
        db.Exec(QStringLiteral("INSERT INTO t VALUES (1)"));
        transaction.Commit();
    }
    // The write went through while the read still ran; the next read sees it.
    EXPECT_FALSE(readEnded);
    reader.join();
    TSqlDatabase::TReader connection = db.Reader();
    TSqlStatement count = connection.Prepare(QStringLiteral("SELECT count(*) FROM t"));
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt(0), 1);
}

} // namespace
