// The icon the desktop gets, as the build writes it for the icon theme: one
// PNG per size, the two small ones exactly the window icon's images, the large
// ones the same design, centred and smooth.

#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QTest>

namespace {

QImage desktopIcon(int size)
{
    return QImage(QDir(KORVELLO_DESKTOP_ICONS_DIR).filePath(QString("MainWindowIcon-%1.png").arg(size)))
        .convertToFormat(QImage::Format_ARGB32);
}

// The colour at a point of the design's 32-pixel grid (pixel-edge
// coordinates, disc centred at 15.5, 15.5 with radius 15.5), scaled to an icon
// whose disc fills the whole image.
QRgb atDesignPoint(const QImage& icon, double x, double y)
{
    const double scale = icon.width() / 31.0;
    return icon.pixel(int(x * scale), int(y * scale));
}

constexpr QRgb kYellow = 0xFFFFFF00;
constexpr QRgb kBlack = 0xFF000000;

} // namespace

class DesktopIcons : public QObject {
    Q_OBJECT

private slots:
    void everySizeIsASquarePngWithAlpha_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {16, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    void everySizeIsASquarePngWithAlpha()
    {
        QFETCH(int, size);
        QImageReader reader(QDir(KORVELLO_DESKTOP_ICONS_DIR).filePath(QString("MainWindowIcon-%1.png").arg(size)));
        QCOMPARE(reader.format(), QByteArray("png"));
        const QImage image = reader.read();
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(image.hasAlphaChannel());
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    // The title bar and the desktop show the same two small pictures.
    void smallSizesAreTheWindowIconsImages()
    {
        QImageReader ico(QStringLiteral(KORVELLO_PICTURES_DIR "/MainWindowIcon.ico"));
        QCOMPARE(ico.imageCount(), 2);
        for (int index = 0; index < 2; ++index) {
            QVERIFY(ico.jumpToImage(index));
            const QImage image = ico.read().convertToFormat(QImage::Format_ARGB32);
            QVERIFY2(!image.isNull(), qPrintable(ico.errorString()));
            QCOMPARE(desktopIcon(image.width()), image);
        }
    }

    void largeSizesShowTheDesign_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("outside the disc") << 1.0 << 1.0 << QRgb(0);
        QTest::newRow("upper blade") << 15.5 << 6.0 << kYellow;
        QTest::newRow("lower left blade") << 7.5 << 20.0 << kYellow;
        QTest::newRow("lower right blade") << 23.5 << 20.0 << kYellow;
        QTest::newRow("upper left gap") << 8.6 << 11.5 << kBlack;
        QTest::newRow("upper right gap") << 22.4 << 11.5 << kBlack;
        QTest::newRow("lower gap") << 15.5 << 24.0 << kBlack;
        QTest::newRow("no centre dot") << 15.5 << 15.0 << kBlack;
        QTest::newRow("rim above the upper blade") << 15.5 << 1.0 << kBlack;
    }
    void largeSizesShowTheDesign()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(QRgb, colour);
        for (const int size : {48, 64, 128, 256}) {
            const QRgb found = atDesignPoint(desktopIcon(size), x, y);
            QVERIFY2(colour ? found == colour : qAlpha(found) == 0,
                     qPrintable(QString("%1 px: #%2").arg(size).arg(found, 8, 16, QChar('0'))));
        }
    }

    // The design is symmetric about its upright axis, so a centred drawing
    // equals its mirror image; a disc left one column short, as the window
    // icon's is, would not. Edges are blended only between black and yellow
    // and into transparency.
    void largeSizesAreCentredAndSmooth_data()
    {
        QTest::addColumn<int>("size");
        for (const int size : {48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }
    void largeSizesAreCentredAndSmooth()
    {
        QFETCH(int, size);
        const QImage icon = desktopIcon(size);
        QCOMPARE(icon.mirrored(true, false), icon);
        bool softEdge = false;
        bool blendedBlade = false;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = icon.pixel(x, y);
                const int alpha = qAlpha(pixel);
                QVERIFY(alpha == 0 || (qRed(pixel) == qGreen(pixel) && qBlue(pixel) == 0));
                softEdge |= alpha > 0 && alpha < 255;
                blendedBlade |= alpha == 255 && qRed(pixel) > 0 && qRed(pixel) < 255;
                // The disc's alpha is the same in each quadrant.
                QCOMPARE(qAlpha(icon.pixel(x, size - 1 - y)), alpha);
            }
        QVERIFY(softEdge);
        QVERIFY(blendedBlade);
    }
};

QTEST_GUILESS_MAIN(DesktopIcons)
#include "tst_desktop_icons.moc"
