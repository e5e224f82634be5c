// Counting characters through the script object, and the automation services beneath it.

#include "app/automation.h"
#include "game/character_count.h"

#include <QtTest>

// Each _data slot supplies the rows for the slot of the same name, which Qt Test runs once per
// row. The cases cover CountCharacters as a whole, the script calls step by step, and the
// text-to-integer conversion that turns a missing result into 0.
class TestCharacterCount : public QObject
{
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void failingStepsGiveNoLength_data();
    void failingStepsGiveNoLength();
    void scriptObjectsShareNothing();
    void textToInteger_data();
    void textToInteger();
};

// Expected counts are of decoded characters, not bytes, so a two-byte Chinese character counts
// once.
void TestCharacterCount::counts_data()
{
    QTest::addColumn<Text>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("missing text") << Text() << 0;
    QTest::newRow("empty text") << Text("") << 0;
    QTest::newRow("ASCII letters") << Text("abc") << 3;
    // Two blanks, then a, blank, b, then two blanks: 2 + 3 + 2 = 7.
    QTest::newRow("spaces are not trimmed") << Text("  a b  ") << 7;
    QTest::newRow("Chinese: 完成") << TextFromUtf8("完成") << 2;
    QTest::newRow("Chinese: 从新开始") << TextFromUtf8("从新开始") << 4;
    // Two ASCII bytes plus eight Chinese characters of two bytes make 18 bytes, but 2 + 8 = 10
    // characters.
    QTest::newRow("placeholder, 18 bytes") << TextFromUtf8("1.点击这里添加台词") << 10;
    QTest::newRow("full-width signs") << TextFromUtf8("１．，") << 3;
    // The quote would end a string literal if the text were pasted into script source; counted as
    // plain data it has 15 characters.
    QTest::newRow("script syntax as text") << Text("\"); throw 1; (\"") << 15;
    // Bytes that are no code-page-936 text still give a count: a broken character counts one,
    // an unfinished one at the very end is dropped.
    QTest::newRow("lone lead byte at the end") << Text("ab\x81") << 2;
    QTest::newRow("byte 0x80") << Text("\x80") << 1;
    // Outside the Basic Multilingual Plane a character is two UTF-16 code units.
    QTest::newRow("emoji, four bytes") << TextFromUtf8("😀") << 2;
}

void TestCharacterCount::counts()
{
    QFETCH(Text, text);
    QFETCH(int, count);
    QCOMPARE(CountCharacters(text), count);
}

// Apart from the first, each row breaks one step of the chain and expects a null Text.
void TestCharacterCount::failingStepsGiveNoLength_data()
{
    QTest::addColumn<Text>("typeName");
    QTest::addColumn<Text>("language");
    QTest::addColumn<Text>("statement");
    QTest::addColumn<Text>("function");
    QTest::addColumn<Text>("length"); // the text form of what Run gives

    const Text len("function len(t){return t.length;}");
    QTest::newRow("all steps work")
        << Text("ScriptControl") << Text("JScript") << len << Text("len") << Text("3");
    QTest::newRow("unknown type") << Text("NoSuchControl") << Text("JScript") << len << Text("len")
                                  << Text();
    QTest::newRow("unknown language")
        << Text("ScriptControl") << Text("VBScript") << len << Text("len") << Text();
    // The closing brace is missing, so len is never defined and Run has nothing to call.
    QTest::newRow("statement does not parse")
        << Text("ScriptControl") << Text("JScript") << Text("function len(t){return t.length;")
        << Text("len") << Text();
    QTest::newRow("function throws")
        << Text("ScriptControl") << Text("JScript")
        << Text("function len(t){throw new Error('x');}") << Text("len") << Text();
    // The script reads length as a property but defines no function of that name.
    QTest::newRow("no such function")
        << Text("ScriptControl") << Text("JScript") << len << Text("length") << Text();
}

void TestCharacterCount::failingStepsGiveNoLength()
{
    QFETCH(Text, typeName);
    QFETCH(Text, language);
    QFETCH(Text, statement);
    QFETCH(Text, function);
    QFETCH(Text, length);

    // The chain runs on after a failed step, so the later calls must cope with a holder that is
    // empty or only partly set up.
    ObjectHolder script;
    CreateObject(script, typeName);
    WriteProperty(script, "Language", language);
    CallMethod(script, "ExecuteStatement", {statement});
    const Text result = VariantToText(CallMethodForValue(script, "Run", {function, Text("abc")}));
    QCOMPARE(result, length);
    // Compared separately so that an empty but present result cannot pass for a missing one.
    QCOMPARE(result.isNull(), length.isNull());
    QCOMPARE(TextToInteger(result), length.isNull() ? 0 : 3);
}

// The function is defined in the first object only: Run must fail on the second, and the first
// must still work after that.
void TestCharacterCount::scriptObjectsShareNothing()
{
    ObjectHolder first;
    QVERIFY(CreateObject(first, "ScriptControl"));
    QVERIFY(WriteProperty(first, "Language", Text("JScript")));
    CallMethod(first, "ExecuteStatement", {Text("function len(t){return t.length;}")});

    ObjectHolder second;
    QVERIFY(CreateObject(second, "ScriptControl"));
    QVERIFY(WriteProperty(second, "Language", Text("JScript")));
    QVERIFY(!CallMethodForValue(second, "Run", {Text("len"), Text("abc")}).isValid());
    QCOMPARE(VariantToText(CallMethodForValue(first, "Run", {Text("len"), Text("abc")})),
             Text("3"));
}

void TestCharacterCount::textToInteger_data()
{
    QTest::addColumn<Text>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("missing") << Text() << 0;
    QTest::newRow("empty") << Text("") << 0;
    QTest::newRow("digits") << Text("42") << 42;
    QTest::newRow("blanks and sign") << Text("  -7") << -7;
    QTest::newRow("digits then text") << Text("12abc") << 12;
    QTest::newRow("no number") << Text("abc") << 0;
    // Out-of-range numbers stop at the nearest 32-bit limit instead of wrapping.
    QTest::newRow("beyond 32 bits") << Text("99999999999") << 2147483647;
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
    QTest::newRow("below 32 bits") << Text("-99999999999") << int(-2147483647 - 1);
}

void TestCharacterCount::textToInteger()
{
    QFETCH(Text, text);
    QFETCH(int, value);
    QCOMPARE(TextToInteger(text), value);
}

QTEST_MAIN(TestCharacterCount)
#include "tst_character_count.moc"
