/*
 * Moves the program between its pages: the first once the window exists, the second when a game
 * starts.
 */
#include "start_game.h"

#include "app/main_window.h"
#include "app/runtime.h"
#include "caption_lines.h"
#include "placeholders.h"

void OnWindowCreated(MainWindow &w)
{
    ShowMessage(TextFromUtf8("转载源码务必保留转载处！"), 0);
    ShowMessage(TextFromUtf8("祝你玩得开心！"), 0);
    w.高级选择夹1.SetCurrentPage(0);
    w.Move(std::nullopt, 0);
}

void StartGame(MainWindow &w)
{
    // Filled before the page switch, so captions from an earlier game are replaced.
    for (const CaptionLine &line : kCaptionLines)
        (w.*line.box).SetContent(Placeholder(line.number));
    w.高级选择夹1.SetCurrentPage(1);
}

void ExitProgram()
{
    EndProgram(0);
}
