// A thousand whole games in one window, as a user who plays all day: memory stays where it was
// after the first few games, and every picture saved is the one composed.

#include "game/caption_lines.h"
#include "support/files.h"
#include "support/game.h"
#include "support/left_behind.h"
#include "support/pixels.h"

#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// From the sanitizer runtime; GCC ships no header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// What the process holds. Under AddressSanitizer freed blocks wait in quarantine and the resident
// size grows by design, so there it is the bytes allocated and not yet freed; leaks themselves
// are LeakSanitizer's to find at exit.
qint64 MemoryInUse()
{
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> pages = statm.readAll().split(' ');
    return pages.size() > 1 ? pages[1].toLongLong() * sysconf(_SC_PAGESIZE) : -1;
#endif
}

} // namespace

class TestLongRun : public QObject
{
    Q_OBJECT

private slots:
    void manyGamesWithoutGrowth();
    void cleanup() { CheckNothingLeftBehind(); }
};

void TestLongRun::manyGamesWithoutGrowth()
{
    const std::pair<const char *, int> sizes[] = {{"透明标签1", 20}, {"透明标签2", 22},
                                                  {"透明标签3", 24}, {"透明标签4", 26},
                                                  {"透明标签5", 28}, {"透明标签6", 30}};
    const std::pair<const char *, QRgb> colours[] = {
        {"画板3", qRgb(255, 255, 255)}, {"画板4", qRgb(0, 255, 255)}, {"画板6", qRgb(255, 255, 0)},
        {"画板5", qRgb(255, 0, 0)},     {"画板8", qRgb(0, 255, 0)},   {"画板7", qRgb(255, 0, 255)}};

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("game.bmp"));
    const int games = 1000;
    qint64 afterTenth = 0;

    Game game;
    QVERIFY(game.exposed);
    for (int i = 1; i <= games; ++i) {
        const auto &[sizeTarget, size] = sizes[i % 6];
        // Every size meets every colour within 36 games.
        const auto &[swatch, colour] = colours[(i / 6) % 6];
        game.Click(sizeTarget);
        game.Click(swatch);
        const QString n = QString::number(i);
        game.StartAndType(FromUtf8("第") + n, QStringLiteral("game ") + n, FromUtf8("好的"));
        const QByteArray bare = game.window.画板9.TakePicture();
        game.Click("超级按钮4");
        const QByteArray picture = game.window.画板9.TakePicture();

        FileDialog::AnswerNext(path);
        game.Click("超级按钮5");
        QVERIFY2(ReadFile(path) == picture, qPrintable(QStringLiteral("game %1").arg(i)));
        // Each line is written, in the colour picked.
        const QImage written = PictureFromBmp(picture), unwritten = PictureFromBmp(bare);
        for (const CaptionLine &line : kCaptionLines)
            QVERIFY2(NearestInk(written, unwritten, colour,
                                QRect(0, line.y, 550, size + size / 4)) <= 48,
                     qPrintable(QStringLiteral("game %1, line at %2").arg(i).arg(line.y)));

        game.Click("超级按钮6");
        QCOMPARE(game.window.高级选择夹1.CurrentPage(), 0);
        QCOMPARE(game.window.画板9.TakePicture(), bare);
        if (i == 10)
            afterTenth = MemoryInUse();
    }
    const qint64 afterLast = MemoryInUse();
    QVERIFY(afterTenth > 0 && afterLast > 0);
    const QString memory = QStringLiteral("%1 KiB after game 10, %2 KiB after game %3")
                               .arg(afterTenth >> 10)
                               .arg(afterLast >> 10)
                               .arg(games);
    qInfo("%s", qPrintable(memory));
    QVERIFY2(afterLast - afterTenth <= 2 << 20, qPrintable(memory));
    QCOMPARE(game.messages, QStringList());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"game.bmp"});
}

QTEST_MAIN(TestLongRun)
#include "tst_long_run.moc"
