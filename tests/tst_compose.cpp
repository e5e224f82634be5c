// "完成": the centring formula and the captions it writes onto the template picture, whatever
// text the boxes hold.

#include "game/caption_lines.h"
#include "game/compose.h"
#include "support/game.h"
#include "support/game_state.h"
#include "support/left_behind.h"
#include "support/pixels.h"

#include <QLineEdit>
#include <QtTest>

#include <cfenv>

// Checks CentredX on plain numbers, then plays real windows and compares the picture taken just
// before "完成" is clicked with the one taken just after, so that whatever differs is the ink of the
// captions. The order matters: size and colour are clicked on the first page, "超级按钮1" opens the
// boxes, and the bare picture is taken only once the boxes hold their final text. CentredX serves
// twice, first as the thing tested and then as the source of the expected left edge, so a failure
// in centring() makes the picture tests unreliable too. Each test that needs a window builds its
// own Game, so no state passes between rows.
class TestCompose : public QObject
{
    Q_OBJECT

private slots:
    void centring_data();
    void centring();
    void centringLeavesTheRoundingModeAsItWas();
    void linesLandCentredAtTheirHeights_data();
    void linesLandCentredAtTheirHeights();
    void oddCaptionsLandInTheirPanel_data();
    void oddCaptionsLandInTheirPanel();
    void phaseSwapsAndBoxesKeepTheirTexts();
    // Qt Test calls this after every data row as well as after every plain test, so leftovers are
    // pinned to the row that made them.
    void cleanup() { CheckNothingLeftBehind(); }
};

// The rows fit (500 - size * count) / 2, cut toward zero: 26 * 7 is 182, and 318 / 2 gives 159. A
// line over 500 pixels goes negative, as 28 * 19 = 532 gives -16.
void TestCompose::centring_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("x");
    QTest::newRow("placeholder at 20") << 20 << 10 << 150;
    QTest::newRow("26 x 7") << 26 << 7 << 159;
    QTest::newRow("placeholder at 30") << 30 << 10 << 100;
    QTest::newRow("empty box") << 24 << 0 << 250;
    QTest::newRow("exactly 500 pixels") << 20 << 25 << 0;
    QTest::newRow("28 x 19, past the left edge") << 28 << 19 << -16;
    QTest::newRow("30 x 20") << 30 << 20 << -50;
    // 500 - 189 = 311, whose half, 155.5, is cut to 155; the next row has -25, whose half, -12.5,
    // becomes -12. Rounding down would pass the first row and fail the second.
    QTest::newRow("odd size, positive half") << 27 << 7 << 155;
    QTest::newRow("odd size, negative half toward zero") << 21 << 25 << -12;
    QTest::newRow("large but within 32 bits") << 65536 << 65536 << -2147483398;
    // Exact arithmetic would leave -2147483398 in the low 32 bits. The expected value is 6 higher
    // because doubles near 2^61 are 256 apart, so the 250 ends up as 256. Doing the sum in 64-bit
    // integers would therefore fail this row.
    QTest::newRow("wraps to the low 32 bits") << 2147483647 << 2147483647 << -2147483392;
    QTest::newRow("negative count") << 3 << -10 << 265;
}

void TestCompose::centring()
{
    QFETCH(int, size);
    QFETCH(int, count);
    QFETCH(int, x);
    QCOMPARE(CentredX(size, count), x);
}

// The exact value here is -12.5, which rounds to -12 both to nearest (ties go to even) and upward,
// but to -13 downward. FE_DOWNWARD is thus the mode that exposes a result depending on the
// caller's rounding.
void TestCompose::centringLeavesTheRoundingModeAsItWas()
{
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD}) {
        std::fesetround(mode);
        QCOMPARE(CentredX(21, 25), -12);
        QCOMPARE(std::fegetround(), mode);
    }
    // The rounding mode belongs to the thread, so the default goes back before the later tests do
    // floating-point work.
    std::fesetround(FE_TONEAREST);
}

void TestCompose::linesLandCentredAtTheirHeights_data()
{
    QTest::addColumn<QString>("sizeTarget");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("typed");        // false: the placeholders stay in the boxes
    QTest::addColumn<QStringList>("lines"); // typed into the top, middle and bottom boxes

    QTest::newRow("Chinese lines at 20")
        << "透明标签1" << 20 << true
        << QStringList{FromUtf8("你好"), FromUtf8("今天吃什么"), FromUtf8("我")};
    QTest::newRow("ASCII and mixed at 30")
        << "透明标签6" << 30 << true
        << QStringList{QStringLiteral("Hi"), FromUtf8("OK好的"), QStringLiteral("x y")};
    QTest::newRow("an empty box writes nothing")
        << "透明标签3" << 24 << true << QStringList{FromUtf8("上"), QString(), FromUtf8("下")};
    QTest::newRow("placeholders standing are written too")
        << "透明标签1" << 20 << false << QStringList();
    QTest::newRow("a line wider than the span starts left of the board")
        << "透明标签5" << 28 << true
        << QStringList{FromUtf8("一二三四五六七八九十一二三四五六七八九"), FromUtf8("中"),
                       FromUtf8("下")};
}

