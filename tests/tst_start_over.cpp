// "从新开始", and the S and R keys on the template board.

#include "game_fixture.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

namespace {

// Everything a start over or a key may touch, to see what changed and what did not.
struct State
{
    // 1 while typing and once composed, 0 after a start over.
    int page;
    QList<bool> shown; // 编辑框1, 编辑框3, 编辑框2, 超级按钮4, 超级按钮5, 超级按钮6
    // Contents in the order 编辑框1, 编辑框3, 编辑框2, the same as the first three entries of shown.
    QStringList boxes;
    // The same bytes that a save writes, so a test can compare a file directly with this field.
    QByteArray picture;
    Text caption;
    int fontSize;
    Colour textColour;
    Colour backColour;

    // A member added to State joins this comparison by itself, but StateOf and toString must be
    // extended by hand.
    bool operator==(const State &) const = default;
};

// The order is shared with the two lists below and with State::shown, which are compared position
// by position.
const char *const phaseControls[] = {"编辑框1",   "编辑框3",   "编辑框2",
                                     "超级按钮4", "超级按钮5", "超级按钮6"};
// While typing, the boxes and 超级按钮4 are there; once composed, only 超级按钮5 and 超级按钮6 are.
const QList<bool> typingPhase{true, true, true, true, false, false};
const QList<bool> composedPhase{false, false, false, false, true, true};

State StateOf(const Game &game)
{
    const MainWindow &w = game.window;
    // The values are matched to the members by position, so they must follow the order of
    // declaration. The two empty braces are shown and boxes, filled by the loops below.
    State state{w.高级选择夹1.CurrentPage(),
                {},
                {},
                w.画板9.TakePicture(),
                w.标签1.Caption(),
                w.画板9.FontSize(),
                w.画板9.TextColour(),
                w.画板2.BackColour()};
    // isHidden asks for the control's own mark. isVisible would also be false for a control on a
    // page that is not in front, and after a start over the typing controls are expected as shown
    // although the page is 0.
    for (const char *control : phaseControls)
        state.shown << !game.Find(control)->isHidden();
    for (const char *box : {"编辑框1", "编辑框3", "编辑框2"})
        state.boxes << game.Content(box);
    return state;
}

// QCOMPARE finds this overload through the type's namespace and prints its result on a mismatch.
// Qt Test frees the string with delete[], which is why it is made by qstrdup.
char *toString(const State &state)
{
    QStringList shown;
    // One digit for each control: the typing phase prints as 111100, the composed phase as 000011.
    for (const bool s : state.shown)
        shown << QString::number(s);
    // The picture is reduced to its MD5, so a mismatch prints 32 hex digits instead of more than a
    // megabyte. Colours are padded to six hex digits: 0xFF prints as 0000ff.
    return qstrdup(
        QStringLiteral("page %1, shown %2, boxes [%3], picture %4, size %5 \"%6\", colours %7 %8")
            .arg(state.page)
            .arg(shown.join(QString()), state.boxes.join(QLatin1Char('|')),
                 QString::fromLatin1(
                     QCryptographicHash::hash(state.picture, QCryptographicHash::Md5).toHex()))
            .arg(state.fontSize)
            .arg(QString::fromLatin1(state.caption))
            .arg(state.textColour, 6, 16, QLatin1Char('0'))
            .arg(state.backColour, 6, 16, QLatin1Char('0'))
            .toUtf8()
            .constData());
}

// A key on the board: a character as the keyboard types it, or a key code with modifiers.
void PressOnBoard(const Game &game, const QString &character, int key,
                  Qt::KeyboardModifiers modifiers)
{
    // An empty character selects the key code; otherwise key is ignored and only the first
    // character counts, which must be in Latin-1.
    if (character.isEmpty()) {
        game.KeyOnTemplate(Qt::Key(key), modifiers);
    } else {
        QWidget *board = game.Find("画板9");
        board->setFocus();
        // The overload that takes a char sends an event whose text keeps the letter's case, which
        // a bare key code cannot express.
        QTest::keyClick(board, character.at(0).toLatin1(), modifiers);
    }
}

// The same letter, however the keyboard is set to give it.
void AddLetterRows(char lower)
{
    // Works for a to z only. For 'r', 17 places after 'a', this gives 'R', and the line below
    // gives Key_A + 17, which is Key_R.
    const char upper = char(lower - 'a' + 'A');
    const int key = Qt::Key_A + (lower - 'a');
    // Every row carries the key code, even where the character decides. The row's name begins with
    // the capital, as in "R, plain".
    const auto row = [&](const char *how, QString character, Qt::KeyboardModifiers modifiers) {
        QTest::addRow("%c, %s", upper, how) << character << key << modifiers;
    };
    row("plain", QString(), {});
    row("lowercase", QString(QLatin1Char(lower)), {});
    // A capital without the Shift modifier is what Caps Lock produces.
    row("Caps Lock on", QString(QLatin1Char(upper)), {});
    row("Shift", QString(), Qt::ShiftModifier);
    row("Ctrl", QString(), Qt::ControlModifier);
    row("Alt", QString(), Qt::AltModifier);
    row("Ctrl+Shift, lowercase", QString(QLatin1Char(lower)),
        Qt::ControlModifier | Qt::ShiftModifier);
}

// Answers wait in one queue for the whole run: one that a failing test left would answer a later
// test's dialog. The marker goes last, so that taking answers never reaches an empty queue, which
// would bring up a real dialog.
void DropLeftoverAnswers()
{
    const QString marker = QStringLiteral("end of the answers");
    FileDialog::AnswerNext(marker);
    FileDialog taker(nullptr, Text(), Text());
    // Each turn takes one answer. With a path, a cancel and the marker queued, the results are 1,
    // 0 and 1, and only the third ends the loop. After a cancel the name is not looked at, since
    // && stops at the first false. No test may use the marker as its own file name.
    while (!(taker.ShowFileDialog() == 1 && UnicodeFromText(taker.FileName()) == marker)) {
    }
}

} // namespace

