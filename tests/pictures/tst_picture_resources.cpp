// The embedded pictures, read through a static library as the program's own
// platform library reads them: every file of the table is there, whole, at
// its resource path, and decodes to the table's size.

#include "EmbeddedPictures.h"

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
