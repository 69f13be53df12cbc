#pragma once

#include "views/SimPictureTexts.h"

#include <QImage>
#include <QString>

#include <vector>

// What a picture shows, written over it: a title at the top left and the colour legend of its
// contours at the bottom left, as many rows as its width needs, each on a light ground.
struct TPictureCaption
{
    QString Title;
    // "Velocities:" or "Temperature differences (ΔT):", then the levels.
    QString LevelsCaption;
    std::vector<SimPictureTexts::TLevel> Levels;
    QString FontName = QStringLiteral("DejaVu Sans");

    bool IsEmpty() const { return Title.isEmpty() && Levels.empty(); }
    // The letters' height for a picture of Height pixels.
    static int FontPixels(int Height);
    void Draw(QImage& Image) const;
};