// The tests take a State before a key or button, build the expected one by changing only the
// fields that may differ, and compare it with a State taken afterwards; whatever is not named is
// thereby required to stay the same. Files are checked through a queued dialog answer, which a
// save uses up and any other key must leave waiting.
class TestStartOver : public QObject
{
    Q_OBJECT

private slots:
    void startOverAfterComposing_data();
    void startOverAfterComposing();
    void rWhileTyping();
    void sSaves_data();
    void sSaves();
    void sThenCancelChangesNothing();
    void sWhileTypingSavesTheBareTemplate();
    void otherKeysDoNothing_data();
    void otherKeysDoNothing();
    void lettersTypedIntoABoxStayThere();
    void boardHasTheKeyboardOnceComposed_data();
    void boardHasTheKeyboardOnceComposed();
    void cleanup()
    {
        // Runs after every row, failed ones included. The answers go before the window check, so
        // that a failure there cannot leave them behind.
        DropLeftoverAnswers();
        NO_STRAY_WINDOWS();
    }

private:
    // Shared by all tests and rows, so each save needs a name of its own: a file left by an
    // earlier one would upset the checks that nothing was written.
    QTemporaryDir folder_;
};

void TestStartOver::startOverAfterComposing_data()
{
    QTest::addColumn<QString>("character"); // empty: the key code alone
    QTest::addColumn<int>("key");           // 0: the "从新开始" button
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("从新开始") << QString() << 0 << Qt::KeyboardModifiers();
    AddLetterRows('r');
}

