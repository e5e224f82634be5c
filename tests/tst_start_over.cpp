// "从新开始", and the keys on the template board: S saves, R starts over, no other key does
// anything, whatever the modifiers.

#include "support/files.h"
#include "support/game.h"
#include "support/game_state.h"
#include "support/left_behind.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// These tests drive a whole game through button clicks and key presses, then compare a snapshot of
// its state, the saved file and the file dialog answers with what the press should have caused.
// The table-driven test crosses a full keyboard with sets of modifiers, and the shorter ones cover
// the typing phase, a cancelled save and where the keyboard focus lies. File dialogs are answered
// from a queue, so an answer has to be queued before the press that opens one. A snapshot taken
// before the press serves as the expected state, with just the fields that should change edited in
// it.
enum class Effect {
    Nothing,
    Saves,      // the composed picture, through the file dialog
    StartsOver, // back to typing, the picture bare
};

// A press on the board: the "从新开始" button, a key code with modifiers, or a character as the
// keyboard types it (lowercase, or with Caps Lock on).
struct Press
{
    // Doubles as the row label in the test table, so it has to differ from one press to the next.
    QByteArray name;
    Qt::Key key; // Qt::Key_unknown: the button
    Qt::KeyboardModifiers modifiers;
    // Empty when the press goes by key code. Otherwise its first character is what gets typed.
    QString character;
};

// The button is tested for first, so key and character can stay at their defaults for it. An empty
// character sends the key code, and a filled one takes the typed route.
void PressOnBoard(const Game &game, const Press &press)
{
    if (press.key == Qt::Key_unknown) {
        game.Click("超级按钮6");
    } else if (press.character.isEmpty()) {
        game.KeyOnTemplate(press.key, press.modifiers);
    } else {
        QWidget *board = game.Find("画板9");
        board->setFocus();
        // The char overload of keyClick derives the key code from the character: 'r' and 'R' both
        // arrive as Key_R and differ in the event's text. A handler that looked at the text alone
        // would tell them apart.
        QTest::keyClick(board, press.character.at(0).toLatin1(), press.modifiers);
    }
}

