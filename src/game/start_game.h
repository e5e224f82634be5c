#pragma once

class MainWindow;

// Once the window is up: the two start-up messages, then the instructions page.
void OnWindowCreated(MainWindow &window);
// "开始游戏": fresh placeholders in the three boxes, then the caption page.
void StartGame(MainWindow &window);
// "退出".
[[noreturn]] void ExitProgram();
