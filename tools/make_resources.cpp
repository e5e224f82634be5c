// make-resources <output-dir>
//
// Draws template.bmp, instructions.bmp and icon.ico. The output must be byte-for-byte the same on
// every run, so everything here avoids inputs that vary between runs or machines: the font file
// is loaded by path, the platform is forced to offscreen, text is drawn without antialiasing and
// the photographs come from a fixed Debian package.

#include "app/bmp.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLoggingCategory>
#include <QPainter>
#include <QPolygon>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

const QString kPhotoDir = QStringLiteral("/usr/lib/python3/dist-packages/skimage/data/");
const QString kFontFile = QStringLiteral("/usr/share/fonts/truetype/arphic/uming.ttc");
const QString kFontFamily = QStringLiteral("AR PL UMing CN");

[[noreturn]] void Fail(const QString &message)
{
    std::fprintf(stderr, "make-resources: %s\n", qPrintable(message));
    std::exit(1);
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write %1").arg(path));
}

// ---------------------------------------------------------------------------------------------
// Template: three photographs stacked into one tall strip.

QImage LoadPhoto(const QString &name)
{
    QImage photo(kPhotoDir + name);
    if (photo.isNull())
        Fail(QStringLiteral("cannot read %1%2 (is python3-skimage installed?)")
                 .arg(kPhotoDir, name));
    return photo.convertToFormat(QImage::Format_RGB32);
}

// Scales the photograph up or down until it covers the panel, then keeps the middle, so the
// subject stays clear of the text box at the top and the caption at the bottom.
QImage FillPanel(const QImage &photo, QSize panel)
{
    const QImage scaled =
        photo.scaled(panel, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    const int x = (scaled.width() - panel.width()) / 2;
    const int y = (scaled.height() - panel.height()) / 2;
    return scaled.copy(x, y, panel.width(), panel.height());
}

constexpr QRgb kSeam = qRgb(16, 16, 16);

QImage DrawTemplate()
{
    struct Panel
    {
        const char *photo;
        int top;
        int height;
    };
    // The dark seam (rows 274-275, left by the fill below) only separates the first two
    // panels; the third follows the second directly.
    const Panel panels[] = {
        {"chelsea.png", 0, 274},
        {"coffee.png", 276, 274},
        {"rocket.jpg", 550, 275},
    };
    QImage picture(550, 825, QImage::Format_RGB32);
    picture.fill(kSeam);
    QPainter painter(&picture);
    for (const Panel &panel : panels) {
        const QImage photo = FillPanel(LoadPhoto(QString::fromLatin1(panel.photo)),
                                       QSize(picture.width(), panel.height));
        painter.drawImage(0, panel.top, photo);
    }
    return picture;
}

// ---------------------------------------------------------------------------------------------
// Instructions: red text on black with a few coloured controls drawn in.

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFF808080;

QFont TextFont(int pixelSize)
{
    QFont font(kFontFamily);
    font.setPixelSize(pixelSize);
    // Every pixel must be exactly one of the picture's colours; the game reads colours back.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias |
                                               QFont::NoFontMerging));
    // An explicit preference keeps the user's fontconfig hinting settings out of the result.
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setKerning(false);
    return font;
}

struct Run
{
    QString text;
    QRgb colour;
};

// Text rendered once into a scratch picture; `ink` is the box of painted pixels relative to the
// baseline origin, so the text can be placed by its ink rather than by the font's line box.
struct InkText
{
    QImage scratch;
    QPoint origin;
    QRect ink;
};

