// cw-app-icon OUTDIR: draws the program's icon for the desktop (a hand-held radio) into
// OUTDIR/hicolor/scalable/apps/chanwright.svg and OUTDIR/hicolor/<n>x<n>/apps/chanwright.png.
// Both are made from one list of shapes, so the sizes never drift from the drawing.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTextStream>
#include <cstdio>

namespace {

// Shape coordinates are in these units. The SVG viewBox uses them directly, and the PNG painter
// scales them by size/256.
constexpr int kCanvas = 256;  // the drawing's own units

struct Shape {
    int x, y, w, h, radius;
    QRgb fill;
    QRgb stroke;  // 0: none
};

// Antenna, body, display, three keys.
constexpr Shape kShapes[] = {
    {142, 14, 22, 70, 10, 0xFF55606B, 0xFF3A4148}, {64, 64, 128, 180, 24, 0xFF2F6DB5, 0xFF1F4A7C},
    {84, 86, 88, 56, 8, 0xFFD7ECFF, 0xFF1F4A7C},   {90, 162, 76, 14, 7, 0xFFE8EEF5, 0},
    {90, 188, 76, 14, 7, 0xFFE8EEF5, 0},           {90, 214, 76, 14, 7, 0xFFE8EEF5, 0},
};
constexpr int kStroke = 6;
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256};

// HexRgb gives "#rrggbb" without the alpha byte, so every colour written to the SVG is opaque.
QString hex(QRgb c) {
    return QColor(c).name(QColor::HexRgb);
}

bool writeSvg(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&f);
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << kCanvas << "\" height=\""
        << kCanvas << "\" viewBox=\"0 0 " << kCanvas << ' ' << kCanvas << "\">\n";
    for (const Shape& s : kShapes) {
        out << "  <rect x=\"" << s.x << "\" y=\"" << s.y << "\" width=\"" << s.w << "\" height=\""
            << s.h << "\" rx=\"" << s.radius << "\" fill=\"" << hex(s.fill) << '"';
        if (s.stroke)
            out << " stroke=\"" << hex(s.stroke) << "\" stroke-width=\"" << kStroke << '"';
        out << "/>\n";
    }
    out << "</svg>\n";
    // Success needs both the stream to report no write error and the file to flush its buffer.
    return out.status() == QTextStream::Ok && f.flush();
}

bool writePng(const QString& path, int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A single scale maps the 256-unit drawing onto the image. At size 16 each unit is 1/16 pixel,
    // so the 6-unit stroke is only 0.375 pixels wide.
    p.scale(double(size) / kCanvas, double(size) / kCanvas);
    for (const Shape& s : kShapes) {
        p.setPen(s.stroke ? QPen(QColor(s.stroke), kStroke) : QPen(Qt::NoPen));
        p.setBrush(QColor(s.fill));
        p.drawRoundedRect(QRectF(s.x, s.y, s.w, s.h), s.radius, s.radius);
    }
    // The painter must end before the save, so that all of its drawing has reached the image.
    p.end();
    return img.save(path, "PNG");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    // Folders are built from the argument decoded as local 8-bit text. The SVG goes under
    // scalable/apps, and each PNG goes under its own <n>x<n>/apps folder.
    const QString root = QString::fromLocal8Bit(argv[1]) + QStringLiteral("/hicolor");
    const QString scalable = root + QStringLiteral("/scalable/apps");
    bool ok = QDir().mkpath(scalable) && writeSvg(scalable + QStringLiteral("/chanwright.svg"));
    for (int n : kSizes) {
        const QString folder = root + QStringLiteral("/%1x%1/apps").arg(n);
        // Once ok is false, the && short-circuits, so no later folder or file is attempted.
        ok = ok && QDir().mkpath(folder) && writePng(folder + QStringLiteral("/chanwright.png"), n);
    }
    if (!ok) std::fprintf(stderr, "%s: could not write the icons under %s\n", argv[0], argv[1]);
    // Exit codes: 2 for wrong usage, 1 when any folder or file could not be written, and 0
    // otherwise.
    return ok ? 0 : 1;
}
