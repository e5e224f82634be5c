// The size targets and colour swatches on the first page, and the captions written after a pick.

#include "game/caption_lines.h"
#include "support/game.h"
#include "support/game_state.h"
#include "support/left_behind.h"
#include "support/pixels.h"

#include <QApplication>
#include <QMouseEvent>
#include <QtTest>

namespace {

// The pickers sit on the first page, out of reach while the captions are up on the second; a
// press has to be handed to them the way the window would.
void PressHidden(QWidget *control)
{
    const QPointF at(control->width() / 2, control->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, control->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, control->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(control, &release);
}

} // namespace

class TestPickers : public QObject
{
    Q_OBJECT

private slots:
    void pressPicksExactlyItsOwnProperties_data();
    void pressPicksExactlyItsOwnProperties();
    void otherButtonsPickNothing_data();
    void otherButtonsPickNothing();
    void captionsTakeThePickedColourAndSize_data();
    void captionsTakeThePickedColourAndSize();
    void writtenCaptionsKeepTheirPick();
    void cleanup() { CheckNothingLeftBehind(); }
};

void TestPickers::pressPicksExactlyItsOwnProperties_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("earlier"); // pressed first, so that values equal to the design's
                                          // must really be set by the press under test
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QPoint>("at"); // (0, 0) stands for the middle, as in QTest
    QTest::addColumn<int>("size");  // 0 for a colour swatch
    QTest::addColumn<int>("colour");

    const auto size = [](const char *tag, const char *control, int size, const char *earlier = "",
                         Qt::KeyboardModifiers modifiers = {}, QPoint at = {}) {
        QTest::newRow(tag) << FromUtf8(control) << FromUtf8(earlier) << modifiers << at << size
                           << 0;
    };
    const auto colour = [](const char *tag, const char *control, int colour,
                           const char *earlier = "", Qt::KeyboardModifiers modifiers = {},
                           QPoint at = {}) {
        QTest::newRow(tag) << FromUtf8(control) << FromUtf8(earlier) << modifiers << at << 0
                           << colour;
    };
    size("透明标签1", "透明标签1", 20);
    size("透明标签2", "透明标签2", 22);
    size("透明标签3", "透明标签3", 24);
    size("透明标签4", "透明标签4", 26);
    size("透明标签5", "透明标签5", 28);
    size("透明标签6", "透明标签6", 30);
    size("透明标签6 after 透明标签1", "透明标签6", 30, "透明标签1");
    size("透明标签2 with Shift, top left corner", "透明标签2", 22, "", Qt::ShiftModifier, {1, 1});
    size("透明标签5 with Ctrl+Alt, bottom right corner", "透明标签5", 28, "",
         Qt::ControlModifier | Qt::AltModifier, {31, 26});
    colour("画板3 white", "画板3", 0x00FFFFFF);
    colour("画板4 cyan", "画板4", 0x00FFFF00);
    colour("画板6 yellow", "画板6", 0x0000FFFF);
    colour("画板5 red", "画板5", 0x000000FF);
    colour("画板8 green", "画板8", 0x0000FF00);
    colour("画板7 magenta", "画板7", 0x00FF00FF);
    colour("画板3 white after 画板5", "画板3", 0x00FFFFFF, "画板5");
    colour("画板8 green after 画板7", "画板8", 0x0000FF00, "画板7");
    colour("画板4 with Ctrl+Shift, top right corner", "画板4", 0x00FFFF00, "",
           Qt::ControlModifier | Qt::ShiftModifier, {26, 1});
    colour("画板7 with Alt, bottom left corner", "画板7", 0x00FF00FF, "", Qt::AltModifier, {1, 26});
}

void TestPickers::pressPicksExactlyItsOwnProperties()
{
    QFETCH(QString, control);
    QFETCH(QString, earlier);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QPoint, at);
    QFETCH(int, size);
    QFETCH(int, colour);

    Game game;
    MainWindow &w = game.window;
    // A pick of the other kind first, so that a press that resets it to the design's value shows.
    game.Click(size ? "画板6" : "透明标签3");
    if (!earlier.isEmpty())
        game.Click(earlier.toUtf8());
    const GameState before = StateOf(game);
    const Colour swatches[] = {w.画板3.BackColour(), w.画板4.BackColour(), w.画板5.BackColour(),
                               w.画板6.BackColour(), w.画板7.BackColour(), w.画板8.BackColour()};

    QWidget *target = game.Find(control.toUtf8());
    QVERIFY(target && target->isVisible());
    GameState expected = before;
    if (size) {
        expected.caption = QByteArray::number(size);
        expected.fontSize = size;
    } else {
        expected.backColour = Colour(colour);
        expected.textColour = Colour(colour);
    }
    // The press alone picks; the release that follows adds nothing, and neither does a second
    // press.
    for (int press = 0; press < 2; ++press) {
        QTest::mousePress(target, Qt::LeftButton, modifiers, at);
        QCOMPARE(StateOf(game), expected);
        QTest::mouseRelease(target, Qt::LeftButton, modifiers, at);
        QCOMPARE(StateOf(game), expected);
    }

    QCOMPARE(w.高级选择夹1.CurrentPage(), 0);
    const Colour swatchesAfter[] = {w.画板3.BackColour(), w.画板4.BackColour(),
                                    w.画板5.BackColour(), w.画板6.BackColour(),
                                    w.画板7.BackColour(), w.画板8.BackColour()};
    QVERIFY(std::equal(std::begin(swatches), std::end(swatches), std::begin(swatchesAfter)));
    QVERIFY(game.messages.isEmpty());
}

