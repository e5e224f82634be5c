// In-process figures for composing, saving and counting, each beside its floor where it has one.
// Run with Google Benchmark's own options; --first-compose instead times the first composing of a
// fresh process once and prints it (bench/run starts a process per sample), and
// --first-compose-split times the routines of that first composing one by one.

#include "game_bench.h"

#include <QApplication>

namespace {

BenchGame *warmGame = nullptr;

} // namespace

BenchGame &WarmGame()
{
    return *warmGame;
}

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
    BenchGame warm;
    warmGame = &warm;
    RegisterComposeBenchmarks();
    RegisterSaveBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveSavedFile();
    return 0;
}