void TestStartOver::startOverAfterComposing()
{
    QFETCH(QString, character);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    Game game;
    const QByteArray bare = game.window.画板9.TakePicture();
    game.Click("透明标签2");
    game.Click("画板5");
    game.StartAndType(FromUtf8("第一行"), QStringLiteral("two"), FromUtf8("三 3"));
    game.Click("超级按钮4");
    const State composed = StateOf(game);
    QCOMPARE(composed.shown, composedPhase);
    // Without this, a picture that never changed would also pass as cleared below.
    QVERIFY(composed.picture != bare);

    if (key == 0)
        game.Click("超级按钮6");
    else
        PressOnBoard(game, character, key, modifiers);

    // Only three fields change. The box texts, the caption, the font size and the colours must
    // outlive the start over.
    State expected = composed;
    expected.page = 0;
    expected.shown = typingPhase;
    expected.picture = bare;
    QCOMPARE(StateOf(game), expected);

    // Run again with nothing written, it finds nothing more to undo.
    game.KeyOnTemplate(Qt::Key_R);
    QCOMPARE(StateOf(game), expected);
    QVERIFY(game.messages.isEmpty());

    // Nothing of the old captions lingers and the board takes new ones: the same lines give the
    // same picture.
    game.StartAndType(FromUtf8("第一行"), QStringLiteral("two"), FromUtf8("三 3"));
    game.Click("超级按钮4");
    // This also needs the font size and colours to be the ones used before the start over, as no
    // setting is clicked again.
    QCOMPARE(game.window.画板9.TakePicture(), composed.picture);
}

void TestStartOver::rWhileTyping()
{
    Game game;
    game.StartAndType(FromUtf8("一"), QStringLiteral("2"), FromUtf8("三"));
    State expected = StateOf(game);
    game.KeyOnTemplate(Qt::Key_R);
    // While typing nothing is drawn yet and the typing controls are already shown, so the page is
    // all that R changes.
    expected.page = 0;
    QCOMPARE(StateOf(game), expected);
}

void TestStartOver::sSaves_data()
{
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    AddLetterRows('s');
}

void TestStartOver::sSaves()
{
    QFETCH(QString, character);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    Game game;
    game.Click("画板7");
    game.StartAndType(FromUtf8("存"), QStringLiteral("save me"), FromUtf8("图片"));
    game.Click("超级按钮4");
    const State composed = StateOf(game);

    // The row's name keeps the files apart, as in "S, plain.bmp".
    const QString path = folder_.filePath(QString::fromUtf8(QTest::currentDataTag()) + ".bmp");
    FileDialog::AnswerNext(path);
    PressOnBoard(game, character, key, modifiers);

    QCOMPARE(ReadFile(path), composed.picture);
    QCOMPARE(StateOf(game), composed);
    QVERIFY(game.messages.isEmpty());
}

void TestStartOver::sThenCancelChangesNothing()
{
    Game game;
    game.StartAndType(FromUtf8("取消"), QStringLiteral("x"), QString());
    game.Click("超级按钮4");
    const State composed = StateOf(game);
    // Earlier tests may have left files here, so the listing is compared with itself and not with
    // an empty one.
    const QStringList files = QDir(folder_.path()).entryList(QDir::Files);

    FileDialog::AnswerNext(std::nullopt);
    game.KeyOnTemplate(Qt::Key_S);
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files), files);
    QCOMPARE(StateOf(game), composed);
    QVERIFY(game.messages.isEmpty());

    // The cancel was the answer S took: the next S asks anew.
    const QString path = folder_.filePath(QStringLiteral("after cancel.bmp"));
    FileDialog::AnswerNext(path);
    game.KeyOnTemplate(Qt::Key_S);
    QCOMPARE(ReadFile(path), composed.picture);
}

void TestStartOver::sWhileTypingSavesTheBareTemplate()
{
    Game game;
    const QByteArray bare = game.window.画板9.TakePicture();
    game.StartAndType(FromUtf8("还没写"), QStringLiteral("on"), FromUtf8("图"));
    const State typing = StateOf(game);

    const QString path = folder_.filePath(QStringLiteral("bare.bmp"));
    FileDialog::AnswerNext(path);
    game.KeyOnTemplate(Qt::Key_S);
    // The typed lines reach the board only when 超级按钮4 is clicked; until then S saves the picture
    // of a fresh game.
    QCOMPARE(ReadFile(path), bare);
    QCOMPARE(StateOf(game), typing);
}

