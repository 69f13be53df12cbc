/*
 * Lays tiles out on an inner widget of a scroll area that scrolls only vertically. Reset grows a
 * pool of tiles, hides those beyond Count and unchecks all; PlaceTiles puts the shown ones in a
 * grid whose column count follows the viewport width unless fixed. A tile's click or double click
 * chooses it by index and passes that index on.
 */
#include "widgets/TileGrid.h"

#include "widgets/Tile.h"

#include <QResizeEvent>

namespace {

constexpr int Gap = 8;

} // namespace

TTileGrid::TTileGrid(QWidget* Parent) : QScrollArea(Parent)
{
    v_Area = new QWidget;
    setWidget(v_Area);
    // PlaceTiles sizes the inner widget itself, so the scroll area must not resize it.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setFrameShape(QFrame::NoFrame);
    // The page's own background, not the grey of a scrolling list.
    viewport()->setAutoFillBackground(false);
    v_Area->setAutoFillBackground(false);
}

void TTileGrid::SetTileSize(const QSize& Size)
{
    v_TileSize = Size;
    for (TTile* tile : v_Tiles)
        tile->SetTileSize(Size);
}

std::vector<TTile*> TTileGrid::Reset(int Count)
{
    while (static_cast<int>(v_Tiles.size()) < Count) {
        auto* tile = new TTile(v_Area);
        tile->SetTileSize(v_TileSize);
        const int index = static_cast<int>(v_Tiles.size());
        // The index is captured when the tile is made; tiles are never removed, so it stays valid.
        connect(tile, &TTile::clicked, this, [this, index] {
            Choose(index);
            Q_EMIT Clicked(index);
        });
        connect(tile, &TTile::DoubleClicked, this, [this, index] {
            Choose(index);
            Q_EMIT DoubleClicked(index);
        });
        v_Tiles.push_back(tile);
    }
    v_Shown = Count;
    // Every tile is unchecked, so Chosen returns -1 after Reset until Choose is called.
    for (int i = 0; i < static_cast<int>(v_Tiles.size()); ++i) {
        v_Tiles[i]->setChecked(false);
        v_Tiles[i]->setVisible(i < Count);
    }
    PlaceTiles();
    return {v_Tiles.begin(), v_Tiles.begin() + Count};
}

int TTileGrid::Chosen() const
{
    for (int i = 0; i < v_Shown; ++i)
        if (v_Tiles[i]->isChecked())
            return i;
    return -1;
}

void TTileGrid::Choose(int Index)
{
    for (int i = 0; i < v_Shown; ++i)
        v_Tiles[i]->setChecked(i == Index);
    // An index out of range, such as -1, leaves every tile unchecked and scrolls nowhere.
    if (Index >= 0 && Index < v_Shown)
        ensureWidgetVisible(v_Tiles[Index]);
}

void TTileGrid::resizeEvent(QResizeEvent* Event)
{
    QScrollArea::resizeEvent(Event);
    PlaceTiles();
}

void TTileGrid::PlaceTiles()
{
    const int width = viewport()->width();
    // Example: a viewport of 620 with tiles 200 wide gives (620 + 8) / 208 = 3 columns; never
    // fewer than one.
    const int fitting = qMax(1, (width + Gap) / (v_TileSize.width() + Gap));
    const int columns = v_Columns > 0 ? v_Columns : fitting;
    for (int i = 0; i < v_Shown; ++i)
        v_Tiles[i]->move((i % columns) * (v_TileSize.width() + Gap),
                         (i / columns) * (v_TileSize.height() + Gap));
    const int rows = (v_Shown + columns - 1) / columns;
    // The last row has no gap below it; with no tiles shown, max(0, -8) gives height 0.
    const int height = qMax(0, rows * (v_TileSize.height() + Gap) - Gap);
    v_Area->resize(qMax(width, columns * (v_TileSize.width() + Gap)), height);
    // The grid stays at least one tile row high, plus the frame.
    if (v_FitHeight)
        setFixedHeight(qMax(height, v_TileSize.height()) + 2 * frameWidth());
}