void TestPickers::otherButtonsPickNothing_data()
{
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("right button") << Qt::RightButton;
    QTest::newRow("middle button") << Qt::MiddleButton;
}

void TestPickers::otherButtonsPickNothing()
{
    QFETCH(Qt::MouseButton, button);
    Game game;
    const GameState design = StateOf(game);
    for (const char *control :
         {"透明标签1", "透明标签3", "透明标签5", "画板3", "画板4", "画板6", "画板5", "画板7"}) {
        QTest::mouseClick(game.Find(control), button);
        QVERIFY2(StateOf(game) == design, control);
    }
}

void TestPickers::captionsTakeThePickedColourAndSize_data()
{
    QTest::addColumn<QString>("sizeTarget"); // empty: no pick at all
    QTest::addColumn<QString>("swatch");
    QTest::addColumn<int>("size");
    QTest::addColumn<QRgb>("colour");

    QTest::newRow("no pick: 35 pixels, green") << QString() << QString() << 35 << qRgb(0, 255, 0);
    QTest::newRow("20 white") << "透明标签1"
                              << "画板3" << 20 << qRgb(255, 255, 255);
    QTest::newRow("22 cyan") << "透明标签2"
                             << "画板4" << 22 << qRgb(0, 255, 255);
    QTest::newRow("24 yellow") << "透明标签3"
                               << "画板6" << 24 << qRgb(255, 255, 0);
    QTest::newRow("26 red") << "透明标签4"
                            << "画板5" << 26 << qRgb(255, 0, 0);
    QTest::newRow("28 green") << "透明标签5"
                              << "画板8" << 28 << qRgb(0, 255, 0);
    QTest::newRow("30 magenta") << "透明标签6"
                                << "画板7" << 30 << qRgb(255, 0, 255);
}

void TestPickers::captionsTakeThePickedColourAndSize()
{
    QFETCH(QString, sizeTarget);
    QFETCH(QString, swatch);
    QFETCH(int, size);
    QFETCH(QRgb, colour);

    Game game;
    if (!sizeTarget.isEmpty()) {
        game.Click(sizeTarget.toUtf8());
        game.Click(swatch.toUtf8());
    }
    // The size label reads "30" before any pick, though the captions come out at 35.
    QCOMPARE(game.window.标签1.Caption(), sizeTarget.isEmpty() ? Text("30") : Text::number(size));

    // Ten boxy glyphs make the line's extent a clear measure of the size.
    const QString line = FromUtf8("国国国国国国国国国国");
    game.StartAndType(line, QString(), QString());
    const QImage bare = game.Picture();
    game.Click("超级按钮4");
    const QImage picture = game.Picture();

    const QRect ink = InkBounds(picture, bare);
    QVERIFY(!ink.isNull());
    const int x = (500 - size * 10) / 2;
    const QRect cell(x, kCaptionLines[0].y, size * 10, size);
    QVERIFY2(cell.adjusted(-2, 0, 2, 2).contains(ink), qPrintable(QStringLiteral("ink %1,%2 %3x%4")
                                                                      .arg(ink.x())
                                                                      .arg(ink.y())
                                                                      .arg(ink.width())
                                                                      .arg(ink.height())));
    // A size smaller by two pixels could not fill this much of the line.
    QVERIFY2(ink.width() > size * 10 - 15, qPrintable(QString::number(ink.width())));
    QVERIFY2(ink.height() > size * 3 / 4, qPrintable(QString::number(ink.height())));

    // Glyph edges blend into the template; the solid strokes are the colour itself.
    QCOMPARE(PixelsNotBlendedFrom(picture, bare, colour, ink), 0);
    QVERIFY(NearestInk(picture, bare, colour, ink) <= 16);
}

void TestPickers::writtenCaptionsKeepTheirPick()
{
    Game game;
    MainWindow &w = game.window;
    game.Click("透明标签2");
    game.Click("画板4");
    game.StartAndType(FromUtf8("第一行"), QStringLiteral("two"), FromUtf8("三"));
    game.Click("超级按钮4");
    const GameState composed = StateOf(game);

    PressHidden(game.Find("画板5"));
    PressHidden(game.Find("透明标签5"));

    // The picks take, but only for what is written from now on: the picture and the phase stay.
    GameState expected = composed;
    expected.caption = "28";
    expected.fontSize = 28;
    expected.backColour = 0x000000FF;
    expected.textColour = 0x000000FF;
    QCOMPARE(StateOf(game), expected);
    QCOMPARE(w.高级选择夹1.CurrentPage(), 1);
    QVERIFY(game.Find("超级按钮5")->isVisible());
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
