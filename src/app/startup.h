#pragma once

class MainWindow;

// Runs the whole program: the window, bound to its routines by bind, its start-up messages and
// the message loop. Never returns; the process ends with exit code 0.
[[noreturn]] void RunProgram(char *programName, void (*bind)(MainWindow &));
