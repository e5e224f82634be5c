// In-process figures for composing, saving and counting, each beside its floor where it has one.
// Run with Google Benchmark's own options; --first-compose instead times the first composing of a
// fresh process once and prints it (bench/run starts a process per sample).

#include "app/main_window.h"
#include "app/runtime.h"
#include "app/widgets.h"
#include "game/bindings.h"
#include "game/character_count.h"
#include "game/compose.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QtTest>

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace {

double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// The atomic write flushes the file to disk; the time spent there is kept apart, since the floor
// (one write call) does not flush. Qt reaches fdatasync through the dynamic linker, so the
// definition below, exported from this executable, is the one it calls.
Clock::duration flushTime{};

} // namespace

extern "C" int fdatasync(int fd)
{
    const auto start = Clock::now();
    const int result = int(syscall(SYS_fdatasync, fd));
    flushTime += Clock::now() - start;
    return result;
}

namespace {

// Paints are counted per widget, so a measurement can wait for exactly the repaint it caused.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget) : widget_(widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == widget_ && event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
    // Returns once the widget has been painted since `before` and that repaint has finished.
    void WaitPast(int before) const
    {
        while (paints == before)
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    int paints = 0;

private:
    QWidget *widget_;
};

// The game as the program builds it, with start-up messages recorded instead of shown.
struct Game
{
    Game()
    {
        RecordMessagesInstead([](const QString &) {});
        BindHandlers(window);
        window.Widget()->show();
        if (!QTest::qWaitForWindowExposed(window.Widget()))
            std::abort();
        board = std::make_unique<PaintCounter>(window.画板9.Widget());
    }

    QPushButton *Button(const char *name) const
    {
        return window.Widget()->findChild<QPushButton *>(QString::fromUtf8(name));
    }

    // "开始游戏" and three typical captions, with the caption page painted.
    void ReadyToCompose()
    {
        const int before = board->paints;
        QTest::mouseClick(Button("超级按钮1"), Qt::LeftButton);
        board->WaitPast(before);
        window.编辑框1.SetContent(TextFromUtf8("今天吃什么"));
        window.编辑框3.SetContent(TextFromUtf8("OK好的"));
        window.编辑框2.SetContent(TextFromUtf8("我不知道啊"));
    }

    // From the click on "完成" to the template board repainted.
    Clock::duration Compose()
    {
        const int before = board->paints;
        const auto start = Clock::now();
        QTest::mouseClick(Button("超级按钮4"), Qt::LeftButton);
        board->WaitPast(before);
        return Clock::now() - start;
    }

    // "从新开始": back to the state before composing.
    void StartOver()
    {
        QTest::mouseClick(Button("超级按钮6"), Qt::LeftButton);
        ReadyToCompose();
    }

