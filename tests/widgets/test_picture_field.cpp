/*
 * Tests TPictureField's squaring and file loading. SquarePicture centres a picture on a
 * transparent square, shrinking it only when its longer side exceeds the limit. LoadFile runs
 * files through the same squaring, and a failed load leaves the previous picture in place.
 */
#include "widgets/PictureField.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QImage Filled(int Width, int Height, const QColor& Colour)
{
    QImage picture(Width, Height, QImage::Format_ARGB32);
    picture.fill(Colour);
    return picture;
}

TEST(PictureField, AWidePictureBecomesASquareOf273WithTransparentBands)
{
    // 1000×500 shrinks to 273 wide and about half as high, centred vertically. Rows 5 and 267
    // therefore lie in the transparent bands, while column 2 is still red.
    const QImage square = TPictureField::SquarePicture(Filled(1000, 500, Qt::red), 273);
    ASSERT_EQ(square.size(), QSize(273, 273));
    EXPECT_EQ(square.pixelColor(136, 136), QColor(Qt::red)) << "the picture is centred";
    EXPECT_EQ(square.pixelColor(136, 5).alpha(), 0) << "a transparent band above";
    EXPECT_EQ(square.pixelColor(136, 267).alpha(), 0) << "and below";
    EXPECT_EQ(square.pixelColor(2, 136), QColor(Qt::red)) << "the full width is used";
}

TEST(PictureField, ASmallPictureKeepsItsSizeOnItsSquare)
{
    // At 40×100 the picture is under the limit, so the square is 100 on a side with the picture in
    // columns 30 to 69; column 10 is transparent.
    const QImage square = TPictureField::SquarePicture(Filled(40, 100, Qt::blue), 273);
    ASSERT_EQ(square.size(), QSize(100, 100));
    EXPECT_EQ(square.pixelColor(10, 50).alpha(), 0);
    EXPECT_EQ(square.pixelColor(50, 50), QColor(Qt::blue));
}

TEST(PictureField, LoadsPngAndJpegFilesAndRefusesOthers)
{
    QTemporaryDir dir;
    TPictureField field;
    const QString png = dir.filePath(QStringLiteral("logo.png"));
    const QString jpeg = dir.filePath(QStringLiteral("logo.jpg"));
    ASSERT_TRUE(Filled(600, 300, Qt::green).save(png));
    ASSERT_TRUE(Filled(60, 30, Qt::green).save(jpeg));
    // The 600×300 file is squared to the 273 limit, while the 60×30 file keeps its size on a 60
    // square.
    EXPECT_TRUE(field.LoadFile(png));
    EXPECT_EQ(field.Picture().size(), QSize(273, 273));
    EXPECT_TRUE(field.LoadFile(jpeg));
    EXPECT_EQ(field.Picture().size(), QSize(60, 60));

    // The file is named .png but holds text, so it is refused, and the previous 60-pixel picture
    // stays.
    const QString text = dir.filePath(QStringLiteral("notes.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    EXPECT_FALSE(field.LoadFile(text));
    EXPECT_EQ(field.Picture().size(), QSize(60, 60)) << "nothing changed";
}

} // namespace
