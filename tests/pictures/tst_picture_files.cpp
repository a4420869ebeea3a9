// The nine files the artwork program writes, read from the build's output.
//
// Sections, in order:
//   bitmapHeaders      every BMP header field, the colour table, zero row filling
//   iconFile           the ICO header, directory, image headers, palette, mask
//   frames and boxes   the 2-pixel frames, the sponsorship page's white box
//                      under its "OK" button and notice border, the banner's plate
//   lettering          where the titles and small lines of the splash and the
//                      banner strip lie, and the strip's plain space
//   icon               transparency outside the disc, the blades, both sizes

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

QByteArray readPicture(const QString& fileName)
{
    QFile file(QStringLiteral(KORVELLO_PICTURES_DIR "/") + fileName);
    // qFatal ends the whole test program. QVERIFY would not compile here, because it leaves the
    // function with a plain return and this one has a value to give back.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open %s", qPrintable(file.fileName()));
    return file.readAll();
}

QImage loadPicture(const QString& fileName)
{
    QImage image = QImage::fromData(readPicture(fileName));
    if (image.isNull())
        qFatal("cannot decode %s", qPrintable(fileName));
    // One common format lets the tests compare pixels with qRgb values, alpha included, whatever
    // depth the file has.
    return image.convertToFormat(QImage::Format_ARGB32);
}

std::uint32_t u16(const QByteArray& bytes, int at)
{
    // Low byte first: C4 02 reads as 0x02C4, which is 708. The casts matter where char is signed,
    // because a byte such as 0xC4 would otherwise become negative and set the high bits of the
    // result. Both bytes must lie inside the array.
    return std::uint8_t(bytes[at]) | std::uint8_t(bytes[at + 1]) << 8;
}

std::uint32_t u32(const QByteArray& bytes, int at)
{
    // The low half comes first as well, so 28 00 00 00 reads as 40.
    return u16(bytes, at) | u16(bytes, at + 2) << 16;
}

// Every pixel of `rect` in `image` has `colour`; names the first that does not.
void verifyFilled(const QImage& image, const QRect& rect, QRgb colour)
{
    // QRect's right and bottom are the last column and row inside it, hence <=. A failure is
    // recorded and ends only this helper; the calling test goes on to its next statement.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (image.pixel(x, y) != colour)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, not %4")
                                     .arg(x).arg(y)
                                     .arg(image.pixel(x, y), 8, 16, QLatin1Char('0'))
                                     .arg(colour, 8, 16, QLatin1Char('0'))));
}

bool isRedPlate(QRgb pixel)
{
    // Red must lead both other channels by more than 32. That admits the darkest maroon tested
    // below, 6C0000, as well as rim pixels mixed with some stone, but not grey or white.
    return qRed(pixel) > qBlue(pixel) + 0x20 && qRed(pixel) > qGreen(pixel) + 0x20;
}

bool isStone(QRgb pixel)
{
    // Blue must be strictly the largest channel, so grey, white and black do not count as stone.
    return qBlue(pixel) > qRed(pixel) && qBlue(pixel) > qGreen(pixel);
}

// Lettering pixels, their smoothed edges included, told apart from the
// violet-blue stone.
bool isGold(QRgb pixel)
{
    // The channels are plain ints, so red minus blue is simply negative on bluish pixels. White
    // fails too, as its difference is 0.
    return qRed(pixel) >= 120 && qGreen(pixel) >= 90 && qRed(pixel) - qBlue(pixel) >= 60;
}

bool isGreen(QRgb pixel)
{
    // Green must lead both others by 60, which keeps out white and grey of any brightness.
    return qGreen(pixel) >= 120 && qGreen(pixel) - qRed(pixel) >= 60 && qGreen(pixel) - qBlue(pixel) >= 60;
}

