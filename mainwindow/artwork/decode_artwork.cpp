// SPDX-License-Identifier: GPL-3.0-or-later
// Decodes the main window's committed artwork at build time and writes its pixels as C++ source,
// so that the program shows them without an image decoder (the JPEG decoder is a plugin, loaded
// and run before the first frame otherwise). The pixels are those Qt's own decoders give, in the
// format a pixmap keeps them in: RGB32 for the opaque pictures, premultiplied ARGB32 for the
// icons, so that the program wraps them in QImage without a copy or a conversion.
//   decode_artwork <output.cpp> <picture>...
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

std::string Identifier(const QString& file) {
    std::string name = "k";
    bool upper = true;
    for (const QChar c : QFileInfo(file).completeBaseName()) {
        if (c.isLetterOrNumber()) {
            name += static_cast<char>(upper ? c.toUpper().toLatin1() : c.toLatin1());
            upper = false;
        } else {
            upper = true;
        }
    }
    return name;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: decode_artwork <output.cpp> <picture>...\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << "// Written by decode_artwork from the committed pictures; do not edit.\n"
           "#include \"mainwindow/artwork_pixels.h\"\n\n"
           "namespace zantrix {\n\nnamespace {\n\n";
    std::string table;
    for (int i = 2; i < argc; ++i) {
        const QString file = QString::fromLocal8Bit(argv[i]);
        QImage image(file);
        if (image.isNull()) {
            std::fprintf(stderr, "decode_artwork: cannot read %s\n", argv[i]);
            return 1;
        }
        const bool opaque = !image.hasAlphaChannel();
        image = image.convertToFormat(opaque ? QImage::Format_RGB32
                                             : QImage::Format_ARGB32_Premultiplied);
        const std::string id = Identifier(file);
        // A string literal: compilers read a long one far faster than a list of numbers.
        out << "alignas(16) constexpr char " << id << "[] =\n";
        static const char kHex[] = "0123456789abcdef";
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = image.constScanLine(y);
            out << '"';
            for (qsizetype x = 0; x < image.bytesPerLine(); ++x) {
                out << "\\x" << kHex[row[x] >> 4] << kHex[row[x] & 15];
            }
            out << "\"\n";
        }
        out << ";\n\n";
        table += "    {\"" + QFileInfo(file).fileName().toStdString() + "\", " + id + ", " +
                 std::to_string(image.width()) + ", " + std::to_string(image.height()) + ", " +
                 (opaque ? "QImage::Format_RGB32" : "QImage::Format_ARGB32_Premultiplied") + "},\n";
    }
    out << "}  // namespace\n\n"
           "const ArtworkPixels kArtworkPixels[] = {\n"
        << table
        << "};\n\n"
           "const std::size_t kArtworkPixelsCount = std::size(kArtworkPixels);\n\n"
           "}  // namespace zantrix\n";
    return out ? 0 : 1;
}
