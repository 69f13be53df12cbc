#pragma once

#include <QColor>

class Cls_Product;
class TTile;

// How the product screens fill their tiles.
namespace TProductTiles {
// The background of a range's or sub-category's tile by the product's state: light pink
// withdrawn, light green in test, white on sale.
QColor StateColour(const Cls_Product& Product);
// Name, description, picture and state colour of a sub-category's tile.
void ShowSubCategory(TTile& Tile, const Cls_Product& Product);
} // namespace TProductTiles
