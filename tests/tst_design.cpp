// The live window against its design: every control's kind, page, place, visibility,
// design-time values and font.

#include "app/widgets.h"
#include "support/game.h"
#include "support/game_state.h"
#include "support/left_behind.h"

#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest>

namespace {

// Builds a fresh Game for each test or data row and reads its widgets back through Qt, so the
// expectations describe the running window and not the code that sets it up. The rows of
// controls_data() are tagged with control names, which controls() uses to find the widget, and
// KindOf() turns that widget into the name the row expects. DesignState() is the shared yardstick
// for the untouched window and for presses that must do nothing. The page key test also reaches
// later phases, so it compares with a snapshot taken just before the key.
QString KindOf(QWidget *control)
{
    // The C++ type is asked first because metaObject()->className() names the nearest class that
    // has Q_OBJECT; a subclass without that macro would be reported as its Qt base.
    if (dynamic_cast<BoardWidget *>(control))
        return QStringLiteral("BoardWidget");
    if (dynamic_cast<TransparentLabelWidget *>(control))
        return QStringLiteral("TransparentLabelWidget");
    if (dynamic_cast<EditBoxWidget *>(control))
        return QStringLiteral("EditBoxWidget");
    return QString::fromLatin1(control->metaObject()->className());
}

// The game as its window is built, before anything is pressed: nothing is written on the
// template picture yet, so it is the picture resource itself.
GameState DesignState()
{
    QFile resource(QStringLiteral(":/template.bmp"));
    // The values are given by position, so their order has to follow the members of GameState. If
    // the resource cannot be opened, the picture is empty and the comparison fails against any
    // real one.
    return {0,
            kTypingPhase,
            {FromUtf8("1.点击这里添加台词"), FromUtf8("2.点击这里添加台词"),
             FromUtf8("3.点击这里添加台词")},
            resource.open(QIODevice::ReadOnly) ? resource.readAll() : QByteArray(),
            Text("30"),
            35,
            0x0000FF00,
            0x00FFFFFF};
}

} // namespace

class TestDesign : public QObject
{
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void pictureBoardsLieBeneath();
    void designTimeState();
    void window();
    void pressesWhereNothingIsBoundChangeNothing_data();
    void pressesWhereNothingIsBoundChangeNothing();
    void pageKeysChangeNoPage_data();
    void pageKeysChangeNoPage();
    void cleanup() { CheckNothingLeftBehind(); }
};

