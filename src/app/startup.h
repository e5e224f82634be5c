#pragma once

class MainWindow;

// Runs the whole program: the window, its start-up messages and the message loop. Never returns;
// the process ends with exit code 0.
[[noreturn]] void RunProgram(char *programName);

// Binds every routine of the program to the control event that runs it.
void BindHandlers(MainWindow &window);

void OnWindowCreated(MainWindow &window);
// "开始游戏": fresh placeholders in the three boxes, then the caption page.
void StartGame(MainWindow &window);
// "退出".
[[noreturn]] void ExitProgram();
