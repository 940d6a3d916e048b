// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the About window's artwork and writes it into one folder:
//   generate_about_artwork <folder>
// logo.png is the window's logo, 200 x 51 pixels in 256 colours; hand.png is the pointer of its
// links, a two-colour hand of 32 x 32 pixels whose fingertip is at (5, 0), the pointer's hot spot.
// The outputs are committed beside this file and built into the program as resources; run this
// again (through the build's `about_artwork` target) after changing a picture.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

const QColor kNavy(16, 40, 104);
const QColor kBlue(0, 84, 180);
const QColor kSky(120, 176, 232);
const QColor kOrange(255, 128, 0);
const QColor kGrey(96, 96, 96);

QFont Sans(int pixels, bool bold) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// The emblem: a dish on a short mast at the left, sending three arcs of waves towards a small
// receiving dish at the right, the picture of a free-space link.
void PaintEmblem(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    // A rounded tile behind it.
    QLinearGradient tile(0, 2, 0, 49);
    tile.setColorAt(0, kBlue);
    tile.setColorAt(1, kNavy);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tile);
    painter.drawRoundedRect(QRectF(1, 2, 54, 47), 7, 7);

    // Transmitting dish: a bowl opening to the right, on a mast.
    painter.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(QRectF(6, 12, 14, 22), 90 * 16, 180 * 16);
    painter.drawLine(QPointF(13, 23), QPointF(18, 23));  // feed arm
    painter.drawLine(QPointF(12, 33), QPointF(10, 43));  // mast
    painter.drawLine(QPointF(6, 43), QPointF(16, 43));   // foot

    // Waves.
    painter.setPen(QPen(kSky, 2.0, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        const double r = 5.0 + 5.0 * i;
        painter.drawArc(QRectF(19 - r, 23 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }

    // Receiving dish, facing left.
    painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(QRectF(40, 17, 10, 14), -90 * 16, 180 * 16);
    painter.drawLine(QPointF(45, 30), QPointF(47, 43));
    painter.drawLine(QPointF(42, 43), QPointF(51, 43));
    // The received power: an orange spot at the feed.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kOrange);
    painter.drawEllipse(QPointF(41.5, 24), 2.2, 2.2);
}

QImage Logo() {
    QImage image(200, 51, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintEmblem(painter);

    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kNavy);
    painter.setFont(Sans(31, true));
    painter.drawText(QRectF(62, -1, 138, 36), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Zantrix"));
    // An orange rule under the name, and the program's trade under it.
    painter.fillRect(QRectF(63, 34, 110, 2), kOrange);
    QFont small = Sans(9, false);
    small.setLetterSpacing(QFont::AbsoluteSpacing, 0.9);
    painter.setFont(small);
    painter.setPen(kGrey);
    painter.drawText(QRectF(63, 37, 137, 13), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("RADIO LINK CALCULATOR"));
    painter.end();
    return image;
}

// The picture in at most 256 colours, each kept exactly where it can be: the channels are rounded
// to ever coarser steps only until no more than 256 colours remain, then the image is indexed.
QImage To256Colours(const QImage& image) {
    for (int step = 1; step <= 64; step *= 2) {
        QImage rounded = image.convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, int> index;
        QList<QRgb> table;
        for (int y = 0; y < rounded.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(rounded.scanLine(y));
            for (int x = 0; x < rounded.width(); ++x) {
                const auto snap = [step](int c) {
                    return std::min(255, (c + step / 2) / step * step);
                };
                line[x] = qRgb(snap(qRed(line[x])), snap(qGreen(line[x])), snap(qBlue(line[x])));
                if (!index.contains(line[x])) {
                    index.insert(line[x], static_cast<int>(table.size()));
                    table.append(line[x]);
                }
            }
        }
        if (table.size() > 256) {
            continue;
        }
        QImage indexed(rounded.size(), QImage::Format_Indexed8);
        indexed.setColorTable(table);
        for (int y = 0; y < rounded.height(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(rounded.constScanLine(y));
            uchar* out = indexed.scanLine(y);
            for (int x = 0; x < rounded.width(); ++x) {
                out[x] = static_cast<uchar>(index.value(in[x]));
            }
        }
        return indexed;
    }
    return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
}

// The hand: 'X' black, 'o' white, '.' clear. The tip of the index finger is the top row's first
// black pixel, at x = 5.
constexpr const char* kHand[] = {
    ".....XX.........", "....XooX........", "....XooX........", "....XooX........",
    "....XooX........", "....XooXXX......", "....XooXooXXX...", "....XooXooXooXX.",
    ".XX.XooXooXooXoX", "XooXXooooooooXoX", "XoooXoooooooooX.", ".XooXoooooooooX.",
    "..XoXoooooooooX.", "..XoooooooooooX.", "...XooooooooooX.", "...XoooooooooX..",
    "....XooooooooX..", "....XooooooooX..", ".....XooooooX...", ".....XooooooX...",
    ".....XXXXXXXX...",
};

QImage Hand() {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    for (const char* row : kHand) {
        for (int x = 0; row[x] != '\0'; ++x) {
            if (row[x] == 'X') {
                image.setPixel(x, y, qRgb(0, 0, 0));
            } else if (row[x] == 'o') {
                image.setPixel(x, y, qRgb(255, 255, 255));
            }
        }
        ++y;
    }
    return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d, %d colours in its table\n", qPrintable(name), image.width(),
                image.height(), static_cast<int>(image.colorCount()));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: generate_about_artwork <folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool ok = Save(To256Colours(Logo()), folder, QStringLiteral("logo.png")) &&
                    Save(Hand(), folder, QStringLiteral("hand.png"));
    return ok ? 0 : 1;
}
