#pragma once
// The stored file of each picture asset, drawn and encoded.

#include "model/PictureAssets.h"

#include <QByteArray>
#include <QString>

namespace korvello::artwork {

// The asset's file name in the output folder and in the resources:
// "<name>.bmp" or "<name>.ico".
QString assetFileName(const PictureAsset& asset);

// The complete stored file of `asset`: drawn from scratch, then written as a
// BMP or ICO. Throws std::runtime_error if the bytes do not come to the size
// the asset table states.
QByteArray drawAssetFile(const PictureAsset& asset);

} // namespace korvello::artwork
