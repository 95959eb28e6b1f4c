// SPDX-FileCopyrightText: 2027 The Ondileta developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A set's pictures held packed: each comes back pixel for pixel, and a box that draws its picture
// from a packed one holds it only while it is seen.
#include "forms/picturewidget.h"
#include "sets/packedpicture.h"
#include <QPainter>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

QImage drawing(QImage::Format format)
{
    QImage picture(152, 114, format);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(200, 40, 30, 180));
    painter.drawEllipse(QRectF(10.5, 8.25, 120, 90));
    painter.fillRect(QRect(60, 0, 3, 114), QColor(10, 120, 250));
    return picture;
}

TEST(PackedPictures, ComeBackPixelForPixel)
{
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_RGB32}) {
        const QImage picture = drawing(format);
        const sets::PackedPicture packed = sets::packPicture(picture);
        EXPECT_LT(packed.pixels.size(), picture.sizeInBytes() / 4) << "a drawing packs small";
        const QImage back = sets::unpackPicture(packed);
        EXPECT_EQ(back.format(), picture.format());
        EXPECT_EQ(back, picture);
    }
    EXPECT_TRUE(sets::packPicture(QImage()).isNull());
    EXPECT_TRUE(sets::unpackPicture({}).isNull());
    sets::PackedPicture damaged = sets::packPicture(drawing(QImage::Format_RGB32));
    damaged.size = damaged.size + QSize(1, 0);  // rows that are not the image's: no picture at all
    EXPECT_TRUE(sets::unpackPicture(damaged).isNull());
}

TEST(PackedPictures, ABoxHoldsItsDrawnPictureOnlyWhileItIsSeen)
{
    QWidget window;
    window.resize(600, 400);
    int drawn = 0;
    const QImage picture = drawing(QImage::Format_ARGB32_Premultiplied);
    forms::PictureWidget box({QStringLiteral("SetImage1"), 600, 600, 2280, 1710, true, QString()}, &window, [&] {
        ++drawn;
        return picture;
    });
    box.setVisible(true);
    EXPECT_EQ(box.image(), picture);
    box.image();
    EXPECT_EQ(drawn, 1) << "drawn once while it is seen";
    box.setTop(7000);  // off the window, where the quiz leaves what it is done with
    EXPECT_EQ(drawn, 1);
    EXPECT_EQ(box.image(), picture);
    EXPECT_EQ(drawn, 2) << "let go of once off the window, drawn again when wanted";
    box.setTop(600);
    box.image();
    EXPECT_EQ(drawn, 2) << "kept while it is seen";
    box.setVisible(false);
    box.image();
    EXPECT_EQ(drawn, 3) << "let go of once hidden";
}

}  // namespace