void TestCompose::linesLandCentredAtTheirHeights()
{
    QFETCH(QString, sizeTarget);
    QFETCH(int, size);
    QFETCH(bool, typed);
    QFETCH(QStringList, lines);

    Game game;
    game.Click(sizeTarget.toUtf8());
    game.Click("画板3"); // white
    game.Click("超级按钮1");
    // The prompts are real text in the boxes, not hints that vanish on typing, so each box is
    // emptied first. Caption numbers count from 1 and the list from 0.
    if (typed)
        for (const CaptionLine &caption : kCaptionLines) {
            game.Find<QLineEdit>(caption.name)->clear();
            game.Type(caption.name, lines[caption.number - 1]);
        }
    const QImage bare = game.Picture();
    game.Click("超级按钮4");
    const QImage picture = game.Picture();
    // The picture is 550 wide although the lines are centred in a span of 500, so an overlong line
    // can run past that span and still show.
    QCOMPARE(picture.size(), QSize(550, 825));

    QRect allInk;
    for (const CaptionLine &caption : kCaptionLines) {
        // Typed lines are held against the table, so that a box that lost a keystroke shows.
        const QString line = typed ? lines[caption.number - 1] : game.Content(caption.name);
        const QRect ink = InkBounds(picture, bare, PanelOf(caption));
        // Joining an empty rectangle changes nothing, so an empty box adds no area to the total
        // checked at the end.
        allInk |= ink;
        if (line.isEmpty()) {
            QVERIFY2(ink.isNull(), caption.name);
            continue;
        }
        QVERIFY2(!ink.isNull(), caption.name);
        // The count is in UTF-16 units: "今天吃什么" at 20 has 5, so x is 200. When x is negative, the
        // check below expects ink from column 0, since nothing can show left of the picture.
        const int x = CentredX(size, int(line.size()));
        // The line starts at x (within a glyph's side bearing) with its top at the line's y.
        QVERIFY2(qAbs(qMax(x, 0) - ink.left()) <= 3, qPrintable(QString::number(ink.left())));
        QVERIFY2(ink.top() >= caption.y && ink.top() <= caption.y + size / 3 + 2,
                 qPrintable(QString::number(ink.top())));
        // At size 20 the ink must begin within 8 pixels of the line's y and end within 25 of it,
        // which leaves room for descenders but not for a second line.
        QVERIFY(ink.bottom() <= caption.y + size + size / 4);
        // Full-width glyphs are one font size wide each, which is what the centring assumes.
        if (std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() >= 0x4E00; }))
            QVERIFY(qAbs((ink.right() + 1) - (x + size * int(line.size()))) <= 4);
        // The ink is the picked colour, blended into the template at the glyphs' edges.
        QCOMPARE(PixelsNotBlendedFrom(picture, bare, qRgb(255, 255, 255), ink), 0);
        // Faint ink would also count as blended, so some pixel must come close to full white as
        // well.
        QVERIFY(NearestInk(picture, bare, qRgb(255, 255, 255), ink) <= 48);
    }
    // Outside the written lines the template is untouched.
    QCOMPARE(InkBounds(picture, bare), allInk);
}