// Every key of a full keyboard, the keypad's with the keypad modifier.
QList<Press> FullKeyboard()
{
    QList<Press> keys;
    // Qt's codes for letters and digits equal their ASCII codes and run without gaps, so the loop
    // variable serves as both key code and name.
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.append({QByteArray(1, char(k)), Qt::Key(k), {}, {}});
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) {
        keys.append({QByteArray(1, char(k)), Qt::Key(k), {}, {}});
        // A keypad digit shares its key code with the one on the main row. The modifier sets the
        // two apart, and the prefix keeps their row names distinct.
        keys.append({"keypad " + QByteArray(1, char(k)), Qt::Key(k), Qt::KeypadModifier, {}});
    }
    // The function key codes are consecutive too: f = 1 gives Key_F1 + 0 and f = 24 gives Key_F1 +
    // 23, which is Key_F24.
    for (int f = 1; f <= 24; ++f)
        keys.append({"F" + QByteArray::number(f), Qt::Key(Qt::Key_F1 + f - 1), {}, {}});
    // Enter here is the keypad's key. The main one is Key_Return, listed below under its own code.
    const std::pair<const char *, Qt::Key> keypad[] = {
        {"*", Qt::Key_Asterisk}, {"+", Qt::Key_Plus},  {"-", Qt::Key_Minus},
        {".", Qt::Key_Period},   {"/", Qt::Key_Slash}, {"Enter", Qt::Key_Enter}};
    for (const auto &[name, key] : keypad)
        keys.append({QByteArray("keypad ") + name, key, Qt::KeypadModifier, {}});
    // Qt gives a shifted symbol its own key code, so both symbols of a key are listed, such as
    // Key_Minus and Key_Underscore. The modifier keys are in the list as presses in their own
    // right.
    const std::pair<const char *, Qt::Key> others[] = {
        {"Left", Qt::Key_Left},
        {"Right", Qt::Key_Right},
        {"Up", Qt::Key_Up},
        {"Down", Qt::Key_Down},
        {"Home", Qt::Key_Home},
        {"End", Qt::Key_End},
        {"PageUp", Qt::Key_PageUp},
        {"PageDown", Qt::Key_PageDown},
        {"Insert", Qt::Key_Insert},
        {"Delete", Qt::Key_Delete},
        {"Return", Qt::Key_Return},
        {"Escape", Qt::Key_Escape},
        {"Tab", Qt::Key_Tab},
        {"Backtab", Qt::Key_Backtab},
        {"Backspace", Qt::Key_Backspace},
        {"Space", Qt::Key_Space},
        {"Print", Qt::Key_Print},
        {"Pause", Qt::Key_Pause},
        {"CapsLock", Qt::Key_CapsLock},
        {"NumLock", Qt::Key_NumLock},
        {"ScrollLock", Qt::Key_ScrollLock},
        {"Menu", Qt::Key_Menu},
        {"Shift", Qt::Key_Shift},
        {"Control", Qt::Key_Control},
        {"Alt", Qt::Key_Alt},
        {"Meta", Qt::Key_Meta},
        {"`", Qt::Key_QuoteLeft},
        {"~", Qt::Key_AsciiTilde},
        {"-", Qt::Key_Minus},
        {"_", Qt::Key_Underscore},
        {"=", Qt::Key_Equal},
        {"+", Qt::Key_Plus},
        {"[", Qt::Key_BracketLeft},
        {"]", Qt::Key_BracketRight},
        {"{", Qt::Key_BraceLeft},
        {"}", Qt::Key_BraceRight},
        {"\\", Qt::Key_Backslash},
        {"|", Qt::Key_Bar},
        {";", Qt::Key_Semicolon},
        {":", Qt::Key_Colon},
        {"'", Qt::Key_Apostrophe},
        {"\"", Qt::Key_QuoteDbl},
        {",", Qt::Key_Comma},
        {"<", Qt::Key_Less},
        {".", Qt::Key_Period},
        {">", Qt::Key_Greater},
        {"/", Qt::Key_Slash},
        {"?", Qt::Key_Question},
        {"!", Qt::Key_Exclam},
        {"@", Qt::Key_At},
        {"#", Qt::Key_NumberSign},
        {"$", Qt::Key_Dollar},
        {"%", Qt::Key_Percent},
        {"^", Qt::Key_AsciiCircum},
        {"&", Qt::Key_Ampersand},
        {"(", Qt::Key_ParenLeft},
        {")", Qt::Key_ParenRight},
    };
    for (const auto &[name, key] : others)
        keys.append({name, key, {}, {}});
    return keys;
}

} // namespace

// Registers both types with Qt's meta-type system, through which addColumn and QFETCH store and
// fetch them. The macro has to stand at global scope, so it follows the end of the unnamed
// namespace.
Q_DECLARE_METATYPE(Effect)
Q_DECLARE_METATYPE(Press)

class TestStartOver : public QObject
{
    Q_OBJECT

private slots:
    void pressesOnTheComposedBoard_data();
    void pressesOnTheComposedBoard();
    void rWhileTyping();
    void sThenCancelChangesNothing();
    void sWhileTypingSavesTheBareTemplate();
    void lettersTypedIntoABoxStayThere();
    void boardHasTheKeyboardOnceComposed_data();
    void boardHasTheKeyboardOnceComposed();
    // Qt Test runs this after each test function, and after each row of the table-driven ones.
    void cleanup() { CheckNothingLeftBehind(); }

private:
    // Shared by the tests that save into it and removed with the test object. Files stay between
    // tests, so each test uses a file name of its own; a reused one could satisfy or break an
    // existence check by accident.
    QTemporaryDir folder_;
};