    MainWindow window;
    std::unique_ptr<PaintCounter> board;
};

Game *game = nullptr;

const Text &Line(int i)
{
    static const Text lines[] = {TextFromUtf8("今天吃什么"), TextFromUtf8("OK好的"),
                                 TextFromUtf8("我不知道啊")};
    return lines[i];
}
constexpr int kLineY[] = {232, 508, 782};

void BM_Compose(benchmark::State &state)
{
    game->ReadyToCompose();
    for (auto _ : state) {
        state.SetIterationTime(Seconds(game->Compose()));
        game->StartOver();
    }
}

void BM_Compose_CountCharacters(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < 3; ++i)
            benchmark::DoNotOptimize(CountCharacters(Line(i)));
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

void BM_Compose_WriteTextAt(benchmark::State &state)
{
    DrawingBoard &board = game->window.画板9;
    for (auto _ : state) {
        board.ClearDrawing();
        const auto start = Clock::now();
        for (int i = 0; i < 3; ++i)
            board.WriteTextAt(CentredX(board.FontSize(), 5), kLineY[i], Line(i));
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    board.ClearDrawing();
}

// What composing asks of the screen: the boxes and "完成" hidden, two buttons shown and the
// written board updated, then the repaint that follows.
void BM_Compose_Repaint(benchmark::State &state)
{
    MainWindow &w = game->window;
    for (auto _ : state) {
        game->StartOver();
        for (EditBox *box : {&w.编辑框1, &w.编辑框2, &w.编辑框3})
            box->SetVisible(0);
        w.超级按钮4.SetVisible(0);
        for (int i = 0; i < 3; ++i)
            w.画板9.WriteTextAt(CentredX(w.画板9.FontSize(), 5), kLineY[i], Line(i));
        w.超级按钮5.SetVisible(1);
        w.超级按钮6.SetVisible(1);
        const int before = game->board->paints;
        const auto start = Clock::now();
        game->board->WaitPast(before);
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    game->StartOver();
}

void BM_CountCharacters(benchmark::State &state)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(CountCharacters(Line(0)));
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

QString SavePath()
{
    return QDir::tempPath() + QStringLiteral("/caption-bench-save.bmp");
}

// The picture as saving writes it: composed.
void ComposeOnce()
{
    game->StartOver();
    game->Compose();
}

void BM_Save_TakePicture(benchmark::State &state)
{
    ComposeOnce();
    for (auto _ : state) {
        const auto start = Clock::now();
        const QByteArray picture = game->window.画板9.TakePicture();
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (picture.size() != 1362954)
            state.SkipWithError("unexpected picture size");
    }
}

// The atomic write, and with includeEncoding the TakePicture before it, without the flush to
// disk, which is reported apart as flush_ms.
void TimeSaves(benchmark::State &state, bool includeEncoding)
{
    ComposeOnce();
    const QByteArray composed = game->window.画板9.TakePicture();
    const Text path = TextFromUnicode(SavePath());
    Clock::duration flushes{};
    for (auto _ : state) {
        flushTime = {};
        const auto start = Clock::now();
        const QByteArray picture = includeEncoding ? game->window.画板9.TakePicture() : composed;
        if (!WriteBytesToFile(path, picture))
            state.SkipWithError("write failed");
        const auto total = Clock::now() - start;
        flushes += flushTime;
        state.SetIterationTime(Seconds(total - flushTime));
    }
    state.counters["flush_ms"] =
        benchmark::Counter(Seconds(flushes) * 1e3 / double(state.iterations()));
}

// The atomic write alone.
void BM_Save_WriteBytesToFile(benchmark::State &state)
{
    TimeSaves(state, false);
}

// Encoding and the atomic write together, again without the flush.
void BM_Save(benchmark::State &state)
{
    TimeSaves(state, true);
}

// The floor for saving: the same bytes into the same folder with one write call.
void BM_Save_Floor_SingleWrite(benchmark::State &state)
{
    ComposeOnce();
    const QByteArray picture = game->window.画板9.TakePicture();
    const QByteArray path = QFile::encodeName(SavePath());
    for (auto _ : state) {
        // A new file each time, as the atomic write makes one: truncating an old one costs more.
        ::unlink(path.constData());
        const auto start = Clock::now();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        const ssize_t written = ::write(fd, picture.constData(), size_t(picture.size()));
        ::close(fd);
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (written != picture.size())
            state.SkipWithError("write failed");
    }
}

double Min(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}
double Max(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

void Register()
{
    for (auto *b : {
             benchmark::RegisterBenchmark("compose", BM_Compose),
             benchmark::RegisterBenchmark("compose/count_characters_x3",
                                          BM_Compose_CountCharacters),
             benchmark::RegisterBenchmark("compose/write_text_at_x3", BM_Compose_WriteTextAt),
             benchmark::RegisterBenchmark("compose/repaint", BM_Compose_Repaint),
             benchmark::RegisterBenchmark("count_characters", BM_CountCharacters),
             benchmark::RegisterBenchmark("save", BM_Save),
             benchmark::RegisterBenchmark("save/take_picture", BM_Save_TakePicture),
             benchmark::RegisterBenchmark("save/write_bytes_to_file", BM_Save_WriteBytesToFile),
             benchmark::RegisterBenchmark("save/floor_single_write", BM_Save_Floor_SingleWrite),
         })
        b->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->ComputeStatistics("min", Min)
            ->ComputeStatistics("max", Max);
}

// One sample of the first composing after start-up, whole and split the way the handler runs:
// the three counts, the text drawing, the repaint.
int FirstCompose(bool split)
{
    Game fresh;
    game = &fresh;
    fresh.ReadyToCompose();
    if (!split) {
        std::printf("{\"first_compose_ms\": %.4f}\n", Seconds(fresh.Compose()) * 1e3);
        return 0;
    }
    MainWindow &w = fresh.window;
    const auto t0 = Clock::now();
    for (EditBox *box : {&w.编辑框1, &w.编辑框2, &w.编辑框3})
        box->SetVisible(0);
    w.超级按钮4.SetVisible(0);
    std::int32_t counts[3];
    Text texts[3];
    const auto t1 = Clock::now();
    for (int i = 0; i < 3; ++i) {
        texts[i] = (i == 0 ? w.编辑框1 : i == 1 ? w.编辑框3 : w.编辑框2).Content();
        counts[i] = CountCharacters(texts[i]);
    }
    const auto t2 = Clock::now();
    for (int i = 0; i < 3; ++i)
        w.画板9.WriteTextAt(CentredX(w.画板9.FontSize(), counts[i]), kLineY[i], texts[i]);
    const auto t3 = Clock::now();
    w.超级按钮5.SetVisible(1);
    w.超级按钮6.SetVisible(1);
    const int before = fresh.board->paints;
    fresh.board->WaitPast(before);
    const auto t4 = Clock::now();
    std::printf("{\"first_count_characters_x3_ms\": %.4f, \"first_write_text_at_x3_ms\": %.4f, "
                "\"first_repaint_ms\": %.4f, \"first_visibility_ms\": %.4f}\n",
                Seconds(t2 - t1) * 1e3, Seconds(t3 - t2) * 1e3, Seconds(t4 - t3) * 1e3,
                Seconds(t1 - t0) * 1e3);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--first-compose") == 0)
            return FirstCompose(false);
        if (qstrcmp(argv[i], "--first-compose-split") == 0)
            return FirstCompose(true);
    }
    Game warm;
    game = &warm;
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QFile::remove(SavePath());
    return 0;
}
