// What no text a user types, no key a user presses and no fault of the machine may do: crash the
// game, lose or mangle a file, or leave the game unable to go on.

#include "game/character_count.h"
#include "game/compose.h"
#include "game_fixture.h"

#include <QTemporaryDir>

namespace {

struct Key
{
    QByteArray name;
    Qt::Key key;
    Qt::KeyboardModifiers keypad;
};

QList<Key> FullKeyboard()
{
    QList<Key> keys;
    for (int k = Qt::Key_A; k <= Qt::Key_Z; ++k)
        keys.append({QByteArray(1, char(k)), Qt::Key(k), {}});
    for (int k = Qt::Key_0; k <= Qt::Key_9; ++k) {
        keys.append({QByteArray(1, char(k)), Qt::Key(k), {}});
        keys.append({"keypad " + QByteArray(1, char(k)), Qt::Key(k), Qt::KeypadModifier});
    }
    for (int f = 1; f <= 24; ++f)
        keys.append({"F" + QByteArray::number(f), Qt::Key(Qt::Key_F1 + f - 1), {}});
    const std::pair<const char *, Qt::Key> keypad[] = {
        {"*", Qt::Key_Asterisk}, {"+", Qt::Key_Plus},  {"-", Qt::Key_Minus},
        {".", Qt::Key_Period},   {"/", Qt::Key_Slash}, {"Enter", Qt::Key_Enter}};
    for (const auto &[name, key] : keypad)
        keys.append({QByteArray("keypad ") + name, key, Qt::KeypadModifier});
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
        keys.append({name, key, {}});
    return keys;
}

} // namespace

Q_DECLARE_METATYPE(Qt::Key)

class TestReliability : public QObject
{
    Q_OBJECT

private slots:
    void captionTexts_data();
    void captionTexts();
    void everyKeyOnTheTemplate_data();
    void everyKeyOnTheTemplate();
    void cleanup() { NO_STRAY_WINDOWS(); }
};

void TestReliability::captionTexts_data()
{
    QTest::addColumn<Text>("content"); // the bytes set into the middle box
    QTest::addColumn<int>("count");    // UTF-16 code units of the text that the box then shows
    QTest::addColumn<bool>("inked");   // whether anything visible is written
    QTest::addColumn<int>("bearing");  // how far right of its x the first glyph's ink may start

    QTest::newRow("longest text, ASCII") << Text(32767, 'a') << 32767 << true << 3;
    QTest::newRow("longest text, Chinese")
        << TextFromUtf8("中").repeated(32767) << 32767 << true << 3;
    QTest::newRow("longer than the box holds") << Text(40000, 'w') << 32767 << true << 3;
    // Bytes that are no code-page-936 text: an unfinished character at the end is dropped,
    // a byte that never begins one shows as a replacement character.
    QTest::newRow("lone lead byte") << Text("\x81") << 0 << false << 3;
    QTest::newRow("unfinished four-byte character") << Text("\x81\x30") << 0 << false << 3;
    QTest::newRow("two bytes 0xFF") << Text("\xFF\xFF") << 2 << true << 3;
    QTest::newRow("byte 0x80 before ASCII") << Text("\200abc") << 4 << true << 3;
    QTest::newRow("lead byte taking the next letter") << Text("a\201b") << 2 << true << 3;
    QTest::newRow("emoji") << TextFromUtf8("😀") << 2 << true << 3;
    QTest::newRow("emoji among Chinese") << TextFromUtf8("好😀😀好") << 6 << true << 3;
    QTest::newRow("tab inside") << Text("a\tb") << 3 << true << 3;
    QTest::newRow("control character 0x01") << Text("a\001b") << 3 << true << 3;
    QTest::newRow("NUL inside") << Text("a\0b", 3) << 3 << true << 3;
    QTest::newRow("Hebrew, right to left") << TextFromUtf8("שלום עולם") << 9 << true << 3;
    // The alef that ends the word is drawn leftmost, a thin stroke in the middle of its advance.
    QTest::newRow("Arabic, right to left") << TextFromUtf8("مرحبا") << 5 << true << 6;
    QTest::newRow("right to left, then Chinese") << TextFromUtf8("שלום你好") << 6 << true << 3;
    QTest::newRow("combining accent") << TextFromUtf8("e\u0301") << 2 << true << 3;
    QTest::newRow("only spaces") << Text("     ") << 5 << false << 3;
    QTest::newRow("only full-width spaces") << TextFromUtf8("　　") << 2 << false << 3;
}