void TestDesign::controls_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("page"); // the page it lies on, or the window
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("text");        // caption or content, where the kind has one
    QTest::addColumn<int>("backColour");      // drawing boards; -1 where not given
    QTest::addColumn<int>("textColour");      // drawing boards; -1 where not given
    QTest::addColumn<int>("characterHeight"); // "宋体" at this height; 0: the kind's own font
    QTest::addColumn<int>("weight");

    // A height of 0 makes controls() skip every font check, so a weight given without a height has
    // no effect.
    struct Font
    {
        int characterHeight = 0;
        int weight = 400;
    };
    const auto row = [](const char *name, const char *kind, const char *page, QRect geometry,
                        bool visible, const char *text, Font font = {}, int backColour = -1,
                        int textColour = -1) {
        // The parameters run font, backColour, textColour, but the columns want both colours
        // before height and weight. All four are int, so a wrong order would compile and pass Qt
        // Test's type check while testing the wrong things.
        QTest::newRow(name) << QString::fromLatin1(kind) << QString::fromUtf8(page) << geometry
                            << visible << QString::fromUtf8(text) << backColour << textColour
                            << font.characterHeight << font.weight;
    };
    const Font button{19}, label{19, 700}, captions{35}, pageCaptions{12};
    row("高级选择夹1", "QStackedWidget", "MainWindow", {0, 0, 497, 825}, true, "", pageCaptions);
    row("画板10", "BoardWidget", "页面", {0, 0, 497, 612}, true, "");
    row("透明标签1", "TransparentLabelWidget", "页面", {193, 474, 32, 27}, true, "");
    row("透明标签2", "TransparentLabelWidget", "页面", {244, 474, 32, 27}, true, "");
    row("透明标签3", "TransparentLabelWidget", "页面", {296, 474, 32, 27}, true, "");
    row("透明标签4", "TransparentLabelWidget", "页面", {348, 474, 32, 27}, true, "");
    // This label sits at 473, one pixel above the other five, and is expected there; it must not
    // be evened out.
    row("透明标签5", "TransparentLabelWidget", "页面", {400, 473, 32, 27}, true, "");
    row("透明标签6", "TransparentLabelWidget", "页面", {451, 474, 32, 27}, true, "");
    // Colours keep red in the low byte, the reverse of qRgb: 0xFFFF00 on 画板4 is cyan, and 0x0000FF
    // on 画板5 is red.
    row("画板3", "BoardWidget", "页面", {194, 532, 27, 27}, true, "", {}, 0xFFFFFF);
    row("画板4", "BoardWidget", "页面", {246, 532, 27, 27}, true, "", {}, 0xFFFF00);
    row("画板6", "BoardWidget", "页面", {298, 532, 27, 27}, true, "", {}, 0x00FFFF);
    row("画板5", "BoardWidget", "页面", {350, 532, 27, 27}, true, "", {}, 0x0000FF);
    row("画板8", "BoardWidget", "页面", {402, 532, 27, 27}, true, "", {}, 0x00FF00);
    row("画板7", "BoardWidget", "页面", {453, 532, 27, 27}, true, "", {}, 0xFF00FF);
    row("标签1", "QLabel", "页面", {247, 585, 32, 24}, true, "30", label);
    row("画板2", "BoardWidget", "页面", {371, 581, 27, 27}, true, "", {}, 0xFFFFFF);
    row("超级按钮1", "QPushButton", "页面", {8, 624, 120, 53}, true, "开始游戏", button);
    row("超级按钮3", "QPushButton", "页面", {368, 624, 120, 53}, true, "退出", button);
    // The board is 550 wide inside a control of 497, so its rightmost 53 columns are out of view
    // though still part of the picture.
    row("画板9", "BoardWidget", "页面2", {0, 0, 550, 825}, true, "", captions, -1, 0x00FF00);
    row("编辑框1", "EditBoxWidget", "页面2", {0, 0, 496, 41}, true, "1.点击这里添加台词");
    // The names do not follow the order on screen: 编辑框3 is the middle box with prompt 2, and 编辑框2
    // is the bottom one with prompt 3.
    row("编辑框3", "EditBoxWidget", "页面2", {0, 276, 496, 41}, true, "2.点击这里添加台词");
    row("编辑框2", "EditBoxWidget", "页面2", {0, 549, 496, 41}, true, "3.点击这里添加台词");
    row("超级按钮4", "QPushButton", "页面2", {395, 592, 101, 53}, true, "完成", button);
    row("超级按钮5", "QPushButton", "页面2", {395, 592, 101, 53}, false, "保存", button);
    row("超级按钮6", "QPushButton", "页面2", {395, 648, 101, 53}, false, "从新开始", button);
}

void TestDesign::controls()
{
    QFETCH(QString, kind);
    QFETCH(QString, page);
    QFETCH(QRect, geometry);
    QFETCH(bool, visible);
    QFETCH(QString, text);
    QFETCH(int, backColour);
    QFETCH(int, textColour);
    QFETCH(int, characterHeight);
    QFETCH(int, weight);

    Game game;
    // The row's tag doubles as the object name to look up, so renaming a row breaks the lookup.
    QWidget *control = game.Find(QTest::currentDataTag());
    QVERIFY(control);
    QCOMPARE(KindOf(control), kind);
    QCOMPARE(control->parentWidget()->objectName(), page);
    QCOMPARE(control->geometry(), geometry);
    // Controls on the second page are not on screen at the start, so isVisible() would be false
    // for all of them. isHidden() tells only whether the control itself was hidden.
    QCOMPARE(!control->isHidden(), visible);

    // Edit boxes are caught by the QLineEdit branch. Boards, transparent labels and the tab
    // control match none, so the text in their rows is not compared.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(control))
        QCOMPARE(button->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(control))
        QCOMPARE(edit->text(), text);
    // Null for everything but a board. The colour checks below use it without a test, so only
    // board rows may give a colour.
    auto *board = dynamic_cast<BoardWidget *>(control);
    if (backColour >= 0)
        QCOMPARE(int(board->backColour), backColour);
    if (textColour >= 0)
        QCOMPARE(int(board->textColour), textColour);

    if (characterHeight == 0)
        return;
    QFont font = control->font();
    // A board keeps the font of its captions in its own member, so the widget's font() would be
    // the wrong one to check.
    if (board)
        font = board->font;
    // family() returns the name that was asked for, whatever face is really used; that is why
    // QFontInfo is consulted separately below.
    QCOMPARE(font.family(), FromUtf8("宋体"));
    QCOMPARE(font.pixelSize(), characterHeight);
    QCOMPARE(font.weight(), weight);
    QVERIFY(!font.italic() && !font.underline() && !font.strikeOut());

    // "宋体" has to land on a face that really has the Chinese glyphs, never on empty boxes.
    QCOMPARE(QFontInfo(font).family().toLower(), QStringLiteral("ar pl uming cn"));
    const QFontMetrics metrics(font);
    for (const QChar character : FromUtf8("点击这里添加台词开始游戏退出完成保存从新0123456789"))
        QVERIFY2(metrics.inFont(character), qPrintable(QString(character)));
}