void TestStartOver::pressesOnTheComposedBoard_data()
{
    QTest::addColumn<Press>("press");
    QTest::addColumn<Effect>("effect");

    // Takes the key without its modifiers, so Ctrl+S and keypad variants are held to the same
    // effect as the plain key.
    const auto effectOf = [](Qt::Key key) {
        return key == Qt::Key_S   ? Effect::Saves
               : key == Qt::Key_R ? Effect::StartsOver
                                  : Effect::Nothing;
    };
    QTest::newRow("从新开始") << Press{"从新开始", Qt::Key_unknown, {}, {}} << Effect::StartsOver;
    const std::pair<const char *, Qt::KeyboardModifiers> modifierSets[] = {
        {"", Qt::NoModifier},
        {"Shift+", Qt::ShiftModifier},
        {"Ctrl+", Qt::ControlModifier},
        {"Alt+", Qt::AltModifier},
        {"Ctrl+Alt+Shift+", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier}};
    // Each key is crossed with each modifier set. The key's own modifier is or-ed in, so
    // "Shift+keypad 5" carries both Shift and the keypad modifier.
    for (const Press &key : FullKeyboard())
        for (const auto &[prefix, modifiers] : modifierSets) {
            const QByteArray name = prefix + key.name;
            QTest::newRow(name.constData())
                << Press{name, key.key, modifiers | key.modifiers, {}} << effectOf(key.key);
        }
    // The same letters as the keyboard types them, however it is set to give them.
    for (const char lower : {'r', 's'}) {
        // For 'r' the offset from 'a' is 17, which leads to 'R' and to Key_A + 17, Key_R.
        const char upper = char(lower - 'a' + 'A');
        const Qt::Key key = Qt::Key(Qt::Key_A + (lower - 'a'));
        const auto typed = [&](const char *how, char character, Qt::KeyboardModifiers modifiers) {
            const QByteArray name = QByteArray(1, upper) + ", " + how;
            QTest::newRow(name.constData())
                << Press{name, key, modifiers, QString(QLatin1Char(character))} << effectOf(key);
        };
        typed("lowercase", lower, {});
        typed("Caps Lock on", upper, {});
        // Shift together with a lowercase letter is what a keyboard gives while Caps Lock is on.
        typed("Ctrl+Shift, lowercase", lower, Qt::ControlModifier | Qt::ShiftModifier);
    }
}

// Each row composes a picture in a fresh game, makes one press and checks its whole effect. Three
// branches follow the press, and each uses up the queued path in its own way before the common
// check that the cancel is next.
void TestStartOver::pressesOnTheComposedBoard()
{
    QFETCH(Press, press);
    QFETCH(Effect, effect);

    Game game;
    // Taken before anything is drawn, as the picture that starting over has to bring back.
    const QByteArray bare = game.window.画板9.TakePicture();
    game.Click("透明标签2");
    game.Click("画板5");
    game.StartAndType(FromUtf8("第一行"), QStringLiteral("two"), FromUtf8("三 3"));
    game.Click("超级按钮4");
    const GameState composed = StateOf(game);
    QCOMPARE(composed.shown, kComposedPhase);
    // Without this, a composing step that drew nothing would let the later picture checks pass.
    QVERIFY(composed.picture != bare);

    // A cancel waits behind the answer for the press: how many are left tells how many file
    // dialogs the press opened, without a real one ever coming up.
    const QTemporaryDir folder;
    // The folder belongs to this row alone, so a file at this path can come from nothing but this
    // row's press.
    const QString path = folder.filePath(QStringLiteral("pressed.bmp"));
    FileDialog::AnswerNext(path);
    FileDialog::AnswerNext(std::nullopt);
    PressOnBoard(game, press);
    // Two answers were queued. A save takes the path and leaves 1, any other press leaves both,
    // and 0 would mean that a second dialog had opened.
    QCOMPARE(FileDialog::UnusedAnswers(), effect == Effect::Saves ? 1 : 2);

    // Starting from a copy of the composed state means that every compared field not edited below
    // has to survive the press.
    GameState expected = composed;
    if (effect == Effect::StartsOver) {
        expected.page = 0;
        expected.shown = kTypingPhase;
        expected.picture = bare;
    }
    QCOMPARE(StateOf(game), expected);
    QCOMPARE(game.messages, QStringList());
    if (effect == Effect::Saves) {
        QCOMPARE(ReadFile(path), composed.picture);
    } else {
        QVERIFY(!QFileInfo::exists(path));
        if (effect == Effect::Nothing) {
            // The answer was still waiting: "保存" takes it.
            game.Click("超级按钮5");
            QCOMPARE(ReadFile(path), composed.picture);
        } else {
            // The dialog is opened directly to take the waiting path: it returns 1 and holds the
            // chosen file name.
            QCOMPARE(game.window.通用对话框1.ShowFileDialog(), 1);
            QCOMPARE(UnicodeFromText(game.window.通用对话框1.FileName()), path);
        }
    }
    // By now the path is used up on every branch, so this takes the cancel, which returns 0, and
    // leaves the queue empty.
    QCOMPARE(game.window.通用对话框1.ShowFileDialog(), 0);

    if (effect != Effect::StartsOver)
        return;
    // Run again with nothing written, it finds nothing more to undo.
    game.KeyOnTemplate(Qt::Key_R);
    QCOMPARE(StateOf(game), expected);
    QVERIFY(game.messages.isEmpty());

    // Nothing of the old captions lingers and the board takes new ones: the same lines give the
    // same picture.
    game.StartAndType(FromUtf8("第一行"), QStringLiteral("two"), FromUtf8("三 3"));
    game.Click("超级按钮4");
    QCOMPARE(game.window.画板9.TakePicture(), composed.picture);
}

