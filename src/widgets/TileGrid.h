#pragma once

#include <QScrollArea>

#include <vector>

class TTile;

// Tiles in rows, as many to a row as fit (or a fixed number), scrolling down. Exactly one
// tile is chosen at a time. Tiles are kept and shown again for the next list.
class TTileGrid : public QScrollArea
{
    Q_OBJECT

public:
    explicit TTileGrid(QWidget* Parent = nullptr);

    // 0: as many as fit.
    void SetColumns(int Columns) { v_Columns = Columns; }
    // As high as its rows instead of scrolling (inside a page that scrolls).
    void SetFitHeight(bool Fit) { v_FitHeight = Fit; }
    void SetTileSize(const QSize& Size);
    // Makes Count tiles available (shown, unchosen) and returns them to be filled.
    std::vector<TTile*> Reset(int Count);
    int Count() const { return v_Shown; }
    TTile* Tile(int Index) const { return v_Tiles.at(Index); }
    // The chosen tile's index, -1 when none.
    int Chosen() const;
    void Choose(int Index);

Q_SIGNALS:
    void Clicked(int Index);
    void DoubleClicked(int Index);

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void PlaceTiles();

    QWidget* v_Area = nullptr;
    std::vector<TTile*> v_Tiles;
    int v_Shown = 0;
    int v_Columns = 0;
    bool v_FitHeight = false;
    QSize v_TileSize{200, 96};
};