// Qt keeps sibling widgets in stacking order within children(), lowest first, so the first widget
// child is the one beneath the others. Objects that are not widgets may stand in the same list and
// are skipped.
void TestDesign::pictureBoardsLieBeneath()
{
    Game game;
    for (const char *pageName : {"页面", "页面2"}) {
        QWidget *page = game.Find(pageName);
        QVERIFY(page);
        const QObjectList children = page->children();
        const auto firstWidget = std::find_if(children.cbegin(), children.cend(),
                                              [](QObject *o) { return o->isWidgetType(); });
        QVERIFY(firstWidget != children.cend());
        // The string_view makes this compare characters; comparing the two pointers would depend
        // on whether equal literals share storage.
        QCOMPARE((*firstWidget)->objectName(),
                 FromUtf8(pageName == std::string_view("页面") ? "画板10" : "画板9"));
    }
    // Everything but the picture board on page 2 lies above the picture and the two buttons
    // that share one rectangle are never shown together.
    QVERIFY(!(game.Find("超级按钮4")->isVisible() && game.Find("超级按钮5")->isVisible()));
}

void TestDesign::designTimeState()
{
    Game game;
    MainWindow &w = game.window;
    QCOMPARE(StateOf(game), DesignState());
    // The sample board 画板2 starts in the same colour as the first swatch, 画板3.
    QCOMPARE(w.画板2.BackColour(), w.画板3.BackColour());
    QCOMPARE(w.编辑框1.Content(), TextFromUtf8("1.点击这里添加台词"));
    // Content() is counted in bytes: 2 ASCII characters and 8 Chinese ones of 2 bytes each make
    // 18. The same prompt counts as 10 when it is centred.
    QCOMPARE(w.编辑框1.Content().size(), 18);
}

void TestDesign::window()
{
    Game game;
    QWidget *window = game.window.Widget();
    QVERIFY(window->windowTitle().startsWith(FromUtf8("Dalvo搞笑表情~~~Quenlo")));
    // Something must follow the fixed beginning of the title, but what it is stays open.
    QVERIFY(window->windowTitle().size() > FromUtf8("Dalvo搞笑表情~~~Quenlo").size());
    QCOMPARE(window->size(), QSize(497, 825));
    // Equal limits mean that the user cannot resize the window.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    QVERIFY(!window->windowIcon().isNull());

    // The pages in their order, each with its caption; no tab bar to turn them.
    auto *pages = game.Find<QStackedWidget>("高级选择夹1");
    QVERIFY(pages);
    QCOMPARE(pages->geometry(), QRect(0, 0, 497, 825));
    QCOMPARE(pages->count(), 2);
    QCOMPARE(pages->widget(0)->objectName(), FromUtf8("页面"));
    QCOMPARE(pages->widget(0)->windowTitle(), FromUtf8("页面"));
    QCOMPARE(pages->widget(1)->objectName(), FromUtf8("页面2"));
    QCOMPARE(pages->widget(1)->windowTitle(), FromUtf8("页面2"));
    QVERIFY(!window->findChild<QTabBar *>());
    // Page coordinates are window coordinates: the pages fill the tab control from (0, 0).
    QCOMPARE(game.Find("画板10")->mapTo(window, QPoint(0, 0)), QPoint(0, 0));
}

