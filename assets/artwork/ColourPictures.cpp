#include "ColourPictures.h"

#include "Lettering.h"
#include "Texture.h"

#include "model/Credits.h"
#include "model/PictureAssets.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace korvello::artwork {

namespace {

const QColor kSplashGold(0xF3, 0xCB, 0x50);
const QColor kGold(0xF2, 0xC7, 0x44);
const QColor kSplashGreen(0x00, 0xEA, 0x00);
const QColor kGreen(0x00, 0xFF, 0x00);
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kFrameBlue(0x00, 0x65, 0xCA);
const QColor kMaroon(0x80, 0x00, 0x00);

QString text(std::string_view value)
{
    return QString::fromUtf8(value.data(), qsizetype(value.size()));
}

// Each picture starts as stone of its own seed at the size the asset table
// gives, so the table stays the one place that states sizes.
QImage stoneFor(std::string_view assetName, std::uint32_t seed)
{
    const PictureAsset* asset = findPictureAsset(assetName);
    return stoneTexture(asset->width, asset->height, seed);
}

// The 2-pixel blue frame of the two full-window pictures: columns 4-5 and
// 389-390, rows 4-5 and 289-290.
void paintFrame(QPainter& painter)
{
    painter.fillRect(4, 4, 387, 2, kFrameBlue);
    painter.fillRect(4, 289, 387, 2, kFrameBlue);
    painter.fillRect(4, 4, 2, 287, kFrameBlue);
    painter.fillRect(389, 4, 2, 287, kFrameBlue);
}

} // namespace

QImage drawSplashPicture()
{
    QImage image = stoneFor("SplashPicture", 0x5B1A5401);
    QPainter painter(&image);
    paintFrame(painter);

    // Each line's box runs from the capitals' top to the baseline; the round
    // letters dip one row below it, to the line's last row.
    paintTitle(painter,
               setLine("Electric", Face::Title, pixelBox(27, 202, 25, 71),
                       {Vertical::CapToBaseline, Horizontal::Track, 0.9}),
               kSplashGold);
    // Eight capitals in 240 columns: squeezed a little more than "Electric",
    // so that each letter, the two L's too, stands a few pixels clear of the next.
    paintTitle(painter,
               setLine("KORVELLO", Face::Title, pixelBox(131, 370, 94, 140),
                       {Vertical::CapToBaseline, Horizontal::Track, 0.78}),
               kSplashGold);

    // "by", light and small, rising to the right at 30 degrees.
    const QPainterPath by = setLine("by", Face::Geometric, QRectF(0, 0, 100, 100), {});
    paintTitle(painter, fitInside(QTransform().rotate(-30).map(by), pixelBox(65, 85, 177, 194)),
               kSplashGold);

    // The extrusion takes the 5 pixels above and right of the faces' box.
    paintName(painter,
              setLine(text(credits::kAuthorName), Face::Name, pixelBox(95, 300, 185, 228),
                      {Vertical::CapToBaseline, Horizontal::Stretch}),
              5);

    // "DEMO" stacked letter by letter, each centred on the same column.
    struct Letter {
        const char* letter;
        int top, bottom;
    };
    for (const Letter& l : {Letter{"D", 186, 204}, Letter{"E", 210, 228}, Letter{"M", 234, 252},
                            Letter{"O", 256, 275}})
        paintFlat(painter, setLine(l.letter, Face::SansBold, pixelBox(339, 360, l.top, l.bottom), {}),
                  kSplashGreen);

    // "version 1.0" turned clockwise, reading from top to bottom.
    const QPainterPath version = setLine("version 1.0", Face::Sans, QRectF(0, 0, 90, 11),
                                         {Vertical::Ink, Horizontal::Track});
    paintFlat(painter, fitInside(QTransform().rotate(90).map(version), pixelBox(365, 375, 184, 273)),
              kSplashGreen);

    // The addresses keep their letters legible at 10 pixels: the e-mail
    // address is centred on its place at its natural width.
    paintFlat(painter,
              setLine(text(credits::kAuthorEmail), Face::SansBold, pixelBox(134, 245, 249, 258),
                      {Vertical::CapToBaseline, Horizontal::Natural}),
              kWhite);
    paintFlat(painter,
              setLine(text(credits::kWebPageAddress), Face::Sans, pixelBox(72, 299, 266, 275),
                      {Vertical::CapToBaseline, Horizontal::Track}),
              kWhite);
    return image;
}

