#pragma once
// A stand-in for the platform library: reads an embedded picture file.

#include <QByteArray>

#include <string_view>

// The embedded file of the picture `name`, or an empty array if it cannot be
// opened.
QByteArray readEmbeddedPicture(std::string_view name);
