#include "Icon.h"

#include <cmath>
#include <numbers>

namespace korvello::artwork {

namespace {

// The design is laid out on the 32-pixel grid, in pixel-edge coordinates
// (pixel x covers x to x+1). The disc fills columns and rows 0-30, so its
// centre is 15.5, 15.5; the last row and column stay transparent.
constexpr double kCentre = kIconDesignCentre;
constexpr double kDiscRadius = kIconDesignRadius;
// The blades stop 2 pixels short of the disc's edge, leaving a black rim.
constexpr double kBladeRadius = 13.6;

// Angle of (dx, dy) in degrees, counter-clockwise from the right, with y
// pointing up as on paper.
double angleOf(double dx, double dy)
{
    double degrees = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

} // namespace

bool insideIconBlade(double x, double y)
{
    const double fromCentre = std::hypot(x - kCentre, y - kCentre);
    if (fromCentre > kBladeRadius)
        return false;
    // The upper blade: a 60-degree sector pointing straight up from a point
    // just above the centre.
    const double up = angleOf(x - 15.5, y - 13.4);
    if (y < 13.4 && up >= 60.0 && up <= 120.0)
        return true;
    // The lower blades: their upper edges lie along the top of row 16, and
    // each spans 60 degrees downwards from there, leaving a black sector of the
    // same width pointing straight down between them.
    if (y < 16.0)
        return false;
    const double right = angleOf(x - 16.6, y - 16.0);
    const double left = angleOf(x - 14.4, y - 16.0);
    return (right >= 300.0 && x > 16.6) || (left >= 180.0 && left <= 240.0 && x < 14.4);
}

QImage drawMainWindowIcon(int size)
{
    // Map this size's pixel grid onto the 32-pixel design, keeping the disc
    // one pixel short of the right and bottom edges at every size.
    const double discRadiusHere = (size - 1) / 2.0;
    const double toDesign = kDiscRadius / discRadiusHere;
    constexpr int kSamples = 4; // per axis: coverage in sixteenths

    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double cx = (x + 0.5 - discRadiusHere) * toDesign + kCentre;
            const double cy = (y + 0.5 - discRadiusHere) * toDesign + kCentre;
            if (std::hypot(cx - kCentre, cy - kCentre) > kDiscRadius + 1e-9)
                continue;
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const double px = (x + (sx + 0.5) / kSamples - discRadiusHere) * toDesign + kCentre;
                    const double py = (y + (sy + 0.5) / kSamples - discRadiusHere) * toDesign + kCentre;
                    covered += insideIconBlade(px, py);
                }
            const double coverage = double(covered) / (kSamples * kSamples);
            QRgb colour = qRgb(0, 0, 0);
            if (coverage >= 0.5 && (size >= 32 || coverage >= 0.75))
                colour = qRgb(0xFF, 0xFF, 0x00);
            else if (size < 32 && coverage >= 0.25)
                colour = qRgb(0x80, 0x80, 0x00); // olive softens the small blades' edges
            image.setPixel(x, y, colour);
        }
    return image;
}

} // namespace korvello::artwork
