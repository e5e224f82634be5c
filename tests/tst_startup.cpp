// Start-up, the page flow of "开始游戏", and the two ways out of the program.

#include "game/bindings.h"
#include "game/caption_lines.h"
#include "support/game.h"
#include "support/game_state.h"
#include "support/left_behind.h"

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// These tests cover the program from its first message box to its exit code. The start-up test
// binds a real window and lets a timer close the real message boxes, while the page flow test
// plays through the Game helper. The ways out are tried in a child process, because leaving the
// program ends the process and its exit code can be read only from outside.
class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void startupMessagesThenFirstPage();
    void startGameWritesPlaceholders_data();
    void startGameWritesPlaceholders();
    void waysOutEndWithCodeZero_data();
    void waysOutEndWithCodeZero();
    void cleanup() { CheckNothingLeftBehind(); }
};

void TestStartup::startupMessagesThenFirstPage()
{
    MainWindow window;
    BindHandlers(window);
    // Start-up has to end on page 0, so the window is put on another page first. Otherwise the
    // final check would pass even if nothing turned the page.
    window.高级选择夹1.SetCurrentPage(1);

    struct Seen
    {
        QString text;
        QString title;
        int buttons;
        int page;
    };
    QList<Seen> seen;
    // Answers each real message box once it is up, noting what it showed and which page the
    // window had meanwhile.
    QTimer answerer;
    // A modal box runs its own event loop, in which this timer keeps ticking, so a box can be
    // answered even while the code that opened it is still waiting. Ticks with no visible message
    // box do nothing.
    connect(&answerer, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        seen.append({box->text(), box->windowTitle(), int(box->buttons().size()),
                     window.高级选择夹1.CurrentPage()});
        // Each box stands on its own, without the window as its parent.
        QVERIFY(box->parentWidget() == nullptr);
        box->button(QMessageBox::Ok)->click();
    });
    answerer.start(20);

    window.Load();
    // Waits up to ten seconds for both boxes, then separately for the page, which turns after the
    // second one closes.
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 10000);
    QTRY_COMPARE(window.高级选择夹1.CurrentPage(), 0);
    answerer.stop();

    QCOMPARE(seen[0].text, FromUtf8("转载源码务必保留转载处！"));
    // The second text is not pinned down: it just has to be there and differ from the first.
    QVERIFY(!seen[1].text.isEmpty());
    QVERIFY(seen[1].text != seen[0].text);
    for (const Seen &box : seen) {
        QCOMPARE(box.title, QString());
        QCOMPARE(box.buttons, 1);
        QCOMPARE(box.page, 1); // the first page only comes once both boxes are closed
    }
    QCOMPARE(window.Widget()->frameGeometry().top(), 0);
    window.Widget()->close();
}

// The rows differ in what the boxes hold before the new game: text with a trailing blank, nothing
// at all, and the very placeholders that are about to be written.
void TestStartup::startGameWritesPlaceholders_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("line3");
    QTest::newRow("typed lines") << FromUtf8("你好") << QStringLiteral("abc") << FromUtf8("再见 ");
    QTest::newRow("emptied boxes") << QString() << QString() << QString();
    QTest::newRow("placeholders left standing")
        << FromUtf8("1.点击这里添加台词") << FromUtf8("2.点击这里添加台词")
        << FromUtf8("3.点击这里添加台词");
}

void TestStartup::startGameWritesPlaceholders()
{
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, line3);

    Game game;
    MainWindow &w = game.window;
    // A whole pass first: pick, type, compose, start over; then a new game.
    game.Click("透明标签2");
    game.Click("画板5");
    game.StartAndType(line1, line2, line3);
    game.Click("超级按钮4");
    game.Click("超级按钮6");
    QCOMPARE(w.高级选择夹1.CurrentPage(), 0);
    // Starting over keeps the typed lines, so the placeholders checked below must come from the
    // next click.
    QCOMPARE(game.Content("编辑框1"), line1);

    const QByteArray bare = w.画板9.TakePicture();
    game.Click("超级按钮1");

    QCOMPARE(w.高级选择夹1.CurrentPage(), 1);
    // Each entry points to its box as a member of the window and supplies the number in front:
    // number 2 expects "2.点击这里添加台词".
    for (const CaptionLine &line : kCaptionLines)
        QCOMPARE((w.*line.box).Content(),
                 TextFromUtf8(QByteArray::number(line.number) + ".点击这里添加台词"));
    // Nothing else changes: the phase, the pick, its displays, the picture.
    for (const QString &shown : kTypingPhase)
        QVERIFY2(game.Find(shown.toUtf8())->isVisible(), qPrintable(shown));
    for (const QString &hidden : kComposedPhase)
        QVERIFY2(game.Find(hidden.toUtf8())->isHidden(), qPrintable(hidden));
    // The size and colour picked before the first pass have to outlast both the start over and the
    // new game, on the board and in the two displays.
    QCOMPARE(w.画板9.FontSize(), 22);
    QCOMPARE(w.画板9.TextColour(), Colour(0x0000FF));
    QCOMPARE(w.标签1.Caption(), Text("22"));
    QCOMPARE(w.画板2.BackColour(), Colour(0x0000FF));
    QCOMPARE(w.画板9.TakePicture(), bare);
    QVERIFY(game.messages.isEmpty());
}

void TestStartup::waysOutEndWithCodeZero_data()
{
    // Handed to the child process as its single argument, which tells it which way out to take.
    QTest::addColumn<QString>("how");
    QTest::newRow("退出") << QStringLiteral("exit");
    QTest::newRow("closing the window") << QStringLiteral("close");
}

void TestStartup::waysOutEndWithCodeZero()
{
    QFETCH(QString, how);
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Lets the child run on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(STARTUP_CHILD), {how});
    // False if the child could not start or is still running after 20 seconds.
    QVERIFY(program.waitForFinished(20000));
    // Checked before the exit code, which means nothing after a crash.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    const QStringList lines = QString::fromUtf8(program.readAllStandardOutput())
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Empty parts are skipped, so the newline at the end of the output doesn't count as a third
    // line.
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], FromUtf8("转载源码务必保留转载处！"));
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
