// Counting characters through the script object, and the automation services beneath it.

#include "app/automation.h"
#include "app/controls.h"
#include "app/widgets.h"
#include "game/character_count.h"
#include "support/left_behind.h"

#include <QtTest>

// Tests the count as a whole, then the layers beneath it: the script object's calls, the text form
// of their results and the conversion to an integer. Qt runs a test once for each row of its _data
// function, and cleanup() after each row.
class TestCharacterCount : public QObject
{
    Q_OBJECT

private slots:
    void counts_data();
    void counts();
    void boxesCountWhatTheyShow_data();
    void boxesCountWhatTheyShow();
    void failingStepsGiveNoLength_data();
    void failingStepsGiveNoLength();
    void scriptObjectsShareNothing();
    void resultsAsText_data();
    void resultsAsText();
    void objectOutlivesItsFailures();
    void languageStartsOver();
    void textToInteger_data();
    void textToInteger();
    void cleanup() { CheckNothingLeftBehind(); }
};

void TestCharacterCount::counts_data()
{
    QTest::addColumn<Text>("text");
    QTest::addColumn<int>("count");
    QTest::newRow("missing text") << Text() << 0;
    QTest::newRow("empty text") << Text("") << 0;
    QTest::newRow("ASCII letters") << Text("abc") << 3;
    QTest::newRow("spaces are not trimmed") << Text("  a b  ") << 7;
    QTest::newRow("Chinese: 完成") << TextFromUtf8("完成") << 2;
    QTest::newRow("Chinese: 从新开始") << TextFromUtf8("从新开始") << 4;
    QTest::newRow("Chinese: 今天吃什么") << TextFromUtf8("今天吃什么") << 5;
    // Two ASCII bytes and eight characters of two bytes each make 18 bytes but 10 characters, so a
    // count of bytes would show.
    QTest::newRow("placeholder, 18 bytes") << TextFromUtf8("1.点击这里添加台词") << 10;
    QTest::newRow("full-width signs") << TextFromUtf8("１．，") << 3;
    // Pasted into the script's source, this text would end a string literal and throw; as data it
    // is just 15 characters.
    QTest::newRow("script syntax as text") << Text("\"); throw 1; (\"") << 15;
    // Bytes that are no code-page-936 text still give a count: a broken character counts one,
    // an unfinished one at the very end is dropped.
    QTest::newRow("lone lead byte at the end") << Text("ab\x81") << 2;
    QTest::newRow("byte 0x80") << Text("\x80") << 1;
    // The literal is split because b is a hex digit and would otherwise extend the escape \xFF.
    QTest::newRow("byte 0xFF amid letters") << Text("a\xFF"
                                                    "b")
                                            << 3;
    // Outside the Basic Multilingual Plane a character is two UTF-16 code units.
    QTest::newRow("emoji, four bytes") << TextFromUtf8("😀") << 2;
    QTest::newRow("CJK extension B: U+20000") << TextFromUtf8("\U00020000") << 2;
    // A combining mark is a code unit of its own.
    QTest::newRow("e and a combining acute") << TextFromUtf8("e\u0301") << 2;
    QTest::newRow("NUL inside the text") << Text("a\0b", 3) << 3;
    // 32,766 characters of two bytes and one letter: 65,533 bytes, but 32,767 characters.
    QTest::newRow("a 32,767-character line")
        << TextFromUtf8("中").repeated(32766) + Text("x") << 32767;
}

void TestCharacterCount::counts()
{
    QFETCH(Text, text);
    QFETCH(int, count);
    QCOMPARE(CountCharacters(text), count);
}

