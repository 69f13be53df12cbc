#include "model/AppMeta.h"
#include "model/Version.h"

#include <gtest/gtest.h>

namespace {

class Versions : public ::testing::Test
{
protected:
    // A version record of program P, product database D and user database U, each
    // major * 10 + minor.
    static std::unique_ptr<Cls_Version> Record(int P, int D, int U)
    {
        auto record = Cls_Version::CreateNew();
        record->SetProgramName(QStringLiteral("Ventorama 4D"));
        record->SetProgramVersion(P / 10);
        record->SetProgramSubVersion(P % 10);
        record->SetProductDBVersion(D / 10);
        record->SetProductDBSubVersion(D % 10);
        record->SetUserDBVersion(U / 10);
        record->SetUserDBSubVersion(U % 10);
        return record;
    }

    std::unique_ptr<TAppMetaData> v_MetaData =
        TAppMetaData::SetupMetaData(QStringLiteral("VENTO"), 1);
};

TEST_F(Versions, WritesVersionNumbersAsText)
{
    EXPECT_EQ(Cls_Version::Version2String(66), "6.6");
    EXPECT_EQ(Cls_Version::Version2String(21), "2.1");
    EXPECT_EQ(Cls_Version::Version2String(105), "10.5");
    EXPECT_EQ(Cls_Version::Version2String(7), "0.7");
    EXPECT_EQ(Cls_Version::GetVersionParams(66, 11, 21), QStringList({"6.6", "1.1", "2.1"}));
    EXPECT_EQ(Record(67, 11, 21)->GetFileNameVersion(), "_PV6.7_PDBV1.1_UDBV2.1");
}

TEST_F(Versions, ComparesTheProgramWithTheRecord)
{
    const struct
    {
        int P, D, U; // the record's
        bool Old;    // HasOldVersion of the program's 66, 11, 21
        int MsgNr;   // CheckVersionDiff
        QStringList Params;
    } cases[] = {
        {66, 11, 21, false, 0, {}},
        {65, 10, 20, false, 0, {}},
        {67, 11, 21, true, 425, {"Ventorama 4D", "6.6", "6.7"}},
        {65, 12, 21, true, 424, {"Ventorama 4D", "1.1", "1.2"}},
        {66, 11, 22, true, 426, {"Ventorama 4D", "2.1", "2.2"}},
        // The first lower number decides: program before product database before user
        // database.
        {70, 20, 30, true, 425, {"Ventorama 4D", "6.6", "7.0"}},
        {66, 20, 30, true, 424, {"Ventorama 4D", "1.1", "2.0"}},
    };
    for (const auto& test : cases) {
        const std::unique_ptr<Cls_Version> record = Record(test.P, test.D, test.U);
        EXPECT_EQ(record->HasOldVersion(66, 11, 21), test.Old) << test.P << ' ' << test.D;
        EXPECT_EQ(record->HasOldVersion(), test.Old) << "the program's own numbers";
        int msgNr = -1;
        EXPECT_EQ(record->CheckVersionDiff(QStringLiteral("Ventorama 4D"), 66, 11, 21, msgNr),
                  test.Params);
        EXPECT_EQ(msgNr, test.MsgNr) << test.P << ' ' << test.D << ' ' << test.U;
    }
}

} // namespace
