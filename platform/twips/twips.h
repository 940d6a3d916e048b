// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>

namespace zantrix {

// Window layouts are given in twips (1440 to the inch); at 96 dots per inch 15 twips are one pixel.
inline constexpr int kTwipsPerPixel = 15;

// Twips to whole pixels, rounding to the nearest pixel.
constexpr int Px(int twips) {
    return (2 * twips + kTwipsPerPixel) / (2 * kTwipsPerPixel);
}

constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return QRect(Px(left), Px(top), Px(width), Px(height));
}

constexpr QPoint TwipsPoint(int x, int y) {
    return QPoint(Px(x), Px(y));
}

}  // namespace zantrix
