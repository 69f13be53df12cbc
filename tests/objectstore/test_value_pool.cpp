/*
 * Tests TPoolVal, the pool of value slots and byte streams behind records. AddVal hands out slots
 * above 0, SetVal and GetVal write and read them, CheckResetVal reads and clears the touched flag,
 * and SetUnused frees slots for reuse. SetStream, ShareStream and ReleaseStream keep a count of
 * users for each stream. A VarBinary value holds its stream's number, so copying, overwriting or
 * freeing such a value shares or releases that stream. Reads outside the pool raise 80.
 */
#include "objectstore/ValuePool.h"
#include "TestSchema.h"

#include <set>

namespace {

TRepVal Integer(int Value)
{
    return TRepVal::Number(TFieldType::Integer, Value);
}

// Builds a VarBinary value whose number is a stream number returned by SetStream.
TRepVal Binary(int StreamSlot)
{
    return TRepVal::Number(TFieldType::VarBinary, StreamSlot);
}

} // namespace

TEST(ValuePoolTest, AddedValuesReadBackTouchedAndSlotZeroStaysNull)
{
    TPoolVal pool;
    const int number = pool.AddVal(TRepVal::Number(TFieldType::Double, 2.5));
    const int text = pool.AddVal(TRepVal::Text(QStringLiteral("Δx")));
    EXPECT_GT(number, 0);
    EXPECT_NE(number, text);
    EXPECT_EQ(pool.GetVal(number).DblVal, 2.5);
    EXPECT_TRUE(pool.GetVal(number).Touched);
    EXPECT_EQ(pool.GetVal(text).StrVal, QStringLiteral("Δx"));

    // Slot 0 stays the null value: writes to it are dropped, and it reads as None with 0.
    pool.SetVal(0, Integer(5));
    EXPECT_EQ(pool.GetVal(0).TypeVal, TFieldType::None);
    EXPECT_EQ(pool.GetVal(0).DblVal, 0.0);
}

TEST(ValuePoolTest, IndexesOutsideThePoolRaise80ForReadsAndAreIgnoredForWrites)
{
    TPoolVal pool;
    const int slot = pool.AddVal(Integer(1));
    // The indexes are below 0, just past the last slot handed out, and far beyond. Reads and
    // CheckResetVal raise 80 for them, while writes and frees are ignored and change neither the
    // count nor the real slot.
    for (const int bad : {-1, slot + 1, 1'000'000}) {
        EXPECT_EQ(RaisedMsgNr([&] { pool.GetVal(bad); }), 80) << bad;
        EXPECT_EQ(RaisedMsgNr([&] { pool.CheckResetVal(bad); }), 80) << bad;
        pool.SetVal(bad, Integer(9));
        pool.SetUnused(bad);
    }
    EXPECT_EQ(pool.GetUsedCount(), 1);
    EXPECT_EQ(pool.GetVal(slot).DblVal, 1.0);
}

TEST(ValuePoolTest, CheckResetValReportsTheFlagOnceAndSetValRaisesItAgain)
{
    TPoolVal pool;
    const int slot = pool.AddVal(Integer(1));
    // AddVal and SetVal set the flag. CheckResetVal returns it and clears it, so a second check
    // sees false.
    EXPECT_TRUE(pool.CheckResetVal(slot).Touched);
    EXPECT_FALSE(pool.CheckResetVal(slot).Touched);
    pool.SetVal(slot, Integer(2));
    const TRepVal checked = pool.CheckResetVal(slot);
    EXPECT_TRUE(checked.Touched);
    EXPECT_EQ(checked.DblVal, 2.0);
}

TEST(ValuePoolTest, FreedSlotsAreReusedAndFreeingTwiceDoesNotHandASlotOutTwice)
{
    TPoolVal pool;
    std::vector<int> slots;
    for (int i = 0; i < 200; ++i)
        slots.push_back(pool.AddVal(Integer(i)));
    EXPECT_EQ(pool.GetUsedCount(), 200);

    // Freeing the same slot twice and writing to it while free must not revive it or list it as
    // free twice. The count drops by one only, the next AddVal reuses the slot, and the one after
    // gets a different slot.
    pool.SetUnused(slots[10]);
    pool.SetUnused(slots[10]);
    pool.SetVal(slots[10], Integer(-1)); // a free slot is not written
    EXPECT_EQ(pool.GetUsedCount(), 199);

    const int first = pool.AddVal(Integer(1000));
    const int second = pool.AddVal(Integer(1001));
    EXPECT_EQ(first, slots[10]);
    EXPECT_NE(second, first);
    EXPECT_EQ(pool.GetVal(first).DblVal, 1000.0);
    EXPECT_EQ(pool.GetVal(second).DblVal, 1001.0);
    EXPECT_EQ(pool.GetUsedCount(), 201);
}

