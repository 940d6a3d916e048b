// SPDX-License-Identifier: GPL-3.0-or-later
// Paints the main window's artwork and writes it into one folder:
//   generate_artwork <folder>
// or the program's icon for the desktop's icon theme, as hicolor/... under a folder:
//   generate_artwork --theme-icons <folder> <icon name>
// Every picture is painted at the pixel size its place in the window has. The outputs are
// committed beside this file and built into the program as resources; run this again (through
// the build's `artwork` target) after changing a picture.
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QSvgGenerator>
#include <QTextDocument>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kJpegQuality = 92;

// Where the two dish pictures lie on the formulas picture, in pixels; they are painted over its
// gradient so that the seams do not show.
const QPoint kLeftDishOrigin(312, 240);
const QPoint kRightDishOrigin(520, 240);
const QSize kFormulasSize(637, 396);

QFont Sans(int pixels, bool bold = false, bool italic = false) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont Serif(int pixels, bool italic = false) {
    QFont font(QStringLiteral("Liberation Serif"));
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

QImage NewImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::black);
    return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    const bool jpeg = name.endsWith(QStringLiteral(".jpg"));
    if (!image.save(path, jpeg ? "JPEG" : "PNG", jpeg ? kJpegQuality : -1)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(name), image.width(), image.height());
    return true;
}

// Fine grain for the dark bands, the same on every run.
void AddGrain(QImage& image, int strength, quint32 seed) {
    QRandomGenerator random(seed);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int d = static_cast<int>(random.bounded(2 * strength + 1)) - strength;
            const QRgb p = line[x];
            line[x] = qRgb(qBound(0, qRed(p) + d, 255), qBound(0, qGreen(p) + d, 255),
                           qBound(0, qBlue(p) + d, 255));
        }
    }
}

// The blue gradient behind the formulas, in the formulas picture's coordinates.
void PaintFormulaGradient(QPainter& painter) {
    QLinearGradient gradient(0, 0, 180, kFormulasSize.height());
    gradient.setColorAt(0.0, QColor(28, 78, 196));
    gradient.setColorAt(0.55, QColor(10, 44, 150));
    gradient.setColorAt(1.0, QColor(0, 18, 104));
    painter.fillRect(QRect(QPoint(0, 0), kFormulasSize), gradient);
}

// A line of formula text with sub- and superscripts, written as rich text.
void DrawFormula(QPainter& painter, const QPointF& at, const QString& html, int pixels) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(Serif(pixels));
    document.setDefaultStyleSheet(QStringLiteral("body { color: white; } i { color: #ffffff; }"));
    document.setHtml(QStringLiteral("<body>") + html + QStringLiteral("</body>"));
    painter.save();
    painter.translate(at);
    document.drawContents(&painter);
    painter.restore();
}

QImage LeftStrip() {
    QImage image = NewImage(35, 504);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 35, 0);
    gradient.setColorAt(0.0, QColor(0, 14, 70));
    gradient.setColorAt(0.7, QColor(8, 40, 140));
    gradient.setColorAt(1.0, QColor(20, 70, 190));
    painter.fillRect(image.rect(), gradient);

    // A scale along the strip: a tick every 8 pixels, a long one every 40.
    painter.setPen(QColor(120, 190, 255, 150));
    for (int y = 12; y < 500; y += 8) {
        const bool major = (y - 12) % 40 == 0;
        painter.drawLine(QPointF(34.5 - (major ? 10 : 5), y + 0.5), QPointF(34.5, y + 0.5));
    }
    painter.setPen(QColor(140, 210, 255));
    painter.drawLine(QPointF(34.5, 0), QPointF(34.5, 504));

    // The name, reading upwards.
    painter.save();
    painter.translate(17, 470);
    painter.rotate(-90);
    QFont name = Sans(13, true);
    name.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    painter.setFont(name);
    painter.setPen(QColor(225, 240, 255));
    painter.drawText(QRectF(0, -10, 200, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("ZANTRIX"));
    painter.restore();

    // Three small wave fronts near the top.
    painter.setPen(QPen(QColor(180, 225, 255), 1.4));
    for (int r = 5; r <= 15; r += 5) {
        painter.drawArc(QRectF(4 - r, 30 - r, 2 * r, 2 * r), -50 * 16, 100 * 16);
    }
    painter.setBrush(QColor(225, 240, 255));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(4, 30), 2.2, 2.2);
    return image;
}

