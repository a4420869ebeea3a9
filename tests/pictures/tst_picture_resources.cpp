// The embedded pictures, read through a static library as the program's own
// platform library reads them: every file of the table is there, whole, at
// its resource path, and decodes to the table's size; the program's own
// decoding gives the general image reader's pixels, whole and in part.

#include "EmbeddedPictures.h"

#include "model/Bitmap.h"
#include "model/PictureAssets.h"

#include <QBuffer>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QTest>

class PictureResources : public QObject {
    Q_OBJECT

private slots:
    void everyAssetIsEmbedded();
    void resourcePathsAreFixed();
    void ownDecodingMatchesTheReader();
    void iconGivesBothSizes();
};

void PictureResources::everyAssetIsEmbedded()
{
    for (const auto& asset : korvello::kPictureAssets) {
        const QString name = QString::fromLatin1(asset.name.data(), qsizetype(asset.name.size()));
        const QByteArray bytes = readEmbeddedPicture(asset.name);
        QVERIFY2(bytes.size() == asset.fileBytes, qPrintable(name));
        if (asset.kind == korvello::PictureKind::Bitmap) {
            QCOMPARE(QImage::fromData(bytes, "BMP").size(), QSize(asset.width, asset.height));
        }
    }
    QVERIFY(readEmbeddedPicture("NoSuchPicture").isEmpty());
}

void PictureResources::ownDecodingMatchesTheReader()
{
    for (const auto& asset : korvello::kPictureAssets) {
        if (asset.kind != korvello::PictureKind::Bitmap)
            continue;
        const QByteArray bytes = readEmbeddedPicture(asset.name);
        const auto file = std::as_bytes(std::span(bytes.constData(), std::size_t(bytes.size())));
        const QImage read = QImage::fromData(bytes, "BMP").convertToFormat(QImage::Format_RGB32);
        const QString name = QString::fromLatin1(asset.name.data(), qsizetype(asset.name.size()));
        QCOMPARE(korvello::bitmapSize(file), std::optional(korvello::BitmapSize{asset.width, asset.height}));
        // The whole picture, and a part that starts and ends inside a byte
        // of a 1-bit row and off the first and last rows.
        for (const korvello::Rect part : {korvello::Rect{0, 0, asset.width, asset.height},
                                          korvello::Rect{3, 2, asset.width - 7, asset.height - 5}}) {
            QImage decoded(part.width, part.height, QImage::Format_RGB32);
            QVERIFY(korvello::decodeBitmap(file, part, reinterpret_cast<std::uint32_t*>(decoded.bits()),
                                           decoded.bytesPerLine() / 4));
            QVERIFY2(decoded == read.copy(part.left, part.top, part.width, part.height), qPrintable(name));
        }
    }
}

void PictureResources::resourcePathsAreFixed()
{
    // Other parts of the program and its tests name these paths directly.
    QVERIFY(QFile(":/pictures/SplashPicture.bmp").open(QIODevice::ReadOnly));
    QVERIFY(QFile(":/pictures/Pattern4Notation.bmp").open(QIODevice::ReadOnly));
    QVERIFY(QFile(":/pictures/MainWindowIcon.ico").open(QIODevice::ReadOnly));
}

void PictureResources::iconGivesBothSizes()
{
    const QIcon icon(":/pictures/MainWindowIcon.ico");
    QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
    QVERIFY(icon.availableSizes().contains(QSize(32, 32)));
}

QTEST_MAIN(PictureResources)
#include "tst_picture_resources.moc"
