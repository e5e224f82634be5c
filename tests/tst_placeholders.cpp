// The caption boxes: a press empties a box that still holds its own hint, and nothing else.

#include "game/caption_lines.h"
#include "support/game.h"
#include "support/left_behind.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

namespace {

// Checks that pressing a caption box empties it just when its text is exactly the hint for that
// box's own line. A data table crosses each caption line with the exact hint and with near misses,
// and the test run for each row types the text, presses the box twice and then types on. A second
// test plays two rounds in one game to see the hints return. Both build the expected hint here,
// from the line number, rather than reading it from the game.
QString PlaceholderOf(int line)
{
    return QString::number(line) + FromUtf8(".点击这里添加台词");
}

} // namespace

class TestPlaceholders : public QObject
{
    Q_OBJECT

private slots:
    void pressEmptiesOnlyItsOwnPlaceholder_data();
    void pressEmptiesOnlyItsOwnPlaceholder();
    void everyNewGameBringsTheHintsBack();
    void cleanup() { CheckNothingLeftBehind(); }
};

void TestPlaceholders::pressEmptiesOnlyItsOwnPlaceholder_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("text"); // typed into the box before the press
    QTest::addColumn<bool>("emptied");

    for (const CaptionLine &caption : kCaptionLines) {
        const int line = caption.number;
        const QString box = FromUtf8(caption.name);
        const QString own = PlaceholderOf(line);
        const QString digit = QString::number(line);
        // Rows expect the text to survive unless they say otherwise; only the exact hint passes
        // true.
        const auto row = [&](const char *what, const QString &text, bool emptied = false) {
            QTest::addRow("%s: %s", caption.name, what) << box << text << emptied;
        };
        row("its own hint, typed", own, true);
        row("a space before", QLatin1Char(' ') + own);
        row("a space after", own + QLatin1Char(' '));
        row("one character less", own.chopped(1));
        row("one character more", own + FromUtf8("词"));
        row("the number alone", digit + QLatin1Char('.'));
        row("the hint, then typed text", own + QStringLiteral("abc"));
        row("full-width digit", QChar(0xFF10 + line) + own.mid(1));
        row("full-width full stop", digit + QChar(0xFF0E) + own.mid(2));
        // Wraps round the three lines: 1 gives 2, 2 gives 3, 3 gives 1.
        row("the next line's hint", PlaceholderOf(line % 3 + 1));
        // The other way round: 1 gives 3, 2 gives 1, 3 gives 2.
        row("the previous line's hint", PlaceholderOf((line + 1) % 3 + 1));
        row("empty", QString());
    }
}

void TestPlaceholders::pressEmptiesOnlyItsOwnPlaceholder()
{
    QFETCH(QString, box);
    QFETCH(QString, text);
    QFETCH(bool, emptied);

    Game game;
    game.Click("超级按钮1");
    const QByteArray name = box.toUtf8();
    auto *edit = game.Find<QLineEdit>(name);
    QVERIFY(edit);
    // The box opens with its hint in it, which would otherwise mix with the typed text.
    edit->clear();
    game.Type(name, text);
    QCOMPARE(edit->text(), text);

    QStringList others;
    for (const CaptionLine &other : kCaptionLines)
        if (other.name != name)
            others << game.Content(other.name);

    // The focus is elsewhere, so that only the press can bring it to the box.
    QWidget *board = game.Find("画板9");
    QTest::mouseClick(board, Qt::LeftButton, {}, QPoint(100, 150));
    QTRY_COMPARE(QApplication::focusWidget(), board);

    const QString left = emptied ? QString() : text;
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), left);
    // A second press finds the box already focused and must change nothing either.
    QTest::mouseClick(edit, Qt::LeftButton);
    QCOMPARE(edit->text(), left);

    QStringList othersAfter;
    for (const CaptionLine &other : kCaptionLines)
        if (other.name != name)
            othersAfter << game.Content(other.name);
    QCOMPARE(othersAfter, others);

    // The press still reaches the box: the keyboard now types there.
    QTRY_COMPARE(QApplication::focusWidget(), edit);
    // The click may leave the cursor inside the text; End makes the new characters land after it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    QTest::keyClick(QApplication::focusWidget(), 'x');
    // Chinese arrives as an input method commit, not as key presses, so both ways in are tried.
    QInputMethodEvent commit;
    commit.setCommitString(FromUtf8("好"));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    QCOMPARE(edit->text(), left + FromUtf8("x好"));
    QCOMPARE(game.window.高级选择夹1.CurrentPage(), 1);
    QVERIFY(game.messages.isEmpty());
}

void TestPlaceholders::everyNewGameBringsTheHintsBack()
{
    Game game;
    // The second round starts with "r0" in the boxes, so hints seen then were put back, not left
    // from construction.
    for (int round = 0; round < 2; ++round) {
        game.Click("超级按钮1");
        for (const CaptionLine &caption : kCaptionLines) {
            QCOMPARE(game.Content(caption.name), PlaceholderOf(caption.number));
            game.Click(caption.name);
            QCOMPARE(game.Content(caption.name), QString());
            // The boxes not yet pressed still hold their hints.
            for (const CaptionLine &later : kCaptionLines)
                if (later.number > caption.number)
                    QCOMPARE(game.Content(later.name), PlaceholderOf(later.number));
        }
        for (const CaptionLine &caption : kCaptionLines)
            game.Type(caption.name, QStringLiteral("r%1").arg(round));
        game.Click("超级按钮4");
        game.Click("超级按钮6");
        // Back on the first page the typed texts are still there; it is the next press of 超级按钮1
        // that restores the hints.
        QCOMPARE(game.window.高级选择夹1.CurrentPage(), 0);
        for (const CaptionLine &caption : kCaptionLines)
            QCOMPARE(game.Content(caption.name), QStringLiteral("r%1").arg(round));
    }
}

QTEST_MAIN(TestPlaceholders)
#include "tst_placeholders.moc"