TEST(ValuePoolTest, CopiesAreIndependentAndACopyOfNothingIsEmpty)
{
    TPoolVal pool;
    const int original = pool.AddVal(TRepVal::Text(QStringLiteral("a")));
    pool.CheckResetVal(original);
    // The copy is marked touched even though the original's flag was cleared, and it keeps its own
    // text. Copying an index outside the pool still hands out a new slot, empty with None.
    const int copy = pool.CopyVal(original);
    EXPECT_TRUE(pool.GetVal(copy).Touched);
    pool.SetVal(original, TRepVal::Text(QStringLiteral("b")));
    EXPECT_EQ(pool.GetVal(copy).StrVal, QStringLiteral("a"));

    const int empty = pool.CopyVal(999);
    EXPECT_GT(empty, 0);
    EXPECT_EQ(pool.GetVal(empty).TypeVal, TFieldType::None);
}

// Records hold their values themselves and take copies of the slots of initial values.
TEST(ValuePoolTest, CopyValuesCopiesSlotsInUseAndCountsTheirStreams)
{
    TPoolVal pool;
    const int stream = pool.SetStream(-1, QByteArray("x"));
    // A 0 in the slot list means no slot, so CopyValues leaves that value at 8 and copies only the
    // integer and the stream value.
    const std::vector<qint32> slots{pool.AddVal(Integer(1)), 0, pool.AddVal(Binary(stream))};
    std::vector<TRepVal> values(3, Integer(8));
    pool.CopyValues(slots, values);

    EXPECT_EQ(values[0].DblVal, 1.0);
    EXPECT_TRUE(values[0].Touched);
    EXPECT_EQ(values[1].DblVal, 8.0); // no slot: kept
    EXPECT_EQ(values[2].AsInteger(), stream);

    // The copy is a user of the stream: it outlives the slot it was copied from.
    pool.SetUnused(slots);
    EXPECT_EQ(pool.GetUsedCount(), 0);
    EXPECT_EQ(pool.GetStream(stream), QByteArray("x"));
    pool.ShareStream(stream);
    pool.ReleaseStream(stream);
    EXPECT_EQ(pool.GetStreamCount(), 1);
    pool.ReleaseStream(stream);
    EXPECT_EQ(pool.GetStreamCount(), 0);
    pool.ReleaseStream(stream); // no longer in use: ignored
    pool.ShareStream(-1);
    EXPECT_EQ(pool.GetStreamCount(), 0);
}

TEST(ValuePoolTest, AStreamIsSharedByItsCopiesAndFreedWithTheLastOfThem)
{
    TPoolVal pool;
    const int stream = pool.SetStream(-1, QByteArray("png"));
    const int value = pool.AddVal(Binary(stream));
    const int copy = pool.CopyVal(value);
    EXPECT_EQ(pool.GetStreamCount(), 1);

    // SetStream on a stream in use replaces its bytes in place, so every value holding that stream
    // number sees them.
    pool.SetStream(stream, QByteArray("jpeg"));
    EXPECT_EQ(pool.GetStream(pool.GetVal(copy).AsInteger()), QByteArray("jpeg"));

    pool.SetUnused(value);
    EXPECT_EQ(pool.GetStream(stream), QByteArray("jpeg"));
    pool.SetVal(copy, Integer(0)); // overwriting the last reference frees the stream too
    EXPECT_EQ(pool.GetStreamCount(), 0);
    EXPECT_EQ(pool.GetStream(stream), std::nullopt);

    // The next new stream is given the freed stream number again.
    EXPECT_EQ(pool.SetStream(-1, QByteArray("gif")), stream);
}

TEST(ValuePoolTest, NoStreamTakesNoSlotAndEmptiesAStreamInUse)
{
    TPoolVal pool;
    // No bytes never creates a stream: it returns -1 for a new stream and for a number not in use.
    // For a stream in use it empties the bytes but keeps the number, which is freed with its last
    // value.
    EXPECT_EQ(pool.SetStream(-1, std::nullopt), -1);
    EXPECT_EQ(pool.SetStream(42, std::nullopt), -1);
    EXPECT_EQ(pool.GetStreamCount(), 0);

    const int stream = pool.SetStream(-1, QByteArray("x"));
    const int value = pool.AddVal(Binary(stream));
    EXPECT_EQ(pool.SetStream(stream, std::nullopt), stream);
    EXPECT_EQ(pool.GetStream(stream), std::nullopt);
    EXPECT_EQ(pool.GetStream(-1), std::nullopt);
    pool.SetUnused(value);
    EXPECT_EQ(pool.GetStreamCount(), 0);
}

TEST(ValuePoolTest, WritingAStreamValueOverItselfKeepsTheStream)
{
    TPoolVal pool;
    const int stream = pool.SetStream(-1, QByteArray("x"));
    const int value = pool.AddVal(Binary(stream));
    // Writing a stream value over itself must not drop the stream's only user; the stream is still
    // freed when the value goes.
    pool.SetVal(value, Binary(stream));
    EXPECT_EQ(pool.GetStream(stream), QByteArray("x"));
    pool.SetUnused(value);
    EXPECT_EQ(pool.GetStreamCount(), 0);
}
