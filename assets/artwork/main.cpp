// korvello-artwork <output-dir>: draws the nine picture assets and writes
// their files into <output-dir>. The build runs it on Qt's offscreen platform;
// a QGuiApplication is needed for the font database.
// korvello-artwork --desktop-icons <output-dir>: writes the icon for the
// desktop's icon theme instead, as MainWindowIcon-<size>.png, one per size.
// korvello-artwork --program-icon <file.ico>: writes the Windows executable's
// icon, every size in one file.

#include "Artwork.h"
#include "DesktopIcons.h"
#include "Lettering.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <exception>

namespace {

// The desktop's icon files; the picture assets stay as they are.
int writeDesktopIcons(const QDir& output)
{
    for (const auto& [size, image] : korvello::artwork::drawDesktopIcons()) {
        QSaveFile file(output.filePath(QString("MainWindowIcon-%1.png").arg(size)));
        QImageWriter writer(&file, "png");
        if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit()) {
            std::fprintf(stderr, "korvello-artwork: cannot write %s\n", qPrintable(file.fileName()));
            return 1;
        }
    }
    return 0;
}

int writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "korvello-artwork: cannot write %s\n", qPrintable(file.fileName()));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // Checked before Qt sees the arguments, so a wrong call prints one line.
    const bool desktopIcons = argc == 3 && std::strcmp(argv[1], "--desktop-icons") == 0;
    const bool programIcon = argc == 3 && std::strcmp(argv[1], "--program-icon") == 0;
    if (argc != 2 && !desktopIcons && !programIcon) {
        std::fprintf(stderr, "usage: korvello-artwork <output-dir>, korvello-artwork --desktop-icons <output-dir>, "
                             "or korvello-artwork --program-icon <file.ico>\n");
        return 2;
    }
    const QString outputPath = QString::fromLocal8Bit(argv[argc - 1]);
    QGuiApplication app(argc, argv);

    const QString missing = korvello::artwork::missingFontFamily();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "korvello-artwork: font family \"%s\" is not installed (Debian package fonts-texgyre)\n",
                     qPrintable(missing));
        return 1;
    }

    try {
        if (programIcon)
            return writeFile(outputPath, korvello::artwork::programIconFile());
        const QDir output(outputPath);
        if (!output.mkpath(".")) {
            std::fprintf(stderr, "korvello-artwork: cannot create %s\n", qPrintable(output.path()));
            return 1;
        }
        if (desktopIcons)
            return writeDesktopIcons(output);
        for (const auto& asset : korvello::kPictureAssets) {
            if (writeFile(output.filePath(korvello::artwork::assetFileName(asset)),
                          korvello::artwork::drawAssetFile(asset)) != 0)
                return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvello-artwork: %s\n", error.what());
        return 1;
    }
    return 0;
}
