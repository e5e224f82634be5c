// Saving: encoding the composed picture, the atomic write, and the floor they are held to.

#include "app/runtime.h"
#include "game_bench.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Saving flushes the file to disk; the time spent there is kept apart, since the floor (one write
// call) does not flush. The definition below, in this executable, is the one the program's
// fsync call is bound to.
Clock::duration flushTime{};

} // namespace

extern "C" int fsync(int fd)
{
    const auto start = Clock::now();
    const int result = int(syscall(SYS_fsync, fd));
    flushTime += Clock::now() - start;
    return result;
}

namespace {

QString SavePath()
{
    return QDir::tempPath() + QStringLiteral("/caption-bench-save.bmp");
}

// The picture as saving writes it: composed.
QByteArray ComposedPicture()
{
    BenchGame &bench = WarmGame();
    bench.StartOver();
    bench.Compose();
    return bench.game.window.画板9.TakePicture();
}

void BM_Save_TakePicture(benchmark::State &state)
{
    ComposedPicture();
    const DrawingBoard &board = WarmGame().game.window.画板9;
    for (auto _ : state) {
        const auto start = Clock::now();
        const QByteArray picture = board.TakePicture();
        state.SetIterationTime(Seconds(Clock::now() - start));
        if (picture.size() != 1362954)
            state.SkipWithError("unexpected picture size");
    }
}

// The atomic write, and with includeEncoding the TakePicture before it, without the flush to
// disk, which is reported apart as flush_ms.
void TimeSaves(benchmark::State &state, bool includeEncoding)
{
    const QByteArray composed = ComposedPicture();
    const DrawingBoard &board = WarmGame().game.window.画板9;
    const Text path = TextFromUnicode(SavePath());
    Clock::duration flushes{};
    for (auto _ : state) {
        flushTime = {};
        const auto start = Clock::now();
        const QByteArray picture = includeEncoding ? board.TakePicture() : composed;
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
    const QByteArray picture = ComposedPicture();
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

} // namespace

void RegisterSaveBenchmarks()
{
    ManualTime(benchmark::RegisterBenchmark("save", BM_Save));
    ManualTime(benchmark::RegisterBenchmark("save/take_picture", BM_Save_TakePicture));
    ManualTime(benchmark::RegisterBenchmark("save/write_bytes_to_file", BM_Save_WriteBytesToFile));
    ManualTime(benchmark::RegisterBenchmark("save/floor_single_write", BM_Save_Floor_SingleWrite));
}

void RemoveSavedFile()
{
    QFile::remove(SavePath());
}