void TestCharacterCount::boxesCountWhatTheyShow_data()
{
    QTest::addColumn<Text>("content"); // the bytes set into a caption box
    QTest::addColumn<int>("count");    // UTF-16 code units of the text that the box then shows

    QTest::newRow("longest text, ASCII") << Text(32767, 'a') << 32767;
    QTest::newRow("longest text, Chinese") << TextFromUtf8("中").repeated(32767) << 32767;
    // QLineEdit's default limit is 32,767 characters, so the text is cut, and the count must
    // follow what is left.
    QTest::newRow("longer than the box holds") << Text(40000, 'w') << 32767;
    // Bytes that are no code-page-936 text: an unfinished character at the end is dropped,
    // a byte that never begins one shows as a replacement character.
    QTest::newRow("lone lead byte") << Text("\x81") << 0;
    // 0x30 alone would be the digit 0, but after 0x81 it continues a four-byte character, so both
    // bytes are dropped.
    QTest::newRow("unfinished four-byte character") << Text("\x81\x30") << 0;
    QTest::newRow("two bytes 0xFF") << Text("\xFF\xFF") << 2;
    // An octal escape ends after three digits, so abc stays text; a hex escape would swallow the
    // letters.
    QTest::newRow("byte 0x80 before ASCII") << Text("\200abc") << 4;
    QTest::newRow("lead byte taking the next letter") << Text("a\201b") << 2;
    QTest::newRow("emoji") << TextFromUtf8("😀") << 2;
    QTest::newRow("emoji among Chinese") << TextFromUtf8("好😀😀好") << 6;
    QTest::newRow("tab inside") << Text("a\tb") << 3;
    QTest::newRow("control character 0x01") << Text("a\001b") << 3;
    QTest::newRow("NUL inside") << Text("a\0b", 3) << 3;
    QTest::newRow("Hebrew, right to left") << TextFromUtf8("שלום עולם") << 9;
    QTest::newRow("Arabic, right to left") << TextFromUtf8("مرحبا") << 5;
    QTest::newRow("right to left, then Chinese") << TextFromUtf8("שלום你好") << 6;
    QTest::newRow("combining accent") << TextFromUtf8("e\u0301") << 2;
    QTest::newRow("only spaces") << Text("     ") << 5;
    QTest::newRow("only full-width spaces") << TextFromUtf8("　　") << 2;
}

// The expected count is checked twice: against the string the widget holds, and against the bytes
// read back through EditBox, so a loss on the way back shows too.
void TestCharacterCount::boxesCountWhatTheyShow()
{
    QFETCH(Text, content);
    QFETCH(int, count);

    // Has no parent, but lives on the stack, so it is gone before cleanup() looks for top-level
    // widgets.
    EditBoxWidget widget(nullptr);
    EditBox box(&widget);
    box.SetContent(content);
    QCOMPARE(widget.text().size(), qsizetype(count));
    QCOMPARE(CountCharacters(box.Content()), count);
}

// The first row works and the last stays within the memory budget; each row between them breaks
// one step. A null length means that Run gave no value.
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
    QTest::newRow("statement does not parse")
        << Text("ScriptControl") << Text("JScript") << Text("function len(t){return t.length;")
        << Text("len") << Text();
    QTest::newRow("function throws")
        << Text("ScriptControl") << Text("JScript")
        << Text("function len(t){throw new Error('x');}") << Text("len") << Text();
    QTest::newRow("no such function")
        << Text("ScriptControl") << Text("JScript") << len << Text("length") << Text();
    // len exists but holds a number. Giving back the variable instead of calling it would yield
    // the 3 of a working row, so the null length catches that.
    QTest::newRow("the name is no function") << Text("ScriptControl") << Text("JScript")
                                             << Text("var len = 3;") << Text("len") << Text();
    // Without a return the function gives undefined, which must come out as no text, not as a
    // word.
    QTest::newRow("function gives nothing") << Text("ScriptControl") << Text("JScript")
                                            << Text("function len(t){}") << Text("len") << Text();
    // The recursion has no end, so the row passes only if the interpreter stops it and Run comes
    // back without a value.
    QTest::newRow("endless recursion")
        << Text("ScriptControl") << Text("JScript") << Text("function len(t){return len(t);}")
        << Text("len") << Text();
    // Each interpreter has a memory budget: a string of 48 MiB is beyond it, one of 1.5 MiB is not.
    QTest::newRow("runs out of memory")
        << Text("ScriptControl") << Text("JScript")
        << Text("function len(t){while(t.length<33554432)t+=t;return t.length;}") << Text("len")
        << Text();
    // The loop doubles the 3 characters of "abc": 3 * 2^18 = 786,432 is still too short, 3 * 2^19
    // = 1,572,864 ends it. Divided by 524,288 that is 3, the same result as in the first row.
    QTest::newRow("a megabyte is within the budget")
        << Text("ScriptControl") << Text("JScript")
        << Text("function len(t){while(t.length<1048576)t+=t;return t.length/524288;}")
        << Text("len") << Text("3");
}