// The smallest rectangle holding every pixel of `rect` that `ink` accepts.
QRect inkBounds(const QImage& image, const QRect& rect, bool (*ink)(QRgb))
{
    // Starts as a null rectangle, and uniting that with a pixel gives just the pixel. If no pixel
    // is accepted the result stays null, which lettering() relies on to fail.
    QRect bounds;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (ink(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row.
class PictureFiles : public QObject {
    Q_OBJECT

private slots:
    void bitmapHeaders_data();
    void bitmapHeaders();
    void iconFile();
    void framesOfFullWindowPictures_data();
    void framesOfFullWindowPictures();
    void sponsorPageBoxes();
    void sponsorBannerPlate();
    void lettering_data();
    void lettering();
    void bannerStripSpace();
    void iconTransparency_data();
    void iconTransparency();
    void iconBlades();
    void iconSizesAsPixmaps();
};

// Rows are filled up to a multiple of four bytes: 395 pixels of three bytes make 1185, stored as
// 1188, and 325 one-bit pixels make 41, stored as 44. The file size is the headers plus the rows,
// so the splash has 54 + 1188 * 295 = 350514 bytes.
void PictureFiles::bitmapHeaders_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("fileBytes");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("rowBytes");

    QTest::newRow("splash") << "SplashPicture.bmp" << 350514 << 395 << 295 << 24 << 1188;
    QTest::newRow("sponsor page") << "SponsorPagePicture.bmp" << 360054 << 400 << 300 << 24 << 1200;
    QTest::newRow("banner strip") << "BannerStripPicture.bmp" << 87822 << 636 << 46 << 24 << 1908;
    QTest::newRow("sponsor banner") << "SponsorBannerPicture.bmp" << 10098 << 123 << 27 << 24 << 372;
    QTest::newRow("pattern 1") << "Pattern1Notation.bmp" << 5518 << 325 << 124 << 1 << 44;
    QTest::newRow("pattern 2") << "Pattern2Notation.bmp" << 6458 << 402 << 123 << 1 << 52;
    QTest::newRow("pattern 3") << "Pattern3Notation.bmp" << 7622 << 426 << 135 << 1 << 56;
    QTest::newRow("pattern 4") << "Pattern4Notation.bmp" << 7562 << 461 << 125 << 1 << 60;
}

void PictureFiles::bitmapHeaders()
{
    QFETCH(QString, file);
    QFETCH(int, fileBytes);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, rowBytes);

    const QByteArray bytes = readPicture(file);
    const bool mono = bitsPerPixel == 1;
    // The pixels follow a 14-byte file header and a 40-byte info header. A 1-bit picture has two
    // colour entries of four bytes in between, which makes 62.
    const int offset = mono ? 62 : 54;

    QCOMPARE(bytes.size(), fileBytes);
    QCOMPARE(bytes.left(2), QByteArray("BM"));
    QCOMPARE(u32(bytes, 2), std::uint32_t(fileBytes));
    QCOMPARE(u32(bytes, 6), 0u); // two reserved words
    QCOMPARE(u32(bytes, 10), std::uint32_t(offset));
    // The size of the info header, which also tells readers which header version follows.
    QCOMPARE(u32(bytes, 14), 40u);
    QCOMPARE(u32(bytes, 18), std::uint32_t(width));
    QCOMPARE(u32(bytes, 22), std::uint32_t(height)); // positive: bottom-up
    // One plane, then the depth, then 0 for uncompressed rows.
    QCOMPARE(u16(bytes, 26), 1u);
    QCOMPARE(u16(bytes, 28), std::uint32_t(bitsPerPixel));
    QCOMPARE(u32(bytes, 30), 0u);
    QCOMPARE(u32(bytes, 34), std::uint32_t(rowBytes * height));
    // The two resolution fields are left at 0, which states no preference.
    QCOMPARE(u32(bytes, 38), 0u);
    QCOMPARE(u32(bytes, 42), 0u);
    // Colours used and colours important: both entries of a 1-bit picture, and 0 where there is no
    // table.
    QCOMPARE(u32(bytes, 46), mono ? 2u : 0u);
    QCOMPARE(u32(bytes, 50), mono ? 2u : 0u);
    if (mono) {
        QCOMPARE(u32(bytes, 54), 0x00000000u); // black
        QCOMPARE(u32(bytes, 58), 0x00FFFFFFu); // white
    }
    // Checks the numbers of the table against one another, so a mistyped row is noticed. It also
    // keeps the loops below inside the array.
    QCOMPARE(offset + rowBytes * height, fileBytes);

    // The filling bytes at the end of every row are zero.
    const int pixelBytes = (width * bitsPerPixel + 7) / 8;
    // A splash row has 1185 pixel bytes, so bytes 1185 to 1187 are checked; a row of 400 pixels
    // fills its 1200 bytes and has none. For the low bits, a width of 325 leaves 325 % 8 = 5
    // pixels in the last byte, and the mask 0xFF >> 5 = 0x07 picks the three unused bits.
    for (int row = 0; row < height; ++row)
        for (int at = pixelBytes; at < rowBytes; ++at)
            QCOMPARE(int(bytes[offset + row * rowBytes + at]), 0);
    // In a 1-bit row the unused low bits of the last pixel byte are zero too.
    if (mono && width % 8 != 0)
        for (int row = 0; row < height; ++row)
            QCOMPARE(std::uint8_t(bytes[offset + row * rowBytes + pixelBytes - 1]) & (0xFF >> (width % 8)), 0);

    // Beyond the single fields, Qt's own reader must accept the file and find the same size.
    const QImage image = QImage::fromData(bytes);
    QCOMPARE(image.size(), QSize(width, height));
}

// Walks the file in storage order: a 6-byte header, two 16-byte directory entries, then the two
// images. Type 1 marks an icon, as opposed to a cursor.
void PictureFiles::iconFile()
{
    const QByteArray bytes = readPicture("MainWindowIcon.ico");
    QCOMPARE(bytes.size(), 1078);
    QCOMPARE(u16(bytes, 0), 0u);
    QCOMPARE(u16(bytes, 2), 1u);
    QCOMPARE(u16(bytes, 4), 2u);

    struct Entry {
        // `bytes` counts a whole image with its header and palette, `imageBytes` only its colour
        // and mask rows, and `offset` runs from the start of the file.
        int size, bytes, offset, imageBytes;
    };
    // The large image starts after the directory, at 6 + 2 * 16 = 38, and the small one directly
    // behind it, at 38 + 744 = 782. That one ends at 782 + 296 = 1078, the file size. The 640
    // bytes are 32 colour rows of 16 bytes and 32 mask rows of 4.
    const Entry entries[] = {{32, 744, 38, 640}, {16, 296, 782, 192}};
    for (int i = 0; i < 2; ++i) {
        const Entry& e = entries[i];
        const int at = 6 + 16 * i;
        QCOMPARE(int(std::uint8_t(bytes[at])), e.size);
        QCOMPARE(int(std::uint8_t(bytes[at + 1])), e.size);
        QCOMPARE(int(std::uint8_t(bytes[at + 2])), 16); // colour count
        QCOMPARE(int(std::uint8_t(bytes[at + 3])), 0);
        // The directory leaves these two at 0; the real values stand in the image header, checked
        // further down.
        QCOMPARE(u16(bytes, at + 4), 0u); // planes
        QCOMPARE(u16(bytes, at + 6), 0u); // bit count
        QCOMPARE(u32(bytes, at + 8), std::uint32_t(e.bytes));
        QCOMPARE(u32(bytes, at + 12), std::uint32_t(e.offset));

        const int header = e.offset;
        QCOMPARE(u32(bytes, header), 40u);
        QCOMPARE(u32(bytes, header + 4), std::uint32_t(e.size));
        // An icon's header counts the colour rows and the mask rows together, so the 32-pixel
        // image states a height of 64.
        QCOMPARE(u32(bytes, header + 8), std::uint32_t(2 * e.size));
        QCOMPARE(u16(bytes, header + 12), 1u);
        QCOMPARE(u16(bytes, header + 14), 4u);
        QCOMPARE(u32(bytes, header + 16), 0u);
        QCOMPARE(u32(bytes, header + 20), std::uint32_t(e.imageBytes));
        // Resolution and colour counts. With 4 bits per pixel, 0 colours used means the full
        // palette of 16.
        for (int field = 24; field < 40; field += 4)
            QCOMPARE(u32(bytes, header + field), 0u);
        // The header, 16 palette entries of four bytes, and the rows add up to the size given in
        // the directory.
        QCOMPARE(40 + 64 + e.imageBytes, e.bytes);

        // The standard palette, stored blue, green, red, 0.
        const std::uint32_t palette[16] = {
            0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080,
            0xC0C0C0, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
        // Read low byte first, an entry appears as 0xRRGGBB: maroon, 0x800000, is stored as 00 00
        // 80 00.
        for (int index = 0; index < 16; ++index)
            QCOMPARE(u32(bytes, header + 40 + 4 * index), palette[index]);

        // Where the mask marks a pixel transparent its colour index is 0.
        const int colourRowBytes = e.size / 2;
        // Mask rows are filled to four bytes as well. The 32-pixel image needs them in full, the
        // 16-pixel one uses only the first two.
        const int maskRowBytes = 4;
        // 40 bytes of header and 64 of palette come before the colour rows, and the mask follows
        // those directly.
        const int colours = header + 104;
        const int mask = colours + colourRowBytes * e.size;
        QCOMPARE(mask + maskRowBytes * e.size, e.offset + e.bytes);
        for (int row = 0; row < e.size; ++row)
            for (int x = 0; x < e.size; ++x) {
                // The leftmost pixel is the highest bit: x = 10 lies in byte 1 under 0x80 >> 2 =
                // 0x20. Both parts store their rows in the same order, so one row number serves
                // for both.
                const bool transparent =
                    std::uint8_t(bytes[mask + row * maskRowBytes + x / 8]) & (0x80 >> (x % 8));
                const int pair = std::uint8_t(bytes[colours + row * colourRowBytes + x / 2]);
                // Two pixels share a byte, the left one in the high half. A byte 0xB0 gives index
                // 11 for an even x and 0 for the odd one after it.
                const int index = x % 2 == 0 ? pair >> 4 : pair & 0x0F;
                // Windows combines such pixels with the background by XOR, so any colour but black
                // would change what lies behind the icon.
                if (transparent)
                    QCOMPARE(index, 0);
            }
    }
}

// Both pictures have the frame at the same coordinates although their sizes differ. The 395x295
// splash keeps four pixels outside it on all sides, the 400x300 page nine on the right and at the
// bottom.
void PictureFiles::framesOfFullWindowPictures_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("splash") << "SplashPicture.bmp";
    QTest::newRow("sponsor page") << "SponsorPagePicture.bmp";
}

void PictureFiles::framesOfFullWindowPictures()
{
    QFETCH(QString, file);
    const QImage image = loadPicture(file);
    const QRgb blue = qRgb(0x00, 0x65, 0xCA);

    // Columns 4-5 and 389-390, rows 4-5 and 289-290.
    verifyFilled(image, QRect(QPoint(4, 4), QPoint(390, 5)), blue);
    // The four bars share their corner pixels, so the corners are checked twice and no gap can
    // hide there.
    verifyFilled(image, QRect(QPoint(4, 289), QPoint(390, 290)), blue);
    verifyFilled(image, QRect(QPoint(4, 4), QPoint(5, 290)), blue);
    verifyFilled(image, QRect(QPoint(389, 4), QPoint(390, 290)), blue);

    // One pixel further out, and one further in, is no longer frame.
    for (int y = 3; y <= 291; ++y)
        for (int x : {3, 391})
            QVERIFY2(image.pixel(x, y) != blue, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
    // The outer ring has to differ along its whole length, or a frame three pixels thick would
    // pass the checks above.
    for (int x = 3; x <= 391; ++x)
        for (int y : {3, 291})
            QVERIFY2(image.pixel(x, y) != blue, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
    // The inner ring lies directly inside the two-pixel bars, at 6 and 388 in columns and 6 and
    // 288 in rows.
    for (int y = 6; y <= 288; ++y)
        for (int x : {6, 388})
            QVERIFY2(image.pixel(x, y) != blue, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
    for (int x = 6; x <= 388; ++x)
        for (int y : {6, 288})
            QVERIFY2(image.pixel(x, y) != blue, qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
}

void PictureFiles::sponsorPageBoxes()
{
    const QImage image = loadPicture("SponsorPagePicture.bmp");
    // Both corner points belong to the rectangle, so the white box measures 19 by 53 pixels.
    const QRect whiteBox(QPoint(331, 222), QPoint(349, 274));
    const QRect button(QPoint(328, 216), QPoint(360, 280));

    verifyFilled(image, whiteBox, qRgb(0xFF, 0xFF, 0xFF));
    // The surroundings are searched too, because a filled box alone would not show that the white
    // ends at its edges.
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x) {
            if (whiteBox.contains(x, y))
                continue;
            const QRgb pixel = image.pixel(x, y);
            // A pixel counts as light only when all three channels reach 0xA0, so one strong
            // channel is still allowed.
            QVERIFY2(std::min({qRed(pixel), qGreen(pixel), qBlue(pixel)}) < 0xA0,
                     qPrintable(QString("light pixel at %1,%2 outside the white box").arg(x).arg(y)));
        }

    // The notice box: a 3-pixel maroon border round a black inside, whose
    // corners stay black beside the white lettering.
    const QRgb maroon = qRgb(0x80, 0x00, 0x00);
    verifyFilled(image, QRect(QPoint(42, 222), QPoint(320, 224)), maroon);
    verifyFilled(image, QRect(QPoint(42, 272), QPoint(320, 274)), maroon);
    verifyFilled(image, QRect(QPoint(42, 222), QPoint(44, 274)), maroon);
    verifyFilled(image, QRect(QPoint(318, 222), QPoint(320, 274)), maroon);
    // Only the six columns beside either side border are checked. Columns 51 to 311 are left out
    // because the lettering may stand there.
    verifyFilled(image, QRect(QPoint(45, 225), QPoint(50, 271)), qRgb(0, 0, 0));
    verifyFilled(image, QRect(QPoint(312, 225), QPoint(317, 271)), qRgb(0, 0, 0));
}

void PictureFiles::sponsorBannerPlate()
{
    const QImage image = loadPicture("SponsorBannerPicture.bmp");

    // The plate spans columns 3-119 and rows 2-24: its rim, even where blended
    // with the stone, is red, and its bottom row is the last row that
    // Picture9 shows.
    for (int x = 3; x <= 119; ++x)
        for (int y : {2, 24})
            QVERIFY2(isRedPlate(image.pixel(x, y)), qPrintable(QString("plate at %1,%2").arg(x).arg(y)));
    // The left and right rims. With the rows above, this closes the ring, corners included.
    for (int y = 2; y <= 24; ++y)
        for (int x : {3, 119})
            QVERIFY2(isRedPlate(image.pixel(x, y)), qPrintable(QString("plate at %1,%2").arg(x).arg(y)));

    // Around it the stone shows.
    for (int x = 0; x < image.width(); ++x)
        for (int y : {0, 1, 25, 26})
            QVERIFY2(isStone(image.pixel(x, y)), qPrintable(QString("stone at %1,%2").arg(x).arg(y)));
    // A plate pixel needs more red than blue and a stone pixel the reverse, so none can pass both
    // tests. Together they fix the edges exactly: column 2 is stone and column 3 plate, column 119
    // plate and column 120 stone.
    for (int y = 0; y < image.height(); ++y)
        for (int x : {0, 1, 2, 120, 121, 122})
            QVERIFY2(isStone(image.pixel(x, y)), qPrintable(QString("stone at %1,%2").arg(x).arg(y)));

    // Its top rows are maroon, its lower middle darker.
    QCOMPARE(image.pixel(60, 3), qRgb(0x80, 0x00, 0x00));
    // Row 23 lies just above the bottom rim, and its red of 0x6C is darker than the 0x80 of row 3.
    QCOMPARE(image.pixel(60, 23), qRgb(0x6C, 0x00, 0x00));
}

void PictureFiles::lettering_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("gold"); // else green
    QTest::addColumn<QRect>("searched"); // the place and its surroundings, free of other lettering
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("slack"); // how far inside each edge of the place the ink may stop

    // Takes the first and last column and row, both inside, so the table can be read as plain
    // pixel positions.
    const auto columnsRows = [](int left, int right, int top, int bottom) {
        return QRect(QPoint(left, top), QPoint(right, bottom));
    };
    // The two title lines are both gold, so only the search areas part them: rows 6 to 85 for this
    // line, 86 to 160 for the next. The searches on the splash start and end inside its blue
    // frame.
    QTest::newRow("splash title, first line") << "SplashPicture.bmp" << true << columnsRows(6, 388, 6, 85)
                                              << columnsRows(27, 202, 25, 72) << 0;
    QTest::newRow("splash title, second line") << "SplashPicture.bmp" << true << columnsRows(6, 388, 86, 160)
                                               << columnsRows(131, 370, 94, 141) << 0;
    QTest::newRow("splash by") << "SplashPicture.bmp" << true << columnsRows(6, 94, 161, 240)
                               << columnsRows(65, 85, 177, 194) << 1;
    // Each letter at its own width, centred on the column.
    QTest::newRow("splash DEMO") << "SplashPicture.bmp" << false << columnsRows(320, 362, 170, 288)
                                 << columnsRows(339, 360, 186, 275) << 2;
    // DEMO and this line are both green and stand side by side. The searches meet between columns
    // 362 and 363, so moving either text across that border would spoil both results.
    QTest::newRow("splash version 1.0") << "SplashPicture.bmp" << false << columnsRows(363, 388, 170, 288)
                                        << columnsRows(365, 375, 184, 273) << 0;
    QTest::newRow("strip title") << "BannerStripPicture.bmp" << true << columnsRows(0, 276, 0, 45)
                                 << columnsRows(7, 257, 9, 35) << 0;
    // This search begins at column 258, right behind the strip title's last column, and runs to
    // the picture's right edge. Green ink straying into the plain space would therefore be found
    // here as well.
    QTest::newRow("strip by") << "BannerStripPicture.bmp" << false << columnsRows(258, 635, 0, 45)
                              << columnsRows(278, 300, 18, 36) << 1;
}

void PictureFiles::lettering()
{
    QFETCH(QString, file);
    QFETCH(bool, gold);
    QFETCH(QRect, searched);
    QFETCH(QRect, place);
    QFETCH(int, slack);
    // The search goes beyond the expected place on purpose, so ink that has strayed outside is
    // seen and not merely cut off.
    const QRect ink = inkBounds(loadPicture(file), searched, gold ? isGold : isGreen);
    const QString where = QStringLiteral("ink over columns %1-%2, rows %3-%4")
                              .arg(ink.left()).arg(ink.right()).arg(ink.top()).arg(ink.bottom());
    // QRect::contains is false for a null rectangle, so lettering that is missing altogether fails
    // here.
    QVERIFY2(place.contains(ink), qPrintable(where));
    // This relies on the containment just checked: ink outside the place would give a negative
    // distance and pass. For columns 65 to 85 and a slack of 1, the ink must start at 65 or 66 and
    // end at 84 or 85.
    QVERIFY2(ink.left() - place.left() <= slack && place.right() - ink.right() <= slack, qPrintable(where));
    QVERIFY2(ink.top() - place.top() <= slack && place.bottom() - ink.bottom() <= slack, qPrintable(where));
}

// Columns 477-635 of the strip hold only stone, for the sponsorship banner.
void PictureFiles::bannerStripSpace()
{
    // The space is 159 columns by 46 rows, which leaves room around the banner's 123 by 27.
    const QImage image = loadPicture("BannerStripPicture.bmp");
    for (int y = 0; y < image.height(); ++y)
        for (int x = 477; x < image.width(); ++x)
            QVERIFY2(isStone(image.pixel(x, y)), qPrintable(QString("stone at %1,%2").arg(x).arg(y)));
}

void PictureFiles::iconTransparency_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("32x32") << 32;
    QTest::newRow("16x16") << 16;
}

void PictureFiles::iconTransparency()
{
    QFETCH(int, size);
    const QIcon icon(QStringLiteral(KORVELLO_PICTURES_DIR "/MainWindowIcon.ico"));
    // QIcon picks the image for the wanted size, so both images are tested through the path a
    // window would use, with the mask turned into alpha.
    const QImage image =
        icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(size, size));

    // The disc fills columns and rows 0 to size-2 around their middle.
    const double middle = (size - 2) / 2.0;
    // For 32 pixels the middle is 15 and the radius 15.5, for 16 pixels 7 and 7.5. The last column
    // and row lie outside the disc.
    const double radius = (size - 1) / 2.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const double distance = std::hypot(x - middle, y - middle);
            const int alpha = qAlpha(image.pixel(x, y));
            const QString where = QString("pixel %1,%2").arg(x).arg(y);
            // The 0.01 absorbs rounding in the distance. Between radius - 1 and radius, 14.5 to
            // 15.5 in the large image, neither branch applies, since an edge pixel may fall either
            // way.
            if (x == size - 1 || y == size - 1 || distance > radius + 0.01)
                QVERIFY2(alpha == 0, qPrintable(where + " should be transparent"));
            else if (distance < radius - 1.0)
                QVERIFY2(alpha == 255, qPrintable(where + " should be opaque"));
        }
    // The disc touches the top, left, right and bottom of its square.
    QCOMPARE(qAlpha(image.pixel(int(middle), 0)), 255);
    // These outermost pixels lie in the band that the loop leaves open, at distance 15 in the
    // large image, so they need checks of their own.
    QCOMPARE(qAlpha(image.pixel(0, int(middle))), 255);
    QCOMPARE(qAlpha(image.pixel(size - 2, int(middle))), 255);
    QCOMPARE(qAlpha(image.pixel(int(middle), size - 2)), 255);
}