void TestStartOver::otherKeysDoNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    // Return and the keypad's Enter have different key codes, so both need a row.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter)
                                  << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("Esc") << int(Qt::Key_Escape) << Qt::KeyboardModifiers();
    QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers();
    QTest::newRow("0") << int(Qt::Key_0) << Qt::KeyboardModifiers();
    QTest::newRow("5") << int(Qt::Key_5) << Qt::KeyboardModifiers();
    QTest::newRow("keypad 2") << int(Qt::Key_2) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("keypad 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::KeypadModifier);
    QTest::newRow("F2") << int(Qt::Key_F2) << Qt::KeyboardModifiers();
    QTest::newRow("F5") << int(Qt::Key_F5) << Qt::KeyboardModifiers();
    QTest::newRow("Left") << int(Qt::Key_Left) << Qt::KeyboardModifiers();
    QTest::newRow("Down") << int(Qt::Key_Down) << Qt::KeyboardModifiers();
    QTest::newRow("Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers();
    QTest::newRow("T") << int(Qt::Key_T) << Qt::KeyboardModifiers();
    QTest::newRow("A with Ctrl") << int(Qt::Key_A) << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << Qt::KeyboardModifiers(Qt::ShiftModifier);
}

void TestStartOver::otherKeysDoNothing()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    Game game;
    game.StartAndType(FromUtf8("别动"), QStringLiteral("keys"), FromUtf8("键"));
    game.Click("超级按钮4");
    const State composed = StateOf(game);

    // An answer waits for a dialog that must not come.
    const QString path = folder_.filePath(QStringLiteral("other key %1.bmp").arg(key));
    FileDialog::AnswerNext(path);
    game.KeyOnTemplate(Qt::Key(key), modifiers);
    // A key that opened the dialog would have received this path and written the file.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(StateOf(game), composed);

    // The answer was still waiting: "保存" takes it.
    game.Click("超级按钮5");
    QCOMPARE(ReadFile(path), composed.picture);
}

void TestStartOver::lettersTypedIntoABoxStayThere()
{
    Game game;
    game.StartAndType(FromUtf8("一"), FromUtf8("二"), FromUtf8("三"));
    const QString path = folder_.filePath(QStringLiteral("typed.bmp"));
    FileDialog::AnswerNext(path);

    // Both letters in both cases go to the box, which has the keyboard here, and must arrive as
    // plain text after the 二 already in it.
    game.Type("编辑框3", QStringLiteral("sSrR"));
    QCOMPARE(game.Content("编辑框3"), FromUtf8("二sSrR"));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(game.window.高级选择夹1.CurrentPage(), 1);
    QCOMPARE(StateOf(game).shown, typingPhase);

    // The same letter on the board does save, and takes the answer queued before the typing. So
    // the letters above did nothing because of where they were typed, not because the key was
    // dead.
    game.KeyOnTemplate(Qt::Key_S);
    QVERIFY(QFileInfo::exists(path));
}

void TestStartOver::boardHasTheKeyboardOnceComposed_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("S") << int(Qt::Key_S);
    QTest::newRow("R") << int(Qt::Key_R);
}

void TestStartOver::boardHasTheKeyboardOnceComposed()
{
    QFETCH(int, key);
    Game game;
    const QByteArray bare = game.window.画板9.TakePicture();
    game.StartAndType(FromUtf8("焦点"), QString(), QStringLiteral("focus"));
    game.Click("超级按钮4");
    const QByteArray composed = game.window.画板9.TakePicture();
    // The focus may move only after some events have run, hence the wait. No test code sets it
    // here, unlike in PressOnBoard, so the program itself must hand the keyboard to the board
    // after composing.
    QTRY_COMPARE(QApplication::focusWidget(), game.Find("画板9"));

    const QString path = folder_.filePath(QStringLiteral("focus.bmp"));
    // R opens no dialog, so an answer queued for it would only be left over.
    if (key == Qt::Key_S)
        FileDialog::AnswerNext(path);
    // Goes to whatever widget has the focus, as a real key press would, and not to the board by
    // name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    if (key == Qt::Key_S) {
        QCOMPARE(ReadFile(path), composed);
        QCOMPARE(game.window.高级选择夹1.CurrentPage(), 1);
    } else {
        QCOMPARE(game.window.画板9.TakePicture(), bare);
        QCOMPARE(game.window.高级选择夹1.CurrentPage(), 0);
    }
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it.
QTEST_MAIN(TestStartOver)
#include "tst_start_over.moc"
