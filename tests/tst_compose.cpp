// "完成": the centring formula and the captions it writes onto the template picture.

#include "game/compose.h"
#include "game_fixture.h"

#include <cfenv>

// The two centring tests call CentredX directly; the others drive a fresh Game window through
// clicks and typing, then compare pictures or control states. Since cleanup runs after every row,
// a window left visible fails the row that left it.
class TestCompose : public QObject
{
    Q_OBJECT

private slots:
    void centring_data();
    void centring();
    void centringLeavesTheRoundingModeAsItWas();
    void linesLandCentredAtTheirHeights_data();
    void linesLandCentredAtTheirHeights();
    void phaseSwapsAndBoxesKeepTheirTexts();
    void cleanup() { NO_STRAY_WINDOWS(); }
};

// The expected x is (500 - size * count) / 2, cut toward zero. For 26 x 7 that is (500 - 182) / 2
// = 159.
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
    // 27 * 7 = 189 leaves 311, and half of it, 155.5, is cut to 155.
    QTest::newRow("odd size, positive half") << 27 << 7 << 155;
    // 21 * 25 = 525 gives -25 / 2 = -12.5, which becomes -12; rounding down would give -13.
    QTest::newRow("odd size, negative half toward zero") << 21 << 25 << -12;
    // The product, 4294967296, already exceeds 32 bits, but half the difference still fits, so the
    // multiplication itself must not wrap.
    QTest::newRow("large but within 32 bits") << 65536 << 65536 << -2147483398;
    // This value depends on double precision: the difference is rounded to -2^62 + 2^32 + 512,
    // whose half ends in the low 32 bits as -2147483392. Exact integer arithmetic would end in
    // -2147483398 instead.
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

// Half of -25 tells the modes apart: rounding downward would give -13, so the cut toward zero must
// not depend on the caller's mode, and that mode must still be set afterwards.
void TestCompose::centringLeavesTheRoundingModeAsItWas()
{
    for (const int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD}) {
        std::fesetround(mode);
        QCOMPARE(CentredX(21, 25), -12);
        QCOMPARE(std::fegetround(), mode);
    }
    // Back to the default mode, so the drawing tests that follow do not inherit FE_DOWNWARD.
    std::fesetround(FE_TONEAREST);
}

void TestCompose::linesLandCentredAtTheirHeights_data()
{
    QTest::addColumn<QString>("sizeTarget");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("lines"); // top, middle, bottom panel; null keeps the placeholder

    QTest::newRow("Chinese lines at 20")
        << "透明标签1" << 20
        << QStringList{FromUtf8("你好"), FromUtf8("今天吃什么"), FromUtf8("我")};
    QTest::newRow("ASCII and mixed at 30")
        << "透明标签6" << 30
        << QStringList{QStringLiteral("Hi"), FromUtf8("OK好的"), QStringLiteral("x y")};
    QTest::newRow("an empty box writes nothing")
        << "透明标签3" << 24 << QStringList{FromUtf8("上"), QString(), FromUtf8("下")};
    QTest::newRow("placeholders standing are written too")
        << "透明标签1" << 20 << QStringList{QString(), QString(), QString()};
    // 19 characters at size 28 are 532 pixels wide, so x is -16 and the first glyph is partly cut
    // off.
    QTest::newRow("a line wider than the span starts left of the board")
        << "透明标签5" << 28
        << QStringList{FromUtf8("一二三四五六七八九十一二三四五六七八九"), FromUtf8("中"),
                       FromUtf8("下")};
}

