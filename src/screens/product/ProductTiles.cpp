/*
 * Chooses a product tile's background from the product's state, and fills a sub-category's tile
 * with its name, description, small photo and that colour.
 */
#include "screens/product/ProductTiles.h"

#include "catalogue/Product.h"
#include "widgets/Tile.h"

QColor TProductTiles::StateColour(const Cls_Product& Product)
{
    switch (Product.GetProductState()) {
    case TProductState::Abolished:
        return QColor(0xFFFFB6C1);
    case TProductState::InTest:
        return QColor(0xFF90EE90);
    case TProductState::Active:
        break;
    }
    return Qt::white;
}

void TProductTiles::ShowSubCategory(TTile& Tile, const Cls_Product& Product)
{
    // Without a small photo the tile gets an empty image.
    const QImage* photo = Product.GetSmallPhoto();
    Tile.Show(Product.GetSubCategory(), Product.GetSubCatDescription(), photo ? *photo : QImage(),
              StateColour(Product));
}