void TestCharacterCount::failingStepsGiveNoLength()
{
    QFETCH(Text, typeName);
    QFETCH(Text, language);
    QFETCH(Text, statement);
    QFETCH(Text, function);
    QFETCH(Text, length);

    ObjectHolder script;
    // The results of the steps before Run go unchecked, because a row may fail at any of them;
    // later calls must cope with that and give no value.
    CreateObject(script, typeName);
    WriteProperty(script, "Language", language);
    CallMethod(script, "ExecuteStatement", {statement});
    const Text result = VariantToText(CallMethodForValue(script, "Run", {function, Text("abc")}));
    QCOMPARE(result, length);
    // Tells no value from an empty string, which the comparison above may accept as equal.
    QCOMPARE(result.isNull(), length.isNull());
    // A missing result turns into 0, so a failed step ends as a count of 0.
    QCOMPARE(TextToInteger(result), length.isNull() ? 0 : 3);
}

// Both objects are alive at once, but only the first defines len. The second must not find it, and
// the first must still run it after the second was set up and failed.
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

// What Run gives back, as its text form: numbers as JScript writes them, strings decoded unit by
// unit, whether they were handed in, written in the statement or made by the script.
void TestCharacterCount::resultsAsText_data()
{
    QTest::addColumn<Text>("statement");
    QTest::addColumn<Text>("argument");
    QTest::addColumn<Text>("text");

    const Text echo("function f(t){return t;}");
    QTest::newRow("a whole number") << Text("function f(t){return 7;}") << Text() << Text("7");
    QTest::newRow("a negative one") << Text("function f(t){return -7;}") << Text() << Text("-7");
    QTest::newRow("a fraction") << Text("function f(t){return 5/2;}") << Text() << Text("2.5");
    // One more than the largest signed 32-bit integer, so a result forced into an int would not
    // survive.
    QTest::newRow("beyond 32 bits")
        << Text("function f(t){return 2147483648;}") << Text() << Text("2147483648");
    QTest::newRow("Chinese back") << echo << TextFromUtf8("今天吃什么")
                                  << TextFromUtf8("今天吃什么");
    QTest::newRow("NUL back") << echo << Text("a\0b", 3) << Text("a\0b", 3);
    QTest::newRow("emoji back") << echo << TextFromUtf8("😀") << TextFromUtf8("😀");
    QTest::newRow("U+20000 back") << echo << TextFromUtf8("\U00020000")
                                  << TextFromUtf8("\U00020000");
    // charAt splits the pair into two lone units, which make the emoji again only when joined
    // before decoding.
    QTest::newRow("the halves of a pair joined")
        << Text("function f(t){return t.charAt(0)+t.charAt(1);}") << TextFromUtf8("😀")
        << TextFromUtf8("😀");
    // U+1F600 less 0x10000 is 0xF600. Its upper ten bits give 0xD800 + 0x3D = 55357, its lower ten
    // 0xDC00 + 0x200 = 56832.
    QTest::newRow("units of a pair")
        << Text("function f(t){return t.charCodeAt(0)+','+t.charCodeAt(1);}") << TextFromUtf8("😀")
        << Text("55357,56832");
    QTest::newRow("NUL made by the script")
        << Text("function f(t){return String.fromCharCode(0x61,0,0x62);}") << Text()
        << Text("a\0b", 3);
    // The interpreter writes what it decodes from UTF-8 as one four-byte sequence.
    QTest::newRow("emoji decoded by the script")
        << Text("function f(t){return decodeURIComponent('%F0%9F%98%80');}") << Text()
        << TextFromUtf8("😀");
    QTest::newRow("Chinese in the statement") << TextFromUtf8("function f(t){return '今天'+t;}")
                                              << TextFromUtf8("吃") << TextFromUtf8("今天吃");
    QTest::newRow("emoji in the statement")
        << TextFromUtf8("function f(t){return '😀'.length;}") << Text() << Text("2");
}

