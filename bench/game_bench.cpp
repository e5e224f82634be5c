/*
 * Drives the game window with simulated clicks and times how long the template board takes to show
 * the result. Each wait reads the board's paint count, clicks, then pumps events until the count
 * has moved. Composing needs filled caption boxes, so ReadyToCompose runs before the first Compose
 * and StartOver restores that state between samples.
 */
#include "game_bench.h"

#include "game/caption_lines.h"

#include <QPushButton>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <vector>

PaintCounter::PaintCounter(QWidget *widget) : widget_(widget)
{
    widget->installEventFilter(this);
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == widget_ && event->type() == QEvent::Paint)
        ++paints;
    return false;
}

void PaintCounter::WaitPast(int before) const
{
    // The count rises before the widget handles its paint; testing it only after processEvents
    // returns lets that repaint finish. `before` must be read ahead of the click, or this could
    // wait for a paint already past.
    while (paints == before)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

BenchGame::BenchGame() : board(game.window.画板9.Widget())
{
    // Without an exposed window no paint would come, and WaitPast would never return.
    if (!game.exposed)
        std::abort();
}

void BenchGame::ReadyToCompose()
{
    const int before = board.paints;
    QTest::mouseClick(game.Find<QPushButton>("超级按钮1"), Qt::LeftButton);
    board.WaitPast(before);
    for (const CaptionLine &line : kCaptionLines)
        (game.window.*line.box).SetContent(TextFromUtf8(kTypicalCaptions[line.number - 1]));
}

Clock::duration BenchGame::Compose()
{
    const int before = board.paints;
    const auto start = Clock::now();
    QTest::mouseClick(game.Find<QPushButton>("超级按钮4"), Qt::LeftButton);
    board.WaitPast(before);
    return Clock::now() - start;
}

void BenchGame::StartOver()
{
    QTest::mouseClick(game.Find<QPushButton>("超级按钮6"), Qt::LeftButton);
    ReadyToCompose();
}

namespace {

double Min(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

double Max(const std::vector<double> &v)
{
    return *std::max_element(v.begin(), v.end());
}

} // namespace

benchmark::internal::Benchmark *ManualTime(benchmark::internal::Benchmark *benchmark)
{
    return benchmark->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", Min)
        ->ComputeStatistics("max", Max);
}
