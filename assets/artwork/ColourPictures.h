#pragma once
// The four colour pictures, each at its stored size in RGB32.

#include <QImage>

namespace korvello::artwork {

QImage drawSplashPicture();        // 395x295, the splash window's title card
QImage drawSponsorPagePicture();   // 400x300, the sponsorship page
QImage drawBannerStripPicture();   // 636x46, the strip below the lesson book
QImage drawSponsorBannerPicture(); // 123x27, the banner that opens the sponsorship page

} // namespace korvello::artwork
