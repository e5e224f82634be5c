#pragma once

// Where everything stands in the two pictures: make-resources draws from these tables, and the
// pictures' test holds the checked-in files, and the controls of the window design laid over
// them, to the same tables. Every x and y is a picture coordinate, which is also a page
// coordinate, since both picture boards stand at (0, 0) of their pages.

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

namespace layout {

// A run of rows, both ends included.
struct Rows
{
    int top, bottom;
    constexpr int Height() const { return bottom - top + 1; }
};

// --- The template picture: three photographs stacked from top to bottom. ---------------------

inline constexpr QSize kTemplateSize(550, 825);

// The dark seam separates only the first two panels; the third follows the second directly.
inline constexpr Rows kPanels[] = {{0, 273}, {276, 549}, {550, 824}};
inline constexpr Rows kSeam = {274, 275};
inline constexpr QRgb kSeamColour = qRgb(16, 16, 16);

// --- The instructions picture: text on black, with the squares and the outline drawn in. -----

inline constexpr QSize kInstructionsSize(497, 612);

inline constexpr QRgb kBlack = 0xFF000000;
inline constexpr QRgb kRed = 0xFFFF0000;
inline constexpr QRgb kWhite = 0xFFFFFFFF;
inline constexpr QRgb kGrey = 0xFF808080;

// The bands, full width, top to bottom; the rows between two bands are black.
inline constexpr QRect kTitleBand(0, 0, 497, 65);
inline constexpr QRect kIntroBand(0, 91, 497, 202);
inline constexpr QRect kHowToBand(0, 318, 497, 132); // the keys R and S in white
inline constexpr QRect kSizeBand(0, 475, 497, 27);
inline constexpr QRect kColourBand(0, 532, 497, 28);
inline constexpr QRect kDisplayBand(0, 581, 497, 30);
inline constexpr QRect kBands[] = {kTitleBand, kIntroBand,  kHowToBand,
                                   kSizeBand,  kColourBand, kDisplayBand};

// The size row: a prompt, then the six sizes. Each number's ink stays inside its own columns
// and the glyph rows; a size target of the design lies over each.
inline constexpr QRect kSizePrompt(0, 475, 174, 27);
struct SizeNumber
{
    int size;
    int left, right;
};
inline constexpr SizeNumber kSizeNumbers[] = {
    {20, 192, 223}, {22, 243, 275}, {24, 296, 327}, {26, 348, 379}, {28, 400, 430}, {30, 451, 482},
};
inline constexpr Rows kGlyphRows = {477, 497};
constexpr QRect GlyphArea(const SizeNumber &number)
{
    return QRect(QPoint(number.left, kGlyphRows.top), QPoint(number.right, kGlyphRows.bottom));
}

// The colour row: a prompt, then six painted squares in the order of the caption palette; a
// colour swatch of the design covers each but for a one-pixel edge.
inline constexpr QRect kColourPrompt(0, 532, 174, 28);
struct Square
{
    const char *name;
    int left;
    QRgb colour;
};
inline constexpr int kSquareTop = 532;
inline constexpr int kSquareSide = 28;
inline constexpr Square kSquares[] = {
    {"white", 194, 0xFFFFFFFF}, {"cyan", 245, 0xFF00FFFF},  {"yellow", 297, 0xFFFFFF00},
    {"red", 349, 0xFFFF0000},   {"green", 401, 0xFF00CC00}, {"magenta", 453, 0xFFFF00FF},
};
constexpr QRect SquareArea(const Square &square)
{
    return QRect(square.left, kSquareTop, kSquareSide, kSquareSide);
}

// The display row: the text before the chosen size, the black gap where the size label shows
// it, the text before the chosen colour, and the grey outline, open at the top, of the place
// where the colour display shows it.
inline constexpr QRect kSizeText(0, 581, 246, 30);
inline constexpr QRect kSizeLabelGap(QPoint(247, 581), QPoint(278, 610));
inline constexpr QRect kColourText(282, 581, 81, 30);
inline constexpr QRect kOutlineLeft(370, 581, 1, 27);
inline constexpr QRect kOutlineRight(398, 581, 1, 27);
inline constexpr QRect kOutlineBottom(371, 608, 27, 1);
inline constexpr QRect kOutlineInside(QPoint(kOutlineLeft.right() + 1, kOutlineLeft.top()),
                                      QPoint(kOutlineRight.left() - 1, kOutlineBottom.top() - 1));

} // namespace layout
