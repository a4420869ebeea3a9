/*
 * Maps a picture name to its resource path and reads that file whole.
 */
#include "EmbeddedPictures.h"

#include "platform/qt/PictureResources.h"

#include <QFile>

QByteArray readEmbeddedPicture(std::string_view name)
{
    QFile file(korvello::pictureResourcePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}
