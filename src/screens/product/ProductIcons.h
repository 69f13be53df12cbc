#pragma once

#include <QImage>

// Our own drawings of the thirteen product categories, for the category tiles.
class TFrm_ProductIcons
{
public:
    static constexpr int Side = 64;

    // The drawing of Category (1-13); a plain frame for an unknown category.
    static QImage CategoryIcon(int Category);
};