// Contents are set as raw bytes because many of them could not be typed. The left column shows how
// they are counted: a lone lead byte counts 0 (250), and an emoji counts 2 as a surrogate pair
// (230).
void TestCompose::oddCaptionsLandInTheirPanel_data()
{
    QTest::addColumn<Text>("content"); // the bytes set into the middle box
    QTest::addColumn<int>("left");     // where the line starts: CentredX(20, count), at least 0
    QTest::addColumn<bool>("inked");   // whether anything visible is written
    QTest::addColumn<int>("bearing");  // how far right of the start the first glyph's ink may be

    QTest::newRow("longest text, ASCII") << Text(32767, 'a') << 0 << true << 3;
    QTest::newRow("longest text, Chinese") << TextFromUtf8("中").repeated(32767) << 0 << true << 3;
    QTest::newRow("longer than the box holds") << Text(40000, 'w') << 0 << true << 3;
    QTest::newRow("lone lead byte") << Text("\x81") << 250 << false << 3;
    QTest::newRow("unfinished four-byte character") << Text("\x81\x30") << 250 << false << 3;
    QTest::newRow("two bytes 0xFF") << Text("\xFF\xFF") << 230 << true << 3;
    // The octal escape stops after three digits, whereas "\x80abc" would take a, b and c as
    // further hex digits. The same holds for the "\201b" and "\001b" rows.
    QTest::newRow("byte 0x80 before ASCII") << Text("\200abc") << 210 << true << 3;
    QTest::newRow("lead byte taking the next letter") << Text("a\201b") << 230 << true << 3;
    QTest::newRow("emoji") << TextFromUtf8("😀") << 230 << true << 3;
    QTest::newRow("emoji among Chinese") << TextFromUtf8("好😀😀好") << 190 << true << 3;
    QTest::newRow("tab inside") << Text("a\tb") << 220 << true << 3;
    QTest::newRow("control character 0x01") << Text("a\001b") << 220 << true << 3;
    // The explicit length keeps the bytes after the NUL, where a plain C string would end. Three
    // characters at 20 start at 220.
    QTest::newRow("NUL inside") << Text("a\0b", 3) << 220 << true << 3;
    QTest::newRow("Hebrew, right to left") << TextFromUtf8("שלום עולם") << 160 << true << 3;
    // The alef that ends the word is drawn leftmost, a thin stroke in the middle of its advance.
    QTest::newRow("Arabic, right to left") << TextFromUtf8("مرحبا") << 200 << true << 6;
    QTest::newRow("right to left, then Chinese") << TextFromUtf8("שלום你好") << 190 << true << 3;
    QTest::newRow("combining accent") << TextFromUtf8("e\u0301") << 230 << true << 3;
    QTest::newRow("only spaces") << Text("     ") << 200 << false << 3;
    QTest::newRow("only full-width spaces") << TextFromUtf8("　　") << 230 << false << 3;
}

void TestCompose::oddCaptionsLandInTheirPanel()
{
    QFETCH(Text, content);
    QFETCH(int, left);
    QFETCH(bool, inked);
    QFETCH(int, bearing);

    const CaptionLine &middle = kCaptionLines[1];
    Game game;
    game.Click("透明标签1"); // 20 pixels
    game.Click("超级按钮1");
    // With all three boxes emptied, the middle one is the sole source of ink, which lets the whole
    // picture be compared with its panel below.
    for (const CaptionLine &caption : kCaptionLines)
        game.Find<QLineEdit>(caption.name)->clear();
    (game.window.*middle.box).SetContent(content);

    const QImage bare = game.Picture();
    game.Click("超级按钮4");
    // Proves that the click took effect. Without it, rows that expect no ink would also pass if
    // nothing had been composed at all.
    QVERIFY(game.Find("超级按钮5")->isVisible());
    const QImage picture = game.Picture();
    QCOMPARE(picture.size(), QSize(550, 825));

    const QRect ink = InkBounds(picture, bare, PanelOf(middle));
    // Nothing lands outside the middle line's panel.
    QCOMPARE(InkBounds(picture, bare), ink);
    if (!inked) {
        QVERIFY2(ink.isNull(), qPrintable(QString::number(ink.width())));
        return;
    }
    QVERIFY(!ink.isNull());
    // Allows 3 pixels to the left and the row's bearing to the right: the Arabic row, starting at
    // 200, accepts ink from 197 to 206.
    QVERIFY2(ink.left() >= left - 3 && ink.left() <= left + bearing,
             qPrintable(QStringLiteral("ink from %1, the line from %2").arg(ink.left()).arg(left)));
}

void TestCompose::phaseSwapsAndBoxesKeepTheirTexts()
{
    Game game;
    game.StartAndType(FromUtf8("第一"), QStringLiteral("second"), FromUtf8("第三 3"));
    for (const QString &typing : kTypingPhase)
        QVERIFY2(game.Find(typing.toUtf8())->isVisible(), qPrintable(typing));
    game.Click("超级按钮4");
    // isHidden() reads the control's own flag, so this cannot pass merely because a parent is out
    // of view.
    for (const QString &typing : kTypingPhase)
        QVERIFY2(game.Find(typing.toUtf8())->isHidden(), qPrintable(typing));
    for (const QString &composed : kComposedPhase)
        QVERIFY2(game.Find(composed.toUtf8())->isVisible(), qPrintable(composed));
    QCOMPARE(StateOf(game).boxes,
             (QStringList{FromUtf8("第一"), QStringLiteral("second"), FromUtf8("第三 3")}));
    QCOMPARE(game.window.高级选择夹1.CurrentPage(), 1);
    // "保存" stands where "完成" was.
    QCOMPARE(game.Find("超级按钮5")->geometry(), game.Find("超级按钮4")->geometry());
    QVERIFY(game.messages.isEmpty());
}

QTEST_MAIN(TestCompose)
#include "tst_compose.moc"