QImage TitleStrip() {
    QImage image = NewImage(892, 20);
    {
        QPainter painter(&image);
        QLinearGradient band(0, 0, 0, 20);
        band.setColorAt(0.0, QColor(58, 62, 82));
        band.setColorAt(0.15, QColor(34, 37, 52));
        band.setColorAt(1.0, QColor(18, 19, 28));
        painter.fillRect(image.rect(), band);
    }
    AddGrain(image, 7, 20);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // A brushed texture: faint horizontal streaks.
    QRandomGenerator random(21);
    for (int i = 0; i < 60; ++i) {
        const qreal y = 1.5 + random.bounded(17);
        const qreal x = random.bounded(892);
        painter.setPen(QColor(255, 255, 255, 10 + static_cast<int>(random.bounded(12))));
        painter.drawLine(QPointF(x, y), QPointF(x + 40 + random.bounded(160), y));
    }
    painter.setPen(QColor(0, 0, 0));
    painter.drawLine(QPointF(0, 19.5), QPointF(892, 19.5));

    painter.setFont(Sans(14, true));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(10, 0, 100, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Zantrix"));
    const int nameWidth = QFontMetrics(Sans(14, true)).horizontalAdvance(QStringLiteral("Zantrix"));
    painter.setFont(Sans(11));
    painter.setPen(QColor(170, 180, 205));
    painter.drawText(QRectF(10 + nameWidth + 10, 0, 300, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("free-space radio link calculator"));
    return image;
}

QImage Background() {
    QImage image = NewImage(640, 480);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(40, 440), 620);
    glow.setColorAt(0.0, QColor(20, 96, 200));
    glow.setColorAt(0.6, QColor(6, 40, 140));
    glow.setColorAt(1.0, QColor(0, 16, 88));
    painter.fillRect(image.rect(), glow);

    // A faint polar grid, as on a radiation-pattern chart, centred at the lower left.
    painter.setPen(QPen(QColor(140, 200, 255, 46), 1.0));
    for (int r = 40; r < 720; r += 40) {
        painter.drawEllipse(QPointF(40, 440), r, r);
    }
    for (int degrees = 0; degrees <= 90; degrees += 15) {
        const double a = degrees * M_PI / 180.0;
        painter.drawLine(QPointF(40, 440),
                         QPointF(40 + 720 * std::cos(a), 440 - 720 * std::sin(a)));
    }
    return image;
}

void PaintFormulaArcs(QPainter& painter) {
    // Wave fronts leaving the left dish's feed towards the right dish.
    const QPointF source(392, 292);
    for (int i = 0; i < 7; ++i) {
        const qreal r = 22 + 16 * i;
        const int alpha = 235 - 24 * i;
        painter.setPen(QPen(QColor(255, 255, 255, alpha), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawArc(QRectF(source.x() - r, source.y() - r, 2 * r, 2 * r), -24 * 16, 48 * 16);
    }
    // The distance R between the antennas, under them.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    const qreal y = 386.5;
    const qreal left = 358;
    const qreal right = 572;
    const QRectF label(455, y - 8, 20, 16);
    painter.drawLine(QPointF(left, y), QPointF(label.left() - 3, y));
    painter.drawLine(QPointF(label.right() + 3, y), QPointF(right, y));
    painter.drawLine(QPointF(left, y - 4), QPointF(left, y + 4));
    painter.drawLine(QPointF(right, y - 4), QPointF(right, y + 4));
    QPainterPath arrows;
    arrows.moveTo(left + 7, y - 3);
    arrows.lineTo(left + 1, y);
    arrows.lineTo(left + 7, y + 3);
    arrows.moveTo(right - 7, y - 3);
    arrows.lineTo(right - 1, y);
    arrows.lineTo(right - 7, y + 3);
    painter.drawPath(arrows);
    painter.setFont(Serif(14, true));
    painter.setPen(Qt::white);
    painter.drawText(label, Qt::AlignCenter, QStringLiteral("R"));
}

QImage Formulas() {
    QImage image = NewImage(kFormulasSize.width(), kFormulasSize.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintFormulaGradient(painter);

    // Only the part right of x = 269 is ever uncovered, and the collapsed window shows a narrow
    // strip of it: the text starts right of that strip.
    const qreal left = 304;
    const qreal right = 628;
    painter.setFont(Sans(16, true));
    painter.setPen(Qt::white);
    painter.drawText(QRectF(left, 10, right - left, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Calculation formulas"));
    painter.setFont(Sans(11, false, true));
    painter.setPen(QColor(200, 220, 255));
    painter.drawText(QRectF(left, 31, right - left, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("free-space link, far field"));
    painter.setPen(QPen(QColor(255, 255, 255, 170), 1.0));
    painter.drawLine(QPointF(left, 52.5), QPointF(right, 52.5));

    const char* const leftColumn[] = {
        "<i>P</i><sub>rx</sub> = <i>A</i><sub>e</sub>&middot;<i>S</i>",
        "<i>P</i><sub>tx</sub> = <i>S</i>&middot;4&pi;<i>R</i><sup>2</sup>&thinsp;/&thinsp;"
        "<i>G</i><sub>t</sub>",
        "<i>f</i> = <i>c</i><sub>0</sub>&thinsp;/&thinsp;&lambda;",
        "<i>E</i> = <i>Z</i><sub>0</sub>&middot;<i>H</i>",
        "<i>S</i> = <i>E</i><sup>2</sup>&thinsp;/&thinsp;<i>Z</i><sub>0</sub> = "
        "<i>Z</i><sub>0</sub>&middot;<i>H</i><sup>2</sup>",
    };
    const char* const rightColumn[] = {
        "<i>A</i><sub>e</sub> = <i>G</i>&middot;&lambda;<sup>2</sup>&thinsp;/&thinsp;4&pi;",
        "<i>c</i><sub>0</sub> = 3&middot;10<sup>8</sup> m/s",
        "<i>Z</i><sub>0</sub> = 120&middot;&pi; = 377 &Omega;",
        "<i>R</i> = distance Rx &minus; Tx",
    };
    constexpr qreal kRowTop = 62;
    constexpr qreal kRowPitch = 27;
    for (int row = 0; row < 5; ++row) {
        DrawFormula(painter, QPointF(left + 4, kRowTop + row * kRowPitch),
                    QString::fromUtf8(leftColumn[row]), 15);
    }
    for (int row = 0; row < 4; ++row) {
        DrawFormula(painter, QPointF(left + 176, kRowTop + row * kRowPitch),
                    QString::fromUtf8(rightColumn[row]), 15);
    }
    painter.setPen(QPen(QColor(255, 255, 255, 90), 1.0));
    painter.drawLine(QPointF(left + 166.5, kRowTop - 2),
                     QPointF(left + 166.5, kRowTop + 5 * kRowPitch - 6));
    painter.drawLine(QPointF(left, kRowTop + 5 * kRowPitch + 2.5),
                     QPointF(right, kRowTop + 5 * kRowPitch + 2.5));

    PaintFormulaArcs(painter);
    return image;
}

// A parabolic dish on a mast, facing right; the right-hand antenna is its mirror image.
QImage Dish(const QSize& size, const QPoint& origin, bool facingLeft) {
    QImage image = NewImage(size.width(), size.height());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.save();
    painter.translate(-origin);
    PaintFormulaGradient(painter);
    painter.restore();

    if (facingLeft) {
        painter.translate(size.width(), 0);
        painter.scale(-1, 1);
    }
    const qreal w = size.width();

    // Ground shadow, mast and base.
    painter.setPen(Qt::NoPen);
    QRadialGradient shadow(QPointF(w * 0.42, 132), 30);
    shadow.setColorAt(0.0, QColor(0, 0, 30, 150));
    shadow.setColorAt(1.0, QColor(0, 0, 30, 0));
    painter.setBrush(shadow);
    painter.drawEllipse(QPointF(w * 0.42, 132), 32, 6);
    QLinearGradient steel(0, 0, 12, 0);
    steel.setColorAt(0.0, QColor(120, 126, 140));
    steel.setColorAt(0.5, QColor(220, 224, 232));
    steel.setColorAt(1.0, QColor(90, 96, 110));
    painter.save();
    painter.translate(w * 0.42 - 4, 0);
    painter.setBrush(steel);
    painter.drawRect(QRectF(0, 66, 8, 64));
    painter.restore();
    painter.setBrush(QColor(70, 76, 90));
    painter.drawRoundedRect(QRectF(w * 0.42 - 16, 126, 32, 6), 2, 2);

    // The dish: an ellipse seen slightly from the side, lit from the upper left.
    const QPointF centre(w * 0.36, 58);
    // Mount between dish and mast, behind the dish.
    painter.setBrush(QColor(150, 156, 170));
    painter.setPen(Qt::NoPen);
    painter.drawRect(QRectF(centre.x() - 8, 62, w * 0.42 - centre.x() + 10, 7));
    QPainterPath rim;
    rim.addEllipse(centre, 16, 42);
    QLinearGradient face(centre.x() - 16, 20, centre.x() + 20, 100);
    face.setColorAt(0.0, QColor(250, 251, 255));
    face.setColorAt(0.5, QColor(200, 206, 220));
    face.setColorAt(1.0, QColor(120, 128, 146));
    painter.setBrush(QColor(70, 76, 92));
    painter.drawEllipse(centre - QPointF(5, 0), 15, 41);  // the dish's back
    painter.setBrush(face);
    painter.setPen(QPen(QColor(60, 64, 80), 1.0));
    painter.drawPath(rim);
    painter.setPen(QPen(QColor(255, 255, 255, 120), 1.0));
    painter.drawEllipse(centre, 11, 34);

    // Feed struts and the feed horn at the focus.
    const QPointF feed(centre.x() + 38, centre.y());
    painter.setPen(QPen(QColor(210, 214, 224), 1.4));
    painter.drawLine(QPointF(centre.x() + 2, centre.y() - 38), feed);
    painter.drawLine(QPointF(centre.x() + 2, centre.y() + 38), feed);
    painter.drawLine(QPointF(centre.x() + 8, centre.y()), feed);
    painter.setPen(QPen(QColor(40, 44, 56), 1.0));
    painter.setBrush(QColor(235, 190, 70));
    QPainterPath horn;
    horn.moveTo(feed + QPointF(-6, -5));
    horn.lineTo(feed + QPointF(2, -3));
    horn.lineTo(feed + QPointF(2, 3));
    horn.lineTo(feed + QPointF(-6, 5));
    horn.closeSubpath();
    painter.drawPath(horn);
    return image;
}

QImage Footer(int width) {
    QImage image = NewImage(width, 20);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient band(0, 0, width, 0);
    band.setColorAt(0.0, QColor(0, 24, 96));
    band.setColorAt(1.0, QColor(24, 84, 190));
    painter.fillRect(image.rect(), band);
    painter.setPen(QColor(120, 180, 255));
    painter.drawLine(QPointF(0, 0.5), QPointF(width, 0.5));

    const QString maker = QStringLiteral("Marvane");
    const QFont makerFont = Sans(12, true, true);
    const int makerWidth = QFontMetrics(makerFont).horizontalAdvance(maker);
    painter.setFont(makerFont);
    painter.setPen(Qt::white);
    painter.drawText(QRectF(width - 8 - makerWidth, 1, makerWidth, 19),
                     Qt::AlignRight | Qt::AlignVCenter, maker);
    painter.setFont(Sans(11));
    painter.setPen(QColor(190, 215, 255));
    painter.drawText(QRectF(0, 1, width - 14 - makerWidth, 19), Qt::AlignRight | Qt::AlignVCenter,
                     QStringLiteral("made by"));
    return image;
}

// The program's icon: a mast with wave fronts on a blue tile, in a handful of flat colours, drawn
// on a 32-unit grid. Sizes of 16 pixels and less are drawn without antialiasing and with heavier
// arcs, so that the arcs stay apart.
void PaintIcon(QPainter& painter, int size) {
    painter.setRenderHint(QPainter::Antialiasing, size > 16);
    const qreal s = size / 32.0;
    painter.scale(s, s);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 192));
    painter.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 5, 5);
    painter.setBrush(QColor(255, 255, 0));
    QPainterPath mast;
    mast.moveTo(7, 28);
    mast.lineTo(10, 10);
    mast.lineTo(13, 28);
    mast.closeSubpath();
    painter.drawPath(mast);
    painter.drawEllipse(QPointF(10, 9), 3, 3);
    painter.setBrush(Qt::NoBrush);
    const qreal pen = size > 16 ? 2.2 : 2.6;
    painter.setPen(QPen(Qt::white, pen, Qt::SolidLine, Qt::FlatCap));
    for (int i = 1; i <= 3; ++i) {
        const qreal r = 5.0 * i;
        painter.drawArc(QRectF(10 - r, 9 - r, 2 * r, 2 * r), -40 * 16, 80 * 16);
    }
}

QImage Icon(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PaintIcon(painter, size);
    return image;
}

// The same icon as a scalable picture on the 256-pixel canvas of the largest bitmap.
bool SaveScalableIcon(const QString& path) {
    constexpr int kCanvas = 256;
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(kCanvas, kCanvas));
    svg.setViewBox(QRect(0, 0, kCanvas, kCanvas));
    svg.setTitle(QStringLiteral("Zantrix"));
    QPainter painter;
    if (!painter.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    PaintIcon(painter, kCanvas);
    painter.end();
    std::printf("%s scalable\n", qPrintable(path));
    return true;
}

// The desktop's icon theme (the freedesktop.org hicolor layout): hicolor/<n>x<n>/apps/ for
// each bitmap size and hicolor/scalable/apps/ for the SVG, under the application's id.
bool SaveThemeIcons(const QDir& root, const QString& name) {
    bool ok = true;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        const QString folder = QStringLiteral("hicolor/%1x%1/apps").arg(size);
        ok &= root.mkpath(folder) && Save(Icon(size), QDir(root.filePath(folder)), name + ".png");
    }
    ok &= root.mkpath(QStringLiteral("hicolor/scalable/apps")) &&
          SaveScalableIcon(root.filePath(QStringLiteral("hicolor/scalable/apps/") + name + ".svg"));
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--theme-icons") == 0) {
        const QDir root(QString::fromLocal8Bit(argv[2]));
        return SaveThemeIcons(root, QString::fromLocal8Bit(argv[3])) ? 0 : 1;
    }
    if (argc != 2) {
        std::fprintf(stderr,
                     "usage: generate_artwork <folder>\n"
                     "       generate_artwork --theme-icons <folder> <icon name>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    bool ok = true;
    ok &= Save(LeftStrip(), folder, QStringLiteral("left_strip.jpg"));
    ok &= Save(TitleStrip(), folder, QStringLiteral("title_strip.jpg"));
    ok &= Save(Background(), folder, QStringLiteral("background.jpg"));
    ok &= Save(Formulas(), folder, QStringLiteral("formulas.jpg"));
    ok &=
        Save(Dish(QSize(92, 140), kLeftDishOrigin, false), folder, QStringLiteral("dish_left.jpg"));
    ok &= Save(Dish(QSize(98, 140), kRightDishOrigin, true), folder,
               QStringLiteral("dish_right.jpg"));
    ok &= Save(Footer(413), folder, QStringLiteral("footer_short.jpg"));
    ok &= Save(Footer(774), folder, QStringLiteral("footer_long.jpg"));
    ok &= Save(Icon(32), folder, QStringLiteral("icon32.png"));
    ok &= Save(Icon(16), folder, QStringLiteral("icon16.png"));
    return ok ? 0 : 1;
}
