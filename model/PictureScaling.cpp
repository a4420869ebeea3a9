/*
 * Resamples part of a picture to a given size, working out each axis once and then combining the
 * two for every device pixel. The tables from tapsFor say which picture pixels a column or row
 * takes and with what whole-number weights; scalePicturePart multiplies both weights and divides
 * by the product of the totals. An axis that is not shrunk takes one pixel of weight 1, so one
 * axis can be enlarged while the other is averaged.
 */
#include "model/PictureScaling.h"

#include "model/Paint.h"

#include <algorithm>
#include <vector>

namespace korvello {

namespace {

// Along one axis, which picture pixels each device pixel takes and how
// much of each: device pixel d takes `count[d]` pixels from `first[d]`, with
// the weights from `weights[start[d]]`, which add up to `total`.
struct Taps {
    std::vector<int> first;
    std::vector<int> count;
    std::vector<int> start;
    std::vector<int> weights;
    int total = 1;
};

Taps tapsFor(int from, int pictureLength, int drawnLength)
{
    Taps taps;
    taps.first.resize(std::size_t(drawnLength));
    taps.count.resize(std::size_t(drawnLength));
    taps.start.resize(std::size_t(drawnLength));
    if (drawnLength >= pictureLength) {
        for (int d = 0; d < drawnLength; ++d) {
            taps.first[std::size_t(d)] = from + picturePixelAt(d, pictureLength, drawnLength);
            taps.count[std::size_t(d)] = 1;
            taps.start[std::size_t(d)] = int(taps.weights.size());
            taps.weights.push_back(1);
        }
        return taps;
    }
    // In units of 1/drawnLength of a picture pixel: device pixel d spans
    // [d * P, (d + 1) * P), picture pixel s spans [s * D, (s + 1) * D).
    const long long p = pictureLength;
    const long long dl = drawnLength;
    // Each span is pictureLength units long, so its weights add up to that. Three pixels drawn on
    // two: weights 2, 1 for pixels 0 and 1, then 1, 2 for pixels 1 and 2.
    taps.total = pictureLength;
    for (int d = 0; d < drawnLength; ++d) {
        const long long begin = d * p;
        const long long end = (d + 1) * p;
        const int firstPixel = int(begin / dl);
        // The end is exclusive: without the -1, a span ending on a pixel's edge would take one
        // more pixel at weight 0, and the last span would reach past the part.
        const int lastPixel = int((end - 1) / dl);
        taps.first[std::size_t(d)] = from + firstPixel;
        taps.count[std::size_t(d)] = lastPixel - firstPixel + 1;
        taps.start[std::size_t(d)] = int(taps.weights.size());
        for (long long s = firstPixel; s <= lastPixel; ++s)
            taps.weights.push_back(int(std::min(end, (s + 1) * dl) - std::max(begin, s * dl)));
    }
    return taps;
}

} // namespace

void scalePicturePart(const std::uint32_t* picture, std::ptrdiff_t pictureRowWords, const Rect& part, int width,
                      int height, std::uint32_t* out, std::ptrdiff_t outRowWords)
{
    if (width <= 0 || height <= 0 || part.width <= 0 || part.height <= 0)
        return;
    const Taps across = tapsFor(part.left, part.width, width);
    const Taps down = tapsFor(part.top, part.height, height);
    const unsigned long long total = static_cast<unsigned long long>(across.total) * unsigned(down.total);
    for (int y = 0; y < height; ++y) {
        std::uint32_t* target = out + std::ptrdiff_t(y) * outRowWords;
        const int rows = down.count[std::size_t(y)];
        // A shrunk axis has spans longer than one picture pixel, so it takes at least two and its
        // total is above 1; this holds just when neither axis is shrunk.
        if (rows == 1 && across.total == 1) {
            // Enlarged both ways: one picture pixel each, copied.
            const std::uint32_t* source = picture + std::ptrdiff_t(down.first[std::size_t(y)]) * pictureRowWords;
            for (int x = 0; x < width; ++x)
                target[x] = source[across.first[std::size_t(x)]];
            continue;
        }
        for (int x = 0; x < width; ++x) {
            unsigned long long sums[4] = {0, 0, 0, 0};
            for (int j = 0; j < rows; ++j) {
                const unsigned long long rowWeight = unsigned(down.weights[std::size_t(down.start[std::size_t(y)] + j)]);
                const std::uint32_t* source =
                    picture + std::ptrdiff_t(down.first[std::size_t(y)] + j) * pictureRowWords;
                for (int i = 0; i < across.count[std::size_t(x)]; ++i) {
                    const unsigned long long weight =
                        rowWeight * unsigned(across.weights[std::size_t(across.start[std::size_t(x)] + i)]);
                    const std::uint32_t word = source[across.first[std::size_t(x)] + i];
                    for (int lane = 0; lane < 4; ++lane)
                        sums[lane] += weight * ((word >> (8 * lane)) & 0xffu);
                }
            }
            std::uint32_t word = 0;
            // Adding half the total rounds to the nearest. The weights add up to total, so a lane
            // stays within 255 and cannot spill into the next: 30 and 90 at weights 2 and 1 give
            // (150 + 1) / 3 = 50.
            for (int lane = 0; lane < 4; ++lane)
                word |= std::uint32_t((sums[lane] + total / 2) / total) << (8 * lane);
            target[x] = word;
        }
    }
}

} // namespace korvello
