// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwindow/artwork_pixels.h"

#include <span>

namespace zantrix {

QPixmap ArtworkPixmap(std::string_view name) {
    for (const ArtworkPixels& picture : std::span(kArtworkPixels, kArtworkPixelsCount)) {
        if (picture.name == name) {
            // The pixels live as long as the program; QImage only reads them.
            const QImage image(reinterpret_cast<const uchar*>(picture.data), picture.width,
                               picture.height, picture.width * 4, picture.format);
            return QPixmap::fromImage(image);
        }
    }
    return QPixmap();
}

}  // namespace zantrix