// While typing, R changes the page alone: the phase and the picture in the snapshot have to stay
// as they were.
void TestStartOver::rWhileTyping()
{
    Game game;
    game.StartAndType(FromUtf8("一"), QStringLiteral("2"), FromUtf8("三"));
    GameState expected = StateOf(game);
    game.KeyOnTemplate(Qt::Key_R);
    expected.page = 0;
    QCOMPARE(StateOf(game), expected);
}

void TestStartOver::sThenCancelChangesNothing()
{
    Game game;
    game.StartAndType(FromUtf8("取消"), QStringLiteral("x"), QString());
    game.Click("超级按钮4");
    const GameState composed = StateOf(game);
    // Earlier tests may have left files in the shared folder, so the listing is compared with this
    // one instead of with an empty one.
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

// The captions reach the picture when it is composed, so S before that writes the template without
// them and leaves the game in its typing phase.
void TestStartOver::sWhileTypingSavesTheBareTemplate()
{
    Game game;
    const QByteArray bare = game.window.画板9.TakePicture();
    game.StartAndType(FromUtf8("还没写"), QStringLiteral("on"), FromUtf8("图"));
    const GameState typing = StateOf(game);

    const QString path = folder_.filePath(QStringLiteral("bare.bmp"));
    FileDialog::AnswerNext(path);
    game.KeyOnTemplate(Qt::Key_S);
    QCOMPARE(ReadFile(path), bare);
    QCOMPARE(StateOf(game), typing);
}

void TestStartOver::lettersTypedIntoABoxStayThere()
{
    Game game;
    game.StartAndType(FromUtf8("一"), FromUtf8("二"), FromUtf8("三"));
    const QString path = folder_.filePath(QStringLiteral("typed.bmp"));
    // Queued so that an S leaking from the box to the board would write a file here, which the
    // check below would catch.
    FileDialog::AnswerNext(path);

    game.Type("编辑框3", QStringLiteral("sSrR"));
    // The box already held the second line, so the four letters land behind it.
    QCOMPARE(game.Content("编辑框3"), FromUtf8("二sSrR"));
    QVERIFY(!QFileInfo::exists(path));
    // A leaked R would have turned back to page 0.
    QCOMPARE(game.window.高级选择夹1.CurrentPage(), 1);
    QCOMPARE(StateOf(game).shown, kTypingPhase);

    // Shows that the answer was still waiting and would have been used, which gives the missing
    // file above its meaning. It also empties the queue.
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
    // Focus can arrive through the event loop, so the check retries until it does.
    QTRY_COMPARE(QApplication::focusWidget(), game.Find("画板9"));

    const QString path = folder_.filePath(QStringLiteral("focus.bmp"));
    // R opens no dialog, so an answer queued for it would be left over.
    if (key == Qt::Key_S)
        FileDialog::AnswerNext(path);
    // The key goes to whichever widget has the focus, not to the board by name, so this fails if
    // composing leaves the focus elsewhere.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    if (key == Qt::Key_S) {
        QCOMPARE(ReadFile(path), composed);
        QCOMPARE(game.window.高级选择夹1.CurrentPage(), 1);
    } else {
        QCOMPARE(game.window.画板9.TakePicture(), bare);
        QCOMPARE(game.window.高级选择夹1.CurrentPage(), 0);
    }
}

QTEST_MAIN(TestStartOver)
#include "tst_start_over.moc"
