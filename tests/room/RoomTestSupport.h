#pragma once

#include "model/AppMeta.h"
#include "model/SimProject.h"
#include "room/Room.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

// The application's schema with in-memory engines, the message table, the default
// preferences and NordClima's demo catalogue, and a storey to put rooms in.
class TRoomTest : public ::testing::Test
{
protected:
    TRoomTest();
    ~TRoomTest() override;

    // A stored room of the storey: Width x Depth x Height m, comfort distances 0.5 m,
    // comfort height 1.8 m, with exhaust.
    Cls_Room& NewRoom(double Width = 6, double Depth = 5, double Height = 3);
    // Chooses catalogue product ProductId for the kind with the given size (mm), quantity
    // and mounting, rows or duct rows-or-columns, and builds the walls as the positioning
    // screen does.
    static Cls_SelSetting& Equip(Cls_Room& Room, int GrillKind, int ProductId, int Mounting,
                                 int Quantity, int RowsOrDuct = 1, int Length = 0, int Width = 0,
                                 int Diameter = 0, int Slots = 0);
    // The number of stored records of table TID.
    int StoredCount(int TID) const;

    std::unique_ptr<TAppMetaData> v_MetaData;
    std::unique_ptr<Cls_SimProject> v_Root;
    Cls_Floor* v_Floor = nullptr;
};

// The column (or row) positions of a wall's sections of the kind, in list order.
std::vector<double> ColPositions(const Cls_Wall& Wall, int GrillKind);
std::vector<double> RowPositions(const Cls_Wall& Wall, int GrillKind);

// Matches a list of positions, m, to within a nanometre.
MATCHER_P(PositionsAre, Expected, "")
{
    return ::testing::ExplainMatchResult(
        ::testing::Pointwise(::testing::DoubleNear(1e-9), Expected), arg, result_listener);
}
