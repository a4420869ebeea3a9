// The BMP and ICO writers on pictures small enough to check byte by byte:
// row order, pixel byte order, bit order, padding and the icon's mask.

#include "assets/artwork/BmpWriter.h"
#include "assets/artwork/IcoWriter.h"

#include <QImage>
#include <QTest>

#include <stdexcept>

using namespace korvello::artwork;

class PictureWriters : public QObject {
    Q_OBJECT

private slots:
    void rowBytes_data();
    void rowBytes();
    void colourPixelsBottomUpInBlueGreenRed();
    void monoPixelsMostSignificantBitLeft();
    void iconColoursAndMask();
    void iconRejectsColoursOutsideThePalette();
};

void PictureWriters::rowBytes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::addColumn<int>("bytes");
    QTest::newRow("24-bit, 3 filling bytes") << 123 << 24 << 372;
    QTest::newRow("24-bit, none needed") << 400 << 24 << 1200;
    QTest::newRow("1-bit, one bit over a word") << 33 << 1 << 8;
    QTest::newRow("1-bit, exactly a word") << 32 << 1 << 4;
    QTest::newRow("4-bit, half a word") << 16 << 4 << 8;
    QTest::newRow("1-bit, one pixel") << 1 << 1 << 4;
}

void PictureWriters::rowBytes()
{
    QFETCH(int, width);
    QFETCH(int, bitsPerPixel);
    QFETCH(int, bytes);
    QCOMPARE(bmpRowBytes(width, bitsPerPixel), bytes);
}

void PictureWriters::colourPixelsBottomUpInBlueGreenRed()
{
    // Top row red, green; bottom row blue, white.
    QImage image(2, 2, QImage::Format_RGB32);
    image.setPixel(0, 0, qRgb(0xFF, 0x00, 0x00));
    image.setPixel(1, 0, qRgb(0x00, 0x80, 0x00));
    image.setPixel(0, 1, qRgb(0x00, 0x00, 0xFF));
    image.setPixel(1, 1, qRgb(0xFF, 0xFF, 0xFF));

    const QByteArray bytes = bmpFile24(image);
    QCOMPARE(bytes.size(), 54 + 2 * 8);
    QCOMPARE(bytes.mid(54), QByteArray::fromHex("ff0000" "ffffff" "0000"
                                                "0000ff" "008000" "0000"));
    QCOMPARE(QImage::fromData(bytes).convertToFormat(QImage::Format_RGB32), image);
}

void PictureWriters::monoPixelsMostSignificantBitLeft()
{
    // 10 pixels wide: a second byte with two used bits, then 2 filling bytes.
    // Top row: white at 0 and 9; bottom row: all black. Light grey counts as
    // white, dark grey as black, whatever the image's own colour table.
    QImage image(10, 2, QImage::Format_RGB32);
    image.fill(qRgb(0x40, 0x40, 0x40));
    image.setPixel(0, 0, qRgb(0xFF, 0xFF, 0xFF));
    image.setPixel(9, 0, qRgb(0xC0, 0xC0, 0xC0));

    const QByteArray bytes = bmpFile1(image);
    QCOMPARE(bytes.size(), 62 + 2 * 4);
    QCOMPARE(bytes.mid(62), QByteArray::fromHex("00000000" "80400000"));

    QImage inverted(10, 2, QImage::Format_Mono);
    inverted.setColorTable({qRgb(0xFF, 0xFF, 0xFF), qRgb(0, 0, 0)});
    inverted.fill(1);
    inverted.setPixel(0, 0, 0);
    inverted.setPixel(9, 0, 0);
    QCOMPARE(bmpFile1(inverted), bytes);
}

void PictureWriters::iconColoursAndMask()
{
    // 3x2: top row yellow, transparent, olive; bottom row black, white,
    // transparent.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgb(0xFF, 0xFF, 0x00));
    image.setPixel(1, 0, qRgba(0x12, 0x34, 0x56, 0));
    image.setPixel(2, 0, qRgb(0x80, 0x80, 0x00));
    image.setPixel(0, 1, qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(0xFF, 0xFF, 0xFF));
    image.setPixel(2, 1, qRgba(0, 0, 0, 0));

    const QByteArray bytes = icoFile({image});
    const int imageBytes = (4 + 4) * 2;
    QCOMPARE(bytes.size(), 6 + 16 + 40 + 64 + imageBytes);
    QCOMPARE(bytes.mid(6, 16), QByteArray::fromHex("03021000" "00000000" "78000000" "16000000"));
    const QByteArray pixels = bytes.right(imageBytes);
    QCOMPARE(pixels, QByteArray::fromHex("0f000000" "b0300000"   // colours, bottom row first
                                         "20000000" "40000000")); // mask, bottom row first

    const QImage decoded = QImage::fromData(bytes, "ICO").convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(decoded.size(), QSize(3, 2));
    QCOMPARE(decoded.pixel(0, 0), qRgb(0xFF, 0xFF, 0x00));
    QCOMPARE(qAlpha(decoded.pixel(1, 0)), 0);
    QCOMPARE(qAlpha(decoded.pixel(2, 1)), 0);
}

void PictureWriters::iconRejectsColoursOutsideThePalette()
{
    QImage image(2, 2, QImage::Format_ARGB32);
    image.fill(qRgb(0, 0, 0));
    image.setPixel(1, 1, qRgb(0xFE, 0xFF, 0x00));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, icoFile({image}));

    image.setPixel(1, 1, qRgba(0xFF, 0xFF, 0x00, 0x80)); // half transparent
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, icoFile({image}));

    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, icoFile({QImage(256, 1, QImage::Format_ARGB32)}));
}

QTEST_MAIN(PictureWriters)
#include "tst_picture_writers.moc"