void PictureFiles::iconBlades()
{
    const QImage big = QIcon(QStringLiteral(KORVELLO_PICTURES_DIR "/MainWindowIcon.ico"))
                           .pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb yellow = qRgb(0xFF, 0xFF, 0x00);
    const QRgb black = qRgb(0, 0, 0);

    struct Probe {
        int x, y;
        QRgb colour;
        // Shown as the failure message, as the position alone would say little.
        const char* what;
    };
    // Points are placed around the middle at column 15, row 15. The left and right ones mirror
    // each other, 7 columns to either side, at 8 and 22.
    const Probe probes[] = {
        {15, 4, yellow, "upper blade"},
        {8, 20, yellow, "lower left blade"},
        {22, 20, yellow, "lower right blade"},
        {15, 16, black, "no centre dot"},
        {8, 9, black, "black sector to the upper left"},
        {22, 9, black, "black sector to the upper right"},
        {15, 24, black, "black sector pointing down"},
        {15, 0, black, "rim at the top"},
        {1, 15, black, "rim at the left"},
    };
    for (const Probe& probe : probes)
        QVERIFY2(big.pixel(probe.x, probe.y) == probe.colour, probe.what);
    // The upper blade runs down to just above the centre, the lower blades'
    // upper edges along row 16.
    QCOMPARE(big.pixel(15, 12), yellow);
    // One row apart, these two fix the edge: row 15 is still black and row 16 already yellow.
    QCOMPARE(big.pixel(10, 15), black);
    QCOMPARE(big.pixel(10, 16), yellow);

    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb pixel = big.pixel(x, y);
            // The comparison includes alpha, so a half-transparent or blended pixel fails as well.
            // The large image has no softened edges.
            if (qAlpha(pixel) != 0)
                QVERIFY(pixel == yellow || pixel == black);
        }

    // Olive softens the small image's blades.
    const QImage small = QIcon(QStringLiteral(KORVELLO_PICTURES_DIR "/MainWindowIcon.ico"))
                             .pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    int olive = 0, smallYellow = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            // A comparison adds 1 when true and 0 when false, so these lines count pixels.
            olive += small.pixel(x, y) == qRgb(0x80, 0x80, 0x00);
            smallYellow += small.pixel(x, y) == yellow;
        }
    QVERIFY(olive > 0);
    // Olive may only soften the edges; yellow must remain the main colour of the blades.
    QVERIFY(smallYellow > olive);
}

void PictureFiles::iconSizesAsPixmaps()
{
    const QIcon icon(QStringLiteral(KORVELLO_PICTURES_DIR "/MainWindowIcon.ico"));
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    // The sizes are asked for first because QIcon can scale a larger image down. A 16-pixel pixmap
    // alone would not prove that the file's small image was read.
    QVERIFY(sizes.contains(QSize(32, 32)));
    QVERIFY(sizes.contains(QSize(16, 16)));
    QCOMPARE(icon.pixmap(QSize(16, 16)).size(), QSize(16, 16));
    QCOMPARE(icon.pixmap(QSize(32, 32)).size(), QSize(32, 32));
}

// Also creates the application object, which QPixmap needs before the icon tests can run.
QTEST_MAIN(PictureFiles)
#include "tst_picture_files.moc"
