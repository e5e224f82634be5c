// Red text on black, the keys R and S in white, with the colour squares and the outline of the
// colour display drawn in, each where the layout tables put it.

#include "drawings.h"

#include "ink_text.h"
#include "picture_layout.h"

using namespace layout;

namespace {

Line Red(const QString &text)
{
    return {{text, kRed}};
}

void Fill(QImage &picture, const QRect &area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            picture.setPixel(x, y, colour);
}

} // namespace

QImage DrawInstructions()
{
    QImage picture(kInstructionsSize, QImage::Format_RGB32);
    picture.fill(kBlack);

    PlaceLine(picture, Red(QStringLiteral("搞笑表情配字游戏")), TextFont(44), kTitleBand,
              Align::Centre);

    const QFont body = TextFont(24);
    const int indent = 14;
    PlaceParagraph(picture,
                   {
                       Red(QStringLiteral("游戏简介：游戏会给你一张由三格画面组")),
                       Red(QStringLiteral("成的图片，每一格都是一张照片。你要做")),
                       Red(QStringLiteral("的，就是给每一格写上一句台词，让三格")),
                       Red(QStringLiteral("画面连成一个小故事。台词越出人意料，")),
                       Red(QStringLiteral("效果就越好笑。发挥你的想象力，把普通")),
                       Red(QStringLiteral("的照片变成一张让人捧腹的搞笑表情吧！")),
                   },
                   body, kIntroBand, indent);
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
                   body, kHowToBand, indent);

    const QFont prompt = TextFont(22);

    PlaceLine(picture, Red(QStringLiteral("选择字体大小：")), prompt, kSizePrompt, Align::Centre);
    const QFont numbers = TextFont(28);
    for (const SizeNumber &number : kSizeNumbers)
        PlaceLine(picture, Red(QString::number(number.size)), numbers, GlyphArea(number),
                  Align::Centre);

    PlaceLine(picture, Red(QStringLiteral("选择字体颜色：")), prompt, kColourPrompt, Align::Centre);
    for (const Square &square : kSquares)
        Fill(picture, SquareArea(square), square.colour);

    // The size label shows the chosen size in its gap and the colour display fills the
    // outline with the chosen colour, so the texts keep clear of both.
    PlaceLine(picture, Red(QStringLiteral("当前字体大小：")), prompt, kSizeText, Align::Right);
    PlaceLine(picture, Red(QStringLiteral("颜色：")), prompt, kColourText, Align::Right);
    for (const QRect &line : {kOutlineLeft, kOutlineRight, kOutlineBottom})
        Fill(picture, line, kGrey);

    return picture;
}