QImage drawSponsorPagePicture()
{
    QImage image = stoneFor("SponsorPagePicture", 0x5B1A5402);
    QPainter painter(&image);
    paintFrame(painter);

    paintTitle(painter,
               setLine("The Korvello are sponsored by:", Face::Title, pixelBox(24, 346, 36, 51),
                       {Vertical::Ink, Horizontal::Track, 1.1}),
               kGold);

    // "The", the name and "'s" stand on one baseline, below row 114.
    paintFlat(painter,
              setLine("The", Face::SansCondensedBold, pixelBox(22, 68, 90, 114),
                      {Vertical::CapToBaseline, Horizontal::Stretch}),
              kGreen);
    paintName(painter,
              setLine(text(credits::kAuthorName), Face::Name, pixelBox(79, 242, 83, 114),
                      {Vertical::CapToBaseline, Horizontal::Stretch}),
              4);
    paintFlat(painter,
              setLine("'s", Face::SansCondensedBold, pixelBox(252, 268, 92, 114),
                      {Vertical::CapToBaseline, Horizontal::Natural}),
              kGreen);
    paintFlat(painter,
              setLine("HomePAGE", Face::SansCondensedBold, pixelBox(213, 365, 131, 155),
                      {Vertical::CapToBaseline, Horizontal::Stretch}),
              kGreen);

    paintFlat(painter,
              setLine(text(credits::kWebPageAddress), Face::Title, pixelBox(24, 366, 179, 193),
                      {Vertical::Ink, Horizontal::Track, 1.1}),
              kWhite);

    // The notice: a black box inside a 3-pixel maroon border, 42-320 by
    // 222-274, with two white lines centred in it.
    painter.fillRect(pixelBox(42, 320, 222, 274), kMaroon);
    painter.fillRect(pixelBox(45, 317, 225, 271), Qt::black);
    paintFlat(painter,
              setLine("For SPONSORSHIP details", Face::Title, pixelBox(74, 280, 231, 243),
                      {Vertical::CapToBaseline, Horizontal::Track}),
              kWhite);
    paintFlat(painter,
              setLine("contact " + text(credits::kContactEmail), Face::Geometric,
                      pixelBox(57, 303, 254, 270), {Vertical::Ink, Horizontal::Track, 0.85}),
              kWhite);

    // The plain white box that the page's "OK" button covers.
    painter.fillRect(pixelBox(331, 349, 222, 274), kWhite);
    return image;
}

QImage drawBannerStripPicture()
{
    QImage image = stoneFor("BannerStripPicture", 0x5B1A5403);
    QPainter painter(&image);

    paintTitle(painter,
               setLine("Electric KORVELLO", Face::Title, pixelBox(7, 257, 9, 35),
                       {Vertical::CapToBaseline, Horizontal::Track, 0.86}),
               kGold);
    // The ink of "by", its descender included, fills rows 18-36.
    paintFlat(painter,
              setLine("by", Face::SansBold, pixelBox(278, 300, 18, 36),
                      {Vertical::Ink, Horizontal::Natural}),
              kGreen);
    paintName(painter,
              setLine(text(credits::kAuthorName), Face::Name, pixelBox(303, 473, 9, 35),
                      {Vertical::CapToBaseline, Horizontal::Stretch}),
              3);
    // Columns 477-635 stay plain stone: the sponsorship banner lies there.
    return image;
}

QImage drawSponsorBannerPicture()
{
    QImage image = stoneFor("SponsorBannerPicture", 0x5B1A5404);

    // The plate, columns 3-119 and rows 2-24, is coloured pixel by pixel:
    // maroon along its top rows and its left end, darkening towards #6C0000
    // inside, and its outermost pixels blended with the stone beneath.
    constexpr int kLeft = 3, kRight = 119, kTop = 2, kBottom = 24;
    for (int y = kTop; y <= kBottom; ++y)
        for (int x = kLeft; x <= kRight; ++x) {
            const double down = std::clamp((y - kTop - 3) / 8.0, 0.0, 1.0);
            const double across = std::clamp((x - kLeft - 3) / 12.0, 0.0, 1.0);
            const double red = 0x80 - 0x14 * std::min(down, across);
            const bool edge = x == kLeft || x == kRight || y == kTop || y == kBottom;
            const double plate = edge ? 0.7 : 1.0;
            const QRgb stone = image.pixel(x, y);
            image.setPixel(x, y,
                           qRgb(int(std::lround(red * plate + qRed(stone) * (1 - plate))),
                                int(std::lround(qGreen(stone) * (1 - plate))),
                                int(std::lround(qBlue(stone) * (1 - plate)))));
        }

    QPainter painter(&image);
    paintFlat(painter,
              setLine("SponsorSHIP!", Face::Title, pixelBox(8, 113, 7, 22),
                      {Vertical::Ink, Horizontal::Track}),
              kWhite);
    return image;
}

} // namespace korvello::artwork