InkText RenderRuns(const std::vector<Run> &runs, const QFont &font)
{
    const QFontMetricsF metrics(font);
    qreal advance = 0;
    for (const Run &run : runs)
        advance += metrics.horizontalAdvance(run.text);
    const int margin = font.pixelSize();
    InkText out;
    out.origin = QPoint(margin, 2 * margin);
    out.scratch = QImage(int(advance) + 2 * margin, 4 * margin, QImage::Format_ARGB32);
    out.scratch.fill(Qt::transparent);
    {
        QPainter painter(&out.scratch);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        painter.setFont(font);
        // Runs start on whole pixels so a run looks the same wherever it falls in a line.
        int x = out.origin.x();
        for (const Run &run : runs) {
            painter.setPen(QColor::fromRgb(run.colour));
            painter.drawText(QPoint(x, out.origin.y()), run.text);
            x += qRound(metrics.horizontalAdvance(run.text));
        }
    }
    int left = out.scratch.width(), right = -1, top = out.scratch.height(), bottom = -1;
    for (int y = 0; y < out.scratch.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(out.scratch.constScanLine(y));
        for (int x = 0; x < out.scratch.width(); ++x) {
            if (qAlpha(row[x]) == 0)
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0)
        Fail(QStringLiteral("the font drew nothing for \"%1\"").arg(runs.front().text));
    if (left == 0 || top == 0 || right == out.scratch.width() - 1 ||
        bottom == out.scratch.height() - 1)
        Fail(QStringLiteral("scratch picture too small for \"%1\"").arg(runs.front().text));
    out.ink = QRect(QPoint(left, top) - out.origin, QPoint(right, bottom) - out.origin);
    return out;
}

// Copies the ink into the picture with its baseline origin at `origin`, refusing anything that
// leaves `allowed` or that is not one of the pen colours at full strength.
void Stamp(QImage &picture, const InkText &text, QPoint origin, const QRect &allowed)
{
    const QRect placed = text.ink.translated(origin);
    if (!allowed.contains(placed))
        Fail(QStringLiteral("text ink (%1,%2)-(%3,%4) leaves its area (%5,%6)-(%7,%8)")
                 .arg(placed.left())
                 .arg(placed.top())
                 .arg(placed.right())
                 .arg(placed.bottom())
                 .arg(allowed.left())
                 .arg(allowed.top())
                 .arg(allowed.right())
                 .arg(allowed.bottom()));
    const QPoint shift = origin - text.origin;
    for (int y = text.ink.top(); y <= text.ink.bottom(); ++y) {
        for (int x = text.ink.left(); x <= text.ink.right(); ++x) {
            const QRgb pixel = text.scratch.pixel(text.origin + QPoint(x, y));
            if (qAlpha(pixel) == 0)
                continue;
            if (qAlpha(pixel) != 255)
                Fail(QStringLiteral("antialiased text pixel; the font ignored NoAntialias"));
            picture.setPixel(text.origin + QPoint(x, y) + shift, pixel);
        }
    }
}

enum class Align { Left, Centre, Right };

// Places a single line so its ink is centred vertically in `area` and aligned horizontally.
void PlaceLine(QImage &picture, const std::vector<Run> &runs, const QFont &font, const QRect &area,
               Align align)
{
    const InkText text = RenderRuns(runs, font);
    int x = area.left() - text.ink.left();
    if (align == Align::Centre)
        x += (area.width() - text.ink.width()) / 2;
    else if (align == Align::Right)
        x += area.width() - text.ink.width();
    const int y = area.top() + (area.height() - text.ink.height()) / 2 - text.ink.top();
    Stamp(picture, text, QPoint(x, y), area);
}

// Spreads the lines over the whole band with a common baseline pitch, so lines with and
// without tall characters still sit evenly.
void PlaceParagraph(QImage &picture, const std::vector<std::vector<Run>> &lines, const QFont &font,
                    const QRect &band, int indent)
{
    std::vector<InkText> rendered;
    int inkTop = 0, inkBottom = 0;
    for (const auto &line : lines) {
        rendered.push_back(RenderRuns(line, font));
        const QRect ink = rendered.back().ink;
        inkTop = rendered.size() == 1 ? ink.top() : std::min(inkTop, ink.top());
        inkBottom = rendered.size() == 1 ? ink.bottom() : std::max(inkBottom, ink.bottom());
    }
    const int inkHeight = inkBottom - inkTop + 1;
    const int gaps = int(lines.size()) - 1;
    const int pitch = gaps > 0 ? (band.height() - inkHeight) / gaps : 0;
    const int slack = band.height() - inkHeight - pitch * gaps;
    const int firstBaseline = band.top() + slack / 2 - inkTop;
    for (int i = 0; i < int(rendered.size()); ++i)
        Stamp(picture, rendered[i], QPoint(band.left() + indent, firstBaseline + i * pitch), band);
}

std::vector<Run> Red(const QString &text)
{
    return {{text, kRed}};
}

QImage DrawInstructions()
{
    QImage picture(497, 612, QImage::Format_RGB32);
    picture.fill(kBlack);

    // Title, rows 0-64.
    PlaceLine(picture, Red(QStringLiteral("搞笑表情配字游戏")), TextFont(44), QRect(0, 0, 497, 65),
              Align::Centre);

    // Introduction, rows 91-292.
    const QFont body = TextFont(24);
    PlaceParagraph(picture,
                   {
                       Red(QStringLiteral("游戏简介：游戏会给你一张由三格画面组")),
                       Red(QStringLiteral("成的图片，每一格都是一张照片。你要做")),
                       Red(QStringLiteral("的，就是给每一格写上一句台词，让三格")),
                       Red(QStringLiteral("画面连成一个小故事。台词越出人意料，")),
                       Red(QStringLiteral("效果就越好笑。发挥你的想象力，把普通")),
                       Red(QStringLiteral("的照片变成一张让人捧腹的搞笑表情吧！")),
                   },
                   body, QRect(0, 91, 497, 202), 14);

    // How to play, rows 318-449; the two keys stand out in white.
    PlaceParagraph(picture,
                   {
                       Red(QStringLiteral("玩法：在图片的三个文字框里输入台词，")),
                       Red(QStringLiteral("写好后点击“完成”，台词就印到画上。")),
                       {{QStringLiteral("按 "), kRed},
                        {QStringLiteral("R"), kWhite},
                        {QStringLiteral(" 键可以重新开始游戏；"), kRed}},
                       {{QStringLiteral("按 "), kRed},
                        {QStringLiteral("S"), kWhite},
                        {QStringLiteral(" 键可以把图片保存到电脑上。"), kRed}},
                   },
                   body, QRect(0, 318, 497, 132), 14);

    const QFont prompt = TextFont(22);

    // Size row, rows 475-501: the game tells the numbers apart by x alone, so each one's ink
    // must stay inside its own range.
    PlaceLine(picture, Red(QStringLiteral("选择字体大小：")), prompt, QRect(0, 475, 174, 27),
              Align::Centre);
    struct Span
    {
        int left, right;
    };
    const Span sizeSpans[] = {{192, 223}, {243, 275}, {296, 327},
                              {348, 379}, {400, 430}, {451, 482}};
    const QFont numbers = TextFont(28);
    for (int i = 0; i < 6; ++i) {
        const Span span = sizeSpans[i];
        PlaceLine(picture, Red(QString::number(20 + 2 * i)), numbers,
                  QRect(span.left, 477, span.right - span.left + 1, 21), Align::Centre);
    }

    // Colour row, rows 532-559.
    PlaceLine(picture, Red(QStringLiteral("选择字体颜色：")), prompt, QRect(0, 532, 174, 28),
              Align::Centre);
    const int squareLefts[] = {194, 245, 297, 349, 401, 453};
    const QRgb squareColours[] = {kWhite,     0xFF00FFFF, 0xFFFFFF00,
                                  0xFFFF0000, 0xFF00CC00, 0xFFFF00FF};
    for (int i = 0; i < 6; ++i)
        for (int y = 532; y < 532 + 28; ++y)
            for (int x = squareLefts[i]; x < squareLefts[i] + 28; ++x)
                picture.setPixel(x, y, squareColours[i]);

    // Display row, rows 581-610. The game puts the current size in a label over x 247-278 and
    // fills the outlined box with the current colour, so both must stay clear here.
    PlaceLine(picture, Red(QStringLiteral("当前字体大小：")), prompt, QRect(0, 581, 246, 30),
              Align::Right);
    PlaceLine(picture, Red(QStringLiteral("颜色：")), prompt, QRect(282, 581, 81, 30),
              Align::Right);
    for (int y = 581; y <= 607; ++y) {
        picture.setPixel(370, y, kGrey);
        picture.setPixel(398, y, kGrey);
    }
    for (int x = 371; x <= 397; ++x)
        picture.setPixel(x, 608, kGrey);

    return picture;
}

// ---------------------------------------------------------------------------------------------
// Icon: a speech bubble over a framed landscape, in the 16 standard Windows colours.

constexpr QRgb kIconPalette[16] = {
    0xFF000000, 0xFF800000, 0xFF008000, 0xFF808000, 0xFF000080, 0xFF800080, 0xFF008080, 0xFFC0C0C0,
    0xFF808080, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF,
};

QImage DrawIcon(int s)
{
    QImage icon(s, s, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    const int b = std::max(1, s / 16); // outline thickness
    auto at = [s](int units) { return units * s / 16; };

    // The picture frame, bottom left: sky, sun, a green hill.
    const QRect frame(0, at(5), at(12), s - at(5));
    p.fillRect(frame, QColor::fromRgb(kIconPalette[0]));
    const QRect view = frame.adjusted(b, b, -b, -b);
    p.fillRect(view, QColor::fromRgb(kIconPalette[14]));
    p.setClipRect(view);
    p.setBrush(QColor::fromRgb(kIconPalette[11]));
    p.drawEllipse(QRect(view.left() + at(1), view.top() + at(1), at(3), at(3)));
    p.setBrush(QColor::fromRgb(kIconPalette[2]));
    p.drawEllipse(QRect(view.left() - at(3), view.bottom() - at(3), at(10), at(7)));
    p.setBrush(QColor::fromRgb(kIconPalette[10]));
    p.drawEllipse(QRect(view.left() + at(3), view.bottom() - at(2), at(10), at(7)));
    p.setClipping(false);

    // The speech bubble, top right, with its tail pointing at the picture.
    const QRect bubble(at(5), 0, s - at(5), at(9));
    const QPolygon tail(
        {QPoint(at(7), at(8) - 1), QPoint(at(10), at(8) - 1), QPoint(at(6), at(11) - 1)});
    p.setBrush(QColor::fromRgb(kIconPalette[0]));
    p.drawRoundedRect(bubble, at(3), at(3));
    p.drawPolygon(tail);
    p.setBrush(QColor::fromRgb(kIconPalette[15]));
    p.drawRoundedRect(bubble.adjusted(b, b, -b, -b), at(3) - b, at(3) - b);
    const QPolygon tailInside({QPoint(at(7) + b, at(8) - 1 - b),
                               QPoint(at(10) - 2 * b, at(8) - 1 - b),
                               QPoint(at(6) + b, at(11) - 1 - 2 * b)});
    if (s >= 32)
        p.drawPolygon(tailInside);
    // Three red dots: something is about to be said.
    const int dot = std::max(1, s / 12);
    const int dotY = bubble.center().y() - dot / 2;
    for (int i = 0; i < 3; ++i) {
        const int cx = bubble.left() + bubble.width() * (i + 1) / 4;
        p.fillRect(QRect(cx - dot / 2, dotY, dot, dot), QColor::fromRgb(kIconPalette[9]));
    }
    return icon;
}

void Append16(QByteArray &out, quint16 value)
{
    out.append(char(value & 0xFF));
    out.append(char(value >> 8));
}

void Append32(QByteArray &out, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
}

// One icon image as stored in an ICO file: an information header whose height counts both the
// colour rows and the mask rows, the palette, 4-bit colour rows and 1-bit transparency rows,
// each bottom row first and padded to 4 bytes.
QByteArray EncodeIconImage(const QImage &icon)
{
    const int s = icon.width();
    const int xorRow = (s * 4 + 31) / 32 * 4;
    const int andRow = (s + 31) / 32 * 4;
    QByteArray out;
    Append32(out, 40);
    Append32(out, quint32(s));
    Append32(out, quint32(2 * s));
    Append16(out, 1);
    Append16(out, 4);
    Append32(out, 0);
    Append32(out, quint32((xorRow + andRow) * s));
    Append32(out, 0);
    Append32(out, 0);
    Append32(out, 0);
    Append32(out, 0);
    for (QRgb colour : kIconPalette) {
        out.append(char(qBlue(colour)));
        out.append(char(qGreen(colour)));
        out.append(char(qRed(colour)));
        out.append('\0');
    }
    auto indexOf = [](QRgb pixel) {
        for (int i = 0; i < 16; ++i)
            if (kIconPalette[i] == pixel)
                return i;
        Fail(QStringLiteral("icon pixel %1 is not in the 16-colour palette").arg(pixel, 8, 16));
    };
    for (int y = s - 1; y >= 0; --y) {
        QByteArray row(xorRow, '\0');
        for (int x = 0; x < s; ++x) {
            const QRgb pixel = icon.pixel(x, y);
            const int index = qAlpha(pixel) == 0 ? 0 : indexOf(pixel);
            row[x / 2] = char(uchar(row[x / 2]) | (x % 2 ? index : index << 4));
        }
        out.append(row);
    }
    for (int y = s - 1; y >= 0; --y) {
        QByteArray row(andRow, '\0');
        for (int x = 0; x < s; ++x)
            if (qAlpha(icon.pixel(x, y)) == 0)
                row[x / 8] = char(uchar(row[x / 8]) | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray EncodeIcon(const std::vector<QImage> &icons)
{
    std::vector<QByteArray> images;
    for (const QImage &icon : icons)
        images.push_back(EncodeIconImage(icon));
    QByteArray out;
    Append16(out, 0);
    Append16(out, 1);
    Append16(out, quint16(icons.size()));
    quint32 offset = 6 + 16 * quint32(icons.size());
    for (size_t i = 0; i < icons.size(); ++i) {
        out.append(char(icons[i].width()));
        out.append(char(icons[i].height()));
        out.append(char(16));
        out.append('\0');
        Append16(out, 1);
        Append16(out, 4);
        Append32(out, quint32(images[i].size()));
        Append32(out, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray &image : images)
        out.append(image);
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // libpng remarks (at info level) on the colour profile embedded in some photographs; it is
    // ignored either way, and a photograph that really fails to load stops the run below.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.info=false"));
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make-resources <output-dir>\n");
        return 2;
    }
    const QDir out(args.at(1));
    if (!out.mkpath(QStringLiteral(".")))
        Fail(QStringLiteral("cannot create %1").arg(args.at(1)));

    if (QFontDatabase::addApplicationFont(kFontFile) < 0 ||
        !QFontDatabase::families().contains(kFontFamily))
        Fail(QStringLiteral("font \"%1\" not found in %2 (is fonts-arphic-uming installed?)")
                 .arg(kFontFamily, kFontFile));

    WriteFile(out.filePath(QStringLiteral("template.bmp")), EncodeBmp24(DrawTemplate()));
    WriteFile(out.filePath(QStringLiteral("instructions.bmp")), EncodeBmp24(DrawInstructions()));
    WriteFile(out.filePath(QStringLiteral("icon.ico")),
              EncodeIcon({DrawIcon(16), DrawIcon(32), DrawIcon(48)}));
    return 0;
}