void TestCompose::linesLandCentredAtTheirHeights()
{
    QFETCH(QString, sizeTarget);
    QFETCH(int, size);
    QFETCH(QStringList, lines);
    // The row's name decides this, not the null lines: in the other rows a null line leaves its
    // box cleared and empty. Renaming that row would change what it tests.
    const bool keepPlaceholders =
        QTest::currentDataTag() == QByteArray("placeholders standing are written too");

    Game game;
    game.Click(sizeTarget.toUtf8());
    game.Click("画板3"); // white
    game.Click("超级按钮1");
    // In panel order from top to bottom, which is not the order of the numbers: 编辑框3 is the middle
    // box.
    const char *boxes[] = {"编辑框1", "编辑框3", "编辑框2"};
    if (!keepPlaceholders)
        for (int i = 0; i < 3; ++i) {
            game.Find<QLineEdit>(boxes[i])->clear();
            game.Type(boxes[i], lines[i]);
        }
    // Taken after typing but before "完成", so the differences from the later picture are the
    // written captions alone.
    const QImage bare = game.Picture();
    game.Click("超级按钮4");
    const QImage picture = game.Picture();
    QCOMPARE(picture.size(), QSize(550, 825));

    // Each band runs from a line's y to the last row of its panel, inclusive: the first covers
    // rows 232 to 275, 44 in all.
    const int tops[] = {232, 508, 782};
    const int panelEnds[] = {275, 549, 824};
    QRect allInk;
    for (int i = 0; i < 3; ++i) {
        const QString line = keepPlaceholders ? game.Content(boxes[i]) : lines[i];
        const QRect band(0, tops[i], 550, panelEnds[i] - tops[i] + 1);
        const QRect ink = InkBounds(picture, bare, band);
        // Compared at the end with the ink of the whole picture: writing beyond the outermost
        // lines would widen that rectangle.
        allInk |= ink;
        if (line.isEmpty()) {
            QVERIFY2(ink.isNull(), boxes[i]);
            continue;
        }
        QVERIFY2(!ink.isNull(), boxes[i]);
        // QString's size matches the caption's character count here, so x is the position the
        // program should have used.
        const int x = CentredX(size, int(line.size()));
        // The line starts at x (within a glyph's side bearing) with its top at the line's y.
        QVERIFY2(qAbs(qMax(x, 0) - ink.left()) <= 3, qPrintable(QString::number(ink.left())));
        // Glyphs rarely fill their cell to the top; at size 20 the ink may begin up to 20 / 3 + 2
        // = 8 pixels lower.
        QVERIFY2(ink.top() >= tops[i] && ink.top() <= tops[i] + size / 3 + 2,
                 qPrintable(QString::number(ink.top())));
        QVERIFY(ink.bottom() <= tops[i] + size + size / 4);
        // Full-width glyphs are one font size wide each, which is what the centring assumes.
        if (std::all_of(line.cbegin(), line.cend(), [](QChar c) { return c.unicode() >= 0x4E00; }))
            QVERIFY(qAbs((ink.right() + 1) - (x + size * int(line.size()))) <= 4);
        // The ink is the picked colour, blended into the template at the glyphs' edges.
        QCOMPARE(PixelsNotBlendedFrom(picture, bare, qRgb(255, 255, 255), ink), 0);
        // Thin strokes may be blended throughout, so the nearest pixel may miss white by up to 48
        // in a channel.
        QVERIFY(NearestInk(picture, bare, qRgb(255, 255, 255), ink) <= 48);
    }
    // Outside the written lines the template is untouched.
    QCOMPARE(InkBounds(picture, bare), allInk);
}

// Composing hides the typing controls and shows the other two buttons without leaving the page or
// clearing the boxes.
void TestCompose::phaseSwapsAndBoxesKeepTheirTexts()
{
    Game game;
    game.StartAndType(FromUtf8("第一"), QStringLiteral("second"), FromUtf8("第三 3"));
    for (const char *typing : {"编辑框1", "编辑框3", "编辑框2", "超级按钮4"})
        QVERIFY2(game.Find(typing)->isVisible(), typing);
    game.Click("超级按钮4");
    for (const char *typing : {"编辑框1", "编辑框3", "编辑框2", "超级按钮4"})
        QVERIFY2(game.Find(typing)->isHidden(), typing);
    for (const char *composed : {"超级按钮5", "超级按钮6"})
        QVERIFY2(game.Find(composed)->isVisible(), composed);
    QCOMPARE(game.Content("编辑框1"), FromUtf8("第一"));
    QCOMPARE(game.Content("编辑框3"), QStringLiteral("second"));
    QCOMPARE(game.Content("编辑框2"), FromUtf8("第三 3"));
    QCOMPARE(game.window.高级选择夹1.CurrentPage(), 1);
    // "保存" stands where "完成" was.
    QCOMPARE(game.Find("超级按钮5")->geometry(), game.Find("超级按钮4")->geometry());
    QVERIFY(game.messages.isEmpty());
}

QTEST_MAIN(TestCompose)
#include "tst_compose.moc"
