/*
 * Paints the program's icons at run time. Tree icons are a rounded square in their group's colour
 * with a short white mark. APRS symbol icons are a blue disc for table 0 or a green square for the
 * other table, marked with the symbol's character. Toolbar icons are small vector drawings on 16
 * by 16 pixels. treeIconFileName and aprsIconFileName give the .ico name that goes with a slot or
 * symbol. The drawing functions return a transparent image for a slot, table or symbol out of
 * range, and treeIconFileName returns an empty name.
 */
#include "widgets/icon_art.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <array>
#include <cstdio>

namespace cw {

namespace {

// Entry i of kTreeIcons serves tree slot i, both for its drawing and for its file name.
struct TreeIconArt {
    const char* file;  // UTF-8 file name without ".ico"
    const char* mark;  // one or two characters
    QRgb color;        // background
};

// Colours by group: radio and channels blue, settings grey-green, contacts teal, alarms red,
// signalling purple, roaming orange.
constexpr QRgb kBlue = 0xFF2F6DB5;
constexpr QRgb kGreen = 0xFF3C8D5A;
constexpr QRgb kTeal = 0xFF17838F;
constexpr QRgb kRed = 0xFFC0392B;
constexpr QRgb kPurple = 0xFF7A4BA8;
constexpr QRgb kOrange = 0xFFD3791F;
constexpr QRgb kSlate = 0xFF55606B;

// std::array is sized kTreeIconCount, so the slot order here is the order of the tree slots.
constexpr std::array<TreeIconArt, kTreeIconCount> kTreeIcons = {{
    {"DMR", "D", kSlate},          {"对讲机信息", "i", kBlue},     {"信道", "CH", kBlue},
    {"区域", "Z", kBlue},          {"基本配置", "S", kGreen},      {"DMR服务", "DS", kTeal},
    {"报警", "!", kRed},           {"扫描", "SC", kBlue},          {"两音", "2T", kPurple},
    {"电话系统", "#", kPurple},    {"五音", "5T", kPurple},        {"YDC1200", "12", kPurple},
    {"漫游信道", "RC", kOrange},   {"漫游区域", "RZ", kOrange},    {"信道", "CH", kBlue},
    {"参数", "P", kGreen},         {"按键", "K", kGreen},          {"菜单", "M", kGreen},
    {"UI指示", "UI", kGreen},      {"网络", "N", kGreen},          {"GPS", "G", kGreen},
    {"APRS", "A", kGreen},         {"加密", "E", kTeal},           {"联系人", "C", kTeal},
    {"接收组列表", "RG", kTeal},   {"快捷信息", "Q", kTeal},       {"数字联系人", "LC", kTeal},
    {"单独工作", "LW", kRed},      {"DMR紧急报警", "DE", kRed},    {"模拟紧急报警", "AE", kRed},
    {"倒放", "MD", kRed},          {"两音系统", "2S", kPurple},    {"两音列表", "2L", kPurple},
    {"电话系统", "#", kPurple},    {"联系人列表", "CL", kPurple},  {"特性", "PE", kPurple},
    {"信令配置", "SG", kPurple},   {"编码序列", "SQ", kPurple},    {"编码报文", "TG", kPurple},
    {"多呼", "MC", kPurple},       {"解码定义", "DD", kPurple},    {"自动应答", "AA", kPurple},
    {"五音码系统", "CS", kPurple}, {"自定义系统", "US", kPurple},  {"联系列表", "CT", kPurple},
    {"状态列表", "ST", kPurple},   {"YDC1200系统", "YS", kPurple}, {"YDC1200联系人", "YC", kPurple},
    {"DMR ID", "ID", kTeal},
}};

QImage blankIcon() {
    // Every tree and APRS icon starts from this transparent square, so a refused slot returns it
    // untouched.
    QImage img(kIconSize, kIconSize, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

void drawMark(QPainter& p, const QRectF& box, const QString& mark) {
    QFont f(QStringLiteral("Sans Serif"));
    f.setStyleHint(QFont::SansSerif);
    f.setBold(true);
    // Two-character marks use 8-pixel glyphs and single ones 12-pixel glyphs, so either fits the
    // box.
    f.setPixelSize(mark.size() > 1 ? 8 : 12);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(box, Qt::AlignCenter, mark);
}

}  // namespace

std::string treeIconFileName(int slot) {
    if (slot < 0 || slot >= kTreeIconCount) return {};
    // Appends the extension to the stored name, which is kept as UTF-8 bytes.
    return std::string(kTreeIcons[static_cast<std::size_t>(slot)].file) + ".ico";
}

std::string aprsIconFileName(int table, int symbol) {
    char name[16];
    // The symbol is padded to two digits: table 1, symbol 5 gives "105.ico".
    std::snprintf(name, sizeof name, "%d%02d.ico", table, symbol);
    return name;
}

QImage drawTreeIcon(int slot) {
    QImage img = blankIcon();
    if (slot < 0 || slot >= kTreeIconCount) return img;
    const TreeIconArt& art = kTreeIcons[static_cast<std::size_t>(slot)];
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // A 1-pixel margin; the half-pixel inset below puts the 1-pixel pen on pixel centres, so the
    // antialiased border stays sharp.
    QRectF box(1, 1, kIconSize - 2, kIconSize - 2);
    // The border is the fill colour darkened by darker(140).
    p.setPen(QPen(QColor(art.color).darker(140), 1));
    p.setBrush(QColor(art.color));
    p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    drawMark(p, box, QString::fromUtf8(art.mark));
    return img;
}

QImage drawAprsIcon(int table, int symbol) {
    QImage img = blankIcon();
    // Any table or symbol out of range returns the blank transparent icon.
    if (table < 0 || table >= kAprsTables || symbol < 0 || symbol >= kAprsSymbols) return img;
    // Symbol s of either table is the printable character '!' + s; the primary table is
    // drawn on a blue disc, the alternate table on a green square.
    const QString mark(QChar(static_cast<char16_t>(u'!' + symbol)));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QRectF box(1, 1, kIconSize - 2, kIconSize - 2);
    if (table == 0) {
        p.setPen(QPen(QColor(kBlue).darker(140), 1));
        p.setBrush(QColor(kBlue));
        p.drawEllipse(box.adjusted(0.5, 0.5, -0.5, -0.5));
    } else {
        p.setPen(QPen(QColor(kGreen).darker(140), 1));
        p.setBrush(QColor(kGreen));
        p.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
    }
    drawMark(p, box, mark);
    return img;
}

QImage drawToolIcon(ToolIcon icon) {
    // Toolbar icons are 16 pixels wide whatever kIconSize is, and unlike the others they are drawn
    // premultiplied.
    QImage img(16, 16, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor outline(0x33, 0x3B, 0x44);
    p.setPen(QPen(outline, 1));
    // An arrow from (8, from) to (8, to), its head at `to`.
    auto arrow = [&](double from, double to, QColor color) {
        // The head is 4 pixels long and points toward `to`. For Read, from 1.5 to 14.5, the shaft
        // (x 6 to 10) ends at 10.5, where the head widens to x 3 to 13 and narrows to its tip at
        // (8, 14.5).
        const double head = to > from ? -4 : 4;
        QPainterPath path;
        path.moveTo(6, from);
        path.lineTo(10, from);
        path.lineTo(10, to + head);
        path.lineTo(13, to + head);
        path.lineTo(8, to);
        path.lineTo(3, to + head);
        path.lineTo(6, to + head);
        path.closeSubpath();
        p.setBrush(color);
        p.drawPath(path);
    };
    switch (icon) {
        case ToolIcon::Open: {  // a folder
            p.setBrush(QColor(0xE8, 0xB9, 0x3C));
            QPainterPath path;
            path.moveTo(1.5, 3.5);
            path.lineTo(6.5, 3.5);
            path.lineTo(8, 5.5);
            path.lineTo(14.5, 5.5);
            path.lineTo(14.5, 13.5);
            path.lineTo(1.5, 13.5);
            path.closeSubpath();
            p.drawPath(path);
            p.setBrush(QColor(0xF6, 0xD5, 0x6E));
            p.drawRect(QRectF(1.5, 7.5, 13, 6));
            break;
        }
        case ToolIcon::Save:  // a disk with its label
            p.setBrush(QColor(kBlue));
            p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1.5, 1.5);
            p.setBrush(Qt::white);
            p.drawRect(QRectF(4.5, 1.5, 7, 5));
            p.setBrush(QColor(0xD0, 0xD6, 0xDE));
            p.drawRect(QRectF(3.5, 9.5, 9, 5));
            break;
        case ToolIcon::Read:  // down, from the radio
            // Read points down in green and Write points up in red, so both use the full 13-pixel
            // height.
            arrow(1.5, 14.5, QColor(kGreen));
            break;
        case ToolIcon::Write:  // up, to the radio
            arrow(14.5, 1.5, QColor(kRed));
            break;
        case ToolIcon::Language:  // a globe
            p.setBrush(QColor(0x4F, 0x9A, 0xD8));
            p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(Qt::white, 1));
            // A narrow white ellipse and two crossing lines over the blue disc give the meridians,
            // equator and axis.
            p.drawEllipse(QRectF(5, 1.5, 6, 13));
            p.drawLine(QPointF(2, 8), QPointF(14, 8));
            p.drawLine(QPointF(8, 2), QPointF(8, 14));
            break;
    }
    return img;
}

}  // namespace cw
