#pragma once
#include <QImage>

namespace korvello::artwork {

// One system of notation above tablature for the lesson pattern `number`
// (1 to 4), at the picture's stored size, in QImage::Format_Mono with colour
// index 0 black ink and index 1 white paper.
QImage drawPatternNotation(int number);

} // namespace korvello::artwork
