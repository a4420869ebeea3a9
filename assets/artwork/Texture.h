#pragma once
// The mottled violet-blue stone that lies behind every colour picture.

#include <QImage>

#include <cstdint>

namespace korvello::artwork {

// A width x height RGB32 image of the stone texture. The grain is a pure
// function of the pixel position and `seed`: the same seed gives the same
// pixels on every build and every machine, and different seeds give different
// stones of the same look.
QImage stoneTexture(int width, int height, std::uint32_t seed);

} // namespace korvello::artwork
