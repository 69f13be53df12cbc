#pragma once

#include "catalogue/Dimensioning.h"

#include <QStringList>

class QTableWidget;
class TBaseUnit;

// One candidate line of the dimensioning table: the engine's values of a product in one
// size and quantity, shown as one row of cells in the current units. A row keeps the index
// of its line, so that sorting the table never mixes up what a row stands for.
class TFrm_SelProduct
{
public:
    enum TColumn
    {
        ColSize,
        ColQuantity,
        ColAk,
        ColAirflow,
        ColVk,
        ColJet,
        ColLwA,
        ColUnitNR,
        ColRoomNR,
        ColDeltaP,
        ColumnCount
    };
    // The data role of every cell holding the index of its line.
    static constexpr int LineRole = 0x0100 + 1;

    TFrm_SelProduct(const TCandidateLine& Line, TJetRequest::TMode JetMode, int MaxNR)
        : v_Line(Line), v_JetMode(JetMode), v_MaxNR(MaxNR)
    {
    }

    const TCandidateLine& Line() const { return v_Line; }
    // The room's rating reaches the room's maximum.
    bool IsTooLoud() const { return TDimensioning::IsTooLoud(v_Line.Dims.RoomNR, v_MaxNR); }
    // The texts of the cells, in column order.
    QStringList Texts() const;
    // Fills row Row of Table, which must not sort while it is filled.
    void ShowIn(QTableWidget& Table, int Row, int Index) const;

    // The column titles in the current language and units.
    static QStringList Headers(TJetRequest::TMode JetMode);
    // The unit of the jet column: a length for the throw, a velocity for Vt.
    static const TBaseUnit& JetUnit(TJetRequest::TMode JetMode);

private:
    TCandidateLine v_Line;
    TJetRequest::TMode v_JetMode;
    int v_MaxNR;
};
