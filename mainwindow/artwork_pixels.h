// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPixmap>

#include <cstddef>
#include <iterator>
#include <string_view>

namespace zantrix {

// The decoded pixels of one picture of the main window's artwork, built into the program
// (mainwindow/artwork/decode_artwork.cpp writes them from the committed pictures).
struct ArtworkPixels {
    std::string_view name;  // the committed file's name, "background.jpg"
    const char* data;       // width × height pixels of 4 bytes, rows without padding
    int width;
    int height;
    QImage::Format format;
};

extern const ArtworkPixels kArtworkPixels[];
extern const std::size_t kArtworkPixelsCount;

// The picture of that file name, its pixels wrapped without a copy; a null pixmap for a name the
// artwork does not hold.
QPixmap ArtworkPixmap(std::string_view name);

}  // namespace zantrix