void TestReliability::captionTexts()
{
    QFETCH(Text, content);
    QFETCH(int, count);
    QFETCH(bool, inked);
    QFETCH(int, bearing);

    Game game;
    game.Click("透明标签1"); // 20 pixels
    game.Click("超级按钮1");
    game.Find<QLineEdit>("编辑框1")->clear();
    game.Find<QLineEdit>("编辑框2")->clear();
    game.window.编辑框3.SetContent(content);
    QCOMPARE(game.Content("编辑框3").size(), qsizetype(count));
    QCOMPARE(CountCharacters(game.window.编辑框3.Content()), count);

    const QImage bare = game.Picture();
    game.Click("超级按钮4");
    QVERIFY(game.Find("超级按钮5")->isVisible());
    const QImage picture = game.Picture();
    QCOMPARE(picture.size(), QSize(550, 825));

    const QRect panel(0, 276, 550, 274);
    const QRect ink = InkBounds(picture, bare, panel);
    // Nothing lands outside the middle line's panel.
    QCOMPARE(InkBounds(picture, bare), ink);
    if (!inked) {
        QVERIFY2(ink.isNull(), qPrintable(QString::number(ink.width())));
        return;
    }
    QVERIFY(!ink.isNull());
    const int x = CentredX(20, count);
    QVERIFY2(ink.left() >= qMax(x, 0) - 3 && ink.left() <= qMax(x, 0) + bearing,
             qPrintable(QStringLiteral("ink from %1, centred at %2").arg(ink.left()).arg(x)));
}

void TestReliability::everyKeyOnTheTemplate_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    const std::pair<const char *, Qt::KeyboardModifiers> modifierSets[] = {
        {"", Qt::NoModifier},
        {"Shift+", Qt::ShiftModifier},
        {"Ctrl+", Qt::ControlModifier},
        {"Alt+", Qt::AltModifier},
        {"Ctrl+Alt+Shift+", Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier}};
    for (const Key &key : FullKeyboard())
        for (const auto &[prefix, modifiers] : modifierSets)
            QTest::newRow(prefix + key.name) << key.key << (modifiers | key.keypad);
}

void TestReliability::everyKeyOnTheTemplate()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    // Whatever the modifiers, the letter S saves and R starts over; no other key does anything.
    const bool saves = key == Qt::Key_S, startsOver = key == Qt::Key_R;

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("key.bmp"));
    Game game;
    game.Click("超级按钮1");
    const QByteArray bare = game.window.画板9.TakePicture();
    game.Click("超级按钮4");
    const QByteArray picture = game.window.画板9.TakePicture();

    // A second answer behind the first: whichever the key left, popping it proves how many file
    // dialogs the key opened without a real one ever coming up.
    FileDialog::AnswerNext(path);
    FileDialog::AnswerNext(std::nullopt);
    game.KeyOnTemplate(key, modifiers);
    if (!saves) {
        QCOMPARE(game.window.通用对话框1.ShowFileDialog(), 1);
        QCOMPARE(UnicodeFromText(game.window.通用对话框1.FileName()), path);
    }
    QCOMPARE(game.window.通用对话框1.ShowFileDialog(), 0);

    QCOMPARE(game.messages, QStringList());
    QCOMPARE(QFileInfo::exists(path), saves);
    if (saves)
        QCOMPARE(ReadFile(path), picture);
    QCOMPARE(game.window.高级选择夹1.CurrentPage(), startsOver ? 0 : 1);
    QCOMPARE(game.Find("超级按钮5")->isHidden(), startsOver);
    QCOMPARE(game.Find("超级按钮4")->isHidden(), !startsOver);
    QCOMPARE(game.window.画板9.TakePicture(), startsOver ? bare : picture);
}

QTEST_MAIN(TestReliability)
#include "tst_reliability.moc"