// The points are window coordinates and depend on the table above: x = 235 lies in the gap between
// 透明标签1, which ends at 224, and 透明标签2, which starts at 244. Moving those controls means choosing
// new points.
void TestDesign::pressesWhereNothingIsBoundChangeNothing_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("标签1") << QPoint(260, 595);
    QTest::newRow("画板2") << QPoint(380, 590);
    QTest::newRow("instructions title") << QPoint(250, 30);
    QTest::newRow("between two sizes") << QPoint(235, 485);
    QTest::newRow("between two swatches") << QPoint(234, 545);
}

void TestDesign::pressesWhereNothingIsBoundChangeNothing()
{
    QFETCH(QPoint, at);
    Game game;
    QWidget *window = game.window.Widget();
    // childAt() finds the topmost visible widget at the point, as a real press would, so a gap
    // between controls leads to whatever lies beneath. The position is then converted to that
    // widget's own coordinates.
    QWidget *target = window->childAt(at);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
    QCOMPARE(StateOf(game), DesignState());
}

// Crosses eight places for the focus with four chords, giving 32 rows. Buttons and edit boxes are
// both covered because a key goes first to the focused control, which may treat it in its own way.
void TestDesign::pageKeysChangeNoPage_data()
{
    QTest::addColumn<QString>("control"); // where the key goes
    QTest::addColumn<int>("page");        // the page that shows
    QTest::addColumn<bool>("composed");   // whether "完成" was clicked first
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const struct
    {
        const char *control;
        int page;
        bool composed;
    } places[] = {{"超级按钮1", 0, false}, {"超级按钮3", 0, false}, {"编辑框1", 1, false},
                  {"编辑框3", 1, false},   {"编辑框2", 1, false},   {"超级按钮4", 1, false},
                  {"超级按钮5", 1, true},  {"超级按钮6", 1, true}};
    // The chords with which a tab widget turns its pages; Shift+Tab comes as Backtab.
    const struct
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } chords[] = {{"Ctrl+Tab", Qt::Key_Tab, Qt::ControlModifier},
                  {"Ctrl+Shift+Tab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier},
                  {"Ctrl+PageUp", Qt::Key_PageUp, Qt::ControlModifier},
                  {"Ctrl+PageDown", Qt::Key_PageDown, Qt::ControlModifier}};
    for (const auto &place : places)
        for (const auto &chord : chords)
            QTest::addRow("%s %s", chord.name, place.control)
                << FromUtf8(place.control) << place.page << place.composed << chord.key
                << chord.modifiers;
}

void TestDesign::pageKeysChangeNoPage()
{
    QFETCH(QString, control);
    QFETCH(int, page);
    QFETCH(bool, composed);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    Game game;
    // The second page is reached by starting the game, and the composed buttons by a further click
    // on "超级按钮4", so rows with composed set need page 1.
    if (page == 1)
        game.StartAndType(QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("ghi"));
    if (composed)
        game.Click("超级按钮4");
    // Typed texts and the composed picture already differ from the design, so the state is
    // captured here, after all the setup and before the key.
    const GameState before = StateOf(game);
    QWidget *target = game.Find(control.toUtf8().constData());
    QVERIFY(target && target->isVisible());
    target->setFocus();
    // Focus may arrive only after events have been processed, so the check is retried for a while
    // instead of made once.
    QTRY_VERIFY(target->hasFocus());

    QTest::keyClick(target, key, modifiers);

    QCOMPARE(game.window.高级选择夹1.CurrentPage(), page);
    // The page number is what the tab control reports; a visible board shows that the page itself
    // is really in front.
    QVERIFY(game.Find(page == 0 ? "画板10" : "画板9")->isVisible());
    QCOMPARE(game.Find("超级按钮5")->isVisible(), composed);
    QCOMPARE(StateOf(game), before);
    QVERIFY(game.messages.isEmpty());
}

QTEST_MAIN(TestDesign)
#include "tst_design.moc"
