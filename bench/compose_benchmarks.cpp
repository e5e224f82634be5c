// Composing: "完成" as the user clicks it, the routines it runs, and its first run in a fresh
// process. Every figure drives ComposeCaptions itself or one routine it calls; the split first
// sample times those routines on their own, since ComposeCaptions cannot be stopped between its
// steps.

#include "game/caption_lines.h"
#include "game/character_count.h"
#include "game/compose.h"
#include "game_bench.h"

#include <cstdio>

namespace {

// The three captions, top line first, and the count composing takes of each.
struct Lines
{
    // What the boxes hold, read as composing reads them.
    static Lines InBoxes(const MainWindow &w)
    {
        Lines lines;
        for (const CaptionLine &line : kCaptionLines)
            lines.Set(line.number, (w.*line.box).Content());
        return lines;
    }
    static Lines Typical()
    {
        Lines lines;
        for (const CaptionLine &line : kCaptionLines)
            lines.Set(line.number, TextFromUtf8(kTypicalCaptions[line.number - 1]));
        return lines;
    }
    void Set(int number, const Text &text)
    {
        texts[number - 1] = text;
        counts[number - 1] = CountCharacters(text);
    }
    Text texts[3];
    std::int32_t counts[3] = {};
};

void WriteLines(DrawingBoard &board, const Lines &lines)
{
    for (const CaptionLine &line : kCaptionLines)
        board.WriteTextAt(CentredX(board.FontSize(), lines.counts[line.number - 1]), line.y,
                          lines.texts[line.number - 1]);
}

void BM_Compose(benchmark::State &state)
{
    BenchGame &bench = WarmGame();
    bench.ReadyToCompose();
    for (auto _ : state) {
        state.SetIterationTime(Seconds(bench.Compose()));
        bench.StartOver();
    }
}

void BM_Compose_CountCharacters(benchmark::State &state)
{
    const Lines lines = Lines::Typical();
    for (auto _ : state) {
        const auto start = Clock::now();
        for (const Text &text : lines.texts)
            benchmark::DoNotOptimize(CountCharacters(text));
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

void BM_Compose_WriteTextAt(benchmark::State &state)
{
    MainWindow &w = WarmGame().game.window;
    const Lines lines = Lines::Typical();
    for (auto _ : state) {
        w.画板9.ClearDrawing();
        const auto start = Clock::now();
        WriteLines(w.画板9, lines);
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    w.画板9.ClearDrawing();
}

// The repaint that composing asks of the screen: from ComposeCaptions' return to the template
// board repainted.
void BM_Compose_Repaint(benchmark::State &state)
{
    BenchGame &bench = WarmGame();
    for (auto _ : state) {
        bench.StartOver();
        const int before = bench.board.paints;
        ComposeCaptions(bench.game.window);
        const auto start = Clock::now();
        bench.board.WaitPast(before);
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
    bench.StartOver();
}

void BM_CountCharacters(benchmark::State &state)
{
    const Lines lines = Lines::Typical();
    for (auto _ : state) {
        const auto start = Clock::now();
        benchmark::DoNotOptimize(CountCharacters(lines.texts[0]));
        state.SetIterationTime(Seconds(Clock::now() - start));
    }
}

} // namespace

void RegisterComposeBenchmarks()
{
    ManualTime(benchmark::RegisterBenchmark("compose", BM_Compose));
    ManualTime(
        benchmark::RegisterBenchmark("compose/count_characters_x3", BM_Compose_CountCharacters));
    ManualTime(benchmark::RegisterBenchmark("compose/write_text_at_x3", BM_Compose_WriteTextAt));
    ManualTime(benchmark::RegisterBenchmark("compose/repaint", BM_Compose_Repaint));
    ManualTime(benchmark::RegisterBenchmark("count_characters", BM_CountCharacters));
}

int FirstCompose(bool split)
{
    BenchGame fresh;
    fresh.ReadyToCompose();
    if (!split) {
        std::printf("{\"first_compose_ms\": %.4f}\n", Seconds(fresh.Compose()) * 1e3);
        return 0;
    }
    MainWindow &w = fresh.game.window;
    const auto t0 = Clock::now();
    const Lines lines = Lines::InBoxes(w);
    const auto t1 = Clock::now();
    WriteLines(w.画板9, lines);
    const auto t2 = Clock::now();
    // The same picture again, now by ComposeCaptions, and the repaint it brings.
    w.画板9.ClearDrawing();
    const int before = fresh.board.paints;
    ComposeCaptions(w);
    const auto t3 = Clock::now();
    fresh.board.WaitPast(before);
    const auto t4 = Clock::now();
    std::printf("{\"first_count_characters_x3_ms\": %.4f, \"first_write_text_at_x3_ms\": %.4f, "
                "\"first_repaint_ms\": %.4f}\n",
                Seconds(t1 - t0) * 1e3, Seconds(t2 - t1) * 1e3, Seconds(t4 - t3) * 1e3);
    return 0;
}
