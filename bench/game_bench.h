#pragma once

// What the in-process benchmarks share: the clock, a game window that counts its template
// board's repaints, and the warm game that every figure but the first composing is taken in.

#include "support/game.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <benchmark/benchmark.h>

#include <chrono>

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Paints are counted per widget, so a measurement can wait for exactly the repaint it caused.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *widget);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Returns once the widget has been painted since `before` and that repaint has finished.
    void WaitPast(int before) const;
    int paints = 0;

private:
    QWidget *widget_;
};

// Three typical captions, top line first.
inline const char *const kTypicalCaptions[] = {"今天吃什么", "OK好的", "我不知道啊"};

// The test's game driver, with the template board's repaints counted.
class BenchGame
{
public:
    BenchGame();

    // "开始游戏" and the typical captions, with the caption page painted.
    void ReadyToCompose();
    // From the click on "完成" to the template board repainted.
    Clock::duration Compose();
    // "从新开始", then ready to compose again.
    void StartOver();

    Game game;
    PaintCounter board;
};

// The game the warm figures are taken in, made once by main.
BenchGame &WarmGame();

// Every figure is timed by hand (the loop's own time includes the setting up of each
// iteration), in milliseconds, with its minimum and maximum beside the mean.
benchmark::internal::Benchmark *ManualTime(benchmark::internal::Benchmark *benchmark);

void RegisterComposeBenchmarks();
void RegisterSaveBenchmarks();
// One sample of the first composing of a fresh process, printed as JSON; split, the routines
// that composing runs are timed one by one.
int FirstCompose(bool split);
// Removes the file the save figures write.
void RemoveSavedFile();
