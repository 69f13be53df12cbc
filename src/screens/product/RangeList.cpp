/*
 * Shows the ranges of one sub-category as tiles and reports the range the user settles on.
 * SetRoomFloorBuilding must come before ShowRanges, because ShowRanges asks the room for its
 * present product of the sub-category's usage and preselects that tile. A click or double click
 * makes a tile's range current. A double click or Continue then emits RangeChosen with that range,
 * and Back emits it with nullptr. DimensionsText writes a range's size limits in the current
 * length unit for the tile text.
 */
#include "screens/product/RangeList.h"

#include "catalogue/Product.h"
#include "catalogue/VentoramaDB.h"
#include "foundation/BaseMsg.h"
#include "foundation/Caption.h"
#include "foundation/PreferenceStore.h"
#include "foundation/Units.h"
#include "room/Room.h"
#include "screens/product/ProductTiles.h"
#include "screens/RoomPlace.h"
#include "widgets/Tile.h"
#include "widgets/TileGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int RangeHelpMsgNr = 369;

// Both limits in the current length unit, each with its unit string, joined by " - ".
QString Span(int Minimum, int Maximum)
{
    const TBaseUnit& unit = TDimLength::Unit();
    return unit.DimValueAsUnitString(Minimum) + QStringLiteral(" - ") +
           unit.DimValueAsUnitString(Maximum);
}

} // namespace

TFrm_RangeList::TFrm_RangeList(QWidget* Parent) : TScreen(Parent)
{
    setObjectName(QStringLiteral("FRangeList"));
    Lbl_Title = new QLabel(this);
    Lbl_Title->setObjectName(QStringLiteral("Lbl_RangeTitle"));
    ShowAsTitle(Lbl_Title, 1.3);
    Grid_Ranges = new TTileGrid(this);
    Grid_Ranges->setObjectName(QStringLiteral("Grid_Ranges"));
    Grid_Ranges->SetTileSize(QSize(360, 124));
    Btn_Back = new QPushButton(QStringLiteral("Back"), this);
    Btn_Back->setObjectName(QStringLiteral("Btn_Back"));
    Btn_Continue = new QPushButton(QStringLiteral("Continue"), this);
    Btn_Continue->setObjectName(QStringLiteral("Btn_Continue"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Btn_Back);
    buttons->addWidget(Btn_Continue);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Lbl_Title);
    layout->addWidget(Grid_Ranges, 1);
    layout->addLayout(buttons);

    connect(Grid_Ranges, &TTileGrid::Clicked, this, &TFrm_RangeList::ChooseRange);
    // Choosing first makes the emitted range the double-clicked one; an index outside the list
    // leaves the previous range current.
    connect(Grid_Ranges, &TTileGrid::DoubleClicked, this, [this](int Index) {
        ChooseRange(Index);
        Q_EMIT RangeChosen(v_CurrentRange);
    });
    // Continue is enabled only once a range is current, either preselected by ShowRanges or chosen
    // by a click.
    connect(Btn_Continue, &QPushButton::clicked, this,
            [this] { Q_EMIT RangeChosen(v_CurrentRange); });
    connect(Btn_Back, &QPushButton::clicked, this, [this] { Q_EMIT RangeChosen(nullptr); });
}

void TFrm_RangeList::SetRoomFloorBuilding(Cls_Room* TheRoom, const QString& FloorName,
                                          const QString& BuildingName)
{
    v_Room = TheRoom;
    Lbl_Title->setText(
        TBaseMsg::GetUnicodeString(482, {RoomPlace(TheRoom, FloorName, BuildingName)}));
}

void TFrm_RangeList::ShowRanges(const Cls_Product& CurrentSubCat)
{
    const int usage = CurrentSubCat.GetGrillKind();
    // With no room nothing is preselected; otherwise the room's product for this usage, if any, is
    // both passed to the lookup and used to preselect a tile.
    v_CurrentRange = v_Room ? v_Room->FindProduct(usage) : nullptr;
    v_Ranges = TVentoramaDB::GetRanges(usage, CurrentSubCat.GetSegment(),
                                       TPreferenceStore::GetFilterDefs().TertiaryApps,
                                       CurrentSubCat.GetMounting(), CurrentSubCat.GetCategory(),
                                       CurrentSubCat.GetSubCategory(), v_CurrentRange);
    // Reset gives one tile per range, so the loop indexes tiles and ranges alike.
    const std::vector<TTile*> tiles = Grid_Ranges->Reset(static_cast<int>(v_Ranges.size()));
    int chosen = -1;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Cls_Product& range = *v_Ranges[i];
        const QImage* photo = range.GetSmallPhoto();
        const QString description = range.GetRangeDescription();
        tiles[i]->Show(range.GetRange(),
                       description.isEmpty()
                           ? DimensionsText(range)
                           : description + QLatin1Char('\n') + DimensionsText(range),
                       photo ? *photo : QImage(), TProductTiles::StateColour(range));
        SetHelp(tiles[i], RangeHelpMsgNr);
        // Ranges are matched by name, ignoring case, so a room product that is another object with
        // the same name still preselects its tile.
        if (v_CurrentRange &&
            range.GetRange().compare(v_CurrentRange->GetRange(), Qt::CaseInsensitive) == 0)
            chosen = static_cast<int>(i);
    }
    // chosen stays -1 when no tile matches.
    Grid_Ranges->Choose(chosen);
    Btn_Continue->setEnabled(v_CurrentRange != nullptr);
}

QString TFrm_RangeList::DimensionsText(const Cls_Product& Range)
{
    const TDiffuserDimensions sizes = Range.GetDiffuserDimensions();
    // SizeKind 0 gives the diameter limits, 1 the length limits, and any other value both length
    // and width, on two lines.
    switch (sizes.SizeKind) {
    case 0:
        return Caption(QStringLiteral("Diameter range")) + QStringLiteral(": ") +
               Span(sizes.DiamMin, sizes.DiamMax);
    case 1:
        return Caption(QStringLiteral("Length range")) + QStringLiteral(": ") +
               Span(sizes.LengthMin, sizes.LengthMax);
    default:
        return Caption(QStringLiteral("Length range")) + QStringLiteral(": ") +
               Span(sizes.LengthMin, sizes.LengthMax) + QLatin1Char('\n') +
               Caption(QStringLiteral("Width range")) + QStringLiteral(": ") +
               Span(sizes.WidthMin, sizes.WidthMax);
    }
}

void TFrm_RangeList::ChooseRange(int Index)
{
    // Indexes outside the list leave the current range and Continue as they were.
    if (Index < 0 || Index >= static_cast<int>(v_Ranges.size()))
        return;
    v_CurrentRange = v_Ranges[Index];
    Btn_Continue->setEnabled(true);
}

void TFrm_RangeList::DefineShortHelp()
{
    // Reapplies the range help to every tile now in the grid, as ShowRanges does for new tiles.
    for (int i = 0; i < Grid_Ranges->Count(); ++i)
        SetHelp(Grid_Ranges->Tile(i), RangeHelpMsgNr);
    SetHelp(Btn_Back, 141);
    SetHelp(Btn_Continue, 178);
}
