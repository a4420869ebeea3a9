// korvello-artwork <output-dir>: draws the nine picture assets and writes
// their files into <output-dir>. The build runs it on Qt's offscreen platform;
// a QGuiApplication is needed for the font database.

#include "Artwork.h"
#include "Lettering.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <exception>

int main(int argc, char* argv[])
{
    // Checked before Qt sees the arguments, so a wrong call prints one line.
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvello-artwork <output-dir>\n");
        return 2;
    }
    QGuiApplication app(argc, argv);

    const QString missing = korvello::artwork::missingFontFamily();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "korvello-artwork: font family \"%s\" is not installed (Debian package fonts-texgyre)\n",
                     qPrintable(missing));
        return 1;
    }

    const QDir output(QString::fromLocal8Bit(argv[1]));
    if (!output.mkpath(".")) {
        std::fprintf(stderr, "korvello-artwork: cannot create %s\n", qPrintable(output.path()));
        return 1;
    }
    try {
        for (const auto& asset : korvello::kPictureAssets) {
            const QByteArray bytes = korvello::artwork::drawAssetFile(asset);
            QSaveFile file(output.filePath(korvello::artwork::assetFileName(asset)));
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
                std::fprintf(stderr, "korvello-artwork: cannot write %s\n", qPrintable(file.fileName()));
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvello-artwork: %s\n", error.what());
        return 1;
    }
    return 0;
}