void TestCharacterCount::resultsAsText()
{
    QFETCH(Text, statement);
    QFETCH(Text, argument);
    QFETCH(Text, text);

    ObjectHolder script;
    QVERIFY(CreateObject(script, "ScriptControl"));
    QVERIFY(WriteProperty(script, "Language", Text("JScript")));
    QVERIFY(CallMethod(script, "ExecuteStatement", {statement}));
    const Variant value = CallMethodForValue(script, "Run", {Text("f"), argument});
    QVERIFY(value.isValid());
    QCOMPARE(VariantToText(value), text);
}

// A failed call, out of memory included, leaves the object as it was: what it defined still runs,
// with the whole memory budget again.
void TestCharacterCount::objectOutlivesItsFailures()
{
    ObjectHolder script;
    QVERIFY(CreateObject(script, "ScriptControl"));
    QVERIFY(WriteProperty(script, "Language", Text("JScript")));
    CallMethod(script, "ExecuteStatement",
               {Text("function grow(t){for(;;)t+=t;}"
                     "function fail(){throw new Error('x');}"
                     // A string of 2 MiB: with its halves and the copies made on the way,
                     // more than a third of the budget.
                     "function fill(t){while(t.length<2097152)t+=t;return t.length;}")});
    // One fill takes more than a third of the budget, so memory kept back by the rounds before
    // would make the third one fail.
    for (int round = 0; round < 3; ++round) {
        QVERIFY(!CallMethodForValue(script, "Run", {Text("grow"), Text("abc")}).isValid());
        QVERIFY(!CallMethodForValue(script, "Run", {Text("fail")}).isValid());
        QVERIFY(!CallMethodForValue(script, "ExecuteStatement", {Text("fill(")}).isValid());
        // Doubling 4 characters 19 times gives 2^21 = 2,097,152, which meets the loop's limit
        // exactly.
        QCOMPARE(VariantToText(CallMethodForValue(script, "Run", {Text("fill"), Text("abcd")})),
                 Text("2097152"));
    }
}

// Writing the language again starts the object over, and an unknown one stops it until JScript
// is written again.
void TestCharacterCount::languageStartsOver()
{
    ObjectHolder script;
    QVERIFY(CreateObject(script, "ScriptControl"));
    QVERIFY(WriteProperty(script, "Language", Text("JScript")));
    CallMethod(script, "ExecuteStatement", {Text("function len(t){return t.length;}")});
    QCOMPARE(VariantToText(CallMethodForValue(script, "Run", {Text("len"), Text("abc")})),
             Text("3"));

    // Writing the value it already has still counts: the call succeeds, but len is gone.
    QVERIFY(WriteProperty(script, "Language", Text("JScript")));
    QVERIFY(!CallMethodForValue(script, "Run", {Text("len"), Text("abc")}).isValid());

    // Defined again so that the last check for len can tell whether the change to VBScript and
    // back dropped it.
    CallMethod(script, "ExecuteStatement", {Text("function len(t){return t.length;}")});
    QVERIFY(!WriteProperty(script, "Language", Text("VBScript")));
    // 1+1 needs no definition, so its failure shows that the object runs nothing at all, not just
    // that len is missing.
    QVERIFY(!CallMethodForValue(script, "ExecuteStatement", {Text("1+1")}).isValid());
    QVERIFY(WriteProperty(script, "Language", Text("JScript")));
    QVERIFY(!CallMethodForValue(script, "Run", {Text("len"), Text("abc")}).isValid());
    QCOMPARE(VariantToText(CallMethodForValue(script, "ExecuteStatement", {Text("1+1")})),
             Text("2"));
}

// The number is read from the front: blanks and a sign are accepted, reading stops at the first
// character that is no digit, and no digits give 0. Values beyond 32 bits stop at the nearest
// limit instead of wrapping.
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
    QTest::newRow("beyond 32 bits") << Text("99999999999") << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so negating it would give a
    // wider type.
    QTest::newRow("below 32 bits") << Text("-99999999999") << int(-2147483647 - 1);
}

void TestCharacterCount::textToInteger()
{
    QFETCH(Text, text);
    QFETCH(int, value);
    QCOMPARE(TextToInteger(text), value);
}

// Gives the program a main() with an application object, which the edit boxes need. The class has
// Q_OBJECT inside a .cpp file, so its generated code is included after it.
QTEST_MAIN(TestCharacterCount)
#include "tst_character_count.moc"
