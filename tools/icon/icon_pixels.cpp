// icon_pixels.cpp: dolmir-icon-pixels: writes the window's icon as C++ source of its pixels, so
// that the game shows its icon without decoding a PNG as it starts. Run by the build.
// Usage: dolmir-icon-pixels ICON.png OUTPUT.cpp
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <cstdio>
#include <fstream>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: dolmir-icon-pixels ICON.png OUTPUT.cpp\n");
        return 2;
    }
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "PNG");
    reader.setAutoDetectImageFormat(false);
    const QImage icon = reader.read().convertToFormat(QImage::Format_ARGB32);
    if (icon.isNull()) {
        std::fprintf(stderr, "dolmir-icon-pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2]);
    out << "// The window's icon, made from "
        << QFileInfo(QString::fromLocal8Bit(argv[1])).fileName().toStdString()
        << " by dolmir-icon-pixels.\n"
        << "#include \"qtwindow/icon_pixels.h\"\n\nnamespace dolmir {\n\n"
        << "const int kIconWidth = " << icon.width() << ";\n"
        << "const int kIconHeight = " << icon.height() << ";\n"
        << "const std::uint32_t kIconPixels[] = {";
    char pixel[16];
    for (int y = 0; y < icon.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(icon.constScanLine(y));
        for (int x = 0; x < icon.width(); ++x) {
            std::snprintf(pixel, sizeof pixel, "0x%08x,", line[x]);
            out << (x % 8 == 0 ? "\n    " : " ") << pixel;
        }
    }
    out << "\n};\n\n}  // namespace dolmir\n";
    out.close();
    return out ? 0 : 1;
}
